// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The definition file loader, fed any bytes as the file's text, through the same code
// LoadDefinitions runs once the file is read. Each input is checked against an
// independent reading of the file rules: the outcome, the title, every name and
// description, and that the catalogue stays within its limits.
#include "definitionoracle.h"
#include "funkce.h"
#include "fuzzcheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using quillox::ErrorKind;
using quillox::Funkce;

const std::string Path = "fuzz/quillox.ini";

void CheckTexts(const Funkce& funkce, const ExpectedLoad& expected) {
    for (int k = 0; k < quillox::CatalogueFlags; ++k) {
        const std::string flag = "flag " + std::to_string(k);
        Require(funkce.FlagNames[k] == expected.names[static_cast<std::size_t>(k)],
                "names come from lines 3 + 2k, and only for k below the count", flag);
        Require(funkce.FlagInfos[k] == expected.infos[static_cast<std::size_t>(k)],
                "descriptions come from lines 4 + 2k, and only for k below the count", flag);
        Require(funkce.FlagStates[k] == quillox::FlagClear, "the loader leaves FlagStates alone",
                flag);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Funkce funkce;
    funkce.FileText.assign(reinterpret_cast<const char*>(data), size);
    funkce.FileLength = static_cast<std::int32_t>(size);
    const ExpectedLoad expected = ExpectLoad(funkce.FileText);

    const auto failure = FailureOf([&] { funkce.TakeDefinitionsFromFileText(Path); });

    Require(failure == expected.failure, "the load ends as the file rules say",
            "got " + Describe(failure) + ", expected " + Describe(expected.failure));
    Require(funkce.GameTitle == expected.title, "the title is line 1 (when the load gets there)");
    Require(funkce.FlagCount == expected.count, "the count is line 2 read into 16 bits",
            "got " + std::to_string(funkce.FlagCount) + ", expected " +
                std::to_string(expected.count));
    CheckTexts(funkce, expected);
    if (!failure) {
        Require(expected.lines <= 99, "a loaded file has at most 99 lines");
        Require(funkce.FlagCount >= -16384 && funkce.FlagCount <= quillox::CatalogueFlags,
                "a loaded count fits twice into 16 bits and the catalogue's 21 flags");
    }
    Require(funkce.FileText.size() == size && funkce.FileLength == static_cast<std::int32_t>(size),
            "the file's text is kept as read");
    return 0;
}
