// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Colours measured on a rendered window, for the contrast checks. Rectangles are in the
// window's own (logical) pixels; a picture taken at a device scale above 1 holds more
// pixels per logical pixel, and the functions here take them all.

#include <QColor>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QRect>
#include <optional>

// The window as it is drawn on the screen, at the screen's device scale.
QImage Rendered(QWidget& window);

// The device pixels of `picture` that `logical` covers: its edges rounded, as the window's
// drawing rounds a control's edges at a scale such as 1.25.
QRect DevicePixels(const QImage& picture, const QRect& logical);

// The colours of the pixels of `picture` inside `logical`.
QList<QColor> PixelsIn(const QImage& picture, const QRect& logical);

// The colours of a ring one device pixel wide, `inset` device pixels in from the edge of
// the device pixels `logical` covers.
QList<QColor> DeviceRing(const QImage& picture, const QRect& logical, int inset);

// The colour most pixels have: the background of a text, the face of a flat button.
QColor MostCommon(const QList<QColor>& pixels);

// The colour that contrasts most with `background`: the ink of a text drawn on it.
QColor StrongestAgainst(const QList<QColor>& pixels, const QColor& background);

// How far in from each side of `logical` the pixels that differ from `before` to `after`
// begin, in the picture's own pixels; none when nothing changed.
std::optional<QMargins> UnchangedMargins(const QImage& before, const QImage& after,
                                         const QRect& logical);

// The logical area of `logical` whose colour changes by at least `ratio` from `before` to
// `after`.
double AreaChangedBy(const QImage& before, const QImage& after, const QRect& logical, double ratio);
