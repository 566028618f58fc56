#pragma once

#include <string>
#include <vector>

namespace quillox {

// The arguments the program was started with, after its own name, in UTF-8 whatever the
// script of the names in them.
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

} // namespace quillox
