// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scratchfolder.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    // A name no other run can have made: random, and made only when it is free.
    std::random_device random;
    std::uniform_int_distribution<unsigned> letter(0, 25);
    // Up to 100 names of eight random lowercase letters are tried, and a taken name only costs
    // another attempt.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "quillox-test-";
        for (int i = 0; i < 8; ++i) {
            name += static_cast<char>('a' + letter(random));
        }
        std::error_code failure;
        const fs::path candidate = fs::temp_directory_path() / name;
        // create_directory returns false with no error when a folder of that name already exists,
        // so only a real error ends the loop here.
        if (fs::create_directory(candidate, failure)) {
            path_ = candidate;
            return;
        }
        if (failure) {
            throw std::runtime_error("cannot make a scratch folder: " + failure.message());
        }
    }
    throw std::runtime_error("cannot make a scratch folder: every name tried was taken");
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload keeps remove_all from throwing out of a destructor, which would end
    // the program; a folder that cannot be removed is left in place.
    fs::remove_all(path_, ignored);
}

std::string ScratchFolder::PathOf(const std::string& name) const {
    // The name goes in as UTF-8 and the path comes back as UTF-8, so names outside ASCII survive
    // where the system's paths are not UTF-8.
    return Utf8OfPath(path_ / PathFromUtf8(name));
}

std::string ScratchFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = PathOf(name);
    std::ofstream file(PathFromUtf8(path), std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing first flushes the buffer, so a failure that shows only at the flush is caught by the
    // check below.
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path);
    }
    return path;
}

fs::path PathFromUtf8(const std::string& path) {
    // The bytes are copied unchanged into a u8string so the path reads them as UTF-8, not in the
    // locale's narrow encoding.
    return fs::path(std::u8string(path.begin(), path.end()));
}

std::string Utf8OfPath(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
