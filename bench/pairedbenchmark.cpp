// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pairedbenchmark.h"

#include "figure.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Keeps the time of every single repetition; shows only the summary lines.
class RepetitionCollector : public benchmark::ConsoleReporter {
public:
    RepetitionCollector() : ConsoleReporter(OO_Tabular) {} // plain text, no colour codes

    // Each call brings one benchmark's runs; single repetitions are stored, and only the
    // aggregates such as mean and median are printed.
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> aggregates;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate) {
                aggregates.push_back(run);
            } else if (!run.error_occurred) {
                // A repetition that failed is left out, so its pair comes up short and
                // RunPairedBenchmarks reports the figure as unmeasured rather than pairing it
                // wrongly.
                times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            }
        }
        if (!aggregates.empty()) {
            ConsoleReporter::ReportRuns(aggregates);
        }
    }

    // An unknown name yields an empty list, which the caller treats as unmeasured.
    std::vector<double> Times(const std::string& name) const {
        const auto found = times_.find(name);
        return found == times_.end() ? std::vector<double>{} : found->second;
    }

private:
    std::map<std::string, std::vector<double>> times_;
};

} // namespace

int RunPairedBenchmarks(int argc, char* argv[], const std::vector<PairedFigure>& figures) {
    // The program name must stay first, where Initialize expects it.
    std::vector<char*> arguments = {argv[0]};
    // These are writable arrays because the argument list holds char* and not const char*.
    char repetitions[] = "--benchmark_repetitions=15";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    arguments.push_back(repetitions);
    arguments.push_back(interleaving);
    arguments.insert(arguments.end(), argv + 1, argv + argc); // later flags win
    int count = static_cast<int>(arguments.size());
    // Initialize removes every flag it recognises and lowers count, so any argument still left is
    // unknown and ends the run with status 2.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 2;
    }
    RepetitionCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    int status = 0;
    for (const PairedFigure& paired : figures) {
        // The i-th repetition of one benchmark is paired with the i-th of the other, in the order
        // they were reported.
        Figure figure{paired.name, "us", collector.Times(paired.quillox),
                      collector.Times(paired.baseline), paired.target};
        if (figure.quillox.empty() || figure.quillox.size() != figure.baseline.size()) {
            std::fprintf(stderr, "%s: no paired runs of %s and %s\n", paired.name.c_str(),
                         paired.quillox.c_str(), paired.baseline.c_str());
            status = 2;
        } else if (!PrintFigure(figure) && status == 0) {
            status = 1;
        }
    }
    return status;
}
