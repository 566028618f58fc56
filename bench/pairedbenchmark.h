// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

// A figure of two registered benchmarks: Quillox's against the baseline's.
struct PairedFigure {
    std::string name;
    std::string quillox;
    std::string baseline;
    std::optional<double> target; // none: the figure is shown, not judged
};

// Runs the registered Google benchmarks, each repeated and the repetitions of all of them
// interleaved at random, then prints each figure: the median of the ratios of the
// repetitions of its two benchmarks, taken in order. Command-line flags of Google Benchmark
// pass through and override the defaults. Returns the exit status: 0 when every target is
// met, 1 when one is missed, 2 when a figure could not be measured.
int RunPairedBenchmarks(int argc, char* argv[], const std::vector<PairedFigure>& figures);
