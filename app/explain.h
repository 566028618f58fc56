// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace quillox {

// Reads the definition file at `definitionFile` and `valueText` by the value box's number
// rule, splits the value as Enter does and returns one line per flag it holds, lowest bit
// first: the weight, a TAB, the name, a TAB, the description. Bits the file defines no flag
// for give an empty name and description, so the weights add up to the value. A failure is
// raised as quillox::Error (std::bad_alloc when memory runs out past the reading).
std::string ExplainValue(std::string_view valueText, const std::string& definitionFile);

} // namespace quillox
