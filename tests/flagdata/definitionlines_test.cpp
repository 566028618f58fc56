// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "definitionfile.h"
#include "error.h"
#include "testsupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using namespace std::string_literals;

namespace quillox {
namespace {

const std::string Path = "/games/quillox.ini";

struct SplitCase {
    std::string text;
    std::vector<std::string> lines; // lines 1, 2, ...; every later line is empty
};

// Every line from 1 to 99 holds what the case expects, the ones after its last line empty.
void ExpectLines(const DefinitionLines& lines, const std::vector<std::string>& expected) {
    for (int number = 1; number <= MaxDefinitionLines; ++number) {
        const std::size_t index = static_cast<std::size_t>(number - 1);
        const std::string wanted = index < expected.size() ? expected[index] : "";
        EXPECT_EQ(Visible(lines[number]), Visible(wanted)) << "line " << number;
    }
}

TEST(SplitDefinitionLines, SplitsTheTextIntoLines) {
    const std::vector<SplitCase> cases = {
        {"", {}},
        {"T\r\n", {"T"}},
        {"a\r\nb\r\nc\r\n", {"a", "b", "c"}},
        // A last line without a line end keeps all its characters.
        {"T", {"T"}},
        {"abc", {"abc"}},
        {"a\r\nbc", {"a", "bc"}},
        // A last line ended by a lone CR is stored without that CR.
        {"a\r\nb\r", {"a", "b"}},
        {"\r", {""}},
        // A lone LF ends a line just as CR LF does.
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        // A lone CR inside a line is an ordinary character.
        {"a\rb\r\nc", {"a\rb", "c"}},
        {"a\n\rb", {"a", "\rb"}},
        {"a\rb\rc\r", {"a\rb\rc"}},
        // A line ended by CR CR LF keeps one CR.
        {"a\r\r\nb", {"a\r", "b"}},
        // An empty line is an empty text.
        {"\r\n", {""}},
        {"\r\nx", {"", "x"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n\n\n", {"", "", ""}},
        // Apart from its line end a line is stored unchanged, byte for byte.
        {" a \t\r\n\tb ", {" a \t", "\tb "}},
        {"Hra \xE8\xE1\r\nn\0l\r\n"s, {"Hra \xE8\xE1", "n\0l"s}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE("text \"" + Visible(c.text) + "\"");
        ExpectLines(SplitDefinitionLines(c.text, Path), c.lines);
    }
}

struct LimitCase {
    const char* what;
    std::string text;
    bool fits;
};

TEST(SplitDefinitionLines, HoldsAtMostNinetyNineLines) {
    const std::string lines98 = JoinLines(std::vector<std::string>(98, "x"));
    const std::string lines99 = lines98 + "x\r\n";
    const std::vector<LimitCase> cases = {
        {"99 lines", lines99, true},
        {"99 lines, the last without a line end", lines98 + "x", true},
        {"98 lines and an empty 99th", lines98 + "\r\n", true},
        {"99 empty lines", JoinLines(std::vector<std::string>(99, "")), true},
        {"99 lines ended by LF alone", JoinLines(std::vector<std::string>(99, "x"), "\n"), true},
        {"a character after line 99", lines99 + "y", false},
        {"an empty 100th line", lines99 + "\r\n", false},
        {"an LF after line 99", lines99 + "\n", false},
        {"a CR after line 99", lines99 + "\r", false},
        {"98 lines and two empty ones", lines98 + "\r\n\r\n", false},
        {"100 empty lines", std::string(100, '\n'), false},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fits) {
            EXPECT_NO_THROW(SplitDefinitionLines(c.text, Path));
        } else {
            const std::string message = ErrorMessageOf([&] { SplitDefinitionLines(c.text, Path); },
                                                       ErrorKind::IndexOutOfRange);
            EXPECT_THAT(message, HasSubstr(Path));
            EXPECT_THAT(message, HasSubstr("line 100"));
        }
    }
}

} // namespace
} // namespace quillox
