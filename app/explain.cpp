#include "explain.h"

#include "funkce.h"
#include "numbertext.h"

#include <sstream>

namespace quillox {

namespace {

// SplitValue's toggles where there is no window: nothing to switch off.
class NoToggles : public FlagToggles {
public:
    void SwitchFlagOff(int) override {}
};

} // namespace

void ExplainValue(std::string_view valueText, const std::string& definitionFile,
                  std::ostream& out) {
    Funkce funkce;
    funkce.LoadDefinitions(definitionFile);
    const std::int32_t value = TextToValue32(valueText);
    NoToggles toggles;
    funkce.SplitValue(value, toggles);

    // Written at once, after every step that can fail has passed.
    std::ostringstream lines;
    for (int k = 0; k < CatalogueFlags; ++k) {
        if (funkce.FlagStates[k] == FlagSet) {
            lines << DecimalText(PowerOfTwo(k)) << '\t' << funkce.FlagNames[k] << '\t'
                  << funkce.FlagInfos[k] << '\n';
        }
    }
    out << lines.str();
}

} // namespace quillox
