#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace quillox {

// Reads the definition file at `definitionFile` and `valueText` by the value box's number
// rule, splits the value as Enter does and writes one line per flag it holds, lowest bit
// first: the weight, a TAB, the name, a TAB, the description. Bits the file defines no flag
// for print with an empty name and description, so the weights add up to the value. Writes
// nothing when a step fails; the failure is raised as quillox::Error.
void ExplainValue(std::string_view valueText, const std::string& definitionFile, std::ostream& out);

} // namespace quillox
