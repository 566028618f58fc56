// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line quillox.com starts quillox.exe with: each argument read back by the
// system's own splitting exactly as it was given.
#include "windowprogram_windows.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
// shellapi.h needs what windows.h declares, so they keep this order.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace quillox::windows {
namespace {

// The arguments CommandLineToArgvW, the C runtime's rules, reads from `commandLine`.
std::vector<std::wstring> SplitBySystem(const std::wstring& commandLine) {
    int count = 0;
    LPWSTR* split = ::CommandLineToArgvW(commandLine.c_str(), &count);
    std::vector<std::wstring> arguments(split, split + (split ? count : 0));
    ::LocalFree(split);
    return arguments;
}

TEST(QuotedArgument, ReadsBackUnchanged) {
    const std::vector<std::wstring> arguments = {
        L"plain",
        L"",
        L"with blanks",
        LR"(C:\games\my game\quillox.ini)",
        // A folder: the backslash before the closing quote must not escape it.
        LR"(C:\games\my game\)",
        LR"(C:\games\\)",
        LR"(\\server\share\)",
        LR"(say "hi")",
        LR"(a\"b)",
        LR"(a\\"b)",
        LR"(trailing quote")",
        L"\u0159\u016f \U0001F44D",
    };
    for (const std::wstring& argument : arguments) {
        const std::wstring commandLine = LR"("C:\quillox\quillox.exe" -- )" +
                                         QuotedArgument(argument) + L" " + QuotedArgument(L"next");
        SCOPED_TRACE(testing::PrintToString(commandLine));
        EXPECT_EQ(
            SplitBySystem(commandLine),
            (std::vector<std::wstring>{LR"(C:\quillox\quillox.exe)", L"--", argument, L"next"}));
    }
}

} // namespace
} // namespace quillox::windows
