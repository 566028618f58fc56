// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the tests need to know of the system they run on, where a case needs something
// only some systems have.

#if defined(_WIN32)
#include <string>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quillox::testing {

// Whether taking away a file's read permission keeps this process from reading it: not for
// root, and not on Windows, whose permission bits only mark a file read-only.
inline bool ReadPermissionBinds() {
#if defined(_WIN32)
    return false;
#else
    return ::geteuid() != 0;
#endif
}

// Whether the system has named pipes in its file system and files under /proc.
inline constexpr bool HasPosixSpecialFiles =
#if defined(_WIN32)
    false;
#else
    true;
#endif

// Makes a named pipe at `path`: true when it was made.
inline bool MakeNamedPipe([[maybe_unused]] const std::string& path) {
#if defined(_WIN32)
    return false;
#else
    return ::mkfifo(path.c_str(), 0600) == 0;
#endif
}

} // namespace quillox::testing
