// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>

// The colours a flag toggle is drawn in, taken from the palette so that they follow the
// desktop's theme.
struct ToggleColours {
    QColor face;
    QColor caption; // the dot, and the focus mark
};

// Off, the face is the palette's button colour. On, it is the highlight colour where that
// stands out from the button colour by at least 3:1, else the button text colour. The
// caption is whichever of the palette's button text and highlighted text colours reads
// better on the face; where neither reaches 4.5:1, black or white, whichever reads better.
ToggleColours ToggleColoursOf(const QPalette& palette, QPalette::ColorGroup group, bool on);
