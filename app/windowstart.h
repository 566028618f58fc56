// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

// Opens the window on `definitionFile` (none: the quillox.ini beside the program) and runs
// it until it is closed. `programPath` is the program's own argv[0]: the toolkit sees no
// other argument, so none of the user's is ever taken as one of its options. Without a
// display to show the window on, says so in one line on standard error and returns 1.
int RunWindow(char* programPath, const std::optional<std::string>& definitionFile);
