// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "consoletext_windows.h"

#include "centraleuropean.h"
#include "widetext_windows.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <windows.h>

namespace quillox::windows {

// Each line is converted on its own, so one line may be read as UTF-8 and the next as
// Windows-1250; "a\nb" becomes L"a\r\nb", and a final "\n" adds CR LF with no empty line after it.
std::wstring WideLinesOf(std::string_view bytes) {
    std::wstring text;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view line = bytes.substr(0, end);
        text += WideFromUtf8(Utf8OfDefinitionText(line));
        if (end == std::string_view::npos) {
            break;
        }
        text += L"\r\n";
        bytes.remove_prefix(end + 1);
    }
    return text;
}

// For example, with 8193 units and a high surrogate at index 8191, the part is 8191. The test part
// > 1 keeps at least one unit in each write, so the loop always advances.
std::size_t UnitsForOneWrite(std::wstring_view text, std::size_t most) {
    std::size_t part = std::min(text.size(), most);
    if (part < text.size() && part > 1 && IS_HIGH_SURROGATE(text[part - 1])) {
        --part;
    }
    return part;
}

namespace {

class WideConsoleBuffer final : public std::streambuf {
public:
    explicit WideConsoleBuffer(HANDLE console) : console_(console) {}

protected:
    // Single characters are only collected here; nothing reaches the console before sync.
    int_type overflow(int_type character) override {
        if (!traits_type::eq_int_type(character, traits_type::eof())) {
            pending_ += traits_type::to_char_type(character);
        }
        return traits_type::not_eof(character);
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        return count;
    }

    // The pending text is cleared before the write, so text that fails to write is dropped, not
    // kept for the next flush.
    int sync() override {
        const std::wstring text = WideLinesOf(pending_);
        pending_.clear();
        return write(text) ? 0 : -1;
    }

private:
    bool write(std::wstring_view text) const {
        while (!text.empty()) {
            const std::size_t part = UnitsForOneWrite(text, MostUnitsPerConsoleWrite);
            DWORD written = 0;
            // WriteConsoleW may write fewer units than asked, so the loop resumes after `written`;
            // a zero count counts as a failure so the loop cannot spin forever.
            if (!::WriteConsoleW(console_, text.data(), static_cast<DWORD>(part), &written,
                                 nullptr) ||
                written == 0) {
                return false;
            }
            text.remove_prefix(written);
        }
        return true;
    }

    HANDLE console_;
    std::string pending_;
};

} // namespace

std::unique_ptr<std::streambuf> ConsoleTextBuffer(void* console) {
    return std::make_unique<WideConsoleBuffer>(console);
}

// The standard handle itself is returned as the console.
void* ConsoleBehind(unsigned long standardHandle) {
    const HANDLE handle = ::GetStdHandle(standardHandle);
    DWORD mode = 0;
    // Only a console has a console mode.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode)) {
        return nullptr;
    }
    return handle;
}

} // namespace quillox::windows
