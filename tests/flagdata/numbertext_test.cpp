// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "error.h"
#include "numbertext.h"
#include "testsupport.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace quillox {
namespace {

constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();

struct ReadCase {
    std::string text;
    double expected;
};

// ReadNumber yields a double from the number at the start of the text, after blanks and tabs. That
// number is an optional sign, digits with at most one point, and an exponent only when a digit
// follows its letter and optional sign. Text that does not begin this way reads as 0, so "0" and
// "abc" give the same result.
TEST(ReadNumber, ReadsTheNumberTheTextBeginsWith) {
    const std::vector<ReadCase> cases = {
        {"5", 5},
        {"007", 7},
        {"  7", 7},
        {"\t \t8", 8},
        {"+4", 4},
        {" -3", -3},
        {"1.5", 1.5},
        {".5", 0.5},
        {"5.", 5},
        {"-.25", -0.25},
        // Reading stops at the first character that cannot belong to the number.
        {"12abc", 12},
        {"7 ", 7},
        {"1 2", 1},
        {"3.5.1", 3.5},
        {"1,5", 1},
        {"2-3", 2},
        // An exponent counts only when digits follow its letter.
        {"1e3", 1000},
        {"1E3", 1000},
        {"1e+2", 100},
        {"25e-1", 2.5},
        {"1.e2", 100},
        {".5e1", 5},
        {"1e", 1},
        {"1e+", 1},
        {"1e-x", 1},
        {"2ex", 2},
        {"1e 3", 1},
        // A text that does not begin with a number reads as 0.
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {".", 0},
        {"-.", 0},
        {"e5", 0},
        {"+-5", 0},
        {"x5", 0},
        // No blanks inside the number, not even after the sign.
        {"- 5", 0},
        // No radix prefixes.
        {"0x10", 0},
        {"0b11", 0},
        {"&H10", 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        // Compared as doubles, since the results include fractions such as 1.5 and -0.25.
        EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.expected);
    }
}

struct Value32Case {
    std::string text;
    std::int32_t expected;
};

// The text is read as ReadNumber reads it, then rounded with halves away from zero: 2.5 gives 3,
// -2.5 gives -3, and 0.49 gives 0. "2147483647.49" rounds down to Max32. Values too small for a
// double read as 0, and 400 leading zeros change nothing.
TEST(TextToValue32, RoundsToTheNearestIntegerWithHalvesAwayFromZero) {
    const std::vector<Value32Case> cases = {
        {"5.7", 6},
        {"-5.7", -6},
        {"2.6", 3},
        {"2.4999", 2},
        {"2.5", 3},
        {"-2.5", -3},
        {"3.5", 4},
        {"0.5", 1},
        {"-0.5", -1},
        {"0.49", 0},
        {"-0.49", 0},
        {"25e-1", 3},
        {"12abc", 12},
        {"", 0},
        {"abc", 0},
        {"-3", -3},
        {"1e3x", 1000},
        // The ends of the 32-bit range.
        {"2147483647", Max32},
        {"2147483647.49", Max32},
        {"2.147483647e9", Max32},
        {"-2147483648", Min32},
        {"-2147483648.49", Min32},
        // Numbers too small for a double read as 0; long digit strings read by their value.
        {"1e-99999", 0},
        {"-1e-99999", 0},
        {"100e-330", 0},
        {"0." + std::string(400, '0') + "1", 0},
        {std::string(400, '0') + "1", 1},
        {"1" + std::string(400, '0') + "e-400", 1},
    };
    for (const Value32Case& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(TextToValue32(c.text), c.expected);
    }
}

// Each text rounds to a value outside -2147483648 to 2147483647 (for example "2147483647.5" rounds
// to 2147483648) or is too large for a double. Only the kind Overflow is asked for; the words are
// not compared.
TEST(TextToValue32, NumbersOutsideTheRangeOverflow) {
    const std::vector<std::string> texts = {
        "2147483648",
        "2147483647.5",
        "-2147483648.5",
        "-2147483649",
        "1e10",
        "1e400",
        "10000e305",
        "1e99999",
        "-1e99999",
        std::string(400, '9'),
        "-" + std::string(400, '9'),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE("text \"" + text + "\"");
        ErrorMessageOf([&] { TextToValue32(text); }, ErrorKind::Overflow);
    }
}

struct Value16Case {
    std::string text;
    std::optional<std::int16_t> expected; // none: outside 16 bits
};

// Gives none instead of throwing. Rounding comes first, so "32767.5" becomes 32768 and gives none.
// "65535" gives none because the range is signed. "abc" reads as 0, which is a value, not none.
TEST(TryTextToValue16, ReadsIntoSixteenBits) {
    const std::vector<Value16Case> cases = {
        {"3", 3},
        {" 3 flags", 3},
        {"2.5", 3},
        {"abc", 0},
        {"-5", -5},
        {"32767", 32767},
        {"32767.4", 32767},
        {"-32768", -32768},
        {"-32768.4", -32768},
        {"32767.5", std::nullopt},
        {"32768", std::nullopt},
        {"65535", std::nullopt},
        {"-32768.5", std::nullopt},
        {"-32769", std::nullopt},
        {"1e5", std::nullopt},
        {"1e99999", std::nullopt},
    };
    for (const Value16Case& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(TryTextToValue16(c.text), c.expected);
    }
}

struct DecimalCase {
    long long value;
    std::string text;
};

// The long long minimum has no positive counterpart in long long; it must still print all its
// digits with the sign.
TEST(DecimalText, WritesPlainDecimalDigits) {
    const std::vector<DecimalCase> cases = {
        {0, "0"},
        {7, "7"},
        {-7, "-7"},
        {1000000, "1000000"},
        {Max32, "2147483647"},
        {Min32, "-2147483648"},
        {std::numeric_limits<long long>::min(), "-9223372036854775808"},
    };
    for (const DecimalCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecimalText(c.value), c.text);
    }
}

// Writing a value and reading it back gives the same value, at both ends of the 32-bit range too.
TEST(DecimalText, ReadsBackAsTheSameValue) {
    for (std::int32_t value : {0, 1, -1, 5, 64, 2097152, -32769, Max32, Min32}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(TextToValue32(DecimalText(value)), value);
    }
}

// 2^0 to 2^30 equal the shift. From 31 on the power would not fit in int32, so PowerOfTwo throws
// Overflow with a message containing the exponent.
TEST(PowerOfTwo, FitsThirtyTwoBitsUpToTheThirtiethPower) {
    for (int exponent = 0; exponent <= 30; ++exponent) {
        SCOPED_TRACE(exponent);
        EXPECT_EQ(PowerOfTwo(exponent), std::int32_t{1} << exponent);
    }
    for (int exponent : {31, 32, 40}) {
        SCOPED_TRACE(exponent);
        EXPECT_THAT(ErrorMessageOf([&] { PowerOfTwo(exponent); }, ErrorKind::Overflow),
                    HasSubstr(std::to_string(exponent)));
    }
}

struct ArithmeticCase {
    std::int32_t a;
    std::int32_t b;
    std::optional<std::int32_t> expected; // none: overflow
};

// Gives none instead of wrapping. Max32 + Min32 = -1 fits; Max32 + 1 = 2147483648 does not.
TEST(Sum32, IsNothingOutsideThirtyTwoBits) {
    const std::vector<ArithmeticCase> cases = {
        {0, 8, 8},
        {5, -6, -1},
        {Max32 - 1, 1, Max32},
        {Min32 + 1, -1, Min32},
        {Max32, Min32, -1},
        {Max32, 1, std::nullopt},
        {Max32, Max32, std::nullopt},
        {Min32, -1, std::nullopt},
    };
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(DecimalText(c.a) + " + " + DecimalText(c.b));
        EXPECT_EQ(Sum32(c.a, c.b), c.expected);
    }
}

// -1 - Min32 = 2147483647 fits exactly, while 0 - Min32 = 2147483648 is one too many and Min32 - 1
// is one too few.
TEST(Difference32, IsNothingOutsideThirtyTwoBits) {
    const std::vector<ArithmeticCase> cases = {
        {8, 8, 0},
        {0, 1, -1},
        {Min32 + 1, 1, Min32},
        {-1, Min32, Max32},
        {Min32, 1, std::nullopt},
        {0, Min32, std::nullopt},
        {Max32, -1, std::nullopt},
    };
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(DecimalText(c.a) + " - " + DecimalText(c.b));
        EXPECT_EQ(Difference32(c.a, c.b), c.expected);
    }
}

} // namespace
} // namespace quillox
