// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillox {

// The toolkit platform the window starts on when the user chose none (QT_QPA_PLATFORM
// unset or empty): X11 wherever an X server is named, also beside Wayland (XWayland in a
// GNOME or Plasma session), since only on X11 can the window ask to appear centred, with a
// close button only and out of the task bar. Wayland stays as a fallback when it is named
// too. Nothing when the user chose a platform or no X server is named: the toolkit's own
// choice then stands. Each argument is the variable's value, or null when it is not set.
std::optional<std::string> PlatformToStartOn(const char* qtPlatform, const char* display,
                                             const char* waylandDisplay);

// Whether a message the toolkit gives while it starts means it cannot show the window,
// though the toolkit goes on (and waits for ever): a platform that shows only Vulkan
// surfaces, as vkkhrdisplay does.
bool StopsTheStart(const std::string& message);

// Why the toolkit could not start, in the user's words: from its fatal message and the
// messages it gave before it, what failed and what to install or set. Never the toolkit's
// own advice to reinstall, which does not help. `qtPlatform` is QT_QPA_PLATFORM, or null.
std::string ToolkitFailureReason(const std::string& fatal, const std::vector<std::string>& earlier,
                                 const char* qtPlatform);

} // namespace quillox
