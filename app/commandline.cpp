// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include "compose.h"
#include "error.h"
#include "explain.h"
#include "messages.h"
#include "programfolder.h"

#include <exception>
#include <new>

namespace quillox {

namespace {

// Follows every usage error on its line.
const std::string HelpHint = "Try 'quillox --help' for the forms it accepts.";

// A lone "-" is not an option because it is only one character long, so it is kept as a FILE or
// NAME; "-x" is an option and, unless it follows "--", ends in the unknown-option error.
bool IsOption(const std::string& argument) {
    return argument.size() > 1 && argument.front() == '-';
}

// Reads one argument after another; every mistake is a UsageError saying what was typed.
class Parser {
public:
    // Holds a reference to the arguments, not a copy, so they must outlive the parser;
    // ParseCommandLine keeps both within one call, and parse() is meant to run once because
    // nothing resets the reading state.
    explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    // One pass in order: options and operands may be interleaved, so "a --compose b" gives the
    // names a and b, and only the first "--" ends the options while a second one becomes an
    // operand.
    CommandLine parse() {
        while (next_ < arguments_.size()) {
            const std::string& argument = arguments_[next_++];
            if (!optionsEnded_ && argument == "--") {
                optionsEnded_ = true;
            } else if (!optionsEnded_ && IsOption(argument)) {
                takeOption(argument);
            } else {
                operands_.push_back(argument);
            }
        }
        return finish();
    }

private:
    // --help and --version only set flags and may be repeated or mixed with anything; the other
    // options can still throw during the scan, so "--help --explain" fails for the missing VALUE
    // before finish sees the help.
    void takeOption(const std::string& option) {
        if (option == "--help" || option == "-h") {
            help_ = true;
        } else if (option == "--version") {
            version_ = true;
        } else if (option == "--explain") {
            chooseForm(CommandLine::Form::Explain, option);
            // The VALUE is taken after the form is chosen, so "--explain -5" reads "-5" as the
            // VALUE and "--explain --explain" reads the second one as a VALUE rather than a
            // repeat.
            command_.value = valueOf(option, "a VALUE, such as --explain 1556");
        } else if (option == "--compose") {
            chooseForm(CommandLine::Form::Compose, option);
        } else if (option == "--file") {
            // Both spellings go through takeFileOption, so "--file a --file=b" is reported as
            // given twice.
            takeFileOption(valueOf(option, "a FILE, such as --file mygame.ini"));
        } else if (option.starts_with("--file=")) {
            // Seven characters skipped: the length of "--file=". "--file=" alone leaves an empty
            // name, which refuseEmptyFile rejects in finish.
            takeFileOption(option.substr(7));
        } else {
            // The typed option goes through messages::Shown, as every report here does with text
            // the user typed.
            throw UsageError("unknown option '" + messages::Shown(option) +
                             "' (a FILE or NAME that begins with '-' goes after '--')");
        }
    }

    // The argument after `option`, whatever it looks like.
    std::string valueOf(const std::string& option, const std::string& needed) {
        if (next_ >= arguments_.size()) {
            throw UsageError(option + " needs " + needed);
        }
        return arguments_[next_++];
    }

    // The first form option wins and any later one throws: "--compose --compose" is given twice,
    // and "--compose --explain 5" says the two cannot be combined.
    void chooseForm(CommandLine::Form form, const std::string& option) {
        if (formOption_) {
            throw UsageError(*formOption_ == option
                                 ? option + " is given twice"
                                 : *formOption_ + " and " + option + " cannot be combined");
        }
        formOption_ = option;
        command_.form = form;
    }

    void takeFileOption(const std::string& file) {
        if (fileOption_) {
            throw UsageError("--file is given twice");
        }
        fileOption_ = file;
    }

    // Help beats version, so "--version --help" prints the help, and either one drops every other
    // argument that reached this point.
    CommandLine finish() {
        if (help_ || version_) {
            CommandLine asked;
            asked.form = help_ ? CommandLine::Form::Help : CommandLine::Form::Version;
            return asked;
        }
        if (fileOption_ && command_.form != CommandLine::Form::Compose) {
            throw UsageError(command_.form == CommandLine::Form::Explain
                                 ? "--file goes with --compose; with --explain, name the FILE "
                                   "after the VALUE"
                                 : "--file goes with --compose; to open the window on a file, "
                                   "name it alone: quillox FILE");
        }
        switch (command_.form) {
        case CommandLine::Form::Compose:
            // Every operand becomes a NAME, and there may be none, which composes the value 0.
            refuseEmptyFile(fileOption_);
            command_.names = operands_;
            command_.definitionFile = fileOption_;
            break;
        case CommandLine::Form::Explain:
            takeAtMostOneFile("--explain takes a VALUE and at most one FILE");
            break;
        default:
            takeAtMostOneFile("the window opens one FILE");
            break;
        }
        return command_;
    }

    // For "quillox a b" the message reads: too many arguments: the window opens one FILE, and 'b'
    // is one more.
    void takeAtMostOneFile(const std::string& rule) {
        if (operands_.size() > 1) {
            throw UsageError("too many arguments: " + rule + ", and '" +
                             messages::Shown(operands_[1]) + "' is one more");
        }
        if (!operands_.empty()) {
            refuseEmptyFile(operands_.front());
            command_.definitionFile = operands_.front();
        }
    }

    // An empty name names no file; taken as a path it would read as the current folder.
    static void refuseEmptyFile(const std::optional<std::string>& file) {
        if (file && file->empty()) {
            throw UsageError("the FILE named is empty: name a definition file, or leave FILE "
                             "out to read the quillox.ini beside the program");
        }
    }

    const std::vector<std::string>& arguments_;
    // Index of the next argument to read; valueOf advances it past the value it takes.
    std::size_t next_ = 0;
    bool optionsEnded_ = false;
    bool help_ = false;
    bool version_ = false;
    // The option text that chose the form, kept so that a second form option can be named in the
    // message.
    std::optional<std::string> formOption_;
    std::optional<std::string> fileOption_;
    std::vector<std::string> operands_;
    // Collects the form and the VALUE during the scan; finish fills in the file and the names.
    CommandLine command_;
};

// What was printed must have arrived: a full disk or a closed pipe is a failure too.
int Delivered(std::ostream& out, std::ostream& err) {
    // The stream's state also records earlier failed writes, so this test catches them as well as
    // a failed flush.
    if (!out.flush()) {
        ReportError(err, KindName(ErrorKind::FileError), "cannot write to standard output");
        return ExitFailure;
    }
    return ExitSuccess;
}

// Writes the whole answer at once, after every step that can fail has passed.
int Answer(const std::string& answer, std::ostream& out, std::ostream& err) {
    // Nothing reaches out until the whole answer exists, so a failure before this line leaves
    // standard output empty.
    out.write(answer.data(), static_cast<std::streamsize>(answer.size()));
    return Delivered(out, err);
}

// `file` is whatever RunWithoutWindow had set when memory ran out; it is empty when that happened
// before the path was known.
std::string NotEnoughMemoryFor(const CommandLine& command, const std::string& file) {
    return command.form == CommandLine::Form::Explain
               ? messages::NotEnoughMemoryToExplain(command.value, file)
               : messages::NotEnoughMemoryToCompose(file);
}

// The forms that work on the definition file alone. A failure is reported in one line, and
// then nothing has been written to standard output.
int RunWithoutWindow(const CommandLine& command, const ProgramContext& context, std::ostream& out,
                     std::ostream& err) {
    // Declared outside the try block so that the memory handler can still name the file.
    std::string file;
    try {
        // programFolder is asked only here, when no FILE was named.
        file = command.definitionFile ? *command.definitionFile
                                      : DefinitionFileBeside(context.programFolder());
        const std::string answer = command.form == CommandLine::Form::Explain
                                       ? ExplainValue(command.value, file)
                                       : ComposeValueFromFile(command.names, file);
        return Answer(answer, out, err);
    } catch (const Error& error) {
        ReportError(err, KindName(error.kind()), error.what());
    } catch (const std::bad_alloc&) {
        // Handlers run from the most specific to the most general, with std::exception last so it
        // catches only what the two before it do not.
        ReportError(err, messages::NotEnoughMemoryKind(), NotEnoughMemoryFor(command, file));
    } catch (const std::exception& error) {
        ReportError(err, "unexpected error", messages::Shown(error.what()));
    }
    // Each handler falls through to here after its one line on err.
    return ExitFailure;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    return Parser(arguments).parse();
}

// QUILLOX_COPYRIGHT and QUILLOX_LICENSE are joined with the literals around them at compile time,
// so both must expand to string literals.
std::string VersionText(std::string_view version) {
    std::string text = "quillox ";
    text.append(version);
    text += "\n" QUILLOX_COPYRIGHT "\n"
            "License " QUILLOX_LICENSE ": GNU GPL version 3 or later\n";
    return text;
}

std::string UsageText() {
    return "Usage: quillox [--] [FILE]\n"
           "       quillox --explain VALUE [FILE]\n"
           "       quillox --compose [NAME...] [--file FILE]\n"
           "       quillox --help | --version\n"
           "\n"
           "Works out a game's DMFLAGS value from the flags a definition file names.\n"
           "\n"
           "  quillox [FILE]         open the window on FILE (default: the quillox.ini\n"
           "                         beside the program)\n"
           "  --explain VALUE [FILE] print the flags VALUE holds, lowest bit first, one per\n"
           "                         line: weight TAB name TAB description\n"
           "  --compose [NAME...]    print the value whose flags are the named ones; a name\n"
           "                         matches a flag's name exactly, letter case aside\n"
           "  --file FILE            the definition file for --compose\n"
           "  -h, --help             print this text\n"
           "  --version              print the program's name and version\n"
           "  --                     end of options: a FILE or NAME beginning with '-' follows\n"
           "\n"
           "--explain and --compose need no display.\n"
           "\n"
           "Exit status: 0 success, 1 failure (reported as 'quillox: KIND: MESSAGE'),\n"
           "2 a command line it does not accept.\n";
}

int RunCommandLine(const std::vector<std::string>& arguments, const ProgramContext& context,
                   std::ostream& out, std::ostream& err) {
    CommandLine command;
    try {
        // Only UsageError is caught here; any other exception from parsing, such as running out of
        // memory, leaves RunCommandLine.
        command = ParseCommandLine(arguments);
    } catch (const UsageError& error) {
        err << "quillox: " << error.what() << ". " << HelpHint << '\n' << std::flush;
        return ExitUsage;
    }
    switch (command.form) {
    case CommandLine::Form::Help:
        out << UsageText();
        return Delivered(out, err);
    case CommandLine::Form::Version:
        out << VersionText(context.version);
        return Delivered(out, err);
    case CommandLine::Form::Window:
        // The window form's status is whatever startWindow returns; nothing is written to out for
        // it.
        return context.startWindow(command.definitionFile);
    default:
        // Explain and Compose both land here.
        return RunWithoutWindow(command, context, out, err);
    }
}

void ReportError(std::ostream& err, std::string_view kind, std::string_view message) {
    // Flushed at once, so each report is out before the program goes on.
    err << "quillox: " << kind << ": " << message << '\n' << std::flush;
}

} // namespace quillox
