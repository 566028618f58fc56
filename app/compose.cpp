// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compose.h"

#include "messages.h"
#include "numbertext.h"

#include <algorithm>
#include <bitset>

namespace quillox {

namespace {

// Only A to Z are folded; bytes of accented letters must match exactly, so "É" does not name a
// flag called "é".
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// What the file offers instead, for the message about a name it does not have.
std::vector<std::string> DefinedNames(const Funkce& catalogue) {
    // Names in catalogue order, FlagCount of them.
    std::vector<std::string> names;
    for (int k = 0; k < catalogue.FlagCount; ++k) {
        names.push_back(catalogue.FlagNames[k]);
    }
    return names;
}

} // namespace

// The lengths are compared first, so a match needs the same number of bytes.
bool NamesFlag(const std::string& typed, const std::string& flagName) {
    return typed.size() == flagName.size() &&
           std::equal(typed.begin(), typed.end(), flagName.begin(),
                      [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

std::int32_t ComposeValue(const std::vector<std::string>& names, const Funkce& catalogue,
                          const std::string& definitionFile) {
    // A bitset, so a name typed twice sets its bit only once.
    std::bitset<CatalogueFlags> flags;
    for (const std::string& name : names) {
        bool known = false;
        // No break: every flag that shares the name gets set.
        for (int k = 0; k < catalogue.FlagCount; ++k) {
            if (NamesFlag(name, catalogue.FlagNames[k])) {
                flags.set(static_cast<std::size_t>(k));
                known = true;
            }
        }
        if (!known) {
            throw messages::UnknownFlagName(name, definitionFile, DefinedNames(catalogue));
        }
    }
    // For example, flags 0 and 3 add up to 1 + 8 = 9.
    std::int32_t value = 0;
    for (int k = 0; k < CatalogueFlags; ++k) {
        if (flags.test(static_cast<std::size_t>(k))) {
            value += PowerOfTwo(k); // flags 0 to 20 add up to at most 2^21 - 1
        }
    }
    return value;
}

std::string ComposeValueFromFile(const std::vector<std::string>& names,
                                 const std::string& definitionFile) {
    Funkce funkce;
    funkce.LoadDefinitions(definitionFile);
    // Loading comes first, so a file that cannot be read fails before any name is checked.
    return DecimalText(ComposeValue(names, funkce, definitionFile)) + '\n';
}

} // namespace quillox
