// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "error.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace quillox {

// Runs `action`, which must fail with a quillox::Error of `kind`, and returns the error's
// message so that the caller can check what it names. Any other exception fails the test.
template <typename Action> std::string ErrorMessageOf(Action&& action, ErrorKind kind) {
    try {
        action();
    } catch (const Error& error) {
        EXPECT_EQ(KindName(error.kind()), KindName(kind)) << "message: " << error.what();
        return error.what();
    }
    ADD_FAILURE() << "expected an error of kind \"" << KindName(kind) << "\", none was raised";
    return {};
}

// The text with line ends and other control bytes spelled out, for failure traces.
inline std::string Visible(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (byte < 0x20 || byte >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

// The lines, each followed by `lineEnd`.
inline std::string JoinLines(const std::vector<std::string>& lines,
                             std::string_view lineEnd = "\r\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += lineEnd;
    }
    return text;
}

} // namespace quillox
