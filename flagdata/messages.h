// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "error.h"

#include <cstddef>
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
Error CannotReadDefinitionFile(const std::string& path, int systemError);
// Beyond the limit by its length on disk, before anything is read...
Error DefinitionFileTooLong(const std::string& path, std::int64_t length);
// ...or by what the reads gave, where the length on disk is not the file's (as under /proc)
// or the file grew while being read.
Error DefinitionFileReadTooLong(const std::string& path);
// Memory ran out while reading the file; `length` is how much it was reading.
Error NoMemoryToRead(const std::string& path, std::int64_t length);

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

// Memory running out anywhere but in reading the definition file. It is none of the six
// kinds, so it comes with a kind name of its own, and a message saying what it stopped. An
// empty path is one not yet known.
std::string_view NotEnoughMemoryKind();
std::string NotEnoughMemoryToExplain(std::string_view value, const std::string& path);
std::string NotEnoughMemoryToCompose(const std::string& path);
std::string NotEnoughMemoryInWindow();

// A text as a message quotes it: in double quotes, escaped as Shown does, and cut after
// QuotedCharacters characters with its length in characters said.
std::string Quoted(std::string_view text);
inline constexpr std::size_t QuotedCharacters = 40;

// A text as a message repeats it without quotes, such as a path or an option: whole, and
// safe on a terminal and on one line. Every control character (bytes 0x00 to 0x1F and 0x7F,
// and U+0080 to U+009F, as its two UTF-8 bytes or as a single byte) and every byte that is
// not part of valid UTF-8 is written as \xNN, one escape per byte; the rest of valid UTF-8
// stays as it is.
std::string Shown(std::string_view text);

} // namespace quillox::messages
