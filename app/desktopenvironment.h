// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

namespace quillox {

// What the desktop must offer before the window toolkit starts. One implementation per
// system: desktopenvironment_posix.cpp, windows/desktopenvironment.cpp.

// Why no window can be shown here, from the environment alone, or nothing when it may be.
std::optional<std::string> WhyNoWindowCanOpen();

// The platform the toolkit starts on where the user chose none, or nothing for the
// toolkit's own choice.
std::optional<std::string> ToolkitPlatform();

// Sets, where the user set nothing, what the toolkit reads from the environment as it
// starts.
void PrepareToolkitEnvironment();

} // namespace quillox
