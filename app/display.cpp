// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display.h"

#include "messages.h"

#include <string_view>

namespace quillox {

namespace {

// A platform list such as "wayland;xcb" needs a display when each entry does; an entry
// may carry options after a colon ("xcb:nograb").
bool NeedsDisplay(std::string_view platforms) {
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(';');
        std::string_view entry = platforms.substr(0, end);
        entry = entry.substr(0, entry.find(':'));
        if (!entry.empty() && entry != "xcb" && !entry.starts_with("wayland")) {
            return false;
        }
        platforms = end == std::string_view::npos ? std::string_view{} : platforms.substr(end + 1);
    }
    return true;
}

} // namespace

bool IsSet(const char* variable) {
    return variable != nullptr && *variable != '\0';
}

std::optional<std::string> MissingDisplay(const char* qtPlatform, const char* display,
                                          const char* waylandDisplay) {
    if (IsSet(qtPlatform) && !NeedsDisplay(qtPlatform)) {
        return std::nullopt;
    }
    if (IsSet(display) || IsSet(waylandDisplay)) {
        return std::nullopt;
    }
    return "no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

std::string CannotOpenWindowLine(const std::string& reason) {
    // The reason repeats what the environment named (a display, a platform): escaped, so
    // that it stays one line and sends the terminal nothing it would act on.
    return "quillox: cannot open the window: " + messages::Shown(reason) +
           "; 'quillox --explain VALUE [FILE]' and 'quillox --compose NAME...' work without one";
}

} // namespace quillox
