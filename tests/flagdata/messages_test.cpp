// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The words a user reads when something fails: the whole text, for what a user can do
// wrong with a typed value and with a definition file.
#include "error.h"
#include "funkce.h"
#include "messages.h"
#include "numbertext.h"
#include "scratchfolder.h"
#include "testsupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillox {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Switches nothing: the split's words are what is under test.
class NoToggles : public FlagToggles {
public:
    // Ignores the index, so the clearing pass that switches toggles off has no effect here and
    // only the message the split throws is under test.
    void SwitchFlagOff(int) override {}
};

// One typed text, the kind of error its split must throw, and the exact words of that error.
struct TypedValueCase {
    std::string typed;
    ErrorKind kind;
    std::string message;
};

// Each text is read with TextToValue32 and split with four flags. It either overflows while it is
// read or reads fine and then fails in the split. Overflow messages echo the whole typed text,
// quoted and escaped; the 50 nines are cut to forty characters, and the full length is added.
// Split messages give the value as read, its highest bit, and 2097151 (2^21 - 1) as the largest
// value that splits.
TEST(Messages, ATypedValueThatCannotBeTakenSaysWhatWasTypedAndWhatIsAccepted) {
    const std::string range = "a value must lie between -2147483648 and 2147483647.";
    // Reading "99999999999 flags" stops at the blank, yet the message quotes all that was typed.
    // From 1073741824, which is 2^30, the kind turns to Overflow, while the words stay those of
    // the split and name bit 30.
    const std::vector<TypedValueCase> cases = {
        {"2147483648", ErrorKind::Overflow, "The value \"2147483648\" is out of range: " + range},
        {"-2147483649", ErrorKind::Overflow, "The value \"-2147483649\" is out of range: " + range},
        {"99999999999 flags", ErrorKind::Overflow,
         "The value \"99999999999 flags\" is out of range: " + range},
        {std::string(50, '9'), ErrorKind::Overflow,
         "The value \"" + std::string(40, '9') + "...\" (50 characters) is out of range: " + range},
        {"1e10\t", ErrorKind::Overflow, "The value \"1e10\\x09\" is out of range: " + range},
        {"2097152", ErrorKind::IndexOutOfRange,
         "The value 2097152 cannot be split into flags: it holds bit 21, and flags go up to "
         "bit 20. Values up to 2097151 can be split."},
        {"1073741823", ErrorKind::IndexOutOfRange,
         "The value 1073741823 cannot be split into flags: it holds bit 29, and flags go up to "
         "bit 20. Values up to 2097151 can be split."},
        {"1073741824", ErrorKind::Overflow,
         "The value 1073741824 cannot be split into flags: it holds bit 30, and flags go up to "
         "bit 20. Values up to 2097151 can be split."},
        {"2147483647", ErrorKind::Overflow,
         "The value 2147483647 cannot be split into flags: it holds bit 30, and flags go up to "
         "bit 20. Values up to 2097151 can be split."},
    };
    for (const TypedValueCase& c : cases) {
        SCOPED_TRACE("typed \"" + Visible(c.typed) + "\"");
        // A fresh Funkce for each case, so that nothing set by one split carries into the next.
        Funkce funkce;
        funkce.FlagCount = 4;
        NoToggles toggles;
        EXPECT_EQ(
            ErrorMessageOf([&] { funkce.SplitValue(TextToValue32(c.typed), toggles); }, c.kind),
            c.message);
    }
}

// A flag switch: the value before it, the flag's weight, its name, whether it goes on or off, and
// the expected message.
struct SwitchCase {
    std::int32_t value;
    std::int32_t weight;
    std::string name;
    bool on;
    std::string message;
};

// Switching on adds the weight and switching off subtracts it; the message gives the sum that
// would pass the 32-bit limit. Worked: 2147483647 + 1 = 2147483648, -2147483647 - 4 = -2147483651,
// and 2147483000 + 32768 = 2147515768. An empty name is worded as "the flag of weight", not as
// empty quotes.
TEST(Messages, ASwitchBeyondTheRangeSaysWhichFlagAndWhereTheValueWouldGo) {
    const std::vector<SwitchCase> cases = {
        {2147483647, 1, "No health packs", true,
         "Switching on \"No health packs\" (weight 1) would take the value 2147483647 to "
         "2147483648, above the largest value 2147483647."},
        {-2147483647, 4, "Weapons stay", false,
         "Switching off \"Weapons stay\" (weight 4) would take the value -2147483647 to "
         "-2147483651, below the smallest value -2147483648."},
        {2147483000, 32768, "", true,
         "Switching on the flag of weight 32768 would take the value 2147483000 to 2147515768, "
         "above the largest value 2147483647."},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.message);
        const Error error = messages::SwitchBeyondRange(c.value, c.weight, c.name, c.on);
        // Every one of these is an Overflow, whichever way the switch goes.
        EXPECT_EQ(error.kind(), ErrorKind::Overflow);
        EXPECT_EQ(error.what(), c.message);
    }
}

// One setup for a definition file: a label, the file's text or no file, the expected kind, and the
// message.
struct DefinitionFileCase {
    const char* what;
    std::optional<std::string> text; // none: no file at all
    ErrorKind kind;
    std::string message; // "PATH" stands for the file's path
};

std::string NinetyNineLinesAnd(const std::string& more) {
    std::string text;
    for (int line = 1; line <= 99; ++line) {
        text += line == 2 ? "0\r\n" : "line\r\n";
    }
    return text + more;
}

std::string FileWithCount(const std::string& countLine, int flags) {
    std::vector<std::string> lines = {"T", countLine};
    for (int k = 0; k < flags; ++k) {
        lines.push_back("n" + std::to_string(k));
        lines.push_back("i" + std::to_string(k));
    }
    return JoinLines(lines);
}

// Each case writes its text to quillox.ini in a fresh folder, or writes nothing when the text is
// none, then loads the file and compares the whole message. "40000 flags" reads as 40000, which is
// outside 16 bits. "16384" doubled is 32768 and "-16385" doubled is -32770, both outside -32768 to
// 32767, so they fail as Overflow too. "22" fits in 16 bits and fails as IndexOutOfRange, one past
// the 21 allowed.
TEST(DefinitionFileMessages, SayTheFileTheLineAndWhatTheLineHolds) {
    const std::string tooMany = "a definition file defines at most 21 flags.";
    const std::vector<DefinitionFileCase> cases = {
        {"no file", std::nullopt, ErrorKind::FileNotFound, "There is no definition file at PATH."},
        {"a 100th line", NinetyNineLinesAnd("one line too many\r\n"), ErrorKind::IndexOutOfRange,
         "PATH, line 100 holds \"one line too many\": a definition file has at most 99 lines. "
         "Remove line 100 and the lines after it."},
        {"an empty 100th line", NinetyNineLinesAnd("\r\n"), ErrorKind::IndexOutOfRange,
         "PATH, line 100 is empty: a definition file has at most 99 lines. Remove line 100 and "
         "the lines after it."},
        {"a count beyond 16 bits", FileWithCount("40000 flags", 0), ErrorKind::Overflow,
         "PATH, line 2 gives the number of flags as \"40000 flags\": " + tooMany},
        {"a count twice of which is beyond 16 bits", FileWithCount("16384", 0), ErrorKind::Overflow,
         "PATH, line 2 gives the number of flags as \"16384\": " + tooMany},
        {"a negative count twice of which is beyond 16 bits", FileWithCount("-16385", 0),
         ErrorKind::Overflow, "PATH, line 2 gives the number of flags as \"-16385\": " + tooMany},
        {"22 flags", FileWithCount("22", 22), ErrorKind::IndexOutOfRange,
         "PATH, line 2 gives the number of flags as \"22\": " + tooMany},
    };
    for (const DefinitionFileCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Its own folder for each case, so no file from an earlier case is left at the path.
        const ScratchFolder folder;
        const std::string path =
            c.text ? folder.Write("quillox.ini", *c.text) : folder.PathOf("quillox.ini");
        std::string expected = c.message;
        // Every expected message must contain PATH; otherwise find gives npos and replace throws
        // std::out_of_range.
        expected.replace(expected.find("PATH"), 4, path);
        Funkce funkce;
        EXPECT_EQ(ErrorMessageOf([&] { funkce.LoadDefinitions(path); }, c.kind), expected);
    }
}

// A directory at the file's path gives FileError with its own words, not FileNotFound.
TEST(DefinitionFileMessages, AFolderInPlaceOfTheFileIsSaidToBeOne) {
    const ScratchFolder folder;
    const std::string path = folder.PathOf("quillox.ini");
    fs::create_directory(path);
    Funkce funkce;
    EXPECT_EQ(ErrorMessageOf([&] { funkce.LoadDefinitions(path); }, ErrorKind::FileError),
              path + " is a folder: a definition file is a plain text file.");
}

// The message lists every name the file defines, each quoted, or says the file defines none when
// the list is empty; the kind is InvalidArgument.
TEST(Messages, AnUnknownFlagNameSaysWhichNamesTheFileHas) {
    EXPECT_STREQ(
        messages::UnknownFlagName("Bogus", "/games/q.ini", {"No health packs", "Weapons stay"})
            .what(),
        "No flag is named \"Bogus\" (letter case aside): the flags of /games/q.ini are \"No "
        "health packs\", \"Weapons stay\".");
    EXPECT_STREQ(messages::UnknownFlagName("x", "/games/none.ini", {}).what(),
                 "No flag is named \"x\" (letter case aside): /games/none.ini defines no flags.");
    EXPECT_EQ(messages::UnknownFlagName("x", "q.ini", {}).kind(), ErrorKind::InvalidArgument);
}

// Messages about entries out of range may name only what a user sees (flags, rows, files), never
// identifiers from inside the program and not the word "index". The last check pins the full words
// for 17 flags against 16 rows.
TEST(Messages, NeverNameTheProgramsOwnArraysOrControls) {
    const std::vector<Error> errors = {
        messages::NoSuchEntry("flag", 21, 21),
        messages::NoSuchRow(16, 16),
        messages::MoreFlagsThanRows("/games/q.ini", 17, 16),
    };
    for (const Error& error : errors) {
        const std::string message = error.what();
        SCOPED_TRACE(message);
        for (const char* internal : {"FlagStates", "FlagNames", "FlagInfos", "LblPC", "Flag(",
                                     "PrvekFLAGNAME", "PrvekINFO", "index"}) {
            EXPECT_EQ(message.find(internal), std::string::npos) << internal;
        }
    }
    EXPECT_STREQ(messages::MoreFlagsThanRows("/games/q.ini", 17, 16).what(),
                 "/games/q.ini defines 17 flags, but the window has rows for 16. Keep the first "
                 "16 flags in the file, or read values of all 17 flags with quillox --explain.");
}

// A label, a text, and how Shown must write that text.
struct EscapeCase {
    const char* what;
    std::string text;
    std::string shown;
};

// What a message repeats can be neither a terminal command nor a line break: control
// characters and bytes that are no UTF-8 are spelled out, byte by byte; text stays text.
TEST(Messages, EchoedTextIsEscapedWhereATerminalWouldActOnIt) {
    // The cases walk the edges: the last C0 control with the space right after it, DEL, C1
    // controls encoded and raw, bytes that start nothing, cut sequences, overlong forms, a
    // surrogate and a code point past the top. Valid text must come through unchanged.
    const std::vector<EscapeCase> cases = {
        {"plain ASCII", "/games/my game.ini", "/games/my game.ini"},
        {"C0 controls", "a\nb\rc\td\x1B[2Je\x01"s + '\0' + "f",
         "a\\x0Ab\\x0Dc\\x09d\\x1B[2Je\\x01\\x00f"},
        {"the last C0 control, and the space after it", "a\x1F b", "a\\x1F b"},
        {"DEL", "a\x7F", "a\\x7F"},
        {"C1 controls as UTF-8", "\xC2\x80|\xC2\x9B|\xC2\x9F", "\\xC2\\x80|\\xC2\\x9B|\\xC2\\x9F"},
        {"C1 controls as raw bytes", "\x80|\x9B|\x9F", "\\x80|\\x9B|\\x9F"},
        {"bytes that start no UTF-8", "\xFF\xFE\xC0\xAF\xF8", "\\xFF\\xFE\\xC0\\xAF\\xF8"},
        {"a sequence cut short", "\xC3(|\xE6\xBC|\xC3", "\\xC3(|\\xE6\\xBC|\\xC3"},
        {"overlong forms", "\xE0\x80\xAF|\xF0\x80\x80\xAF", "\\xE0\\x80\\xAF|\\xF0\\x80\\x80\\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"valid UTF-8 stays", "caf\xC3\xA9 \xC3\xBC \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80",
         "caf\xC3\xA9 \xC3\xBC \xE6\xBC\xA2\xE5\xAD\x97 \xF0\x9F\x98\x80"},
        {"the first character past C1 stays", "\xC2\xA0\xC2\xA9", "\xC2\xA0\xC2\xA9"},
        {"the highest code point stays", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // For each of these texts, Quoted is Shown inside double quotes, since none of them runs
        // past forty characters.
        EXPECT_EQ(messages::Shown(c.text), c.shown);
        EXPECT_EQ(messages::Quoted(c.text), "\"" + c.shown + "\"");
    }
}

// The cut is counted in characters, before escaping. Fifty two-byte characters keep their first 80
// bytes, which are forty characters. Fifty newlines keep forty, each written as four characters.
// Exactly forty characters are not cut and get no "..." or count.
TEST(Messages, AQuotedTextIsCutAfterFortyCharactersNotBytes) {
    std::string accents;
    std::string newlines;
    for (int i = 0; i < 50; ++i) {
        accents += "\xC3\xA9";
        newlines += "\n";
    }
    EXPECT_EQ(messages::Quoted(accents), "\"" + accents.substr(0, 80) + "...\" (50 characters)");
    std::string escaped;
    for (int i = 0; i < 40; ++i) {
        escaped += "\\x0A";
    }
    EXPECT_EQ(messages::Quoted(newlines), "\"" + escaped + "...\" (50 characters)");
    EXPECT_EQ(messages::Quoted(std::string(40, 'x')), "\"" + std::string(40, 'x') + "\"");
}

// Unlike quoted text, a path is never cut: all 300 p's stay, while the control characters and the
// lone byte are escaped. UnknownFlagName also escapes the typed name and each listed flag name.
TEST(Messages, APathIsShownWholeAndOnOneLine) {
    const std::string path = "/tmp/a\nb\x1B]0;title\x07\x9B" + std::string(300, 'p') + ".ini";
    const std::string shown =
        "/tmp/a\\x0Ab\\x1B]0;title\\x07\\x9B" + std::string(300, 'p') + ".ini";
    EXPECT_EQ(messages::NoDefinitionFile(path).what(),
              "There is no definition file at " + shown + ".");
    EXPECT_EQ(messages::NotADefinitionFile(path, true).what(),
              shown + " is a folder: a definition file is a plain text file.");
    EXPECT_STREQ(messages::UnknownFlagName("a\tb", path, {"x\ny"}).what(),
                 ("No flag is named \"a\\x09b\" (letter case aside): the flags of " + shown +
                  " are \"x\\x0Ay\".")
                     .c_str());
}

// The numbers a message gives are the limits the program keeps: a message off by one
// reads well and misleads.
TEST(Messages, SayTheLimitsAsTheyAre) {
    // A window with 16 rows has rows 0 to 15, so both 16 and -1 are refused; 21 flags run from 0
    // to 20. The size limit is 1048576 bytes, so 1048577 is one over, and 2147483648, past 32
    // bits, is printed whole. With no size given, the message says only "more than" the limit.
    const std::vector<std::pair<Error, std::string>> cases = {
        {messages::NoSuchRow(16, 16), "The window has no row 16: its rows go from 0 to 15."},
        {messages::NoSuchRow(-1, 16), "The window has no row -1: its rows go from 0 to 15."},
        {messages::NoSuchEntry("flag", 21, 21), "There is no flag 21: flags go from 0 to 20."},
        {messages::NoSuchEntry("line", 100, 100), "There is no line 100: lines go from 0 to 99."},
        {messages::DefinitionFileTooLong("/g/q.ini", 1048577),
         "/g/q.ini is 1048577 bytes long: a definition file can be at most 1048576 bytes (1 MiB)."},
        {messages::DefinitionFileTooLong("/g/q.ini", 2147483648),
         "/g/q.ini is 2147483648 bytes long: a definition file can be at most 1048576 bytes "
         "(1 MiB)."},
        {messages::DefinitionFileReadTooLong("/proc/x"),
         "/proc/x is more than 1048576 bytes long: a definition file can be at most 1048576 "
         "bytes (1 MiB)."},
        {messages::NoMemoryToRead("/g/q.ini", 1048576),
         "Not enough memory to read /g/q.ini, 1048576 bytes."},
        {messages::PowerBeyond32Bits(31), "2 to the power 31 is beyond the largest value "
                                          "2147483647."},
    };
    for (const auto& [error, message] : cases) {
        EXPECT_EQ(error.what(), message);
    }
    // A missing row is NoSuchControlElement; each size or memory failure while reading a file is
    // FileError.
    EXPECT_EQ(messages::NoSuchRow(16, 16).kind(), ErrorKind::NoSuchControlElement);
    EXPECT_EQ(messages::DefinitionFileTooLong("q", 2).kind(), ErrorKind::FileError);
    EXPECT_EQ(messages::DefinitionFileReadTooLong("q").kind(), ErrorKind::FileError);
    EXPECT_EQ(messages::NoMemoryToRead("q", 2).kind(), ErrorKind::FileError);
}

// NotEnoughMemoryKind is a short phrase of its own. The other messages leave out the file clause
// when the path is empty and escape the path otherwise, as the newline in "/g/\nq.ini" shows.
TEST(Messages, RunningOutOfMemorySaysWhatItStopped) {
    EXPECT_EQ(messages::NotEnoughMemoryKind(), "not enough memory");
    EXPECT_EQ(messages::NotEnoughMemoryToExplain("1556", "/g/q.ini"),
              "There was not enough memory to explain the value \"1556\" with /g/q.ini.");
    EXPECT_EQ(messages::NotEnoughMemoryToExplain("1556", ""),
              "There was not enough memory to explain the value \"1556\".");
    EXPECT_EQ(messages::NotEnoughMemoryToCompose("/g/\nq.ini"),
              "There was not enough memory to compose the value from /g/\\x0Aq.ini.");
    EXPECT_EQ(messages::NotEnoughMemoryToCompose(""),
              "There was not enough memory to compose the value.");
    EXPECT_EQ(messages::NotEnoughMemoryInWindow(),
              "There was not enough memory to finish what the window was doing.");
}

} // namespace
} // namespace quillox
