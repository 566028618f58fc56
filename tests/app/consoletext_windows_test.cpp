// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's text as Windows is handed it, in a console or a message box: wide
// characters, each line end CR LF, and a console's share of it in writes that keep every
// character whole.
#include "consoletext_windows.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quillox::windows {
namespace {

struct LinesCase {
    std::string bytes;
    std::wstring wide;
};

TEST(WideLinesOf, EndsEveryLineWithCrLf) {
    const std::vector<LinesCase> cases = {
        {"", L""},
        {"one line", L"one line"},
        {"one line\n", L"one line\r\n"},
        {"1\tAlpha\tFirst\n2\tBeta\tSecond\n", L"1\tAlpha\tFirst\r\n2\tBeta\tSecond\r\n"},
        {"\n\n", L"\r\n\r\n"},
        // A line read as Windows-1250, as the window reads such a definition file: "Šance".
        {"\x8a"
         "ance\n",
         L"\u0160ance\r\n"},
        // UTF-8, beyond the basic plane too: "Příliš 👍".
        {"P\xc5\x99\xc3\xadli\xc5\xa1 \xf0\x9f\x91\x8d\n", L"P\u0159\u00edli\u0161 \U0001F44D\r\n"},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(WideLinesOf(c.bytes), c.wide);
    }
}

struct WriteCase {
    std::wstring text;
    std::size_t most;
    std::size_t units;
};

TEST(UnitsForOneWrite, KeepsASurrogatePairInOneWrite) {
    const std::wstring thumb = L"\U0001F44D"; // two units
    const std::size_t most = MostUnitsPerConsoleWrite;
    const std::vector<WriteCase> cases = {
        {L"", most, 0},
        {L"short", most, 5},
        {std::wstring(most, L'a') + L"b", most, most},
        // The pair would straddle the end of the write: it goes whole into the next one.
        {std::wstring(most - 1, L'a') + thumb, most, most - 1},
        {std::wstring(most - 1, L'a') + thumb + L"b", most, most - 1},
        // It ends the write whole, or the text fits whole.
        {std::wstring(most - 2, L'a') + thumb + L"b", most, most},
        {std::wstring(most - 1, L'a') + L"b", most, most},
        {std::wstring(most - 2, L'a') + thumb, most, most},
        {L"a" + thumb + L"b", 2, 1},
        {thumb + thumb, 3, 2},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.size() << " units, at most " << c.most);
        EXPECT_EQ(UnitsForOneWrite(c.text, c.most), c.units);
    }
}

} // namespace
} // namespace quillox::windows
