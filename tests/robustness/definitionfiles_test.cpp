// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Every catalogued definition file through the loader: the error kind the README names
// for it, or a load with the documented count, title and first name. Never anything else.
#include "definitionfiles.h"
#include "funkce.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class DefinitionFileTest : public ::testing::TestWithParam<DefinitionFileCase> {};

std::string KindOrLoaded(const std::optional<quillox::ErrorKind>& kind) {
    return kind ? std::string(quillox::KindName(*kind)) : std::string("loaded");
}

TEST_P(DefinitionFileTest, LoadsOrFailsAsDocumented) {
    const DefinitionFileCase& file = GetParam();
    ScratchFolder folder;
    file.place(folder.path());
    quillox::Funkce funkce;

    std::optional<quillox::ErrorKind> failure;
    try {
        funkce.LoadDefinitions((folder.path() / "quillox.ini").string());
    } catch (const quillox::Error& error) {
        failure = error.kind();
    }

    ASSERT_EQ(KindOrLoaded(failure), KindOrLoaded(file.loadError));
    if (failure) {
        return;
    }
    EXPECT_EQ(funkce.FlagCount, file.count);
    if (file.title) {
        EXPECT_TRUE(funkce.GameTitle == *file.title)
            << "title of " << funkce.GameTitle.size() << " bytes";
    }
    if (file.firstName) {
        EXPECT_TRUE(funkce.FlagNames[0] == *file.firstName);
    }
}

std::string CaseName(const ::testing::TestParamInfo<DefinitionFileCase>& info) {
    std::string name;
    for (const char c : info.param.what) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Catalogued, DefinitionFileTest, ::testing::ValuesIn(DefinitionFileCases()),
                         CaseName);

} // namespace
