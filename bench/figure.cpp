// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "figure.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

// Taken by value, so sorting leaves the caller's order alone; an odd count gives the middle
// sample, an even count the mean of the two middle ones: {3,1,2} gives 2, {4,1,3,2} gives 2.5.
double Median(std::vector<double> samples) {
    if (samples.empty()) {
        throw std::invalid_argument("no samples");
    }
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    if (samples.size() % 2 == 1) {
        return samples[middle];
    }
    return (samples[middle - 1] + samples[middle]) / 2;
}

// Each quillox sample is divided by the baseline sample at the same index, so the pairs must line
// up: 2,3 against 1,2 give ratios 2 and 1.5, median 1.75. No samples at all fail in Median.
double MedianPairwiseRatio(const Figure& figure) {
    if (figure.quillox.size() != figure.baseline.size()) {
        throw std::invalid_argument(figure.name + ": unpaired samples");
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < figure.quillox.size(); ++i) {
        ratios.push_back(figure.quillox[i] / figure.baseline[i]);
    }
    return Median(ratios);
}

bool PrintFigure(const Figure& figure) {
    const double ratio = MedianPairwiseRatio(figure);
    // A figure with no target always counts as met and prints info; with one, a ratio equal to the
    // target still passes.
    const bool met = !figure.target || ratio <= *figure.target;
    char target[32] = "-";
    if (figure.target) {
        std::snprintf(target, sizeof target, "<= %.2f", *figure.target);
    }
    std::printf("figure|%s|%.4g %s|%.4g %s|%.3f|%s|%s\n", figure.name.c_str(),
                Median(figure.quillox), figure.unit.c_str(), Median(figure.baseline),
                figure.unit.c_str(), ratio, target,
                !figure.target ? "info"
                : met          ? "pass"
                               : "miss");
    std::fflush(stdout);
    return met;
}
