// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "centraleuropean.h"

#include <gtest/gtest.h>
#include <string>

namespace quillox {
namespace {

// what labels the case in a failure and valid is the answer IsUtf8 must give; bytes with a NUL
// inside are built with an explicit length.
struct Utf8Case {
    const char* what;
    std::string bytes;
    bool valid;
};

// Overlong forms, surrogates, values past U+10FFFF, a sequence cut at the end, a stray
// continuation byte and a lead byte followed by ASCII are all refused; NUL, controls and the empty
// text pass.
TEST(CentralEuropean, TellsUtf8FromOtherBytes) {
    const Utf8Case cases[] = {
        {"empty", "", true},
        {"ASCII with controls", std::string("a\0b\t\x1f\x7f", 6), true},
        {"Czech letters", "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD",
         true},
        {"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC", true},
        {"the last character", "\xF4\x8F\xBF\xBF", true},
        {"Windows-1250 Czech", "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD", false},
        {"an overlong NUL", "\xC0\x80", false},
        {"an overlong three-byte form", "\xE0\x80\xAF", false},
        {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut at the end", "ab\xC5", false},
        {"a lone continuation byte", "a\x80", false},
        {"a lead byte followed by ASCII",
         "\xC5"
         "a",
         false},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsUtf8(c.bytes), c.valid);
    }
}

TEST(CentralEuropean, ReadsWindows1250) {
    // "Příliš žluťoučký kůň" with every Czech letter the code page moved from Latin-1.
    EXPECT_EQ(Utf8FromWindows1250("P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2"),
              "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD "
              "k\xC5\xAF\xC5\x88");
    EXPECT_EQ(Utf8FromWindows1250("\x80\x8A\x95\xA0\xFF"),
              "\xE2\x82\xAC\xC5\xA0\xE2\x80\xA2\xC2\xA0\xCB\x99"); // € Š • NBSP ˙
    // The five bytes the code page leaves undefined stand for the C1 controls.
    EXPECT_EQ(Utf8FromWindows1250("\x81\x83\x88\x90\x98"),
              "\xC2\x81\xC2\x83\xC2\x88\xC2\x90\xC2\x98");
    // An embedded NUL passes through unchanged; the explicit length keeps the text from ending at
    // it.
    EXPECT_EQ(Utf8FromWindows1250(std::string("A\0z", 3)), std::string("A\0z", 3));
}

// Text that is already UTF-8 is kept byte for byte, and text that is not is read as the code page,
// so both spellings of the word end in the same bytes.
TEST(CentralEuropean, KeepsUtf8AndReadsTheRestAsWindows1250) {
    EXPECT_EQ(Utf8OfDefinitionText("\xC5\xA0koda"), "\xC5\xA0koda");
    EXPECT_EQ(Utf8OfDefinitionText("\x8Akoda"), "\xC5\xA0koda");
}

} // namespace
} // namespace quillox
