#include "messages.h"

#include "funkce.h"
#include "numbertext.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>

namespace quillox::messages {

namespace {

constexpr std::int32_t LowestValue = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t HighestValue = std::numeric_limits<std::int32_t>::max();

std::string Number(long long value) {
    return DecimalText(value);
}

std::string LineOf(const std::string& path, int line) {
    return path + ", line " + Number(line);
}

} // namespace

std::string Quoted(std::string_view text) {
    constexpr std::size_t shown = 40;
    std::string quoted = "\"";
    for (const char c : text.substr(0, shown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    if (text.size() <= shown) {
        return quoted + "\"";
    }
    return quoted + "...\" (" + Number(static_cast<long long>(text.size())) + " characters)";
}

Error NoDefinitionFile(const std::string& path) {
    return {ErrorKind::FileNotFound, "There is no definition file at " + path + "."};
}

Error NotADefinitionFile(const std::string& path, bool isFolder) {
    const std::string what = isFolder ? "a folder" : "not a plain file";
    return {ErrorKind::FileError,
            path + " is " + what + ": a definition file is a plain text file."};
}

Error CannotOpenDefinitionFile(const std::string& path, int systemError) {
    return {ErrorKind::FileError,
            "Cannot open the definition file " + path + ": " + std::strerror(systemError) + "."};
}

Error CannotReadDefinitionFile(const std::string& path, std::int64_t length) {
    return {ErrorKind::FileError, "Cannot read the definition file " + path + " whole: it is " +
                                      Number(length) +
                                      " bytes long, but reading it ended before that."};
}

Error DefinitionFileTooLong(const std::string& path, std::int64_t length) {
    return {ErrorKind::Overflow, path + " is " + Number(length) +
                                     " bytes long: a definition file can be at most " +
                                     Number(HighestValue) + " bytes."};
}

Error TooManyLines(const std::string& path, std::string_view line100) {
    const std::string holds = line100.empty() ? "is empty" : "holds " + Quoted(line100);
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
    const ErrorKind kind = bit < 30 ? ErrorKind::IndexOutOfRange : ErrorKind::Overflow;
    return {kind, "The value " + Number(value) + " cannot be split into flags: it holds bit " +
                      Number(bit) + ", and flags go up to bit " + Number(CatalogueFlags - 1) +
                      ". Values up to " + Number(LargestSplitValue) + " can be split."};
}

Error SwitchBeyondRange(std::int32_t value, std::int32_t weight, std::string_view flagName,
                        bool switchingOn) {
    const long long reached = switchingOn ? static_cast<long long>(value) + weight
                                          : static_cast<long long>(value) - weight;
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
    std::string choice = path + " defines no flags.";
    if (!definedNames.empty()) {
        choice = "the flags of " + path + " are ";
        for (std::size_t k = 0; k < definedNames.size(); ++k) {
            choice += (k == 0 ? "" : ", ") + Quoted(definedNames[k]);
        }
        choice += ".";
    }
    return {ErrorKind::InvalidArgument,
            "No flag is named " + Quoted(name) + " (letter case aside): " + choice};
}

Error NoProgramFolder(const std::string& reason) {
    return {ErrorKind::FileError, "Cannot find the program's own folder, where quillox.ini lies (" +
                                      reason + "). Name the definition file instead."};
}

Error MoreFlagsThanRows(const std::string& path, int flagCount, int rows) {
    return {ErrorKind::NoSuchControlElement,
            path + " defines " + Number(flagCount) + " flags, but the window has rows for " +
                Number(rows) + ". Keep the first " + Number(rows) +
                " flags in the file, or read values of all " + Number(flagCount) +
                " flags with quillox --explain."};
}

Error NoSuchEntry(std::string_view noun, long long index, long long count) {
    const std::string name(noun);
    return {ErrorKind::IndexOutOfRange, "There is no " + name + " " + Number(index) + ": " + name +
                                            "s go from 0 to " + Number(count - 1) + "."};
}

Error NoSuchRow(int index, int rows) {
    return {ErrorKind::NoSuchControlElement, "The window has no row " + Number(index) +
                                                 ": its rows go from 0 to " + Number(rows - 1) +
                                                 "."};
}

Error PowerBeyond32Bits(int exponent) {
    return {ErrorKind::Overflow, "2 to the power " + Number(exponent) +
                                     " is beyond the largest value " + Number(HighestValue) + "."};
}

} // namespace quillox::messages
