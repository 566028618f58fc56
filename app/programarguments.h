// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

namespace quillox {

// The arguments the program was started with, after its own name, in UTF-8 whatever the
// script of the names in them.
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

} // namespace quillox
