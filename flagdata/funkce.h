// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "checkedarray.h"

#include <cstdint>
#include <string>

namespace quillox {

// The flag catalogue holds flags 0 to 20; flag k is bit k of a value, weight 2^k.
inline constexpr int CatalogueFlags = 21;
// The largest value whose bits all have a flag: 2^21 - 1.
inline constexpr std::int32_t LargestSplitValue = (std::int32_t{1} << CatalogueFlags) - 1;
using FlagTexts = CheckedArray<std::string, CatalogueFlags>;
using FlagStateArray = CheckedArray<std::int16_t, CatalogueFlags>;

// Flag states: clear or set.
inline constexpr std::int16_t FlagClear = 0;
inline constexpr std::int16_t FlagSet = -1;

// The toggles that SplitValue switches off; the window implements it. An index the
// window has no toggle for is a no-such-control-element error.
class FlagToggles {
public:
    virtual ~FlagToggles() = default;
    virtual void SwitchFlagOff(int index) = 0;
};

// The exponent of the highest power of two not above v: -1 for 0, -2 for a negative v.
// Overflow for v of 2^30 or more, where the search passes 2^31.
std::int32_t HighestBit(std::int32_t v);

// The flag catalogue and the procedures over it. The program keeps one for its whole run;
// members keep the names the window and the tests address them by.
class Funkce {
public:
    std::string AppFolder;
    std::string GameTitle;
    std::int16_t FlagCount = 0;
    FlagTexts FlagNames{"flag"};
    FlagTexts FlagInfos{"flag"};
    FlagStateArray FlagStates{"flag"};
    // The file as read: whole, or as far as a 100th line, which fails the load. FileLength
    // is first the length on disk, then the length of FileText.
    std::string FileText;
    std::int32_t FileLength = 0;

    // Reads the definition file at `path`: line 1 the title, line 2 the flag count, then a
    // name line and a description line per flag. A failure leaves the members assigned
    // before it with their new values.
    void LoadDefinitions(const std::string& path);

    // The part of LoadDefinitions after the file is read: fills the catalogue from
    // FileText. `path` only names the file in error messages.
    void TakeDefinitionsFromFileText(const std::string& path);

    // Clears the flags and toggles of the defined rows, then sets the flags that make up v.
    // A value above LargestSplitValue fails after the clearing, before any flag is set.
    void SplitValue(std::int32_t v, FlagToggles& toggles);
};

} // namespace quillox
