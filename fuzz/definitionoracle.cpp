// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "definitionoracle.h"

#include "numbertext.h"

#include <vector>

namespace {

// A line ends at LF and drops one CR right before it; a last line without LF keeps its
// bytes but drops one CR at the very end of the text.
std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (const char c : text) {
        if (c != '\n') {
            line.push_back(c);
            open = true;
            continue;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        line.clear();
        open = false;
    }
    if (open) {
        if (line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace

ExpectedLoad ExpectLoad(std::string_view text) {
    const std::vector<std::string> lines = LinesOf(text);
    const auto line = [&](std::size_t number) {
        return number <= lines.size() ? lines[number - 1] : std::string();
    };
    ExpectedLoad expected;
    expected.lines = lines.size();
    if (lines.size() > 99) {
        expected.failure = quillox::ErrorKind::IndexOutOfRange;
        return expected;
    }
    expected.title = line(1);
    const auto count = quillox::TryTextToValue16(line(2));
    if (!count) {
        expected.failure = quillox::ErrorKind::Overflow;
        return expected;
    }
    expected.count = *count;
    if (expected.count > 16383 || expected.count < -16384) {
        expected.failure = quillox::ErrorKind::Overflow;
        return expected;
    }
    for (int k = 0; k < expected.count; ++k) {
        if (k == 21) {
            expected.failure = quillox::ErrorKind::IndexOutOfRange;
            break;
        }
        const auto index = static_cast<std::size_t>(k);
        expected.names[index] = line(3 + 2 * index);
        expected.infos[index] = line(4 + 2 * index);
    }
    return expected;
}
