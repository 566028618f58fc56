// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "checkedarray.h"
#include "error.h"
#include "testsupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using ::testing::HasSubstr;

namespace quillox {
namespace {

// The size given is the number of entries, so 21 holds indices 0 to 20; an entry never written
// reads 0, and the const overload sees what the other wrote.
TEST(CheckedArray, HoldsItsIndicesFromZero) {
    CheckedArray<int, 21> items("flag");
    items[0] = 1;
    items[20] = 2;
    const CheckedArray<int, 21>& readOnly = items;
    EXPECT_EQ(readOnly[0], 1);
    EXPECT_EQ(readOnly[20], 2);
    EXPECT_EQ(readOnly[10], 0);
}

TEST(CheckedArray, AnIndexOutsideIsAnErrorNamingTheEntryAndTheRange) {
    CheckedArray<int, 21> items("flag");
    const CheckedArray<int, 21>& readOnly = items;
    // Both sides of the range are checked, down to the lowest long long; the message uses the name
    // given at construction with an s and the range 0 to size minus one.
    for (const long long index : {-1LL, 21LL, 100LL, std::numeric_limits<long long>::min()}) {
        SCOPED_TRACE(index);
        const std::string message =
            ErrorMessageOf([&] { items[index] = 1; }, ErrorKind::IndexOutOfRange);
        EXPECT_EQ(message,
                  "There is no flag " + std::to_string(index) + ": flags go from 0 to 20.");
        ErrorMessageOf([&] { (void)readOnly[index]; }, ErrorKind::IndexOutOfRange);
    }
}

} // namespace
} // namespace quillox
