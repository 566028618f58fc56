// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <ostream>
#include <sstream>

namespace quillox {

// The command line's standard output and error, as the program's start hands them on.
// Where they lead nowhere (a window program started from Explorer or a shortcut on
// Windows, which has no console), what is written to them is kept, and shown in a box once
// the command line is done: a usage error, or --help, then reaches the user all the same.
// Elsewhere they are the streams themselves. One implementation per system:
// unseenoutput_posix.cpp, windows/unseenoutput.cpp.
class UnseenOutput {
public:
    UnseenOutput(std::ostream& out, std::ostream& err);
    ~UnseenOutput();
    UnseenOutput(const UnseenOutput&) = delete;
    UnseenOutput& operator=(const UnseenOutput&) = delete;

    std::ostream& out() { return *out_; }
    std::ostream& err() { return *err_; }

    // Shows what was kept, if anything: an error where `exitStatus` is not 0.
    void ShowKept(int exitStatus);

private:
    std::ostream* out_;
    std::ostream* err_;
    std::unique_ptr<std::ostringstream> keptOut_; // none where the stream leads somewhere
    std::unique_ptr<std::ostringstream> keptErr_;
};

} // namespace quillox
