// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace quillox {

// Definition files come in UTF-8 or in the Central European code page Windows-1250, in
// which the older ones were written. Both are turned into UTF-8 here, without the system's
// own tables, which not every system has for Windows-1250.

// Whether `bytes` are valid UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsUtf8(std::string_view bytes);

// A Windows-1250 text as UTF-8. The bytes below 0x80 are ASCII; the five the code page
// leaves undefined stand for the C1 controls of the same number.
std::string Utf8FromWindows1250(std::string_view bytes);

// The text as UTF-8: as it is when it is UTF-8, else read as Windows-1250.
std::string Utf8OfDefinitionText(std::string_view bytes);

} // namespace quillox
