// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up: time from starting a program to its window being mapped, the processor time
// it took until then and its peak resident memory at that moment, for Quillox against the
// bare dialog, run alternately on the same display with the same environment. FONTS, when
// given, names the set of fonts in the figures' names.
//
//   startup_bench RUNS QUILLOX BARE_DIALOG [FONTS]
#include "figure.h"
#include "mapwatcher.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

struct StartUp {
    double milliseconds;
    double cpuMilliseconds; // of all its threads, those that have ended too
    double peakMegabytes;
};

double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// VmHWM of a process from /proc, in MB.
double PeakResidentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024;
        }
        status.ignore(1 << 12, '\n');
    }
    throw std::runtime_error("no VmHWM for process " + std::to_string(pid));
}

StartUp MeasureStartUp(MapWatcher& watcher, const std::string& program) {
    watcher.Discard();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    StartUp result{};
    try {
        const auto mapped = watcher.WaitForWindowOf(pid, std::chrono::seconds(20));
        kill(pid, SIGSTOP); // freeze it so the peak is the one of the moment of mapping
        result.milliseconds = std::chrono::duration<double, std::milli>(mapped - started).count();
        result.peakMegabytes = PeakResidentMegabytes(pid);
    } catch (...) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        throw;
    }
    kill(pid, SIGKILL);
    // Frozen since its window was mapped, so its processor time is that of the start-up.
    rusage usage{};
    wait4(pid, nullptr, 0, &usage);
    result.cpuMilliseconds = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    return result;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s RUNS QUILLOX BARE_DIALOG [FONTS]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::string quillox = argv[2];
    const std::string bare = argv[3];
    const std::string among = argc == 5 ? std::string(", ") + argv[4] : "";
    try {
        MapWatcher watcher;
        // One unmeasured pair fills the file cache for both.
        MeasureStartUp(watcher, quillox);
        MeasureStartUp(watcher, bare);

        Figure time{"start-up time to mapped window" + among, "ms", {}, {}, 1.10};
        Figure cpu{"start-up processor time to mapped window" + among, "ms", {}, {}, {}};
        Figure memory{"start-up peak RSS when mapped" + among, "MB", {}, {}, 1.10};
        for (int run = 0; run < runs; ++run) {
            // Which one goes first alternates too, so neither always follows the other.
            const bool quilloxFirst = run % 2 == 0;
            const StartUp first = MeasureStartUp(watcher, quilloxFirst ? quillox : bare);
            const StartUp second = MeasureStartUp(watcher, quilloxFirst ? bare : quillox);
            const StartUp& q = quilloxFirst ? first : second;
            const StartUp& b = quilloxFirst ? second : first;
            time.quillox.push_back(q.milliseconds);
            time.baseline.push_back(b.milliseconds);
            cpu.quillox.push_back(q.cpuMilliseconds);
            cpu.baseline.push_back(b.cpuMilliseconds);
            memory.quillox.push_back(q.peakMegabytes);
            memory.baseline.push_back(b.peakMegabytes);
        }
        const bool timeMet = PrintFigure(time);
        PrintFigure(cpu);
        const bool memoryMet = PrintFigure(memory);
        return timeMet && memoryMet ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_bench: %s\n", error.what());
        return 2;
    }
}
