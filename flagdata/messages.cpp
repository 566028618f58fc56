// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "messages.h"

#include "definitionfile.h"
#include "funkce.h"
#include "numbertext.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>

namespace quillox::messages {

namespace {

// The bounds of a 32-bit value as the messages state them; ValueOutOfRange and SwitchBeyondRange
// quote them, so the stated range follows the type itself.
constexpr std::int32_t LowestValue = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t HighestValue = std::numeric_limits<std::int32_t>::max();

// Every number in a message goes through DecimalText, so counts, indexes and weights all read
// alike: no grouping, and a leading "-" only when negative.
std::string Number(long long value) {
    return DecimalText(value);
}

// What the definition file's size is measured against.
std::string DefinitionFileLimit() {
    // The "(1 MiB)" is fixed text beside the computed number, so it must be changed by hand along
    // with MaxDefinitionFileBytes.
    return "a definition file can be at most " + Number(MaxDefinitionFileBytes) + " bytes (1 MiB).";
}

std::string LineOf(const std::string& path, int line) {
    return Shown(path) + ", line " + Number(line);
}

// A continuation byte has the pattern 10xxxxxx: masking with 0xC0 keeps the top two bits, which
// must then be exactly 0x80.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence that `text` begins with, or 0 when it begins with
// a byte that starts none: a stray continuation byte, an overlong form, a surrogate, a code
// point beyond U+10FFFF or a sequence cut short.
std::size_t Utf8SequenceLength(std::string_view text) {
    // Bytes are read as unsigned so the comparisons against 0x80 and above hold where char is
    // signed; every caller here passes a non-empty text, so byte(0) exists.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // A byte below 0x80 is a whole one-byte character, control bytes included; whether it gets
    // escaped is decided by FirstCharacter.
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80; // the range of the second byte, which rules out the bad forms
    unsigned char high = 0xBF;
    // Leads 0xC0 and 0xC1 could only spell code points below 0x80 in two bytes, an overlong form,
    // so two-byte leads start at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 the second byte must be at least 0xA0, else the code point lies below U+0800
        // (overlong); after 0xED it must be at most 0x9F, else it lands in the surrogates, so ED
        // A0 80 (U+D800) gives 0.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 the second byte starts at 0x90 to keep code points at U+10000 or above; after
        // 0xF4 it stops at 0x8F so nothing passes U+10FFFF. Leads 0xF5 to 0xFF fall to the else
        // branch and give 0.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is checked first, so byte(1) and later bytes are read only when present; a sequence
    // cut short at the text's end is invalid, and its lead is then escaped alone.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    // Byte 1 already passed the narrower low/high range, which lies inside 0x80 to 0xBF, so only
    // bytes 2 onward need the plain continuation test.
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(i))) {
            return 0;
        }
    }
    return length;
}

// One character of a text as a message shows it: a valid UTF-8 sequence, or a single byte
// that is not part of one.
struct Character {
    // A view into the caller's text, so a Character must not outlive the text it came from.
    std::string_view bytes;
    bool escaped;
};

Character FirstCharacter(std::string_view text) {
    const std::size_t length = Utf8SequenceLength(text);
    // An invalid lead consumes a single byte, so the next call restarts on the byte after it;
    // "\xFF" followed by "A" shows as \xFF then a plain A.
    if (length == 0) {
        return {text.substr(0, 1), true};
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    // C0 controls and DEL are valid one-byte UTF-8 but are escaped anyway, so a terminal never
    // acts on them.
    const bool c0 = length == 1 && (lead < 0x20 || lead == 0x7F);
    // U+0080 to U+009F are exactly the sequences C2 80 to C2 9F; each byte is escaped, so U+009B
    // shows as \xC2\x9B.
    const bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) <= 0x9F;
    return {text.substr(0, length), c0 || c1};
}

void AppendShown(std::string& into, const Character& character) {
    if (!character.escaped) {
        into += character.bytes;
        return;
    }
    for (const char c : character.bytes) {
        // "\x", two hex digits and the terminating NUL take 5 bytes, within the 8 given.
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
        into += escaped;
    }
}

// The text in double quotes, escaped, cut after QuotedCharacters characters. When cut, the
// text's length in characters follows if `sayLength`: a text the reading stopped inside of
// has no length to say.
std::string QuotedUpTo(std::string_view text, bool sayLength) {
    std::string quoted = "\"";
    std::size_t characters = 0;
    while (!text.empty()) {
        const Character character = FirstCharacter(text);
        // Past the first QuotedCharacters characters, the rest are still counted when sayLength,
        // so the whole text is walked to say its length; otherwise the loop stops at the first
        // character past the cut.
        if (characters < QuotedCharacters) {
            AppendShown(quoted, character);
        } else if (!sayLength) {
            break;
        }
        ++characters;
        text.remove_prefix(character.bytes.size());
    }
    // Nothing was cut only when the whole text was walked and the count stayed within the limit; a
    // 41-character text with sayLength shows 40 characters, then ..." (41 characters).
    if (characters <= QuotedCharacters && text.empty()) {
        return quoted + "\"";
    }
    if (!sayLength) {
        return quoted + "...\"";
    }
    return quoted + "...\" (" + Number(static_cast<long long>(characters)) + " characters)";
}

} // namespace

std::string Shown(std::string_view text) {
    std::string shown;
    // The result is at least as long as the input, since an escape turns one byte into four.
    shown.reserve(text.size());
    while (!text.empty()) {
        const Character character = FirstCharacter(text);
        AppendShown(shown, character);
        text.remove_prefix(character.bytes.size());
    }
    return shown;
}

std::string Quoted(std::string_view text) {
    // Quoted always states a cut text's length; only TooManyLines quotes without one.
    return QuotedUpTo(text, true);
}

Error NoDefinitionFile(const std::string& path) {
    return {ErrorKind::FileNotFound, "There is no definition file at " + Shown(path) + "."};
}

Error NotADefinitionFile(const std::string& path, bool isFolder) {
    const std::string what = isFolder ? "a folder" : "not a plain file";
    return {ErrorKind::FileError,
            Shown(path) + " is " + what + ": a definition file is a plain text file."};
}

Error CannotOpenDefinitionFile(const std::string& path, int systemError) {
    return {ErrorKind::FileError, "Cannot open the definition file " + Shown(path) + ": " +
                                      std::strerror(systemError) + "."};
}

Error CannotReadDefinitionFile(const std::string& path, int systemError) {
    return {ErrorKind::FileError, "Cannot read the definition file " + Shown(path) + ": " +
                                      std::strerror(systemError) + "."};
}

Error DefinitionFileTooLong(const std::string& path, std::int64_t length) {
    return {ErrorKind::FileError,
            Shown(path) + " is " + Number(length) + " bytes long: " + DefinitionFileLimit()};
}

Error DefinitionFileReadTooLong(const std::string& path) {
    return {ErrorKind::FileError, Shown(path) + " is more than " + Number(MaxDefinitionFileBytes) +
                                      " bytes long: " + DefinitionFileLimit()};
}

Error NoMemoryToRead(const std::string& path, std::int64_t length) {
    return {ErrorKind::FileError,
            "Not enough memory to read " + Shown(path) + ", " + Number(length) + " bytes."};
}

Error TooManyLines(const std::string& path, std::string_view line100) {
    const std::string holds = line100.empty() ? "is empty" : "holds " + QuotedUpTo(line100, false);
    return {
        ErrorKind::IndexOutOfRange,
        LineOf(path, 100) + " " + holds +
            ": a definition file has at most 99 lines. Remove line 100 and the lines after it."};
}

Error TooManyFlags(ErrorKind kind, const std::string& path, std::string_view line2) {
    return {kind, LineOf(path, 2) + " gives the number of flags as " + Quoted(line2) +
                      ": a definition file defines at most " + Number(CatalogueFlags) + " flags."};
}

Error ValueOutOfRange(std::string_view text) {
    return {ErrorKind::Overflow, "The value " + Quoted(text) +
                                     " is out of range: a value must lie between " +
                                     Number(LowestValue) + " and " + Number(HighestValue) + "."};
}

Error ValueBeyondFlags(std::int32_t value) {
    // Bits from 30 on are found only by passing 2^31, which a value cannot hold.
    const int bit = std::bit_width(static_cast<std::uint32_t>(value)) - 1;
    // For example, 2097152 (2^21) gives bit 21 and IndexOutOfRange, while 2^30 gives bit 30 and
    // Overflow. A negative value, taken as unsigned, has bit 31 set, so it gives bit 31 and
    // Overflow.
    const ErrorKind kind = bit < 30 ? ErrorKind::IndexOutOfRange : ErrorKind::Overflow;
    return {kind, "The value " + Number(value) + " cannot be split into flags: it holds bit " +
                      Number(bit) + ", and flags go up to bit " + Number(CatalogueFlags - 1) +
                      ". Values up to " + Number(LargestSplitValue) + " can be split."};
}

Error SwitchBeyondRange(std::int32_t value, std::int32_t weight, std::string_view flagName,
                        bool switchingOn) {
    // The sum is taken in long long so the value it would reach, outside 32 bits, can still be
    // said; 2147483000 with weight 1024 switched on gives 2147484024.
    const long long reached = switchingOn ? static_cast<long long>(value) + weight
                                          : static_cast<long long>(value) - weight;
    // A flag with an empty name is named by its weight rather than by an empty pair of quotes.
    const std::string flag = flagName.empty()
                                 ? "the flag of weight " + Number(weight)
                                 : Quoted(flagName) + " (weight " + Number(weight) + ")";
    const std::string limit = switchingOn ? "above the largest value " + Number(HighestValue)
                                          : "below the smallest value " + Number(LowestValue);
    return {ErrorKind::Overflow, std::string("Switching ") + (switchingOn ? "on " : "off ") + flag +
                                     " would take the value " + Number(value) + " to " +
                                     Number(reached) + ", " + limit + "."};
}

Error UnknownFlagName(std::string_view name, const std::string& path,
                      const std::vector<std::string>& definedNames) {
    // This sentence stands when the file defines no names; otherwise it is replaced by the list.
    std::string choice = Shown(path) + " defines no flags.";
    if (!definedNames.empty()) {
        choice = "the flags of " + Shown(path) + " are ";
        for (std::size_t k = 0; k < definedNames.size(); ++k) {
            // Each name is quoted on its own, so a name holding a comma stays apart from its
            // neighbours.
            choice += (k == 0 ? "" : ", ") + Quoted(definedNames[k]);
        }
        choice += ".";
    }
    return {ErrorKind::InvalidArgument,
            "No flag is named " + Quoted(name) + " (letter case aside): " + choice};
}

Error NoProgramFolder(const std::string& reason) {
    return {ErrorKind::FileError, "Cannot find the program's own folder, where quillox.ini lies (" +
                                      Shown(reason) + "). Name the definition file instead."};
}

Error MoreFlagsThanRows(const std::string& path, int flagCount, int rows) {
    return {ErrorKind::NoSuchControlElement,
            Shown(path) + " defines " + Number(flagCount) + " flags, but the window has rows for " +
                Number(rows) + ". Keep the first " + Number(rows) +
                " flags in the file, or read values of all " + Number(flagCount) +
                " flags with quillox --explain."};
}

Error NoSuchEntry(std::string_view noun, long long index, long long count) {
    // The noun is used twice, so it is copied once; with count 5 the message reads "...s go from 0
    // to 4".
    const std::string name(noun);
    return {ErrorKind::IndexOutOfRange, "There is no " + name + " " + Number(index) + ": " + name +
                                            "s go from 0 to " + Number(count - 1) + "."};
}

Error NoSuchRow(int index, int rows) {
    // With 10 rows, the message says they go from 0 to 9.
    return {ErrorKind::NoSuchControlElement, "The window has no row " + Number(index) +
                                                 ": its rows go from 0 to " + Number(rows - 1) +
                                                 "."};
}

Error PowerBeyond32Bits(int exponent) {
    return {ErrorKind::Overflow, "2 to the power " + Number(exponent) +
                                     " is beyond the largest value " + Number(HighestValue) + "."};
}

std::string_view NotEnoughMemoryKind() {
    return "not enough memory";
}

std::string NotEnoughMemoryToExplain(std::string_view value, const std::string& path) {
    // An empty path means none is known yet, so the " with ..." part is left out whole.
    const std::string with = path.empty() ? "" : " with " + Shown(path);
    return "There was not enough memory to explain the value " + Quoted(value) + with + ".";
}

std::string NotEnoughMemoryToCompose(const std::string& path) {
    const std::string from = path.empty() ? "" : " from " + Shown(path);
    return "There was not enough memory to compose the value" + from + ".";
}

std::string NotEnoughMemoryInWindow() {
    return "There was not enough memory to finish what the window was doing.";
}

} // namespace quillox::messages
