// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The text-to-value rule on any text: what it reads agrees with the C library's strtod
// on the same number, the 16-bit reading agrees with the 32-bit one, and a value written
// in decimal reads back as itself.
#include "fuzzcheck.h"
#include "numbertext.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

using quillox::ErrorKind;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The rule's value of `text` by another road: the number is found by hand, read by strtod
// and rounded halves away from zero. None: outside [lowest, highest].
std::optional<long long> ReferenceValue(std::string_view text, long long lowest,
                                        long long highest) {
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return 0;
    }
    const std::string number(text.substr(start));
    std::size_t body = number[0] == '+' || number[0] == '-' ? 1 : 0;
    const bool beginsWithNumber =
        body < number.size() &&
        (IsDigit(number[body]) ||
         (number[body] == '.' && body + 1 < number.size() && IsDigit(number[body + 1])));
    // strtod would read hexadecimal; the rule reads the 0 before the x and stops.
    const bool radixPrefix =
        number.compare(body, 2, "0x") == 0 || number.compare(body, 2, "0X") == 0;
    if (!beginsWithNumber || radixPrefix) {
        return 0;
    }
    const double rounded = std::round(std::strtod(number.c_str(), nullptr));
    if (!(rounded >= static_cast<double>(lowest) && rounded <= static_cast<double>(highest))) {
        return std::nullopt;
    }
    return static_cast<long long>(rounded);
}

// The 32-bit reading as the value box takes it: out of range, it must fail with overflow.
std::optional<long long> Value32(std::string_view text) {
    std::int32_t value = 0;
    const auto failure = FailureOf([&] { value = quillox::TextToValue32(text); });
    if (failure) {
        Require(*failure == ErrorKind::Overflow, "a number out of range is an overflow",
                Describe(failure));
        Require(!quillox::TryTextToValue32(text), "the reading that fails gives nothing",
                Describe(failure));
        return std::nullopt;
    }
    Require(quillox::TryTextToValue32(text) == value, "both readings agree", std::to_string(value));
    return value;
}

std::optional<long long> Value16(std::string_view text) {
    const auto value = quillox::TryTextToValue16(text);
    return value ? std::optional<long long>(*value) : std::nullopt;
}

std::string Shown(const std::optional<long long>& value) {
    return value ? std::to_string(*value) : std::string("overflow");
}

void CheckAgainstReference(std::string_view text) {
    const auto value32 = Value32(text);
    const auto value16 = Value16(text);
    const auto reference32 = ReferenceValue(text, INT32_MIN, INT32_MAX);
    Require(value32 == reference32, "TextToValue32 reads what strtod reads, rounded",
            "got " + Shown(value32) + ", expected " + Shown(reference32));
    Require(value16 == ReferenceValue(text, INT16_MIN, INT16_MAX),
            "TryTextToValue16 reads the same number into 16 bits", "got " + Shown(value16));
}

void CheckRoundTrip(std::int32_t value) {
    const std::string written = quillox::DecimalText(value);
    const bool plain =
        written == "0" || (written[written[0] == '-' ? 1 : 0] != '0' &&
                           written.find_first_not_of("-0123456789") == std::string::npos &&
                           written.rfind('-') == (value < 0 ? 0 : std::string::npos));
    Require(plain, "DecimalText writes plain digits, a leading - when negative", written);
    Require(quillox::TextToValue32(written) == value, "a written value reads back as itself",
            written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckAgainstReference(text);
    if (const auto value = Value32(text)) {
        CheckRoundTrip(static_cast<std::int32_t>(*value));
    }
    // Any 32-bit value, not only those a text spells: the input's first bytes taken as one.
    if (size >= sizeof(std::int32_t)) {
        std::int32_t raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        CheckRoundTrip(raw);
    }
    return 0;
}
