// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace quillox {

// The few file services the loader needs from the system, in one small file per system:
// systemfile_posix.cpp and systemfile_windows.cpp. Paths are UTF-8. Failures are the C
// library's error numbers (ENOENT, ...), which every system here has.

enum class FileType { Regular, Folder, Other };

struct FileStatus {
    FileType type = FileType::Other;
    std::int64_t size = 0; // bytes on disk
};

// The status of the file at `path`, links followed: 0, or the error number.
int StatusOfFile(const std::string& path, FileStatus& status);

// A file opened for reading; closed again when it goes, also when a read fails.
class SystemFile {
public:
    explicit SystemFile(const std::string& path);
    ~SystemFile();
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    // 0 when the file is open, else why it is not.
    int openError() const { return openError_; }

    // The type of what was opened, or nothing when the system cannot tell.
    std::optional<FileType> type() const;

    // Reads up to `size` bytes: how many came, 0 at the end of the file, -1 on failure
    // (the error number is then in errno).
    std::ptrdiff_t read(char* into, std::size_t size) const;

private:
    int descriptor_ = -1;
    int openError_ = 0;
};

} // namespace quillox
