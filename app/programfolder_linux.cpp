// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "messages.h"
#include "programfolder.h"

#include <filesystem>
#include <system_error>

namespace quillox {

std::string RunningProgramFolder() {
    // The system's own link to the running program names its real file.
    std::error_code failure;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", failure);
    if (failure) {
        throw messages::NoProgramFolder(failure.message());
    }
    return program.parent_path().string();
}

} // namespace quillox
