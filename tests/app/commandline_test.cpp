// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the command line: the forms, the usage errors, and what the program does with
// each before any window exists.
#include "commandline.h"
#include "display.h"
#include "programfolder.h"
#include "scratchfolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <new>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace quillox {
namespace {

using Form = CommandLine::Form;
using Arguments = std::vector<std::string>;

// One argument list and what the parse must give for it: definitionFile is nullopt where no file
// is named, and value and names stay empty for forms that take none.
struct ParseCase {
    Arguments arguments;
    Form form;
    std::optional<std::string> definitionFile;
    std::string value;
    Arguments names;
};

// The cases pin the order rules: "--" ends the options, so a file or name after it may begin with
// '-'; the --explain value is the next argument taken whole; --file may stand before or after
// --compose, or as --file=; and --help wins over any other form given with it, --version included.
TEST(ParseCommandLine, ReadsEveryForm) {
    const std::vector<ParseCase> cases = {
        {{}, Form::Window, std::nullopt, "", {}},
        {{"mygame.ini"}, Form::Window, "mygame.ini", "", {}},
        {{"--", "-odd.ini"}, Form::Window, "-odd.ini", "", {}},
        {{"--", "--"}, Form::Window, "--", "", {}},
        {{"-"}, Form::Window, "-", "", {}},
        {{"--explain", "1556"}, Form::Explain, std::nullopt, "1556", {}},
        {{"--explain", "1556", "mygame.ini"}, Form::Explain, "mygame.ini", "1556", {}},
        // The value is taken as it is, whatever it begins with.
        {{"--explain", "-3"}, Form::Explain, std::nullopt, "-3", {}},
        {{"--explain", "--help"}, Form::Explain, std::nullopt, "--help", {}},
        {{"--explain", ""}, Form::Explain, std::nullopt, "", {}},
        {{"mygame.ini", "--explain", "5"}, Form::Explain, "mygame.ini", "5", {}},
        {{"--explain", "5", "--", "-odd.ini"}, Form::Explain, "-odd.ini", "5", {}},
        {{"--compose"}, Form::Compose, std::nullopt, "", {}},
        {{"--compose", "No exit", "Same map"},
         Form::Compose,
         std::nullopt,
         "",
         {"No exit", "Same map"}},
        {{"--compose", "No exit", "--file", "g.ini"}, Form::Compose, "g.ini", "", {"No exit"}},
        {{"--file", "g.ini", "--compose", "a"}, Form::Compose, "g.ini", "", {"a"}},
        {{"--compose", "--file=g.ini", "a"}, Form::Compose, "g.ini", "", {"a"}},
        {{"--compose", "--file", "-g.ini"}, Form::Compose, "-g.ini", "", {}},
        {{"--compose", "--", "-x", "--file"}, Form::Compose, std::nullopt, "", {"-x", "--file"}},
        {{"--help"}, Form::Help, std::nullopt, "", {}},
        {{"-h"}, Form::Help, std::nullopt, "", {}},
        {{"--compose", "a", "--help"}, Form::Help, std::nullopt, "", {}},
        {{"--version"}, Form::Version, std::nullopt, "", {}},
        {{"--version", "--help"}, Form::Help, std::nullopt, "", {}},
    };
    // Each case runs under its own trace, so a failure names the argument list it came from; all
    // four fields are checked, so a case with the right form but a stray file or name still fails.
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const CommandLine command = ParseCommandLine(c.arguments);
        EXPECT_EQ(command.form, c.form);
        EXPECT_EQ(command.definitionFile, c.definitionFile);
        EXPECT_EQ(command.value, c.value);
        EXPECT_EQ(command.names, c.names);
    }
}

// An argument list that no form accepts, and pieces its usage message must contain; the wording
// around these pieces is left free.
struct UsageCase {
    Arguments arguments;
    std::vector<std::string> inMessage;
};

// Covers unknown options (--platform and -platform are refused like any other), missing values,
// repeats, forms combined, extra files, and an empty file name in each place a file may stand. The
// last two cases check escaping: a line feed, an escape and the byte 0x9B come back as \x0A, \x1B
// and \x9B.
TEST(ParseCommandLine, RefusesWhatNoFormAccepts) {
    const std::vector<UsageCase> cases = {
        {{"--bogus"}, {"unknown option '--bogus'", "'--'"}},
        {{"-x", "mygame.ini"}, {"unknown option '-x'"}},
        {{"--platform", "xcb"}, {"unknown option '--platform'"}},
        {{"-platform", "offscreen"}, {"unknown option '-platform'"}},
        {{"--explain"}, {"--explain needs a VALUE"}},
        {{"--explain", "5", "a.ini", "b.ini"}, {"too many arguments", "'b.ini'"}},
        {{"a.ini", "b.ini"}, {"too many arguments", "one FILE", "'b.ini'"}},
        {{"--explain", "5", "--explain", "6"}, {"--explain is given twice"}},
        {{"--explain", "5", "--compose"}, {"--explain and --compose cannot be combined"}},
        {{"--compose", "--explain", "5"}, {"--compose and --explain cannot be combined"}},
        {{"--compose", "--file"}, {"--file needs a FILE"}},
        {{"--compose", "--file", "a", "--file", "b"}, {"--file is given twice"}},
        {{"--explain", "5", "--file", "a.ini"}, {"--file goes with --compose", "after the VALUE"}},
        {{"--file", "a.ini"}, {"--file goes with --compose", "quillox FILE"}},
        // An empty name names no file, not the current folder.
        {{""}, {"the FILE named is empty"}},
        {{"--", ""}, {"the FILE named is empty"}},
        {{"--explain", "5", ""}, {"the FILE named is empty"}},
        {{"--compose", "--file="}, {"the FILE named is empty"}},
        {{"--compose", "--file", ""}, {"the FILE named is empty"}},
        {{"--file=", "--compose", "a"}, {"the FILE named is empty"}},
        // What the user typed comes back whole, and escaped.
        {{"--bo\ngus\x1B[2J"}, {"unknown option '--bo\\x0Agus\\x1B[2J'"}},
        {{"a.ini", "b\x9B.ini"}, {"'b\\x9B.ini' is one more"}},
    };
    // A parse that returns instead of throwing fails the case; an exception other than UsageError
    // leaves the loop and fails the whole test.
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        try {
            ParseCommandLine(c.arguments);
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& error) {
            for (const std::string& part : c.inMessage) {
                EXPECT_THAT(error.what(), HasSubstr(part));
            }
        }
    }
}

// Runs the program's command line with a window that only records being asked for.
struct RecordedRun {
    // RunCommandLine runs once, in the constructor, with a context whose two callbacks only count
    // or record their calls; windowStatus is what the recorded window returns, so a test can see
    // it come back as the program's status.
    explicit RecordedRun(const Arguments& arguments, int windowStatus = 0) {
        const ProgramContext context{
            .version = "1.2.3",
            .programFolder =
                [this] {
                    ++folderAsked;
                    return std::string("/nowhere/quillox-test-folder");
                },
            .startWindow =
                [this, windowStatus](const std::optional<std::string>& file) {
                    // Each request for the window is kept with its file, nullopt where none was
                    // named, so a test can tell no request from a request without a file.
                    windowFiles.push_back(file);
                    return windowStatus;
                },
        };
        status = RunCommandLine(arguments, context, out, err);
    }

    std::ostringstream out;
    std::ostringstream err;
    int status = -1;
    // How often the program asked for its folder; the tests expect one where no file is named and
    // none otherwise.
    int folderAsked = 0;
    std::vector<std::optional<std::string>> windowFiles;
};

// With no argument the window gets nullopt; with one, it gets that name unchanged. The window form
// writes nothing to either stream.
TEST(RunCommandLine, WindowFormHandsTheNamedFileToTheWindow) {
    const RecordedRun beside({});
    EXPECT_EQ(beside.windowFiles, std::vector<std::optional<std::string>>{std::nullopt});
    const RecordedRun named({"mygame.ini"}, 1);
    EXPECT_EQ(named.windowFiles, std::vector<std::optional<std::string>>{"mygame.ini"});
    EXPECT_EQ(named.status, 1) << "the window's exit status is the program's";
    EXPECT_EQ(named.out.str(), "");
    EXPECT_EQ(named.err.str(), "");
}

// Both forms write only to standard output, succeed and start no window. The help is compared
// whole with UsageText() and then searched for each form's synopsis, so a change to UsageText
// alone cannot drop a form unnoticed.
TEST(RunCommandLine, HelpAndVersionPrintToStandardOutput) {
    const RecordedRun help({"--help"});
    EXPECT_EQ(help.status, ExitSuccess);
    EXPECT_EQ(help.out.str(), UsageText());
    for (const char* form :
         {"quillox [--] [FILE]", "--explain VALUE [FILE]", "--compose [NAME...] [--file FILE]",
          "--help", "--version", "Exit status"}) {
        EXPECT_THAT(help.out.str(), HasSubstr(form));
    }
    EXPECT_EQ(help.err.str(), "");

    const RecordedRun version({"--version"});
    EXPECT_EQ(version.status, ExitSuccess);
    // The version comes from the context, "1.2.3", and the text is compared whole, line breaks
    // included.
    EXPECT_EQ(version.out.str(), "quillox 1.2.3\n"
                                 "Copyright (C) 2026 Quillox developers\n"
                                 "License GPL-3.0-or-later: GNU GPL version 3 or later\n");
    EXPECT_EQ(version.err.str(), "");
    EXPECT_TRUE(help.windowFiles.empty() && version.windowFiles.empty());
}

// A usage error writes one line to standard error: the program name, the parse message and the
// pointer to --help; the status is ExitUsage and no window starts.
TEST(RunCommandLine, UsageErrorEndsWithStatusTwoAndAHint) {
    const RecordedRun run({"--bogus"});
    EXPECT_EQ(run.status, ExitUsage);
    EXPECT_EQ(run.out.str(), "");
    EXPECT_EQ(run.err.str(), "quillox: unknown option '--bogus' (a FILE or NAME that begins with "
                             "'-' goes after '--'). Try 'quillox --help' for the forms it "
                             "accepts.\n");
    EXPECT_TRUE(run.windowFiles.empty());
}

// One line each, however odd the arguments: a script or a log reads one line per failure.
TEST(RunCommandLine, EveryUsageErrorIsOneLineWithItsHint) {
    // Plain errors beside ones whose arguments could break the line: a line feed, a CR LF, and
    // bytes outside ASCII that include 0x9B and 0xFF.
    const std::vector<Arguments> cases = {
        {"--bogus"},
        {"--explain"},
        {"--explain", "5", "a.ini", "b.ini"},
        {"--compose", "--file"},
        {""},
        {"--compose", "--file="},
        {"--explain", "1", ""},
        {"--x\ny"},
        {"a", "b\r\nc"},
        {"--\xC2\x85\x9B\xFF"},
    };
    for (const Arguments& arguments : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const RecordedRun run(arguments);
        const std::string err = run.err.str();
        EXPECT_EQ(run.status, ExitUsage);
        EXPECT_EQ(run.out.str(), "");
        EXPECT_THAT(err, StartsWith("quillox: "));
        EXPECT_THAT(err, ::testing::EndsWith(". Try 'quillox --help' for the forms it accepts.\n"));
        // The first CR, LF, escape, 0x9B or 0xFF byte must be the closing newline: for an err of
        // 80 characters find_first_of must give 79, so any such byte earlier in the message fails
        // the case.
        EXPECT_EQ(err.find_first_of("\r\n\x1B\x9B\xFF"), err.size() - 1) << err;
        EXPECT_TRUE(run.windowFiles.empty());
    }
}

// Memory running out is said in words, as a failure of what was asked, not as a type name.
TEST(RunCommandLine, RunningOutOfMemoryIsAPlainFailure) {
    // programFolder throws std::bad_alloc on its first call, which --explain without a file makes;
    // the message names the request and its value, not the exception's type.
    const ProgramContext context{
        .version = "1.2.3",
        .programFolder = []() -> std::string { throw std::bad_alloc(); },
        .startWindow = [](const std::optional<std::string>&) { return 0; },
    };
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCommandLine({"--explain", "1556"}, context, out, err), ExitFailure);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "quillox: not enough memory: There was not enough memory to explain the "
                         "value \"1556\".\n");
}

// A stream that takes nothing, as standard output on a full disk or a closed pipe does.
class RefusingBuffer : public std::streambuf {
protected:
    // Takes no character: eof marks the write as failed, so the stream sets badbit.
    int_type overflow(int_type) override { return traits_type::eof(); }
    // Writes none of a block, which the stream also takes as a failure.
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// A small definition file lets --explain and --compose reach their answer and fail only on writing
// it; --version and --help fail the same way. Each reports a file error on err and ends in
// ExitFailure, not success.
TEST(RunCommandLine, AnswerThatCannotBeWrittenIsAFailure) {
    const ScratchFolder folder;
    const std::string file = folder.Write("q.ini", "T\n2\nAlpha\nFirst\nBeta\nSecond\n");
    const ProgramContext context{
        .version = "1.2.3",
        .programFolder = [] { return std::string("/nowhere"); },
        .startWindow = [](const std::optional<std::string>&) { return 0; },
    };
    for (const Arguments& arguments :
         {Arguments{"--explain", "3", file}, Arguments{"--compose", "alpha", "--file", file},
          Arguments{"--version"}, Arguments{"--help"}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        // A fresh buffer and stream for each case, so a badbit left by one case cannot decide the
        // next.
        RefusingBuffer refusing;
        std::ostream out(&refusing);
        std::ostringstream err;
        EXPECT_EQ(RunCommandLine(arguments, context, out, err), ExitFailure);
        EXPECT_EQ(err.str(), "quillox: file error: cannot write to standard output\n");
    }
}

// The separator the system itself puts between a folder and a file's name.
#if defined(_WIN32)
const std::string SystemSeparator = "\\";
#else
const std::string SystemSeparator = "/";
#endif

// The file's name is quillox.ini, joined to the folder with the system's separator.
TEST(DefinitionFileBeside, IsQuilloxIniInTheFolderWithTheSystemsSeparator) {
    EXPECT_EQ(DefinitionFileBeside("games"), "games" + SystemSeparator + "quillox.ini");
    // A folder that ends in a separator still gets one: the system reads both as one.
    EXPECT_EQ(DefinitionFileBeside("games" + SystemSeparator),
              "games" + SystemSeparator + SystemSeparator + "quillox.ini");
}

// The folder is asked for only when --explain or --compose names no file: once without a file,
// giving a not-found message for quillox.ini in that folder, and not at all with --file. Neither
// form starts a window.
TEST(RunCommandLine, FormsWithoutWindowAskForTheProgramFolderOnlyWithoutFile) {
    const RecordedRun beside({"--explain", "1"});
    EXPECT_EQ(beside.folderAsked, 1);
    EXPECT_EQ(beside.status, ExitFailure);
    EXPECT_THAT(beside.err.str(), StartsWith("quillox: file not found: "));
    EXPECT_THAT(beside.err.str(),
                HasSubstr("/nowhere/quillox-test-folder" + SystemSeparator + "quillox.ini"));

    // The named file does not exist either; its own path must be the one the error names.
    const RecordedRun named({"--compose", "--file", "/nowhere/mine.ini"});
    EXPECT_EQ(named.folderAsked, 0);
    EXPECT_THAT(named.err.str(), HasSubstr("/nowhere/mine.ini"));
    EXPECT_TRUE(beside.windowFiles.empty() && named.windowFiles.empty());
}

// The platform, display and Wayland values as MissingDisplay takes them, nullptr for one that is
// unset, and whether a display must be reported missing.
struct DisplayCase {
    const char* platform;
    const char* display;
    const char* wayland;
    bool missing;
};

// Without a platform, one display value that is set and not empty is enough; empty counts as
// unset, as an empty platform does. A platform list of xcb or wayland kinds needs a display, even
// with options after a colon; one that includes offscreen or minimal, e.g. "wayland;offscreen",
// needs none.
TEST(MissingDisplay, OnlyTheDesktopPlatformsNeedADisplay) {
    const std::vector<DisplayCase> cases = {
        {nullptr, nullptr, nullptr, true},
        {nullptr, "", "", true},
        {nullptr, ":0", nullptr, false},
        {nullptr, nullptr, "wayland-0", false},
        {"xcb", nullptr, nullptr, true},
        {"xcb:nograb", nullptr, nullptr, true},
        {"wayland", nullptr, nullptr, true},
        {"wayland-egl;xcb", nullptr, nullptr, true},
        {"xcb", ":99", nullptr, false},
        {"", nullptr, nullptr, true},
        {"offscreen", nullptr, nullptr, false},
        {"minimal", nullptr, nullptr, false},
        {"wayland;offscreen", nullptr, nullptr, false},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(std::string(c.platform ? c.platform : "(unset)") +
                     " DISPLAY=" + (c.display ? c.display : "(unset)"));
        const auto missing = MissingDisplay(c.platform, c.display, c.wayland);
        EXPECT_EQ(missing.has_value(), c.missing);
        if (missing) {
            EXPECT_THAT(CannotOpenWindowLine(*missing),
                        StartsWith("quillox: cannot open the window: no display"));
            // The message stays on one line, as usage errors do, so a script or log reads one line
            // per failure.
            EXPECT_EQ(CannotOpenWindowLine(*missing).find('\n'), std::string::npos);
        }
    }
}

} // namespace
} // namespace quillox
