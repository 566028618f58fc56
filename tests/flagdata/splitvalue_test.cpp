// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "error.h"
#include "funkce.h"
#include "numbertext.h"
#include "testsupport.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace quillox {
namespace {

constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();

// 0 gives -1, and every negative value tested gives -2. A positive value gives the exponent of the
// highest power of two not above it: 5 gives 2, 8 gives 3, and 2097151 gives 20.
TEST(HighestBit, IsTheExponentOfTheHighestPowerOfTwoNotAboveTheValue) {
    struct Case {
        std::int32_t v;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {0, -1}, {-1, -2}, {Min32, -2}, {1, 0}, {3, 1}, {5, 2}, {8, 3}, {2097151, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(HighestBit(c.v), c.expected);
    }
    // Every power of two up to 2^29 and the value just below the next one.
    for (int k = 0; k <= 29; ++k) {
        SCOPED_TRACE("2^" + std::to_string(k));
        const std::int32_t power = std::int32_t{1} << k;
        EXPECT_EQ(HighestBit(power), k);
        // power + (power - 1) is 2^(k+1) - 1, the largest value whose highest bit is still k; for
        // k = 29 it is 1073741823.
        EXPECT_EQ(HighestBit(power + (power - 1)), k);
    }
}

// From 2^30 up, HighestBit throws Overflow, so positive values yield only 0 to 29.
TEST(HighestBit, OverflowsFromTheThirtiethPowerOn) {
    for (std::int32_t v : {std::int32_t{1} << 30, (std::int32_t{1} << 30) + 1, Max32}) {
        SCOPED_TRACE(v);
        ErrorMessageOf([&] { HighestBit(v); }, ErrorKind::Overflow);
    }
}

// Records the toggles switched off; like the window, it has toggles 0 to 15 only.
class RecordingToggles : public FlagToggles {
public:
    // Throws before recording, so switchedOff never holds an index outside 0 to 15 and ends at the
    // toggle before the first failing one.
    void SwitchFlagOff(int index) override {
        if (index < 0 || index > 15) {
            throw Error(ErrorKind::NoSuchControlElement,
                        "the window has no toggle Flag(" + std::to_string(index) + ")");
        }
        switchedOff.push_back(index);
    }

    std::vector<int> switchedOff;
};

// Flag states as a bit set: bit k stands for FlagStates[k] being set.
constexpr std::int32_t AllFlags = (1 << CatalogueFlags) - 1;
// Bits 0 to k - 1 set: Below(4) is 15.
constexpr std::int32_t Below(int k) {
    return (1 << k) - 1;
}
// Sets bit k for each listed k: Bits({0, 2}) is 5.
constexpr std::int32_t Bits(std::initializer_list<int> indices) {
    std::int32_t bits = 0;
    for (const int k : indices) {
        bits |= 1 << k;
    }
    return bits;
}

// The indices 0 to count - 1 in order, the toggles expected to be switched off; empty for a count
// of 0 or less.
std::vector<int> Range(int count) {
    std::vector<int> indices;
    for (int i = 0; i < count; ++i) {
        indices.push_back(i);
    }
    return indices;
}

// A split to check: the flag count, the states before and after as bits, the toggles expected off
// in order, and, for failing splits only, the error kind and parts its message must contain.
struct SplitCase {
    const char* what;
    std::int16_t flagCount;
    std::int32_t before; // the flag states before
    std::int32_t v;
    std::int32_t after; // the flag states after
    std::vector<int> switchedOff;
    std::optional<ErrorKind> error;
    std::vector<std::string> inMessage;
};

class SplitValueTest : public ::testing::Test {
protected:
    // Drops what the last case recorded and loads FlagCount and every FlagStates entry from the
    // case, so no case leaks into the next.
    void Prepare(const SplitCase& c) {
        toggles_.switchedOff.clear();
        funkce_.FlagCount = c.flagCount;
        for (int k = 0; k < CatalogueFlags; ++k) {
            funkce_.FlagStates[k] = (c.before >> k & 1) != 0 ? FlagSet : FlagClear;
        }
    }

    void ExpectStates(std::int32_t after) const {
        for (int k = 0; k < CatalogueFlags; ++k) {
            EXPECT_EQ(funkce_.FlagStates[k], (after >> k & 1) != 0 ? FlagSet : FlagClear)
                << "FlagStates[" << k << "]";
        }
    }

    Funkce funkce_;
    RecordingToggles toggles_;
};

// SplitValue switches off toggles 0 to FlagCount - 1 and clears those states, then sets the state
// of each set bit of a positive value; states from FlagCount up keep earlier values. With four
// flags, 64 sets FlagStates[6], which has no row. 0, negatives and Min32 set nothing. A FlagCount
// of 0 or -3 skips the clearing pass.
TEST_F(SplitValueTest, ClearsTheDefinedRowsThenSetsTheBitsOfTheValue) {
    const std::vector<SplitCase> cases = {
        {"5 with 4 flags", 4, 0, 5, Bits({0, 2}), Range(4), {}, {}},
        {"entries from the flag count up keep what an earlier value set",
         4,
         AllFlags,
         5,
         (AllFlags & ~Below(4)) | Bits({0, 2}),
         Range(4),
         {},
         {}},
        {"15 after 5", 4, Bits({0, 2}), 15, Bits({0, 1, 2, 3}), Range(4), {}, {}},
        {"0 sets nothing", 4, AllFlags, 0, AllFlags & ~Below(4), Range(4), {}, {}},
        {"a negative value sets nothing", 4, AllFlags, -3, AllFlags & ~Below(4), Range(4), {}, {}},
        {"the lowest value sets nothing",
         4,
         AllFlags,
         Min32,
         AllFlags & ~Below(4),
         Range(4),
         {},
         {}},
        {"64 with 4 flags sets a flag without a row", 4, 0, 64, Bits({6}), Range(4), {}, {}},
        {"16 flags, all toggles", 16, 0, 65535, Below(16), Range(16), {}, {}},
        {"bits 0 to 20", 16, 0, 2097151, AllFlags, Range(16), {}, {}},
        {"no flags: no clearing, the bits still set", 0, Bits({1}), 5, Bits({0, 1, 2}), {}, {}, {}},
        {"a negative flag count clears nothing", -3, Bits({1}), 5, Bits({0, 1, 2}), {}, {}, {}},
        // Failures come after the clearing pass, which stays done.
        {"2^21 has no flag",
         16,
         AllFlags,
         2097152,
         AllFlags & ~Below(16),
         Range(16),
         ErrorKind::IndexOutOfRange,
         {"2097152", "bit 21"}},
        {"bit 29 has no flag",
         4,
         0,
         (1 << 30) - 1,
         0,
         Range(4),
         ErrorKind::IndexOutOfRange,
         {"1073741823", "bit 29"}},
        {"2^30 overflows",
         4,
         AllFlags,
         1 << 30,
         AllFlags & ~Below(4),
         Range(4),
         ErrorKind::Overflow,
         {}},
        {"the highest value overflows",
         4,
         AllFlags,
         Max32,
         AllFlags & ~Below(4),
         Range(4),
         ErrorKind::Overflow,
         {}},
        // The window has no toggle 16; FlagStates[16] is cleared before the switch fails.
        {"17 flags",
         17,
         AllFlags,
         5,
         AllFlags & ~Below(17),
         Range(16),
         ErrorKind::NoSuchControlElement,
         {}},
        {"21 flags",
         21,
         AllFlags,
         1,
         AllFlags & ~Below(17),
         Range(16),
         ErrorKind::NoSuchControlElement,
         {}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", value " + DecimalText(c.v));
        Prepare(c);
        // States and toggles are checked after both branches, so a failing split must leave what
        // its clearing pass did. With 17 flags, toggles 0 to 15 switch, toggle 16 throws, and bit
        // 16 is already clear. With 21 flags, the throw at 16 leaves bits 17 to 20 as they were.
        if (c.error) {
            const std::string message =
                ErrorMessageOf([&] { funkce_.SplitValue(c.v, toggles_); }, *c.error);
            for (const std::string& part : c.inMessage) {
                EXPECT_THAT(message, HasSubstr(part));
            }
        } else {
            funkce_.SplitValue(c.v, toggles_);
        }
        ExpectStates(c.after);
        EXPECT_THAT(toggles_.switchedOff, ElementsAreArray(c.switchedOff));
        // The split leaves FlagCount as it was, even when it throws.
        EXPECT_EQ(funkce_.FlagCount, c.flagCount);
    }
}

} // namespace
} // namespace quillox
