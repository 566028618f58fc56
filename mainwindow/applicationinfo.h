// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// What the window needs to know about the running program.
struct ApplicationInfo {
    std::string folder; // the folder holding the program's real executable, no separator at the end
    int major = 0;
    int minor = 0;
    int revision = 0;

    // The running program: its executable's folder with links resolved, and the build's version.
    static ApplicationInfo OfRunningProgram();
};

// "Quillox ... - build: " then major "." minor revision, with nothing between minor and
// revision: 0.9.0 reads 0.90, 1.2.3 reads 1.23, 0.10.0 reads 0.100.
std::string BuildCaption(const ApplicationInfo& info);
