// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

// The family the desktop draws text asked for in `family` with, `generic` ("sans-serif",
// "serif" or "monospace", or none) being its kind: `family` itself where it is installed,
// else the stand-in the desktop chooses.
//
// On Linux this is fontconfig's answer, the font service of Linux desktops. The toolkit,
// which draws through fontconfig there, falls back on the same family by the same rules, but
// finds it through a sorted list of every installed face: some 6 ms among the 2,500 faces of
// KDE Plasma's fonts. This reads the answer off the desktop's rules and the toolkit's list of
// installed families, and searches the faces only where those cannot tell.
// None where the answer is the toolkit's own (no fontconfig), or the desktop cannot tell.
std::optional<QString> StandInFamilyFor(const QString& family, const char* generic);

// The same answer found the long way: on Linux by matching the request against every
// installed face (about 1 ms among Plasma's fonts).
std::optional<QString> MatchedStandInFamily(const QString& family, const char* generic);

// Gives the toolkit's default font, where the desktop names a kind ("Sans Serif") or a
// family that is not installed, the family the toolkit would draw it in, found the short
// way; its size and the rest stay. The toolkit would otherwise sort every installed face
// for it the first time a control measures a text in it, as the value box does as it is
// made: 34 million instructions among Plasma's fonts. What shows is the same. Nothing changes
// where the family is installed, or the toolkit does not use fontconfig.
void SettleApplicationFontFamily();
