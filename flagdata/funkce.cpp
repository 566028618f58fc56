// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "funkce.h"

#include "definitionfile.h"
#include "messages.h"
#include "numbertext.h"

namespace quillox {

namespace {

constexpr int TitleLine = 1;
constexpr int FlagCountLine = 2;

} // namespace

// This finds the index of the highest set bit by trying successive powers until one exceeds v: for
// v=5, w runs 1, 2, 4, 8, i ends at 4 and the result is 2; v=0 gives -1.
std::int32_t HighestBit(std::int32_t v) {
    if (v < 0) {
        return -2;
    }
    std::int16_t i = 0;
    std::int32_t w = 0;
    do {
        w = PowerOfTwo(i);
        ++i;
    } while (w <= v);
    return i - 2;
}

void Funkce::LoadDefinitions(const std::string& path) {
    // Taking the length first rejects a missing, non-regular or oversized file before anything is
    // opened.
    FileLength = DefinitionFileLength(path);
    FileText = ReadDefinitionFile(path, FileLength);
    // What the reads gave: under /proc a file says 0 and holds more. Within the limit, so
    // it fits.
    FileLength = static_cast<std::int32_t>(FileText.size());
    TakeDefinitionsFromFileText(path);
}

void Funkce::TakeDefinitionsFromFileText(const std::string& path) {
    // The lines are views into FileText, so FileText must stay unchanged while they are read.
    const DefinitionLines lines = SplitDefinitionLines(FileText, path);
    GameTitle = lines[TitleLine];
    const std::string_view countLine = lines[FlagCountLine];
    const auto count = TryTextToValue16(countLine);
    if (!count) {
        throw messages::TooManyFlags(ErrorKind::Overflow, path, countLine);
    }
    FlagCount = *count;
    std::int16_t limit = 0;
    // Each flag takes two lines, so a count of 20000 doubles past the int16 range and is an
    // overflow error; a negative count gives a negative limit and loads no flags.
    if (__builtin_mul_overflow(FlagCount, 2, &limit)) {
        throw messages::TooManyFlags(ErrorKind::Overflow, path, countLine);
    }
    std::int16_t k = 0;
    for (int j = 1; j <= limit; j += 2) {
        const int nameLine = j + 2;
        if (k >= CatalogueFlags) {
            throw messages::TooManyFlags(ErrorKind::IndexOutOfRange, path, countLine);
        }
        FlagNames[k] = lines[nameLine];
        FlagInfos[k] = lines[nameLine + 1];
        ++k;
    }
}

void Funkce::SplitValue(std::int32_t v, FlagToggles& toggles) {
    // Every flag is cleared first, so a value rejected just below still leaves all flags clear.
    for (std::int16_t i = 0; i < FlagCount; ++i) {
        FlagStates[i] = FlagClear;
        toggles.SwitchFlagOff(i);
    }
    if (v > LargestSplitValue) {
        throw messages::ValueBeyondFlags(v);
    }
    // Each pass removes the highest set bit: for v=6, bit 2 leaves 2, then bit 1 leaves 0, setting
    // flags 1 and 2.
    while (v > 0) {
        const std::int32_t bit = HighestBit(v);
        FlagStates[bit] = FlagSet;
        v -= PowerOfTwo(bit); // 2^bit is at most v, so v stays at 0 or above
    }
}

} // namespace quillox
