#include "definitionfile.h"

#include "error.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

namespace quillox {

namespace fs = std::filesystem;

namespace {

void RequireRegularFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        throw Error(ErrorKind::FileNotFound, "no file at " + path);
    }
    if (error) {
        throw Error(ErrorKind::FileError, path + ": " + error.message());
    }
    if (status.type() != fs::file_type::regular) {
        throw Error(ErrorKind::FileError, path + " is not a regular file");
    }
}

} // namespace

std::int32_t DefinitionFileLength(const std::string& path) {
    std::error_code error;
    // One query of the file system when all is well; only a failure asks again, to say
    // whether the file is missing or is no regular file.
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        RequireRegularFile(path);
        throw Error(ErrorKind::FileError, path + ": " + error.message());
    }
    if (size > static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max())) {
        throw Error(ErrorKind::Overflow, path + " is " + std::to_string(size) +
                                             " bytes long, more than a 32-bit length can hold");
    }
    return static_cast<std::int32_t>(size);
}

std::string ReadDefinitionFile(const std::string& path, std::int32_t length) {
    // A C stream without a buffer of its own reads straight into the text, sparing an
    // iostream's locale set-up and buffer copy. The file is looked at again only when the
    // open or the read fails, to say why.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        RequireRegularFile(path);
        throw Error(ErrorKind::FileError, "cannot open " + path);
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
    std::string text(static_cast<std::size_t>(length), '\0');
    const bool whole = std::fread(text.data(), 1, text.size(), file) == text.size();
    std::fclose(file);
    if (!whole) {
        RequireRegularFile(path); // a folder opens but cannot be read
        throw Error(ErrorKind::FileError,
                    "cannot read the " + std::to_string(length) + " bytes of " + path);
    }
    return text;
}

DefinitionLines SplitDefinitionLines(std::string_view text, const std::string& path) {
    DefinitionLines lines("the definition lines");
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        ++number;
        if (number > MaxDefinitionLines) {
            throw Error(ErrorKind::IndexOutOfRange, path + ", line " + std::to_string(number) +
                                                        ": a definition file holds at most " +
                                                        std::to_string(MaxDefinitionLines) +
                                                        " lines");
        }
        const std::size_t feed = text.find('\n', start);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines[number] = line;
        start = end + 1;
    }
    return lines;
}

} // namespace quillox
