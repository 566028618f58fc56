// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programarguments.h"

#include "widetext_windows.h"

// shellapi.h needs what windows.h declares, so they keep this order.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace quillox {

std::vector<std::string> ProgramArguments(int /*argc*/, char* /*argv*/[]) {
    // The C runtime's argv is in the system's 8-bit code page, which cannot hold every
    // file name; the wide command line can, split by the shell's own rules.
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        arguments.push_back(windows::Utf8FromWide(wide[i]));
    }
    ::LocalFree(wide);
    return arguments;
}

} // namespace quillox
