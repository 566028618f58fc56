// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbertext.h"

#include "messages.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quillox {

namespace {

// Only ASCII digits count, with no dependence on the locale or on the sign of char.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

// The number's prefix of `text` (without blanks and sign), or empty when there is none.
struct ScannedNumber {
    bool negative = false;
    std::string_view body;
};

ScannedNumber Scan(std::string_view text) {
    std::size_t pos = 0;
    // Only space and tab are blanks; a leading newline ends the scan with no number, so "\n5"
    // reads as 0.
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
        ++pos;
    }
    ScannedNumber scanned;
    // One sign only: with "--5", the second "-" starts no digits, so the text reads as 0.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        scanned.negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t start = pos;
    pos = SkipDigits(text, pos);
    bool hasDigits = pos > start;
    // "5." and ".5" both count as numbers; "." alone has digits on neither side and gives none.
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t fraction = pos + 1;
        pos = SkipDigits(text, fraction);
        hasDigits = hasDigits || pos > fraction;
    }
    if (!hasDigits) {
        return {};
    }
    // An exponent counts only when digits follow it: "1e" and "1e+" read as 1.
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        const std::size_t end = SkipDigits(text, exponent);
        if (end > exponent) {
            pos = end;
        }
    }
    // The body leaves out the blanks and the sign: "  -12.5e3xyz" gives negative true and body
    // "12.5e3", which from_chars parses unsigned.
    scanned.body = text.substr(start, pos - start);
    return scanned;
}

// For a body whose value the double range cannot hold: true when it is too large,
// false when it is too small (it then reads as 0). Looks at the decimal order of
// magnitude, which is all that decides between the two.
bool IsHuge(std::string_view body) {
    const std::size_t mark = body.find_first_of("eE");
    const std::string_view mantissa = body.substr(0, mark);
    long long exponent = 0;
    if (mark != std::string_view::npos) {
        std::string_view digits = body.substr(mark + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
            digits.remove_prefix(1);
        }
        for (char c : digits) {
            // Clamping at 10^9 keeps exponent * 10 within long long however many digits follow the
            // mark.
            exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        }
        exponent = negative ? -exponent : exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstNonZero = mantissa.find_first_not_of("0.");
    if (firstNonZero == std::string_view::npos) {
        return false;
    }
    // The order is the power of ten of the first non-zero digit: "123.4" gives 2 and "0.005" gives
    // -3. If order plus exponent is 0 or more, the value is at least 1, so "1e400" overflows and
    // "1e-400" underflows.
    const long long order = firstNonZero < point ? static_cast<long long>(point - firstNonZero) - 1
                                                 : -static_cast<long long>(firstNonZero - point);
    return order + exponent >= 0;
}

template <typename T> std::optional<T> RoundToWidth(std::string_view text) {
    const double rounded = std::round(ReadNumber(text));
    // Written as a negated test so that a NaN also fails; an infinity from a huge text fails the
    // bounds. 2147483647.4 rounds in range, while 2147483647.5 rounds to 2147483648 and fails.
    if (!(rounded >= std::numeric_limits<T>::min() && rounded <= std::numeric_limits<T>::max())) {
        return std::nullopt;
    }
    return static_cast<T>(rounded);
}

} // namespace

double ReadNumber(std::string_view text) {
    const ScannedNumber scanned = Scan(text);
    if (scanned.body.empty()) {
        return 0.0;
    }
    double value = 0.0;
    const char* first = scanned.body.data();
    const auto [end, ec] = std::from_chars(first, first + scanned.body.size(), value);
    // from_chars leaves value unset on this error, so the value is chosen here from the decimal
    // order alone.
    if (ec == std::errc::result_out_of_range) {
        value = IsHuge(scanned.body) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    // The sign is applied after parsing, so "-1e400" gives minus infinity.
    return scanned.negative ? -value : value;
}

std::optional<std::int32_t> TryTextToValue32(std::string_view text) {
    return RoundToWidth<std::int32_t>(text);
}

std::optional<std::int16_t> TryTextToValue16(std::string_view text) {
    return RoundToWidth<std::int16_t>(text);
}

std::int32_t TextToValue32(std::string_view text) {
    if (const auto value = TryTextToValue32(text)) {
        return *value;
    }
    // The message names the text as typed, not a rounded value.
    throw messages::ValueOutOfRange(text);
}

std::string DecimalText(long long value) {
    char buffer[24];
    // 24 characters hold the longest long long, "-9223372036854775808" at 20, so to_chars has room
    // for any value and ec is not checked.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::int32_t PowerOfTwo(int exponent) {
    const double power = std::ldexp(1.0, exponent);
    // Exponent 30 gives 1073741824; exponent 31 gives 2147483648.0, which is above the int32
    // maximum and throws.
    if (power > std::numeric_limits<std::int32_t>::max()) {
        throw messages::PowerBeyond32Bits(exponent);
    }
    return static_cast<std::int32_t>(std::round(power));
}

std::optional<std::int32_t> Sum32(std::int32_t a, std::int32_t b) {
    std::int32_t sum = 0;
    // The builtin reports whether the exact sum fits in int32; 2147483647 + 1 gives nothing.
    if (__builtin_add_overflow(a, b, &sum)) {
        return std::nullopt;
    }
    return sum;
}

std::optional<std::int32_t> Difference32(std::int32_t a, std::int32_t b) {
    std::int32_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        return std::nullopt;
    }
    return difference;
}

} // namespace quillox
