// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

namespace quillox {

// Whether an environment variable's value (null when it is not set) names anything: an
// empty variable counts as unset, as the toolkit counts it.
bool IsSet(const char* variable);

// Why the window cannot be shown, from the environment alone, or nothing when a display
// may be there. Each argument is the variable's value, or null when it is not set. Only the
// desktop platforms (xcb, the toolkit's default, and wayland) need a display; offscreen and
// the other platforms do not.
std::optional<std::string> MissingDisplay(const char* qtPlatform, const char* display,
                                          const char* waylandDisplay);

// The one line that says the window cannot be opened and what works without a display.
std::string CannotOpenWindowLine(const std::string& reason);

} // namespace quillox
