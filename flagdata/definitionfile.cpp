#include "definitionfile.h"

#include "messages.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace quillox {

// The file services talk to the system directly: one stat gives the length and tells a
// missing file from a folder, and a plain descriptor reads straight into the text. Loading
// is then little more than the read it cannot do without.

namespace {

// A missing file, or a missing folder on its path, is file not found; any other failure of
// the system is a file error.
[[noreturn]] void ThrowSystemFailure(int error, const std::string& path) {
    if (error == ENOENT || error == ENOTDIR) {
        throw messages::NoDefinitionFile(path);
    }
    throw messages::CannotOpenDefinitionFile(path, error);
}

// Closes the descriptor when the read is done, also when it fails.
class OpenFile {
public:
    explicit OpenFile(const std::string& path)
        : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }

    // Reads until `size` bytes are in or the file ends; false when it ends early or fails.
    bool readWhole(char* into, std::size_t size) const {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t got = ::read(descriptor_, into + done, size - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int descriptor_;
};

} // namespace

std::int32_t DefinitionFileLength(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        const int error = errno; // before building the message can touch it
        ThrowSystemFailure(error, path);
    }
    if (!S_ISREG(status.st_mode)) {
        throw messages::NotADefinitionFile(path, S_ISDIR(status.st_mode));
    }
    if (status.st_size > std::numeric_limits<std::int32_t>::max()) {
        throw messages::DefinitionFileTooLong(path, status.st_size);
    }
    return static_cast<std::int32_t>(status.st_size);
}

std::string ReadDefinitionFile(const std::string& path, std::int32_t length) {
    const OpenFile file(path);
    if (!file.isOpen()) {
        const int error = errno;
        ThrowSystemFailure(error, path);
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    if (!file.readWhole(text.data(), text.size())) {
        throw messages::CannotReadDefinitionFile(path, length);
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
