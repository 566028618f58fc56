// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktopenvironment.h"
#include "display.h"
#include "windowplatform.h"

#include <cstdlib>

namespace quillox {

std::optional<std::string> WhyNoWindowCanOpen() {
    return MissingDisplay(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                          std::getenv("WAYLAND_DISPLAY"));
}

std::optional<std::string> ToolkitPlatform() {
    return PlatformToStartOn(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                             std::getenv("WAYLAND_DISPLAY"));
}

void PrepareToolkitEnvironment() {
    // Qt's GTK theme, chosen on GNOME, starts GTK, and GTK's accessibility bridge would give
    // screen readers a second, empty entry for the program beside the one Qt's bridge
    // serves. A user who set the variable keeps their choice.
    setenv("NO_AT_BRIDGE", "1", /*overwrite=*/0);
}

} // namespace quillox
