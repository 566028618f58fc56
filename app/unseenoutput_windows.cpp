// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "unseenoutput.h"

#include "consoletext_windows.h"

#include <windows.h>

namespace quillox {

namespace {

// A window program started from Explorer, the Start menu or a shortcut has no standard
// handles; one started from cmd, or with its output redirected, has them.
bool LeadsNowhere(DWORD standardHandle) {
    const HANDLE handle = ::GetStdHandle(standardHandle);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

std::unique_ptr<std::ostringstream> KeptIfNowhere(DWORD standardHandle) {
    return LeadsNowhere(standardHandle) ? std::make_unique<std::ostringstream>() : nullptr;
}

} // namespace

UnseenOutput::UnseenOutput(std::ostream& out, std::ostream& err)
    : keptOut_(KeptIfNowhere(STD_OUTPUT_HANDLE)), keptErr_(KeptIfNowhere(STD_ERROR_HANDLE)) {
    out_ = keptOut_ ? keptOut_.get() : &out;
    err_ = keptErr_ ? keptErr_.get() : &err;
}

UnseenOutput::~UnseenOutput() = default;

void UnseenOutput::ShowKept(int exitStatus) {
    const std::string text =
        (keptOut_ ? keptOut_->str() : std::string()) + (keptErr_ ? keptErr_->str() : std::string());
    if (text.empty()) {
        return;
    }
    const UINT icon = exitStatus == 0 ? MB_ICONINFORMATION : MB_ICONERROR;
    ::MessageBoxW(nullptr, windows::WideLinesOf(text).c_str(), L"Quillox", MB_OK | icon);
}

} // namespace quillox
