// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillox {

// What the user asked for on the command line.
struct CommandLine {
    enum class Form {
        Window,  // quillox [--] [FILE]
        Explain, // quillox --explain VALUE [FILE]
        Compose, // quillox --compose [NAME...] [--file FILE]
        Help,    // quillox --help
        Version, // quillox --version
    };
    Form form = Form::Window;
    std::optional<std::string> definitionFile; // none: the quillox.ini beside the program
    std::string value;                         // --explain's VALUE, as typed
    std::vector<std::string> names;            // --compose's NAMEs, as typed
};

// A command line that asks for no form the program has. Ends the program with status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Exit statuses, as command-line tools use them.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

// Reads the arguments after the program's name. "--" ends the options; the VALUE after
// --explain is taken as it is, also when it begins with "-".
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help: every form, the exit statuses.
std::string UsageText();

// The text of --version: the name and `version`, then the copyright and the licence.
std::string VersionText(std::string_view version);

// Where the program finds what it needs besides its arguments.
struct ProgramContext {
    std::string version;                        // e.g. "0.9.0"
    std::function<std::string()> programFolder; // asked only when no FILE is named
    std::function<int(const std::optional<std::string>&)> startWindow; // the window form
};

// Writes an error as the program's one line on standard error: "quillox: KIND: MESSAGE".
void ReportError(std::ostream& err, std::string_view kind, std::string_view message);

// The whole program behind main: parses the arguments, runs a form that needs no window,
// or hands the window form to `context.startWindow`. Returns the exit status.
int RunCommandLine(const std::vector<std::string>& arguments, const ProgramContext& context,
                   std::ostream& out, std::ostream& err);

} // namespace quillox
