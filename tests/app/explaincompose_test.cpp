// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// --explain and --compose as the user runs them: what reaches standard output and standard
// error, and the exit status, for the values and names the window would take and those it
// would refuse.
#include "commandline.h"
#include "compose.h"
#include "scratchfolder.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace quillox {
namespace {

namespace fs = std::filesystem;

// A definition file with CR LF line ends: the title, the count, then name and description.
std::string DefinitionFile(const std::string& title, const std::vector<std::string>& names) {
    // Title line, count line, then two lines per name, each ending CR LF: DefinitionFile("T",
    // {"A"}) gives "T\r\n1\r\nA\r\nAbout A\r\n".
    std::string text = title + "\r\n" + std::to_string(names.size()) + "\r\n";
    for (const std::string& name : names) {
        text += name + "\r\n" + "About " + name + "\r\n";
    }
    return text;
}

// "Flag 0" up to "Flag count-1", so a bit's index can be read off its name.
std::vector<std::string> NumberedFlags(int count) {
    std::vector<std::string> names;
    for (int k = 0; k < count; ++k) {
        names.push_back("Flag " + std::to_string(k));
    }
    return names;
}

// The explain line for bit k of a file made by DefinitionFile; "" for the name gives the
// line of a bit the file defines no flag for.
std::string Line(int k, const std::string& name) {
    // 1L << k is the value of bit k, so Line(2, "Weapons stay") is "4\tWeapons stay\tAbout Weapons
    // stay\n", and Line(6, "") is "64\t\t\n"; output lines end in LF alone, unlike the file's CR
    // LF.
    return std::to_string(1L << k) + "\t" + name + "\t" + (name.empty() ? "" : "About " + name) +
           "\n";
}

// Listed in bit order, so their values are 1, 2, 4 and 8.
const std::vector<std::string> FourFlags = {"No health packs", "No power-ups", "Weapons stay",
                                            "Falling hurts"};

// A program folder with quillox.ini and the files the cases name, all made fresh.
class ProgramFiles {
public:
    ProgramFiles() {
        // quillox.ini is the file read when no file is named; it has 16 flags, so "Flag 16" is
        // refused there.
        folder_.Write("quillox.ini", DefinitionFile("Beside the program", NumberedFlags(16)));
        folder_.Write("four.ini", DefinitionFile("Four", FourFlags));
        folder_.Write("none.ini", DefinitionFile("None", {}));
        // 17, 21 and 22 flags: the cases accept files with up to 21 flags and report 22 as index
        // out of range.
        folder_.Write("seventeen.ini", DefinitionFile("Seventeen", NumberedFlags(17)));
        folder_.Write("twentyone.ini", DefinitionFile("Twenty-one", NumberedFlags(21)));
        folder_.Write("twentytwo.ini", DefinitionFile("Twenty-two", NumberedFlags(22)));
        // "Same" and "same" differ only in case, so composing "same" sets bits 0 and 2: 1 + 4 = 5.
        folder_.Write("shared.ini", DefinitionFile("Shared", {"Same", "Other", "same"}));
        // A name with bytes beyond ASCII, and one starting with "-" that needs "--" before it on
        // the command line.
        folder_.Write("umlaut.ini", DefinitionFile("Umlaut", {"\xC3\x84rger", "-dash"}));
        // Line ends of LF alone, to show they are read as well as CR LF.
        folder_.Write("lf.ini", "Plain\n2\nAlpha\nFirst one\nBeta\nSecond one\n");
        // A folder named like a definition file: reading it is a file error, and a path beneath it
        // is file not found.
        fs::create_directory(folder_.path() / "folder.ini");
    }

    std::string Path(const std::string& name) const { return folder_.PathOf(name); }
    const fs::path& folder() const { return folder_.path(); }

private:
    ScratchFolder folder_;
};

// A run that succeeds: what it prints, byte for byte, and no report.
struct Printed {
    std::string what;
    std::vector<std::string> arguments; // "@name": the path of file `name`
    std::string out;
};

// A run that fails with status 1: nothing on standard output, one report line.
struct Reported {
    std::string what;
    std::vector<std::string> arguments;
    std::string errPrefix;             // the report line's start
    std::vector<std::string> errNames; // texts the report names ("@name": a path)
};

class ExplainComposeTest : public ::testing::Test {
protected:
    // "@name", also after "--file=", is the path of file `name`.
    std::string Resolve(const std::string& text) const {
        // 7 is the length of "--file=", so "--file=@four.ini" becomes "--file=" plus the path of
        // four.ini; other texts are looked at from their first character.
        const std::size_t at = text.starts_with("--file=@") ? 7 : 0;
        // Texts too short to hold "@" there, or with something else there, such as "--file" or
        // "Flag 2", stay as typed.
        if (text.size() <= at || text[at] != '@') {
            return text;
        }
        return text.substr(0, at) + files_.Path(text.substr(at + 1));
    }

    void Check(const Printed& c) {
        SCOPED_TRACE(c.what);
        // Success means status ExitSuccess, the exact bytes on standard output and nothing on
        // standard error.
        const Outcome outcome = RunWith(c.arguments);
        EXPECT_EQ(outcome.status, ExitSuccess);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, "");
    }

    void Check(const Reported& c) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = RunWith(c.arguments);
        EXPECT_EQ(outcome.status, ExitFailure);
        EXPECT_EQ(outcome.out, "");
        EXPECT_THAT(outcome.err, StartsWith(c.errPrefix));
        // The first line feed must be the last character, so the report is a single line ending in
        // LF.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line: " << outcome.err;
        for (const std::string& name : c.errNames) {
            // Names are resolved the same way as arguments, so "@missing.ini" is looked for as the
            // full path the program was given.
            EXPECT_THAT(outcome.err, HasSubstr(Resolve(name)));
        }
    }

private:
    struct Outcome {
        int status;
        std::string out;
        std::string err;
    };

    // The program folder is the scratch folder, so the quillox.ini written there is the file
    // beside the program; startWindow fails the test if called, since --explain and --compose must
    // never open the window.
    Outcome RunWith(const std::vector<std::string>& typed) const {
        std::vector<std::string> arguments;
        for (const std::string& argument : typed) {
            arguments.push_back(Resolve(argument));
        }
        const ProgramContext context{
            .version = "0.9.0",
            .programFolder = [this] { return files_.folder().string(); },
            .startWindow =
                [](const std::optional<std::string>&) {
                    ADD_FAILURE() << "the window was started";
                    // 99 is returned only to give the lambda an int result; ADD_FAILURE has
                    // already marked the test failed.
                    return 99;
                },
        };
        std::ostringstream out;
        std::ostringstream err;
        // Both streams are captured in strings, so nothing reaches the real console.
        const int status = RunCommandLine(arguments, context, out, err);
        return {status, out.str(), err.str()};
    }

    ProgramFiles files_;
};

constexpr const char* Overflow = "quillox: overflow: ";

TEST_F(ExplainComposeTest, ExplainPrintsTheFlagsOfTheValueLowestFirst) {
    // Worked values: 5 = 1 + 4 gives bits 0 and 2; "12abc" reads 12 = 4 + 8; "5.7" rounds to 6 = 2
    // + 4; "1e3" is 1000 = 8 + 32 + 64 + 128 + 256 + 512, bits 3 and 5 to 9, the last five without
    // flags; 1556 = 4 + 16 + 512 + 1024; 2031616 is bits 16 to 20; 1114112 = 65536 + 1048576 is
    // bits 16 and 20.
    const std::vector<Printed> cases = {
        {"two flags",
         {"--explain", "5", "@four.ini"},
         Line(0, FourFlags[0]) + Line(2, FourFlags[2])},
        {"every flag",
         {"--explain", "15", "@four.ini"},
         Line(0, FourFlags[0]) + Line(1, FourFlags[1]) + Line(2, FourFlags[2]) +
             Line(3, FourFlags[3])},
        {"no flag in 0", {"--explain", "0", "@four.ini"}, ""},
        {"no flag in a negative value", {"--explain", "-3", "@four.ini"}, ""},
        {"the lowest value", {"--explain", "-2147483648", "@four.ini"}, ""},
        {"empty text reads 0", {"--explain", "", "@four.ini"}, ""},
        {"text that is no number reads 0", {"--explain", "abc", "@four.ini"}, ""},
        {"number then letters",
         {"--explain", "12abc", "@four.ini"},
         Line(2, FourFlags[2]) + Line(3, FourFlags[3])},
        {"rounded",
         {"--explain", "5.7", "@four.ini"},
         Line(1, FourFlags[1]) + Line(2, FourFlags[2])},
        {"blanks before",
         {"--explain", " \t3", "@four.ini"},
         Line(0, FourFlags[0]) + Line(1, FourFlags[1])},
        {"exponent",
         {"--explain", "1e3", "@four.ini"},
         Line(3, FourFlags[3]) + Line(5, "") + Line(6, "") + Line(7, "") + Line(8, "") +
             Line(9, "")},
        {"bit without a flag", {"--explain", "64", "@four.ini"}, Line(6, "")},
        {"no flags defined", {"--explain", "3", "@none.ini"}, Line(0, "") + Line(1, "")},
        {"the file beside the program",
         {"--explain", "1556"},
         Line(2, "Flag 2") + Line(4, "Flag 4") + Line(9, "Flag 9") + Line(10, "Flag 10")},
        {"bits 16 to 20 of 21 flags",
         {"--explain", "2031616", "@twentyone.ini"},
         Line(16, "Flag 16") + Line(17, "Flag 17") + Line(18, "Flag 18") + Line(19, "Flag 19") +
             Line(20, "Flag 20")},
        {"bits 16 and 20 of 17 flags",
         {"--explain", "1114112", "@seventeen.ini"},
         Line(16, "Flag 16") + Line(20, "")},
        {"2^21 - 1",
         {"--explain", "2097151", "@twentyone.ini"},
         [] {
             // 2097151 = 2^21 - 1 sets bits 0 to 20, each with its flag in twentyone.ini.
             std::string all;
             for (int k = 0; k <= 20; ++k) {
                 all += Line(k, "Flag " + std::to_string(k));
             }
             return all;
         }()},
        {"line ends of LF alone",
         {"--explain", "3", "@lf.ini"},
         "1\tAlpha\tFirst one\n2\tBeta\tSecond one\n"},
        {"bytes as in the file", {"--explain", "1", "@umlaut.ini"}, Line(0, "\xC3\x84rger")},
        {"a file named after --", {"--explain", "2", "--", "@umlaut.ini"}, Line(1, "-dash")},
    };
    for (const auto& c : cases) {
        // Each case is a separate run, resolved and checked on its own.
        Check(c);
    }
}

TEST_F(ExplainComposeTest, ExplainReportsWhatItCannotSplit) {
    // 2^21 is out of range even with 21 flags, so bits reach only to 20; 2^30 and 2^31 - 1 fit in
    // 32 bits yet are reported as overflow, and values beyond 32 bits, or rounding beyond them,
    // are reported with the text as typed. A file of 22 flags is refused whatever the value.
    const std::vector<Reported> cases = {
        {"2^21", {"--explain", "2097152", "@four.ini"}, "quillox: index out of range: ", {}},
        {"2^21 on 21 flags",
         {"--explain", "2097152", "@twentyone.ini"},
         "quillox: index out of range: ",
         {}},
        {"2^30", {"--explain", "1073741824", "@four.ini"}, Overflow, {}},
        {"highest value", {"--explain", "2147483647", "@four.ini"}, Overflow, {}},
        {"above 32 bits", {"--explain", "2147483648", "@four.ini"}, Overflow, {"2147483648"}},
        {"below 32 bits", {"--explain", "-2147483649", "@four.ini"}, Overflow, {"-2147483649"}},
        {"rounds out of range",
         {"--explain", "2147483647.5", "@four.ini"},
         Overflow,
         {"2147483647.5"}},
        {"missing file",
         {"--explain", "5", "@missing.ini"},
         "quillox: file not found: ",
         {"@missing.ini"}},
        {"missing file in a folder",
         {"--explain", "5", "@folder.ini/none"},
         "quillox: file not found: ",
         {"@folder.ini/none"}},
        {"a folder", {"--explain", "5", "@folder.ini"}, "quillox: file error: ", {"@folder.ini"}},
        {"22 flags",
         {"--explain", "5", "@twentytwo.ini"},
         "quillox: index out of range: ",
         {"@twentytwo.ini"}},
    };
    for (const auto& c : cases) {
        // Each refusal must leave standard output empty and give status ExitFailure.
        Check(c);
    }
}

TEST_F(ExplainComposeTest, ComposeAddsTheNamedFlags) {
    // Named flags' bit values are combined: "no HEALTH packs" and "wEAPONS sTAY" give 1 + 4 = 5; a
    // name given twice still gives 4, not 8, so bits are set rather than added; "Flag 16" and
    // "flag 20" give 65536 + 1048576 = 1114112. --file may come before or after the names.
    const std::vector<Printed> cases = {
        {"no names", {"--compose", "--file", "@four.ini"}, "0\n"},
        {"one name", {"--compose", "No health packs", "--file", "@four.ini"}, "1\n"},
        {"two names",
         {"--compose", "Weapons stay", "Falling hurts", "--file", "@four.ini"},
         "12\n"},
        {"letter case aside",
         {"--compose", "no HEALTH packs", "wEAPONS sTAY", "--file=@four.ini"},
         "5\n"},
        {"a name twice counts once",
         {"--compose", "Weapons stay", "weapons stay", "--file", "@four.ini"},
         "4\n"},
        {"a name two flags share", {"--compose", "same", "--file", "@shared.ini"}, "5\n"},
        {"bits 16 to 20",
         {"--compose", "Flag 16", "flag 20", "--file", "@twentyone.ini"},
         "1114112\n"},
        {"every flag of 21",
         {"--compose", "--file",  "@twentyone.ini", "Flag 0",  "Flag 1",  "Flag 2",
          "Flag 3",    "Flag 4",  "Flag 5",         "Flag 6",  "Flag 7",  "Flag 8",
          "Flag 9",    "Flag 10", "Flag 11",        "Flag 12", "Flag 13", "Flag 14",
          "Flag 15",   "Flag 16", "Flag 17",        "Flag 18", "Flag 19", "Flag 20"},
         "2097151\n"},
        {"the file beside the program",
         {"--compose", "Flag 2", "Flag 4", "Flag 9", "Flag 10"},
         "1556\n"},
        {"a name that begins with -", {"--compose", "--file", "@umlaut.ini", "--", "-DASH"}, "2\n"},
        {"bytes beyond ASCII as they are",
         {"--compose", "\xC3\x84rger", "--file", "@umlaut.ini"},
         "1\n"},
    };
    for (const auto& c : cases) {
        // Each case is a separate run, resolved and checked on its own.
        Check(c);
    }
}

TEST_F(ExplainComposeTest, ComposeRefusesNamesTheFileDoesNotHave) {
    // The prefix shared by every refused name.
    constexpr const char* Invalid = "quillox: invalid argument: ";
    // A refusal quotes the unknown name; for "Bogus" it also gives the file's path and names the
    // file does define. A trailing blank, a difference in case beyond ASCII, and Flag 16 against
    // the 16-flag quillox.ini are all refused.
    const std::vector<Reported> cases = {
        {"unknown",
         {"--compose", "Bogus", "--file", "@four.ini"},
         Invalid,
         {"\"Bogus\"", "@four.ini", "\"No health packs\"", "\"Falling hurts\""}},
        {"unknown after known ones",
         {"--compose", "Weapons stay", "Nope", "--file", "@four.ini"},
         Invalid,
         {"\"Nope\""}},
        {"part of a name",
         {"--compose", "Weapons", "--file", "@four.ini"},
         Invalid,
         {"\"Weapons\""}},
        {"a blank more",
         {"--compose", "Weapons stay ", "--file", "@four.ini"},
         Invalid,
         {"\"Weapons stay \""}},
        {"case beyond ASCII", {"--compose", "\xC3\xA4rger", "--file", "@umlaut.ini"}, Invalid, {}},
        {"flag 16 of a file with 16", {"--compose", "Flag 16"}, Invalid, {}},
        {"no flags defined",
         {"--compose", "x", "--file", "@none.ini"},
         Invalid,
         {"defines no flags"}},
        {"missing file",
         {"--compose", "--file", "@missing.ini"},
         "quillox: file not found: ",
         {"@missing.ini"}},
        {"22 flags",
         {"--compose", "Flag 1", "--file", "@twentytwo.ini"},
         "quillox: index out of range: ",
         {"@twentytwo.ini"}},
    };
    for (const auto& c : cases) {
        // Each case is a separate run, resolved and checked on its own.
        Check(c);
    }
}

TEST(NamesFlag, MatchesExactlyExceptAsciiLetterCase) {
    // Only ASCII letters compare without case; every other byte must match exactly, and a trailing
    // blank makes a different name.
    EXPECT_TRUE(NamesFlag("No Exit", "no exit"));
    EXPECT_TRUE(NamesFlag("", ""));
    EXPECT_TRUE(NamesFlag("A-1_z", "a-1_Z"));
    EXPECT_FALSE(NamesFlag("No exit", "No exit "));
    EXPECT_FALSE(NamesFlag("[", "{")); // 0x5B and 0x7B are 0x20 apart but not letters
    // 0x40 and 0x60 are also 0x20 apart but are not letters.
    EXPECT_FALSE(NamesFlag("@", "`"));
    // Byte sequences beyond ASCII that differ are never folded together.
    EXPECT_FALSE(NamesFlag("\xC3\xA4", "\xC3\x84"));
}

} // namespace
} // namespace quillox
