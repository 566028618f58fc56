// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "definitionfile.h"

#include "messages.h"
#include "systemfile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <new>

namespace quillox {

// The file services talk to the system directly: one status query gives the length and
// tells a missing file from a folder, and a plain descriptor reads straight into the text.
// Loading is then little more than the read it cannot do without.

namespace {

// A missing file, or a missing folder on its path, is file not found; any other failure of
// the system is a file error.
[[noreturn]] void ThrowSystemFailure(int error, const std::string& path) {
    if (error == ENOENT || error == ENOTDIR) {
        throw messages::NoDefinitionFile(path);
    }
    throw messages::CannotOpenDefinitionFile(path, error);
}

// Watches the text as it comes in for what decides the load before the file's end: a
// 100th line fails it whatever follows. Only as much of that line is needed as the
// message quotes, and whether more follows.
class LineHundredWatch {
public:
    bool decided(std::string_view text) {
        while (lineEnds_ < MaxDefinitionLines && scanned_ < text.size()) {
            const std::size_t feed = text.find('\n', scanned_);
            if (feed == std::string_view::npos) {
                scanned_ = text.size();
                break;
            }
            ++lineEnds_;
            scanned_ = feed + 1;
        }
        if (lineEnds_ < MaxDefinitionLines || scanned_ >= text.size()) {
            return false;
        }
        const std::string_view line100 = text.substr(scanned_);
        return line100.find('\n') != std::string_view::npos || line100.size() > QuotedBytes;
    }

private:
    // Bytes enough for the quoted characters (four bytes at most each), the line end that
    // may follow them, and one byte to tell that more follows.
    static constexpr std::size_t QuotedBytes = 4 * messages::QuotedCharacters + 2;

    int lineEnds_ = 0;
    std::size_t scanned_ = 0;
};

// A piece at a time: neither a file whose length on disk says too little nor a 100th line
// makes the loader take in more than it needs.
constexpr std::size_t FirstPiece = 64 * 1024;
constexpr std::size_t ReadPiece = 16 * 1024;

// Reads and collects the text of one file, with its failures in the user's words.
class TextBuilder {
public:
    TextBuilder(const std::string& path, std::int32_t length) : path_(path), length_(length) {}

    // Reads up to `size` bytes: how many came, 0 at the end of the file.
    std::ptrdiff_t read(const SystemFile& file, char* into, std::size_t size) const {
        const std::ptrdiff_t got = file.read(into, size);
        if (got < 0) {
            const int error = errno;
            throw messages::CannotReadDefinitionFile(path_, error);
        }
        return got;
    }

    void grow(std::string& text, std::size_t size) const {
        try {
            text.resize(size);
        } catch (const std::bad_alloc&) {
            throw noMemory(0, size);
        }
    }

    void append(std::string& text, const char* bytes, std::size_t size) const {
        try {
            text.append(bytes, size);
        } catch (const std::bad_alloc&) {
            throw noMemory(text.size(), size);
        }
    }

private:
    // Names the file's length while the reads stay within it, else what they had come to.
    Error noMemory(std::size_t done, std::size_t wanted) const {
        const bool withinLength = length_ > 0 && done <= static_cast<std::size_t>(length_);
        return messages::NoMemoryToRead(path_, withinLength ? length_ : done + wanted);
    }

    const std::string& path_;
    std::int32_t length_;
};

} // namespace

std::int32_t DefinitionFileLength(const std::string& path) {
    FileStatus status;
    if (const int error = StatusOfFile(path, status)) {
        ThrowSystemFailure(error, path);
    }
    if (status.type != FileType::Regular) {
        throw messages::NotADefinitionFile(path, status.type == FileType::Folder);
    }
    if (status.size > MaxDefinitionFileBytes) {
        throw messages::DefinitionFileTooLong(path, status.size);
    }
    return static_cast<std::int32_t>(status.size);
}

std::string ReadDefinitionFile(const std::string& path, std::int32_t length) {
    const SystemFile file(path);
    if (const int error = file.openError()) {
        ThrowSystemFailure(error, path);
    }
    if (const auto type = file.type(); type && *type != FileType::Regular) {
        throw messages::NotADefinitionFile(path, *type == FileType::Folder);
    }
    const TextBuilder builder(path, length);
    std::string text;
    LineHundredWatch watch;
    // One byte beyond the limit is enough to know the file is too long.
    const auto most = static_cast<std::size_t>(MaxDefinitionFileBytes) + 1;
    // The first read goes straight into the text: the length on disk and one byte more to
    // see the end, or a first piece of a long file.
    const std::size_t first = std::min({static_cast<std::size_t>(length) + 1, FirstPiece, most});
    builder.grow(text, first);
    std::ptrdiff_t got = builder.read(file, text.data(), first);
    text.resize(static_cast<std::size_t>(got));
    // A file whose length on disk says too little goes on a piece at a time, through a
    // buffer, so that looking for the end neither clears nor moves the text. The lines are
    // counted only when more came: a file read to its end is split anyway.
    std::array<char, ReadPiece> piece;
    while (got > 0 && text.size() < most) {
        got = builder.read(file, piece.data(), std::min(piece.size(), most - text.size()));
        builder.append(text, piece.data(), static_cast<std::size_t>(got));
        if (got > 0 && watch.decided(text)) {
            break;
        }
    }
    if (got > 0 && !watch.decided(text)) {
        throw messages::DefinitionFileReadTooLong(path);
    }
    return text;
}

DefinitionLines SplitDefinitionLines(std::string_view text, const std::string& path) {
    DefinitionLines lines("line");
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        ++number;
        const std::size_t feed = text.find('\n', start);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (number > MaxDefinitionLines) {
            throw messages::TooManyLines(path, line);
        }
        lines[number] = line;
        start = end + 1;
    }
    return lines;
}

} // namespace quillox
