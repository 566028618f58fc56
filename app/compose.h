// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "funkce.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quillox {

// Whether `typed` names `flagName`: the same bytes, except that ASCII letters match in
// either case.
bool NamesFlag(const std::string& typed, const std::string& flagName);

// The value whose flags are the named ones among the catalogue's defined flags: a name
// given twice counts once, a name that several flags share takes each of them. 0 for no
// names. An unknown name is an invalid-argument error naming it and `definitionFile`.
std::int32_t ComposeValue(const std::vector<std::string>& names, const Funkce& catalogue,
                          const std::string& definitionFile);

// Reads the definition file, then returns ComposeValue's value in decimal and a line end.
std::string ComposeValueFromFile(const std::vector<std::string>& names,
                                 const std::string& definitionFile);

} // namespace quillox
