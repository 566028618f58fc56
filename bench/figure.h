// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

// One benchmark figure: Quillox against a baseline measured side by side in the same run.
struct Figure {
    std::string name;             // what is compared, e.g. "start-up time"
    std::string unit;             // unit of the samples, e.g. "ms"
    std::vector<double> quillox;  // one sample per run, paired by index with...
    std::vector<double> baseline; // ...the baseline sample of the same run
    std::optional<double> target; // the ratio must not exceed this; none: shown only
};

// The median of the ratios quillox[i] / baseline[i]: pairing runs taken close together in
// time cancels drift of the machine that a ratio of two medians would keep.
double MedianPairwiseRatio(const Figure& figure);

double Median(std::vector<double> samples);

// Prints the figure as one line that ./bench collects into its table:
//   figure|NAME|QUILLOX MEDIAN UNIT|BASELINE MEDIAN UNIT|RATIO|TARGET|pass, miss or info
// Returns false only when a target is missed.
bool PrintFigure(const Figure& figure);
