#include "funkce.h"

#include "definitionfile.h"
#include "error.h"
#include "numbertext.h"

namespace quillox {

namespace {

constexpr int TitleLine = 1;
constexpr int FlagCountLine = 2;

std::string LineRef(const std::string& path, int line) {
    return path + ", line " + std::to_string(line);
}

} // namespace

std::int32_t HighestBit(std::int32_t v) {
    if (v < 0) {
        return -2;
    }
    std::int16_t i = 0;
    std::int32_t w = 0;
    do {
        w = PowerOfTwo(i);
        ++i;
    } while (w <= v);
    return i - 2;
}

void Funkce::LoadDefinitions(const std::string& path) {
    FileLength = DefinitionFileLength(path);
    FileText = ReadDefinitionFile(path, FileLength);
    TakeDefinitionsFromFileText(path);
}

void Funkce::TakeDefinitionsFromFileText(const std::string& path) {
    const DefinitionLines lines = SplitDefinitionLines(FileText, path);
    GameTitle = lines[TitleLine];
    FlagCount = TextToValue16(lines[FlagCountLine], LineRef(path, FlagCountLine));
    std::int16_t limit = 0;
    if (__builtin_mul_overflow(FlagCount, 2, &limit)) {
        throw Error(ErrorKind::Overflow, LineRef(path, FlagCountLine) + ": flag count " +
                                             DecimalText(FlagCount) +
                                             " is too large: twice it does not fit 16 bits");
    }
    std::int16_t k = 0;
    for (int j = 1; j <= limit; j += 2) {
        const int nameLine = j + 2;
        if (k >= CatalogueFlags) {
            throw Error(ErrorKind::IndexOutOfRange,
                        LineRef(path, nameLine) + ": flag count " + DecimalText(FlagCount) +
                            " is more than the " + std::to_string(CatalogueFlags) +
                            " flags the catalogue holds");
        }
        FlagNames[k] = lines[nameLine];
        FlagInfos[k] = lines[nameLine + 1];
        ++k;
    }
}

void Funkce::SplitValue(std::int32_t v, FlagToggles& toggles) {
    for (std::int16_t i = 0; i < FlagCount; ++i) {
        FlagStates[i] = FlagClear;
        toggles.SwitchFlagOff(i);
    }
    while (v > 0) {
        const std::int32_t bit = HighestBit(v);
        FlagStates[bit] = FlagSet;
        v = CheckedSub32(v, PowerOfTwo(bit));
    }
}

} // namespace quillox
