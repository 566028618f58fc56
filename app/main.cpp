// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"
#include "programarguments.h"
#include "programfolder.h"
#include "unseenoutput.h"
#include "windowstart.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    // The arguments are read before the toolkit starts: only the window form starts it.
    char programName[] = "quillox";
    // argc can be 0; programName lives for the whole of main, so the pointer the lambda captures
    // stays valid.
    char* programPath = argc > 0 ? argv[0] : programName;
    const std::vector<std::string> arguments = quillox::ProgramArguments(argc, argv);
    const quillox::ProgramContext context{
        .version = QUILLOX_VERSION,
        .programFolder = quillox::RunningProgramFolder,
        .startWindow =
            [programPath](const std::optional<std::string>& definitionFile) {
                return RunWindow(programPath, definitionFile);
            },
    };
    // The run writes through output's streams, not straight to std::cout and std::cerr.
    quillox::UnseenOutput output(std::cout, std::cerr);
    const int status = quillox::RunCommandLine(arguments, context, output.out(), output.err());
    // ShowKept is given the exit status once the run is over, before main returns it.
    output.ShowKept(status);
    return status;
}
