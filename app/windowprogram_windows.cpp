// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowprogram_windows.h"

#include "commandline.h"
#include "display.h"
#include "error.h"
#include "programfolder.h"
#include "widetext_windows.h"

#include <windows.h>

namespace quillox::windows {

namespace {

// The system's own words for an error, without the line end it puts after them.
std::string SystemMessage(DWORD error) {
    LPWSTR text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(text, length) : std::wstring();
    ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.pop_back();
    }
    return message.empty() ? "system error " + std::to_string(error) : Utf8FromWide(message);
}

} // namespace

std::wstring QuotedArgument(std::wstring_view argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t character : argument) {
        if (character == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count as such unless a quote follows them: then each is doubled,
        // and the quote itself is escaped.
        quoted.append(character == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        quoted += character;
        backslashes = 0;
    }
    // Those before the closing quote are doubled too.
    quoted.append(2 * backslashes, L'\\');
    quoted += L'"';
    return quoted;
}

int StartWindowProgram(const std::optional<std::string>& definitionFile, std::ostream& err) {
    std::string program;
    try {
        program = RunningProgramFolder() + "\\" + std::string(WindowProgramName);
    } catch (const Error& error) {
        ReportError(err, KindName(error.kind()), error.what());
        return ExitFailure;
    }
    const std::wstring widePath = WideFromUtf8(program);
    std::wstring commandLine = QuotedArgument(widePath);
    if (definitionFile) {
        // After "--", a file whose name begins with "-" is a file all the same.
        commandLine += L" -- " + QuotedArgument(WideFromUtf8(*definitionFile));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // The window program inherits none of the console's handles: it lives on after the
    // console program ends, and writes nothing into the console behind the prompt.
    if (!::CreateProcessW(widePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &started)) {
        err << CannotOpenWindowLine(program +
                                    " cannot be started: " + SystemMessage(::GetLastError()))
            << '\n'
            << std::flush;
        return ExitFailure;
    }
    // The user asked for the window: it may come to the front although this program,
    // which has the console's place there, ends now.
    ::AllowSetForegroundWindow(started.dwProcessId);
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    return ExitSuccess;
}

} // namespace quillox::windows
