// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowplatform.h"

#include "display.h"

#include <string_view>

namespace quillox {

namespace {

// The text between the first pair of double quotes after `marker` in `message`.
std::optional<std::string> QuotedAfter(std::string_view message, std::string_view marker) {
    const std::size_t at = message.find(marker);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t open = message.find('"', at + marker.size());
    // Where no opening quote is found, npos carries on into close, so the one test below covers a
    // missing opening and a missing closing quote alike.
    const std::size_t close = open == std::string_view::npos ? open : message.find('"', open + 1);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    // Example: marker "plugin" in the message plugin "wayland" in "" finds the first pair of
    // quotes and returns wayland; two quotes side by side give an empty name.
    return std::string(message.substr(open + 1, close - open - 1));
}

std::string FirstLine(std::string_view text) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Trailing blanks and carriage returns go, so a line ended by CRLF or padded with spaces ends
    // at its last word; with no newline the whole text is the line.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return std::string(line);
}

// "Available platform plugins are: a, b, c." as the toolkit ends its fatal message.
std::string InstalledPlatforms(std::string_view fatal) {
    constexpr std::string_view marker = "Available platform plugins are: ";
    const std::size_t at = fatal.find(marker);
    if (at == std::string_view::npos) {
        return {};
    }
    std::string list = FirstLine(fatal.substr(at + marker.size()));
    // The closing full stop goes: "xcb, offscreen." becomes "xcb, offscreen".
    if (!list.empty() && list.back() == '.') {
        list.pop_back();
    }
    return list;
}

std::string MissingPlugin(const std::string& name, std::string_view fatal) {
    // Any name beginning with wayland, wayland-egl included, gets the advice to install the
    // Wayland plugin rather than the list of installed ones.
    if (name.starts_with("wayland")) {
        return "Qt's Wayland platform plugin is not installed: install the Debian package "
               "qt6-wayland, or start it where an X server runs (DISPLAY)";
    }
    const std::string installed = InstalledPlatforms(fatal);
    // Example: name foo, with "Available platform plugins are: xcb, offscreen." in the fatal
    // message, gives there is no Qt platform plugin "foo" (installed: xcb, offscreen), then the
    // advice.
    return "there is no Qt platform plugin \"" + name + "\"" +
           (installed.empty() ? "" : " (installed: " + installed + ")") +
           ": set QT_QPA_PLATFORM to an installed one, or unset it";
}

} // namespace

std::optional<std::string> PlatformToStartOn(const char* qtPlatform, const char* display,
                                             const char* waylandDisplay) {
    if (IsSet(qtPlatform) || !IsSet(display)) {
        return std::nullopt;
    }
    // Example: DISPLAY and WAYLAND_DISPLAY both set, QT_QPA_PLATFORM unset, gives "xcb;wayland",
    // so X11 is tried first and Wayland after it.
    return IsSet(waylandDisplay) ? "xcb;wayland" : "xcb";
}

bool StopsTheStart(const std::string& message) {
    return message.find("only supports QWindow with surfaceType") != std::string::npos;
}

std::string ToolkitFailureReason(const std::string& fatal, const std::vector<std::string>& earlier,
                                 const char* qtPlatform) {
    // The passes run by priority, not by arrival: a missing plugin named anywhere among the
    // earlier messages wins over a display complaint that came before it.
    for (const std::string& message : earlier) {
        if (const auto name = QuotedAfter(message, "Could not find the Qt platform plugin")) {
            return MissingPlugin(*name, fatal);
        }
    }
    // The display's own complaint says more than the toolkit's closing words.
    for (const std::string& message : earlier) {
        if (message.find("connect to display") != std::string::npos) {
            return FirstLine(message);
        }
        // Both display checks share one loop, so whichever of the two complaints came first is the
        // one reported.
        if (message.find("Failed to create wl_display") != std::string::npos) {
            return "could not connect to the Wayland display (WAYLAND_DISPLAY)";
        }
    }
    for (const std::string& message : earlier) {
        if (const auto name = QuotedAfter(message, "Could not load the Qt platform plugin")) {
            return "Qt's platform plugin \"" + *name +
                   "\" is installed but could not be loaded: QT_DEBUG_PLUGINS=1 shows why";
        }
    }
    // Only when no earlier message explains the failure does the fatal message speak, and then
    // only its first line.
    const std::string stopped = "the window toolkit stopped: " + FirstLine(fatal);
    // Example: QT_QPA_PLATFORM=eglfs gives the stopped line followed by (on the platform
    // QT_QPA_PLATFORM=eglfs chose; unset it to use the desktop's own).
    if (IsSet(qtPlatform)) {
        return stopped + " (on the platform QT_QPA_PLATFORM=" + qtPlatform +
               " chose; unset it to use the desktop's own)";
    }
    return stopped;
}

} // namespace quillox
