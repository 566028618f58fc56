// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widetext_windows.h"

#include <windows.h>

namespace quillox::windows {

// Measures, then converts: the first call, with no buffer, returns how many UTF-8 bytes the text
// needs, and passing the length rather than -1 keeps any terminating null out of that count.
std::string Utf8FromWide(std::wstring_view text) {
    const int size = static_cast<int>(text.size());
    const int bytes =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    // A count of zero or less, as for empty text or a failed measure, leaves the result empty.
    std::string converted(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, converted.data(), bytes, nullptr, nullptr);
    return converted;
}

std::wstring WideFromUtf8(std::string_view text) {
    const int size = static_cast<int>(text.size());
    // The same two steps, counting UTF-16 units instead of bytes.
    const int units = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring converted(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, converted.data(), units);
    return converted;
}

} // namespace quillox::windows
