// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "systemfile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace quillox {

// Windows takes paths in any script only through its wide-character calls; the loader's
// paths are UTF-8.

namespace {

// Converts in two calls: the first, with no buffer, returns the wide length, and the second fills
// a string of that length. The explicit size means no terminating NUL is counted; c_str() supplies
// one.
std::wstring WidePath(const std::string& path) {
    const int size = static_cast<int>(path.size());
    // MB_ERR_INVALID_CHARS makes the call return 0 on invalid UTF-8 instead of substituting
    // characters, which selects the code-page branch. An empty path also gives 0 and ends as an
    // empty string.
    const int wide =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    if (wide <= 0) {
        // Not UTF-8: taken as the system's own code page, as a narrow path would be.
        const int ansi = ::MultiByteToWideChar(CP_ACP, 0, path.data(), size, nullptr, 0);
        std::wstring converted(static_cast<std::size_t>(ansi), L'\0');
        ::MultiByteToWideChar(CP_ACP, 0, path.data(), size, converted.data(), ansi);
        return converted;
    }
    // The text already passed the strict check, so the filling call needs no flag.
    std::wstring converted(static_cast<std::size_t>(wide), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, path.data(), size, converted.data(), wide);
    return converted;
}

FileType TypeOf(unsigned short mode) {
    // _S_IFMT masks the type bits of st_mode, so permission bits do not affect the comparison.
    if ((mode & _S_IFMT) == _S_IFREG) {
        return FileType::Regular;
    }
    return (mode & _S_IFMT) == _S_IFDIR ? FileType::Folder : FileType::Other;
}

} // namespace

int StatusOfFile(const std::string& path, FileStatus& status) {
    struct _stat64 found {};
    // The 64-bit call gives st_size as a 64-bit number, so sizes past 2 GiB reach the length check
    // intact.
    if (::_wstat64(WidePath(path).c_str(), &found) != 0) {
        return errno;
    }
    status = {TypeOf(found.st_mode), static_cast<std::int64_t>(found.st_size)};
    return 0;
}

// _O_BINARY keeps CR LF line ends as the file holds them, and _O_NOINHERIT keeps the descriptor
// out of child processes.
SystemFile::SystemFile(const std::string& path)
    : descriptor_(::_wopen(WidePath(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT)),
      openError_(descriptor_ < 0 ? errno : 0) {}

SystemFile::~SystemFile() {
    if (descriptor_ >= 0) {
        ::_close(descriptor_);
    }
}

std::optional<FileType> SystemFile::type() const {
    struct _stat64 status {};
    if (::_fstat64(descriptor_, &status) != 0) {
        return std::nullopt;
    }
    return TypeOf(status.st_mode);
}

std::ptrdiff_t SystemFile::read(char* into, std::size_t size) const {
    // _read takes an unsigned int count and returns an int, so a request is capped at INT_MAX; a
    // larger one just reads fewer bytes, which callers of read must already allow for.
    const auto most = static_cast<unsigned int>(std::min<std::size_t>(size, INT_MAX));
    return ::_read(descriptor_, into, most);
}

} // namespace quillox
