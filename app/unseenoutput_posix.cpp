// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "unseenoutput.h"

namespace quillox {

// A program started with nowhere to write was started so on purpose (> /dev/null).
UnseenOutput::UnseenOutput(std::ostream& out, std::ostream& err) : out_(&out), err_(&err) {}

UnseenOutput::~UnseenOutput() = default;

void UnseenOutput::ShowKept(int) {}

} // namespace quillox
