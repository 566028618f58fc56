// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "definitionfile.h"
#include "error.h"
#include "funkce.h"
#include "scratchfolder.h"
#include "systemtraits.h"
#include "testsupport.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace quillox {
namespace {

namespace fs = std::filesystem;

// One flag's name and description as the catalogue should hold them after a load.
struct FlagText {
    std::string name;
    std::string info;
};

// What a catalogue held before the load; a load must leave untouched what it did not assign.
const std::string StaleTitle = "stale title";
constexpr std::int16_t StaleCount = 7;
const std::string StaleText = "stale text";
constexpr std::int32_t StaleLength = 10;
// Each stale text carries its flag's index, so a flag left alone or filled from the wrong line
// shows which one it is.
std::string StaleName(int k) {
    return "stale name " + std::to_string(k);
}
std::string StaleInfo(int k) {
    return "stale info " + std::to_string(k);
}

// A file's lines: the title, the count line, then `flags` name and description lines n0, i0, ...
std::vector<std::string> FileLines(const std::string& title, const std::string& countLine,
                                   int flags) {
    // FileLines("T", "3", 3) gives eight lines: T, 3, n0, i0, n1, i1, n2, i2.
    std::vector<std::string> lines = {title, countLine};
    for (int k = 0; k < flags; ++k) {
        lines.push_back("n" + std::to_string(k));
        lines.push_back("i" + std::to_string(k));
    }
    return lines;
}

// The texts FileLines writes for the same number of flags, as the catalogue should hold them.
std::vector<FlagText> NumberedFlags(int flags) {
    std::vector<FlagText> texts;
    for (int k = 0; k < flags; ++k) {
        texts.push_back({"n" + std::to_string(k), "i" + std::to_string(k)});
    }
    return texts;
}

// Each test gets its own fresh folder for its definition files and a catalogue filled
// with stale values, so that what a load assigns, and what it leaves alone, shows.
class LoaderTest : public ::testing::Test {
protected:
    // Each test begins with a stale catalogue; tests that load more than once refill it before
    // each load.
    void SetUp() override { FillStale(); }

    void FillStale() {
        // The folder is given a value only so that ExpectCatalogue can see that no load changes
        // it.
        funkce_.AppFolder = "stale folder";
        funkce_.GameTitle = StaleTitle;
        funkce_.FlagCount = StaleCount;
        funkce_.FileText = StaleText;
        funkce_.FileLength = StaleLength;
        for (int k = 0; k < CatalogueFlags; ++k) {
            funkce_.FlagNames[k] = StaleName(k);
            funkce_.FlagInfos[k] = StaleInfo(k);
            // Every state set to FlagSet lets ExpectCatalogue see any state a load changes.
            funkce_.FlagStates[k] = FlagSet;
        }
    }

    std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }

    // Returns the path it wrote to, which the load takes and the error messages must name.
    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        return folder_.Write(name, bytes);
    }

    // The title, the count, the first flags.size() flags as given and every later flag stale;
    // the loader never touches the flag states or the folder.
    void ExpectCatalogue(const std::string& title, std::int16_t count,
                         const std::vector<FlagText>& flags) const {
        EXPECT_EQ(Visible(funkce_.GameTitle), Visible(title));
        EXPECT_EQ(funkce_.FlagCount, count);
        for (int k = 0; k < CatalogueFlags; ++k) {
            SCOPED_TRACE("flag " + std::to_string(k));
            const auto index = static_cast<std::size_t>(k);
            // Flags count as assigned by place, from entry 0: flags.size() entries filled, the
            // rest still stale.
            const bool assigned = index < flags.size();
            EXPECT_EQ(Visible(funkce_.FlagNames[k]),
                      Visible(assigned ? flags[index].name : StaleName(k)));
            EXPECT_EQ(Visible(funkce_.FlagInfos[k]),
                      Visible(assigned ? flags[index].info : StaleInfo(k)));
            EXPECT_EQ(funkce_.FlagStates[k], FlagSet);
        }
        EXPECT_EQ(funkce_.AppFolder, "stale folder");
    }

    // FileText and FileLength describe the same bytes: the text the load kept and its length.
    void ExpectFileKept(const std::string& text) const {
        EXPECT_EQ(Visible(funkce_.FileText), Visible(text));
        EXPECT_EQ(funkce_.FileLength, static_cast<std::int32_t>(text.size()));
    }

    ScratchFolder folder_;
    // The catalogue under test; LoadDefinitions fills its title, count, flags, file text and
    // length.
    Funkce funkce_;
};

// count is the FlagCount expected, which need not match how many flags are assigned: a negative
// count is stored yet assigns none.
struct LoadCase {
    const char* what;
    std::string text;
    std::string title;
    std::int16_t count;
    std::vector<FlagText> flags; // the flags the load assigns
};

TEST_F(LoaderTest, FillsTheCatalogueFromTheFile) {
    const std::vector<std::string> threeFlags = FileLines("Doom", "3", 3);
    std::vector<std::string> fullFile = FileLines("T", "21", 21);
    // Numbered lines pad the file to 99, so lines past the 21 flags are accepted and ignored
    // without error.
    while (fullFile.size() < MaxDefinitionLines) {
        fullFile.push_back("after " + std::to_string(fullFile.size() + 1));
    }

    // By the count cases, "abc" reads as 0, " 2 flags" as 2 and "2.5" as 3; a count above the
    // lines the file has assigns empty texts; -16384 is the lowest accepted because twice it,
    // -32768, still fits 16 bits.
    const std::vector<LoadCase> cases = {
        {"only a title line", "T\r\n", "T", 0, {}},
        {"a title without a line end", "T", "T", 0, {}},
        {"an empty file", "", "", 0, {}},
        {"three flags", JoinLines(threeFlags), "Doom", 3, NumberedFlags(3)},
        {"lines ended by LF alone", JoinLines(threeFlags, "\n"), "Doom", 3, NumberedFlags(3)},
        {"the last description without a line end",
         JoinLines({"Doom", "3", "n0", "i0", "n1", "i1", "n2"}) + "i2", "Doom", 3,
         NumberedFlags(3)},
        {"the last description ended by a lone CR",
         JoinLines({"Doom", "3", "n0", "i0", "n1", "i1", "n2"}) + "i2\r", "Doom", 3,
         NumberedFlags(3)},
        {"lines the file lacks are empty texts",
         JoinLines({"T", "3", "n0", "i0", "n1"}),
         "T",
         3,
         {{"n0", "i0"}, {"n1", ""}, {"", ""}}},
        {"empty lines are empty texts",
         JoinLines({"T", "2", "", "i0", "n1", ""}),
         "T",
         2,
         {{"", "i0"}, {"n1", ""}}},
        {"blanks at the ends of lines stay",
         JoinLines({" T\t", "1", "  n0 ", "\ti0\t"}),
         " T\t",
         1,
         {{"  n0 ", "\ti0\t"}}},
        {"a line ended by CR CR LF keeps one CR", "T\r\n1\r\nn0\r\r\ni0", "T", 1, {{"n0\r", "i0"}}},
        {"8-bit characters pass unchanged",
         JoinLines({"Hra \xE8\xE1", "1", "P\xF8\xEDznak", "x"}),
         "Hra \xE8\xE1",
         1,
         {{"P\xF8\xEDznak", "x"}}},
        {"lines after the flags are ignored, empty ones too",
         JoinLines({"T", "1", "n0", "i0", "", "extra", ""}),
         "T",
         1,
         {{"n0", "i0"}}},
        {"21 flags fill the catalogue", JoinLines(FileLines("T", "21", 21)), "T", 21,
         NumberedFlags(21)},
        {"99 lines", JoinLines(fullFile), "T", 21, NumberedFlags(21)},
        // The flag count line is read by the text-to-value rule into 16 bits.
        {"a count that reads as no number", JoinLines(FileLines("T", "abc", 1)), "T", 0, {}},
        {"a count followed by text", JoinLines(FileLines("T", " 2 flags", 2)), "T", 2,
         NumberedFlags(2)},
        {"a count rounded up from a half", JoinLines(FileLines("T", "2.5", 3)), "T", 3,
         NumberedFlags(3)},
        {"a count of 0", JoinLines(FileLines("T", "0", 1)), "T", 0, {}},
        {"a negative count", JoinLines(FileLines("T", "-5", 3)), "T", -5, {}},
        {"the lowest count twice of which fits",
         JoinLines(FileLines("T", "-16384", 1)),
         "T",
         -16384,
         {}},
    };
    // Each case refills the stale catalogue and writes the same file name over, so nothing carries
    // over from the case before.
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        FillStale();
        const std::string path = WriteFile("quillox.ini", c.text);
        funkce_.LoadDefinitions(path);
        ExpectCatalogue(c.title, c.count, c.flags);
        // The whole file is kept in FileText, lines after the flags included.
        ExpectFileKept(c.text);
    }
}

// flagsAssigned is how many flags from entry 0 the load filled before it failed.
struct FailingLoadCase {
    const char* what;
    std::string text;
    ErrorKind kind;
    std::vector<std::string> inMessage; // besides the path
    std::optional<std::string> title;   // none: the title is not assigned
    std::optional<std::int16_t> count;  // none: the count is not assigned
    int flagsAssigned;
};

// The cases show the order of the load: a 100th line fails before anything is assigned; a count
// outside 16 bits fails after the title; a count that fits but whose double does not is stored and
// then fails; 22 flags fail once the 21 the catalogue holds are filled.
TEST_F(LoaderTest, AFailedLoadKeepsWhatItAssignedBeforeTheFailure) {
    const std::vector<std::string> lines99 = FileLines("T", "2", 48);
    ASSERT_EQ(lines99.size(), 98u);
    const std::string text99 = JoinLines(lines99) + "last\r\n";

    const std::vector<FailingLoadCase> cases = {
        {"a 100th line", text99 + "x", ErrorKind::IndexOutOfRange, {"line 100"}, {}, {}, 0},
        {"an empty 100th line",
         text99 + "\r\n",
         ErrorKind::IndexOutOfRange,
         {"line 100"},
         {},
         {},
         0},
        {"a count above 16 bits",
         JoinLines(FileLines("T", "32768", 1)),
         ErrorKind::Overflow,
         {"line 2", "32768"},
         "T",
         {},
         0},
        {"a count below 16 bits",
         JoinLines(FileLines("T", "-32768.5", 1)),
         ErrorKind::Overflow,
         {"line 2", "-32768.5"},
         "T",
         {},
         0},
        {"a count far beyond any width",
         JoinLines(FileLines("T", "1e99999", 1)),
         ErrorKind::Overflow,
         {"line 2", "1e99999"},
         "T",
         {},
         0},
        {"twice the count above 16 bits",
         JoinLines(FileLines("T", "16384", 1)),
         ErrorKind::Overflow,
         {"line 2", "16384"},
         "T",
         16384,
         0},
        {"twice the count below 16 bits",
         JoinLines(FileLines("T", "-16385", 1)),
         ErrorKind::Overflow,
         {"line 2", "-16385"},
         "T",
         -16385,
         0},
        {"the largest 16-bit count",
         JoinLines(FileLines("T", "32767", 1)),
         ErrorKind::Overflow,
         {"line 2", "32767"},
         "T",
         32767,
         0},
        {"22 flags",
         JoinLines(FileLines("T", "22", 22)),
         ErrorKind::IndexOutOfRange,
         {"line 2", "22"},
         "T",
         22,
         21},
        {"the largest count twice of which fits",
         JoinLines(FileLines("T", "16383", 22)),
         ErrorKind::IndexOutOfRange,
         {"line 2", "16383"},
         "T",
         16383,
         21},
    };
    for (const FailingLoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        FillStale();
        const std::string path = WriteFile("quillox.ini", c.text);
        const std::string message = ErrorMessageOf([&] { funkce_.LoadDefinitions(path); }, c.kind);
        // Every message names the path, besides the parts the case lists.
        EXPECT_THAT(message, HasSubstr(path));
        for (const std::string& part : c.inMessage) {
            EXPECT_THAT(message, HasSubstr(part));
        }
        // An empty optional means the stale value must still be there.
        ExpectCatalogue(c.title.value_or(StaleTitle), c.count.value_or(StaleCount),
                        NumberedFlags(c.flagsAssigned));
        // The text read is kept even when the load fails after the read.
        ExpectFileKept(c.text);
    }
}

class LoaderFileTest : public LoaderTest {
protected:
    // Nothing of the catalogue changes when the file cannot even be measured.
    void ExpectUntouched() const {
        // An empty flag list here means every flag must still be stale.
        ExpectCatalogue(StaleTitle, StaleCount, {});
        EXPECT_EQ(funkce_.FileText, StaleText);
        EXPECT_EQ(funkce_.FileLength, StaleLength);
    }
};

TEST_F(LoaderFileTest, NoFileAtThePathIsFileNotFound) {
    // A missing file, one in a missing folder and the empty path all give FileNotFound.
    for (const std::string& path :
         {PathOf("quillox.ini"), PathOf("no folder/quillox.ini"), std::string()}) {
        SCOPED_TRACE("path \"" + path + "\"");
        EXPECT_THAT(ErrorMessageOf([&] { funkce_.LoadDefinitions(path); }, ErrorKind::FileNotFound),
                    HasSubstr(path));
        ExpectUntouched();
    }
}

TEST_F(LoaderFileTest, AFolderIsAFileError) {
    const std::string path = PathOf("quillox.ini");
    // A folder exists at the path, so the error is FileError, not FileNotFound.
    ASSERT_TRUE(fs::create_directory(path));
    EXPECT_THAT(ErrorMessageOf([&] { funkce_.LoadDefinitions(path); }, ErrorKind::FileError),
                HasSubstr(path));
    ExpectUntouched();
}

TEST_F(LoaderFileTest, AnUnreadableFileIsAFileErrorAfterItsLengthIsTaken) {
    // Where permissions do not limit reading, the load would succeed and the test would mean
    // nothing.
    if (!testing::ReadPermissionBinds()) {
        GTEST_SKIP() << "root, and any user on Windows, reads files whatever their permissions";
    }
    const std::string text = JoinLines({"T", "1", "n0", "i0"});
    const std::string path = WriteFile("quillox.ini", text);
    // No permissions at all: the length can still be taken, the contents cannot be read.
    fs::permissions(path, fs::perms::none);
    EXPECT_THAT(ErrorMessageOf([&] { funkce_.LoadDefinitions(path); }, ErrorKind::FileError),
                HasSubstr(path));
    ExpectCatalogue(StaleTitle, StaleCount, {});
    // The length is stored before the read fails, while the title and the text stay stale.
    EXPECT_EQ(funkce_.FileLength, static_cast<std::int32_t>(text.size()));
    EXPECT_EQ(funkce_.FileText, StaleText);
}

// The limit is on the length on disk: a file at it loads, a byte more is refused whole.
TEST_F(LoaderFileTest, AFileBeyondOneMebibyteIsRefusedBeforeItIsRead) {
    const std::string head = "T\r\n1\r\n";
    const std::string name(static_cast<std::size_t>(MaxDefinitionFileBytes) - head.size(), 'n');
    const std::string atLimit = WriteFile("at.ini", head + name);
    funkce_.LoadDefinitions(atLimit);
    EXPECT_EQ(funkce_.FileLength, MaxDefinitionFileBytes);
    EXPECT_EQ(funkce_.FlagNames[0], name);

    FillStale();
    // One byte more, 1048577 in all, is refused with nothing assigned, the length included.
    const std::string overLimit = WriteFile("over.ini", head + name + "x");
    EXPECT_EQ(
        ErrorMessageOf([&] { funkce_.LoadDefinitions(overLimit); }, ErrorKind::FileError),
        overLimit +
            " is 1048577 bytes long: a definition file can be at most 1048576 bytes (1 MiB).");
    ExpectUntouched();
}

// Grown without writing, the file takes no room; reading it would take 2 GB and seconds.
TEST_F(LoaderFileTest, ASparseTwoGigabyteFileIsRefusedAtOnce) {
    const std::string path = WriteFile("sparse.ini", "T\r\n");
    std::error_code failure;
    // resize_file lengthens the file to 2^31 bytes without writing; where the file system refuses,
    // the test is skipped.
    fs::resize_file(PathFromUtf8(path), std::uintmax_t{1} << 31, failure);
    if (failure) {
        GTEST_SKIP() << "cannot make a 2 GiB file here";
    }
    const auto start = std::chrono::steady_clock::now();
    const std::string message =
        ErrorMessageOf([&] { funkce_.LoadDefinitions(path); }, ErrorKind::FileError);
    // Under a second shows the length was checked before any reading.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // The message gives the length as the file system reports it, not what was read.
    EXPECT_EQ(message, path + " is 2147483648 bytes long: a definition file can be at most "
                              "1048576 bytes (1 MiB).");
    ExpectUntouched();
}

// Once a 100th line has begun the load fails whatever follows: what comes after it in the
// file is never read, however much there is.
TEST_F(LoaderFileTest, ReadingStopsOnceAHundredthLineHasBegun) {
    const std::string ninetyEight = JoinLines(FileLines("T", "2", 48));
    // 7000 lines of 98 bytes and a line end each, about 700000 bytes in all, keep the file under 1
    // MiB while a full read would still stand out.
    const std::string rest = JoinLines(std::vector<std::string>(7000, std::string(98, 'r')));
    const std::string euro = "\xE2\x82\xAC";
    // Joins `times` copies of text end to end.
    const auto repeated = [](const std::string& text, int times) {
        std::string all;
        for (int i = 0; i < times; ++i) {
            all += text;
        }
        return all;
    };
    struct Case {
        const char* what;
        std::size_t line100At; // the byte line 100 begins at; line 99 is padded to it
        std::string line100;
        std::string quoted; // as the message quotes it
    };
    const std::vector<Case> cases = {
        {"a short line 100", 0, "line 100\r\n", "\"line 100\""},
        {"a line 100 longer than the message quotes", 0, std::string(200000, 'y'),
         "\"" + std::string(40, 'y') + "...\""},
        // The first read takes 64 KiB and each later one 16 KiB, so the read that ends at
        // 80 KiB stops 100 bytes into the line, in the middle of a character: the quoted
        // characters take up to four bytes each.
        {"multi-byte text across a read boundary", 81820, repeated(euro, 60) + "\r\n",
         "\"" + repeated(euro, 40) + "...\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillStale();
        const std::size_t line99 = c.line100At == 0 ? 4 : c.line100At - ninetyEight.size() - 2;
        const std::string ninetyNine = ninetyEight + std::string(line99, 'l') + "\r\n";
        const std::string text = ninetyNine + c.line100 + rest;
        ASSERT_LT(text.size(), static_cast<std::size_t>(MaxDefinitionFileBytes));
        ASSERT_TRUE(c.line100At == 0 || ninetyNine.size() == c.line100At);
        const std::string path = WriteFile("long.ini", text);
        EXPECT_EQ(
            ErrorMessageOf([&] { funkce_.LoadDefinitions(path); }, ErrorKind::IndexOutOfRange),
            path + ", line 100 holds " + c.quoted +
                ": a definition file has at most 99 lines. Remove line 100 and the lines "
                "after it.");
        EXPECT_LT(funkce_.FileText.size(), ninetyNine.size() + (128u << 10))
            << "of " << text.size() << " bytes";
        // What is kept is the file's start, read in order and cut where reading stopped.
        EXPECT_TRUE(text.starts_with(funkce_.FileText));
        // FileLength follows the bytes kept, not the file's full length.
        EXPECT_EQ(funkce_.FileLength, static_cast<std::int32_t>(funkce_.FileText.size()));
    }
}

// Files under /proc say they are 0 bytes long and hold text all the same.
TEST_F(LoaderFileTest, AFileWhoseLengthOnDiskIsNotItsLengthIsReadToItsEnd) {
    if (!testing::HasPosixSpecialFiles) {
        GTEST_SKIP() << "the system has no /proc";
    }
    const std::string path = "/proc/self/status";
    // The length taken from the file system is 0, yet the load reads text: a zero length is not
    // read as an empty file.
    ASSERT_EQ(DefinitionFileLength(path), 0);
    funkce_.LoadDefinitions(path);
    EXPECT_TRUE(funkce_.GameTitle.starts_with("Name:")) << Visible(funkce_.GameTitle);
    EXPECT_GT(funkce_.FileLength, 0);
    EXPECT_EQ(funkce_.FileLength, static_cast<std::int32_t>(funkce_.FileText.size()));
}

// What the reads give counts, not the length asked before: less when the file shrank,
// more when it grew, and the limit holds for what is read too.
TEST_F(LoaderFileTest, TheReadTakesWhatTheFileHoldsUpToTheLimit) {
    const std::string small = WriteFile("small.ini", "T\r\n1\r\nn0\r\ni0\r\n");
    // The second argument is the length taken before; 0 and 1000 both give the file's 14 bytes, so
    // it neither bounds nor pads the read.
    EXPECT_EQ(ReadDefinitionFile(small, 0), "T\r\n1\r\nn0\r\ni0\r\n");
    EXPECT_EQ(ReadDefinitionFile(small, 1000), "T\r\n1\r\nn0\r\ni0\r\n");

    const std::string grown =
        WriteFile("grown.ini", std::string(static_cast<std::size_t>(MaxDefinitionFileBytes), 'x') +
                                   std::string(1u << 20, 'y'));
    // With a stated length of 0 the limit is checked on the bytes read, and the message says only
    // that the file is more than 1048576 bytes long.
    EXPECT_EQ(ErrorMessageOf([&] { ReadDefinitionFile(grown, 0); }, ErrorKind::FileError),
              grown + " is more than 1048576 bytes long: a definition file can be at most "
                      "1048576 bytes (1 MiB).");
}

// A pipe is not opened at all: opening one would wait for a writer that never comes.
TEST_F(LoaderFileTest, APipeIsAFileErrorWithoutWaiting) {
    const std::string path = PathOf("pipe.ini");
    if (!testing::HasPosixSpecialFiles) {
        GTEST_SKIP() << "the system has no named pipes among its files";
    }
    ASSERT_TRUE(testing::MakeNamedPipe(path));
    EXPECT_EQ(ErrorMessageOf([&] { funkce_.LoadDefinitions(path); }, ErrorKind::FileError),
              path + " is not a plain file: a definition file is a plain text file.");
    // For a file that is not plain nothing is assigned, the length included.
    ExpectUntouched();
}

} // namespace
} // namespace quillox
