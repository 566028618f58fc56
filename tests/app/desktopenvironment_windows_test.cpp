// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Every Windows session has a desktop: variables that tell a display on other systems
// (DISPLAY, WAYLAND_DISPLAY, which Wine passes on from Linux) play no part.
#include "desktopenvironment.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace quillox {
namespace {

// Sets (or, with none, removes) a variable for the C runtime and the process alike, and
// puts it back as it was at the end.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* was = std::getenv(name)) {
            was_ = was;
        }
        Set(value);
    }
    ~ScopedVariable() { Set(was_ ? was_->c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const char* value) const { _putenv_s(name_.c_str(), value ? value : ""); }

    std::string name_;
    std::optional<std::string> was_;
};

struct DisplayCase {
    const char* display;
    const char* waylandDisplay;
    const char* qtPlatform;
};

TEST(WhyNoWindowCanOpen, NeedsNoDisplayVariable) {
    const std::vector<DisplayCase> cases = {
        {nullptr, nullptr, nullptr},   {"", "", ""},
        {":0", nullptr, nullptr},      {nullptr, "wayland-0", nullptr},
        {nullptr, nullptr, "windows"},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(std::string("DISPLAY=") + (c.display ? c.display : "(unset)") +
                     " WAYLAND_DISPLAY=" + (c.waylandDisplay ? c.waylandDisplay : "(unset)") +
                     " QT_QPA_PLATFORM=" + (c.qtPlatform ? c.qtPlatform : "(unset)"));
        const ScopedVariable display("DISPLAY", c.display);
        const ScopedVariable wayland("WAYLAND_DISPLAY", c.waylandDisplay);
        const ScopedVariable platform("QT_QPA_PLATFORM", c.qtPlatform);
        EXPECT_EQ(WhyNoWindowCanOpen(), std::nullopt);
        EXPECT_EQ(ToolkitPlatform(), std::nullopt);
    }
}

} // namespace
} // namespace quillox
