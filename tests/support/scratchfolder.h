// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>

// A fresh, empty folder under the system's temporary folder, removed again with the object.
// Paths go in and out as UTF-8, as the program takes them on every system.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // The path of `name` in the folder.
    std::string PathOf(const std::string& name) const;

    // Writes `bytes` as they are to `name` in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// A UTF-8 path as the system's own, and back.
std::filesystem::path PathFromUtf8(const std::string& path);
std::string Utf8OfPath(const std::filesystem::path& path);
