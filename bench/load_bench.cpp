// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Load: LoadDefinitions of a 99-line definition file against reading the same file's
// bytes whole with std::ifstream.
#include "funkce.h"
#include "pairedbenchmark.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A realistic file at the line limit: 16 flags, then notes up to line 99.
std::string NinetyNineLines() {
    std::string text = "Starfall Arena - server options\r\n16\r\n";
    int lines = 2;
    for (int k = 0; k < 16; ++k) {
        text += "Flag number " + std::to_string(k) + "\r\n";
        text += "What flag number " + std::to_string(k) + " switches on for every player\r\n";
        lines += 2;
    }
    while (lines < 99) {
        ++lines;
        text +=
            "Note " + std::to_string(lines) + ": lines after the flags are read and ignored\r\n";
    }
    return text;
}

void BM_LoadDefinitions(benchmark::State& state, const std::string* path) {
    // One object is reused, so each iteration overwrites what the previous load left.
    quillox::Funkce funkce;
    for (auto _ : state) {
        funkce.LoadDefinitions(*path);
        // Using the count keeps the compiler from dropping the load as unused.
        benchmark::DoNotOptimize(funkce.FlagCount);
    }
}

// The baseline gets the size by seeking to the end, makes one allocation and does one read: the
// least any load of the file has to do.
void BM_ReadWhole(benchmark::State& state, const std::string* path) {
    for (auto _ : state) {
        std::ifstream file(*path, std::ios::binary);
        file.seekg(0, std::ios::end);
        const std::streamsize size = file.tellg();
        file.seekg(0);
        std::string bytes(static_cast<std::size_t>(size), '\0');
        file.read(bytes.data(), size);
        benchmark::DoNotOptimize(bytes.data());
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // mkdtemp replaces the trailing XXXXXX in place, which is why it is given the string's own
    // writable buffer.
    std::string folder = (fs::temp_directory_path() / "quillox-load-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        std::perror("load_bench");
        return 2;
    }
    const std::string path = folder + "/quillox.ini";
    // The temporary stream is flushed and closed at the end of this statement, before any
    // benchmark opens the file.
    std::ofstream(path, std::ios::binary) << NinetyNineLines();

    // The pointer stays valid because path outlives every run inside this function.
    benchmark::RegisterBenchmark("LoadDefinitions", BM_LoadDefinitions, &path)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ReadWhole", BM_ReadWhole, &path)->Unit(benchmark::kMicrosecond);
    // A target of 1.5 means the median pairwise ratio of loading to reading may be at most 1.5.
    const int status = RunPairedBenchmarks(
        argc, argv, {{"load 99 lines vs read", "LoadDefinitions", "ReadWhole", 1.5}});
    // The folder is removed whatever the status, so a missed target leaves no files behind.
    fs::remove_all(folder);
    return status;
}
