// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace quillox {

// The folder that holds the running program's real file (links resolved), with no
// separator at the end. A file error when the system cannot tell.
std::string RunningProgramFolder();

// The definition file the program reads when none is named: quillox.ini in its folder.
std::string DefinitionFileBeside(const std::string& programFolder);

} // namespace quillox
