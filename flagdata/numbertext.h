#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillox {

// How a typed or stored text becomes a number: blanks (space, tab) skipped, an optional
// sign, decimal digits with an optional decimal point, an optional exponent; reading stops
// at the first character that cannot belong to the number. A text that does not begin
// with a number reads as 0. No radix prefixes, no blanks inside the number.
double ReadNumber(std::string_view text);

// ReadNumber rounded to the nearest integer, halves away from zero (2.5 gives 3,
// -2.5 gives -3). A result outside the width is an overflow error; `where`, when given,
// says where the text came from.
std::int32_t TextToValue32(std::string_view text, std::string_view where = {});
std::int16_t TextToValue16(std::string_view text, std::string_view where = {});

// Decimal digits with a leading "-" when negative; no blanks, grouping or leading zeros.
std::string DecimalText(long long value);

// 2 to the power `exponent`, as a 32-bit value: overflow from 2^31 on.
std::int32_t PowerOfTwo(int exponent);

// Checked 32-bit arithmetic: a result out of range is an overflow error.
std::int32_t CheckedAdd32(std::int32_t a, std::int32_t b);
std::int32_t CheckedSub32(std::int32_t a, std::int32_t b);

} // namespace quillox
