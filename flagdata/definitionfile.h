// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "checkedarray.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quillox {

// The file services the loader relies on. Both raise file not found when nothing is at
// `path`, and file error when it is not a regular file, cannot be read, or is longer than
// MaxDefinitionFileBytes.

// A real definition file is a few KB: 99 lines of names and descriptions. The limit keeps
// a file named by mistake, such as a disk image, from being read into memory at all.
inline constexpr std::int64_t MaxDefinitionFileBytes = std::int64_t{1} << 20;

// Length in bytes on disk, from the file's status alone: nothing is opened or read.
std::int32_t DefinitionFileLength(const std::string& path);

// Opens the file, reads it to its end and closes it again, also when the read fails.
// `length` is what DefinitionFileLength said; the text is what the reads give, which may be
// more (a file under /proc says 0) or less. Reading stops early once a 100th line has begun
// and as much of it is in as a message quotes: the load fails there whatever follows.
std::string ReadDefinitionFile(const std::string& path, std::int32_t length);

// The definition file the program reads from its own folder when none is named.
inline constexpr std::string_view DefinitionFileName = "quillox.ini";

// A definition file holds at most this many lines; line numbers start at 1.
inline constexpr int MaxDefinitionLines = 99;
// The lines are views into the text they were split from, which must outlive them: the
// loader copies only the lines it keeps, not all 99.
using DefinitionLines = CheckedArray<std::string_view, MaxDefinitionLines + 1>;

// Splits a file's text into lines 1 to 99 (index 0 unused, lines the text lacks empty).
// A line ends at LF; one CR right before that LF, or at the very end of the text, is part
// of the line end. Any byte after the end of line 99 is an index-out-of-range error.
// `path` only names the file in error messages.
DefinitionLines SplitDefinitionLines(std::string_view text, const std::string& path);

} // namespace quillox
