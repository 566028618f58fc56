// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "error.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A property the input broke: prints it and aborts, which libFuzzer reports as a crash
// and keeps the input of.
[[noreturn]] void PropertyBroken(std::string_view property, const std::string& detail = {});

inline void Require(bool holds, std::string_view property, const std::string& detail = {}) {
    if (!holds) {
        PropertyBroken(property, detail);
    }
}

// Runs `action`. The core raises nothing but quillox::Error: its kind is returned, none
// when the action succeeds, and any other exception breaks that property.
std::optional<quillox::ErrorKind> FailureOf(const std::function<void()>& action);

// A kind or "success", for messages.
std::string Describe(const std::optional<quillox::ErrorKind>& failure);
