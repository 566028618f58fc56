// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "error.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What loading a definition file's text must give, worked out from the file rules
// independently of the loader: lines split byte by byte, then the count and flag lines
// looked up by number.
struct ExpectedLoad {
    std::optional<quillox::ErrorKind> failure;
    std::size_t lines = 0; // lines in the text
    std::string title;
    std::int16_t count = 0;
    std::array<std::string, 21> names;
    std::array<std::string, 21> infos;
};

ExpectedLoad ExpectLoad(std::string_view text);
