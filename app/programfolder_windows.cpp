// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programfolder.h"

#include "messages.h"
#include "widetext_windows.h"

#include <windows.h>

namespace quillox {

std::string RunningProgramFolder() {
    // The loader's own path of the running program, as long as it is.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            throw messages::NoProgramFolder("the system does not say where the program lies");
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return windows::Utf8FromWide(path.substr(0, path.find_last_of(L"\\/")));
}

} // namespace quillox
