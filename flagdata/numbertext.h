// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillox {

// How a typed or stored text becomes a number: blanks (space, tab) skipped, an optional
// sign, decimal digits with an optional decimal point, an optional exponent; reading stops
// at the first character that cannot belong to the number. A text that does not begin
// with a number reads as 0. No radix prefixes, no blanks inside the number.
double ReadNumber(std::string_view text);

// ReadNumber rounded to the nearest integer, halves away from zero (2.5 gives 3,
// -2.5 gives -3); nothing when the result lies outside the width.
std::optional<std::int32_t> TryTextToValue32(std::string_view text);
std::optional<std::int16_t> TryTextToValue16(std::string_view text);

// A flag value read from a text: outside 32 bits it is an overflow error naming the text.
std::int32_t TextToValue32(std::string_view text);

// Decimal digits with a leading "-" when negative; no blanks, grouping or leading zeros.
std::string DecimalText(long long value);

// 2 to the power `exponent`, as a 32-bit value: overflow from 2^31 on.
std::int32_t PowerOfTwo(int exponent);

// Checked 32-bit arithmetic: nothing when the result lies outside 32 bits.
std::optional<std::int32_t> Sum32(std::int32_t a, std::int32_t b);
std::optional<std::int32_t> Difference32(std::int32_t a, std::int32_t b);

} // namespace quillox
