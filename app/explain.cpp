// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "explain.h"

#include "funkce.h"
#include "numbertext.h"

namespace quillox {

namespace {

// SplitValue's toggles where there is no window: nothing to switch off.
class NoToggles : public FlagToggles {
public:
    void SwitchFlagOff(int) override {}
};

} // namespace

std::string ExplainValue(std::string_view valueText, const std::string& definitionFile) {
    Funkce funkce;
    funkce.LoadDefinitions(definitionFile);
    const std::int32_t value = TextToValue32(valueText);
    NoToggles toggles;
    funkce.SplitValue(value, toggles);

    // A string, not a string stream: running out of memory is an exception here, where a
    // stream would set a flag and keep what it had.
    std::string lines;
    for (int k = 0; k < CatalogueFlags; ++k) {
        if (funkce.FlagStates[k] == FlagSet) {
            lines += DecimalText(PowerOfTwo(k));
            lines += '\t';
            lines += funkce.FlagNames[k];
            lines += '\t';
            lines += funkce.FlagInfos[k];
            lines += '\n';
        }
    }
    return lines;
}

} // namespace quillox
