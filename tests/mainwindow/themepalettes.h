// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The palettes the window is tried under: the desktops' light, dark and high-contrast looks.

#include <QList>
#include <QPalette>
#include <QString>

struct ThemePalette {
    QString name;
    QPalette palette;
};

// The style's own light palette, which the window gets with no desktop theme.
QPalette StandardPalette();

// What Qt's GTK 3 platform theme makes of GNOME's Adwaita:dark, role for role.
QPalette AdwaitaDarkPalette();

// White text on black with a cyan highlight and black highlighted text, as the desktops'
// high-contrast black themes have it.
QPalette HighContrastPalette();

// The three above, by name.
QList<ThemePalette> ThemePalettes();
