// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktopenvironment.h"

namespace quillox {

// Every Windows session has a desktop to show the window on, and the toolkit's one
// platform there needs nothing from the environment. Variables of another system (Wine
// passes DISPLAY on) are not the window's business.

std::optional<std::string> WhyNoWindowCanOpen() {
    return std::nullopt;
}

std::optional<std::string> ToolkitPlatform() {
    return std::nullopt;
}

void PrepareToolkitEnvironment() {}

} // namespace quillox
