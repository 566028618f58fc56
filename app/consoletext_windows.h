// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

namespace quillox::windows {

// Text for a console, written as the console's own wide characters: the console shows
// every letter whatever its code page. Each line is read as UTF-8 where it is valid
// UTF-8 and as Windows-1250 otherwise, as the window reads a definition file's texts, so
// that names from a file in either shows right. The text is held until the stream is
// flushed.
std::unique_ptr<std::streambuf> ConsoleTextBuffer(void* console);

// Text the program writes, as wide characters for Windows to show: each line read as
// UTF-8 where it is valid UTF-8 and as Windows-1250 otherwise, each line end CR LF.
std::wstring WideLinesOf(std::string_view bytes);

// Older consoles refuse a single write of 64 KB or more.
inline constexpr std::size_t MostUnitsPerConsoleWrite = 8192;

// How many units of `text` go into one write to a console: at most `most`, one fewer where
// that would split a character beyond the basic plane (a surrogate pair) between two
// writes, which the console would show as two broken halves.
std::size_t UnitsForOneWrite(std::wstring_view text, std::size_t most);

// The console behind a standard handle (STD_OUTPUT_HANDLE, STD_ERROR_HANDLE), or null
// when that handle is a pipe, a file or nothing.
void* ConsoleBehind(unsigned long standardHandle);

} // namespace quillox::windows
