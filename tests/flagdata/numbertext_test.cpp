#include "error.h"
#include "numbertext.h"

#include <gtest/gtest.h>

using namespace quillox;

TEST(Smoke, Reads) {
    EXPECT_EQ(TextToValue32("5.7"), 6);
    EXPECT_EQ(TextToValue32(".5"), 1);
    EXPECT_EQ(TextToValue32("5."), 5);
    EXPECT_EQ(TextToValue32("-2.5"), -3);
    EXPECT_EQ(TextToValue32("1e3x"), 1000);
    EXPECT_EQ(TextToValue32("1e-99999"), 0);
    EXPECT_THROW(TextToValue32("1e99999"), Error);
    EXPECT_THROW(TextToValue32(std::string(400, '9')), Error);
    EXPECT_EQ(TextToValue32("0." + std::string(400, '0') + "1"), 0);
}
