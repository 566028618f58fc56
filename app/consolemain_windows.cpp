// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// quillox.com, the console program beside quillox.exe. cmd and PowerShell find it first
// when "quillox" is typed (.COM comes before .EXE in PATHEXT): it answers --explain,
// --compose, --help and --version in the console and ends with their exit status, which a
// window program could not. Its window form starts quillox.exe and returns.
#include "commandline.h"
#include "consoletext_windows.h"
#include "programarguments.h"
#include "programfolder.h"
#include "windowprogram_windows.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// A standard stream as the program writes it: to a console as its wide text, and to a
// pipe or a file as the bytes, each line end CR LF (the C runtime's text mode).
class StandardStream {
public:
    StandardStream(unsigned long standardHandle, std::ostream& bytes) {
        if (void* console = quillox::windows::ConsoleBehind(standardHandle)) {
            console_ = quillox::windows::ConsoleTextBuffer(console);
        }
        stream_.rdbuf(console_ ? console_.get() : bytes.rdbuf());
    }

    std::ostream& stream() { return stream_; }

private:
    std::unique_ptr<std::streambuf> console_;
    std::ostream stream_{nullptr};
};

} // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments = quillox::ProgramArguments(argc, argv);
    StandardStream out(STD_OUTPUT_HANDLE, std::cout);
    StandardStream err(STD_ERROR_HANDLE, std::cerr);
    const quillox::ProgramContext context{
        .version = QUILLOX_VERSION,
        .programFolder = quillox::RunningProgramFolder,
        .startWindow =
            [&err](const std::optional<std::string>& definitionFile) {
                return quillox::windows::StartWindowProgram(definitionFile, err.stream());
            },
    };
    return quillox::RunCommandLine(arguments, context, out.stream(), err.stream());
}
