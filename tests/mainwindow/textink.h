// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Text judged by its ink: the device pixels a control's text changes from the colour behind
// it, as the window draws them and as the text would be drawn whole, with no room to stop
// it. A text is cut when some of its whole ink falls outside its room; a font whose lines
// are taller than the room cuts nothing if it draws nothing there.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

// How a control draws its text, in the control's own coordinates: the text and font, the
// rectangle and flags it is drawn with, and the room it has.
struct TextDrawing {
    QString text;
    QFont font;
    QRect drawnIn;
    int flags = 0;
    QRect room;
};

// For a label, a toggle, the frame's caption and the value box; none for other controls.
std::optional<TextDrawing> TextDrawingOf(const QWidget& control);

// The colours a text is drawn in, read off the pixels of its room: the one most of them
// have, and the one that stands out most from it.
struct TextColours {
    QColor background;
    QColor ink;
};
TextColours TextColoursIn(const QImage& picture, const QRect& device);

// The ink of a text, in device pixels of a picture of the window.
struct Ink {
    // The pixels at least a third of the way from the background to the text's colour:
    // anti-aliased edges fainter than that are left out.
    QList<QPoint> pixels;
    QRect bounds; // of `pixels`; empty when there are none
    // How far each pixel that the text touches at all moved towards the text's colour,
    // 0 to 1.
    QHash<QPoint, double> coverage;
};

// The ink within `device`, a rectangle of device pixels of `picture`.
Ink DrawnInk(const QImage& picture, const QRect& device, const TextColours& colours);

// The ink `drawing` would leave drawn whole, without clipping, where `control` stands in
// its window: at the picture's scale, in `colours`, each glyph on the same fractions of a
// device pixel as in the window.
Ink WholeInk(const QImage& picture, const QWidget& control, const TextDrawing& drawing,
             const TextColours& colours);

// The ink `control` shows in `picture`, a picture of its window, within its room.
Ink ShownInk(const QImage& picture, const QWidget& control);

// The pixels of `expected` that `found` does not touch, and those of `found` that
// `expected` does not touch: where two drawings of a text differ beyond their faintest
// edges.
qsizetype InkDifference(const Ink& expected, const Ink& found);
