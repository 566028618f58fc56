// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace quillox::windows {

// The window program, quillox.exe, which the console program starts from the same folder.
inline constexpr std::string_view WindowProgramName = "quillox.exe";

// Starts the window program beside the running one on `definitionFile` (none: the
// quillox.ini beside it) and returns 0 without waiting, as a window program started from
// a console does. When it cannot be started, says why in one line on `err` and returns 1.
int StartWindowProgram(const std::optional<std::string>& definitionFile, std::ostream& err);

// `argument` quoted for a command line, so that the C runtime and CommandLineToArgvW read
// it back unchanged: blanks, quotes and backslashes before a quote included.
std::wstring QuotedArgument(std::wstring_view argument);

} // namespace quillox::windows
