// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the window starts when the user chose no platform, and what the user is told when
// the toolkit cannot start at all.
#include "windowplatform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace quillox {
namespace {

// One environment and its expected answer: each pointer is the value of QT_QPA_PLATFORM, DISPLAY
// or WAYLAND_DISPLAY, null when the variable is unset.
struct PlatformCase {
    const char* qtPlatform;
    const char* display;
    const char* waylandDisplay;
    // std::nullopt means PlatformToStartOn names no platform, so the user's setting or the
    // toolkit's own choice stays in force; a value is a ';'-separated list tried in order, as
    // "xcb;wayland" shows.
    std::optional<std::string> platform;
};

// Read across the table, a platform is returned only when QT_QPA_PLATFORM is unset or empty and
// DISPLAY is set and not empty, and wayland is appended after xcb only when WAYLAND_DISPLAY is not
// empty either.
TEST(PlatformToStartOn, TakesX11WhereAnXServerIsNamedAndTheUserChoseNone) {
    const std::vector<PlatformCase> cases = {
        {nullptr, ":0", nullptr, "xcb"},
        // A Wayland session with XWayland beside it: X11 first, Wayland as the fallback.
        {nullptr, ":0", "wayland-0", "xcb;wayland"},
        // An empty variable is an unset one.
        {"", ":0", "wayland-0", "xcb;wayland"},
        {nullptr, ":0", "", "xcb"},
        // The user's choice stands.
        {"wayland", ":0", "wayland-0", std::nullopt},
        {"xcb", ":0", nullptr, std::nullopt},
        {"offscreen", nullptr, nullptr, std::nullopt},
        // No X server: the toolkit's own choice.
        {nullptr, nullptr, "wayland-0", std::nullopt},
        {nullptr, "", "wayland-0", std::nullopt},
        {nullptr, nullptr, nullptr, std::nullopt},
    };
    for (const PlatformCase& c : cases) {
        // The trace prints (unset) for a null pointer so that an unset variable and an empty one
        // read apart in a failure.
        SCOPED_TRACE(std::string("QT_QPA_PLATFORM=") + (c.qtPlatform ? c.qtPlatform : "(unset)") +
                     " DISPLAY=" + (c.display ? c.display : "(unset)") +
                     " WAYLAND_DISPLAY=" + (c.waylandDisplay ? c.waylandDisplay : "(unset)"));
        EXPECT_EQ(PlatformToStartOn(c.qtPlatform, c.display, c.waylandDisplay), c.platform);
    }
}

// The toolkit's closing words when no platform plugin started.
const std::string NoPlugin =
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\n"
    "Available platform plugins are: eglfs, linuxfb, minimal, offscreen, xcb.\n";

// fatal is the toolkit's last message, earlier the messages before it in order, qtPlatform the
// value of QT_QPA_PLATFORM or null when unset, and reason the single line the user is to be shown.
struct FailureCase {
    const char* name;
    std::string fatal;
    std::vector<std::string> earlier;
    const char* qtPlatform;
    std::string reason;
};

// The fatal text is NoPlugin in most cases, so the earlier messages decide the reason: the named
// plugin that was missing or found but not loaded, or the connection that failed, which wins over
// a later load failure as in the X server case; for an unknown platform the installed list comes
// from the fatal text, and without one the parentheses are left out.
TEST(ToolkitFailureReason, SaysWhatToInstallOrSet) {
    const std::vector<FailureCase> cases = {
        {"Wayland plugin missing",
         NoPlugin,
         {"Could not find the Qt platform plugin \"wayland\" in \"\""},
         nullptr,
         "Qt's Wayland platform plugin is not installed: install the Debian package qt6-wayland, "
         "or start it where an X server runs (DISPLAY)"},
        {"Wayland EGL plugin missing",
         NoPlugin,
         {"Could not find the Qt platform plugin \"wayland-egl\" in \"\""},
         "wayland-egl",
         "Qt's Wayland platform plugin is not installed: install the Debian package qt6-wayland, "
         "or start it where an X server runs (DISPLAY)"},
        {"a platform that does not exist",
         NoPlugin,
         {"Could not find the Qt platform plugin \"bogus\" in \"\""},
         "bogus",
         "there is no Qt platform plugin \"bogus\" (installed: eglfs, linuxfb, minimal, offscreen, "
         "xcb): set QT_QPA_PLATFORM to an installed one, or unset it"},
        {"no list of installed plugins",
         "no Qt platform plugin could be initialized",
         {"Could not find the Qt platform plugin \"bogus\" in \"\""},
         "bogus",
         "there is no Qt platform plugin \"bogus\": set QT_QPA_PLATFORM to an installed one, or "
         "unset it"},
        {"an X server that cannot be reached",
         NoPlugin,
         {"could not connect to display :99", "Could not load the Qt platform plugin \"xcb\" in "
                                              "\"\" even though it was found."},
         nullptr,
         "could not connect to display :99"},
        {"a Wayland display that cannot be reached",
         NoPlugin,
         {"Failed to create wl_display (No such file or directory)"},
         "wayland",
         "could not connect to the Wayland display (WAYLAND_DISPLAY)"},
        {"a plugin that is found but does not load",
         NoPlugin,
         {"Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
         nullptr,
         "Qt's platform plugin \"xcb\" is installed but could not be loaded: QT_DEBUG_PLUGINS=1 "
         "shows why"},
        {"a platform that finds no screen",
         "Cannot create window: no screens available\r\nmore detail",
         {},
         "linuxfb",
         "the window toolkit stopped: Cannot create window: no screens available (on the platform "
         "QT_QPA_PLATFORM=linuxfb chose; unset it to use the desktop's own)"},
        {"a platform for Vulkan surfaces only",
         "vkkhrdisplay platform plugin only supports QWindow with surfaceType == VulkanSurface",
         {},
         "vkkhrdisplay",
         "the window toolkit stopped: vkkhrdisplay platform plugin only supports QWindow with "
         "surfaceType == VulkanSurface (on the platform QT_QPA_PLATFORM=vkkhrdisplay chose; unset "
         "it to use the desktop's own)"},
        {"a fatal error on the desktop's own platform",
         "Could not find DRM device!",
         {"an unrelated warning"},
         nullptr,
         "the window toolkit stopped: Could not find DRM device!"},
    };
    // A fatal message that is not about plugins is quoted after a fixed prefix and cut at its
    // first line end; the note about unsetting QT_QPA_PLATFORM is there when the variable is set,
    // as for linuxfb, and absent when it is unset.
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string reason = ToolkitFailureReason(c.fatal, c.earlier, c.qtPlatform);
        EXPECT_EQ(reason, c.reason);
        // No reason passes on the toolkit's advice to reinstall; "einstall" catches both Reinstall
        // and reinstall.
        EXPECT_THAT(reason, Not(HasSubstr("einstall")));
        // Each reason is one line, even where the fatal text went on after a CR LF.
        EXPECT_THAT(reason, Not(HasSubstr("\n")));
    }
}

// StopsTheStart singles out a message after which the window cannot be shown, such as a platform
// for Vulkan surfaces only; an ordinary warning and the empty text do not stop the start.
TEST(StopsTheStart, TellsAPlatformThatCannotShowTheWindow) {
    EXPECT_TRUE(StopsTheStart(
        "vkkhrdisplay platform plugin only supports QWindow with surfaceType == VulkanSurface"));
    EXPECT_FALSE(StopsTheStart("QStandardPaths: XDG_RUNTIME_DIR not set"));
    EXPECT_FALSE(StopsTheStart(""));
}

} // namespace
} // namespace quillox
