// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programfolder.h"

#include "definitionfile.h"

#include <filesystem>

namespace quillox {

std::string DefinitionFileBeside(const std::string& programFolder) {
    // The system's own separator: "\" on Windows, "/" elsewhere.
    return programFolder + static_cast<char>(std::filesystem::path::preferred_separator) +
           std::string(DefinitionFileName);
}

} // namespace quillox
