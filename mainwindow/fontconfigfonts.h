#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <thread>

// Has fontconfig, the font service of Linux desktops, read its configuration and its font
// caches on a thread of its own, then answer the questions `then` asks it. The toolkit has
// it read them when the window asks for its first font, in the middle of building the
// window; started before the toolkit, the reading runs on another core while the toolkit
// loads its platform and connects to the display. Nothing where there is no fontconfig.
class FontconfigStart {
public:
    explicit FontconfigStart(std::function<void()> then);
    // Waits until fontconfig is ready and `then` has run, as the destructor does.
    void Wait();

private:
    std::jthread reading_;
};

// The family that fontconfig gives text asked for in `family`, with `generic`
// ("sans-serif", "serif" or "monospace") as its kind: `family` itself where it is
// installed, else the stand-in its rules choose. The toolkit, which draws through
// fontconfig here, falls back on the same family by the same rules, but finds it through a
// sorted list of every installed face: some 6 ms among the 2,500 faces of KDE Plasma's
// fonts, where one match takes about 1 ms.
// None where the toolkit does not use fontconfig, or fontconfig cannot tell.
std::optional<QString> FontconfigFamilyFor(const QString& family, const char* generic);
