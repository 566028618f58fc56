// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "systemfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillox {

namespace {

FileType TypeOf(const struct stat& status) {
    if (S_ISREG(status.st_mode)) {
        return FileType::Regular;
    }
    return S_ISDIR(status.st_mode) ? FileType::Folder : FileType::Other;
}

} // namespace

int StatusOfFile(const std::string& path, FileStatus& status) {
    struct stat found {};
    if (::stat(path.c_str(), &found) != 0) {
        return errno;
    }
    status = {TypeOf(found), static_cast<std::int64_t>(found.st_size)};
    return 0;
}

// Opened without waiting, so that a pipe put in the file's place after its status was
// taken cannot hang the load.
SystemFile::SystemFile(const std::string& path)
    : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)),
      openError_(descriptor_ < 0 ? errno : 0) {}

SystemFile::~SystemFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::optional<FileType> SystemFile::type() const {
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) {
        return std::nullopt;
    }
    return TypeOf(status);
}

std::ptrdiff_t SystemFile::read(char* into, std::size_t size) const {
    ssize_t got = 0;
    do {
        got = ::read(descriptor_, into, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

} // namespace quillox
