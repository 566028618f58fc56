// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Definition files a user could really leave beside the program, each with what the
// README says comes of it: from the loader, and from the start-up that shows it.

#include "error.h"
#include "scratchfolder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct DefinitionFileCase {
    std::string what;
    // Puts quillox.ini (or something by that name, or nothing) into the folder.
    std::function<void(const std::filesystem::path& folder)> place;
    // LoadDefinitions: the error kind, or none when it loads with the flag count `count`.
    std::optional<quillox::ErrorKind> loadError = {};
    std::int16_t count = 0;
    // The start-up: the error kind it reports, or none when the window shows `count` rows.
    std::optional<quillox::ErrorKind> startError = {};
    // When given, the bytes of the title and of the first flag's name after a load...
    std::optional<std::string> title = {};
    std::optional<std::string> firstName = {};
    // ...and the characters the window shows for them: UTF-8 when the bytes are valid
    // UTF-8, else Windows-1250.
    std::optional<std::u16string> shownTitle = {};
    std::optional<std::u16string> shownFirstName = {};
};

// Test output names a case by what it is, not by its bytes.
inline void PrintTo(const DefinitionFileCase& file, std::ostream* out) {
    *out << file.what;
}

const std::vector<DefinitionFileCase>& DefinitionFileCases();
