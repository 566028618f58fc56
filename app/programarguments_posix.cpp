// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programarguments.h"

namespace quillox {

std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
    // The system hands them over as the bytes that were typed.
    return {argc > 0 ? argv + 1 : argv, argv + argc};
}

} // namespace quillox
