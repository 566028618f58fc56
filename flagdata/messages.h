#pragma once

#include "error.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Every error a user can meet, each worded in one place. A message says what the user
// gave (the typed value, the file and its line) and what would be accepted; it never
// names the program's own arrays or controls. Each function returns the error to throw.
namespace quillox::messages {

// The definition file as a whole.
Error NoDefinitionFile(const std::string& path);
Error NotADefinitionFile(const std::string& path, bool isFolder);
Error CannotOpenDefinitionFile(const std::string& path, int systemError);
Error CannotReadDefinitionFile(const std::string& path, std::int64_t length);
Error DefinitionFileTooLong(const std::string& path, std::int64_t length);

// Lines of the definition file, each given with its text as the file holds it.
Error TooManyLines(const std::string& path, std::string_view line100);
// Line 2 gives a number of flags beyond what the file may define; `kind` tells how it
// failed (a count outside 16 bits or twice of which is, overflow; more than the
// catalogue holds, index out of range), the words are the same.
Error TooManyFlags(ErrorKind kind, const std::string& path, std::string_view line2);

// Values typed into the value box, named on the command line or reached by a toggle.
Error ValueOutOfRange(std::string_view text);
// A value of 2^21 or more holds a bit that no flag stands for; the kind is index out
// of range below 2^30 and overflow from there on.
Error ValueBeyondFlags(std::int32_t value);
Error SwitchBeyondRange(std::int32_t value, std::int32_t weight, std::string_view flagName,
                        bool switchingOn);

// A flag asked for by name that the file does not define; `definedNames` are the names
// it does define, to choose from.
Error UnknownFlagName(std::string_view name, const std::string& path,
                      const std::vector<std::string>& definedNames);

// The program's own folder, where the definition file lies unless one is named.
Error NoProgramFolder(const std::string& reason);

// The window.
Error MoreFlagsThanRows(const std::string& path, int flagCount, int rows);

// Checks that hold on every road a user can take; their words stay plain all the same.
Error NoSuchEntry(std::string_view noun, long long index, long long count);
Error NoSuchRow(int index, int rows);
Error PowerBeyond32Bits(int exponent);

// A text as a message quotes it: in double quotes, control bytes spelled out, and cut
// after 40 characters with its length said.
std::string Quoted(std::string_view text);

} // namespace quillox::messages
