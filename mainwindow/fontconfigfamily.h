#pragma once

#include <QString>
#include <optional>

// The family that fontconfig, the font service of Linux desktops, gives text asked for in
// `family`, with `generic` ("sans-serif", "serif" or "monospace") as its kind: `family`
// itself where it is installed, else the stand-in its rules choose. The toolkit, which
// draws through fontconfig here, falls back on the same family by the same rules, but finds
// it through a sorted list of every installed face: some 6 ms among the 2,500 faces of KDE
// Plasma's fonts, where one match takes about 1 ms.
// None where the toolkit does not use fontconfig, or fontconfig cannot tell.
std::optional<QString> FontconfigFamilyFor(const QString& family, const char* generic);
