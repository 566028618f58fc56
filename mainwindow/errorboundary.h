// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>

// An error that left a handler: its kind in words and its message.
struct UnhandledError {
    std::string kind;
    std::string message;
};

// The report of unhandled errors: the program shows a box, tests record.
using ErrorReporter = std::function<void(const UnhandledError&)>;

// Runs a handler where the toolkit calls into the program. No exception crosses this
// line: whatever the handler throws goes to `report`. Returns false when it failed.
bool RunHandler(const ErrorReporter& report, const std::function<void()>& handler) noexcept;
