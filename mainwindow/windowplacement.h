// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>

// Where a window goes on its screen: the arithmetic alone, shared by every platform's
// glue to its desktop. Places and sizes are in the toolkit's logical pixels, which the
// window system's device pixels are divided by the screen's scale to give.

// A frame measured in device pixels, as window systems give it, in logical pixels. At a
// fractional scale its sides may hold fractions of a pixel.
QMarginsF LogicalFrame(const QMargins& deviceFrame, qreal devicePixelRatio);

// The client area's geometry that puts the framed window (the client area of `client`'s
// size grown by `frame`) at the centre of `area`, a screen's free area. With no frame the
// client area itself is centred. Rounded to whole logical pixels once, at the end.
QRect CentredClientGeometry(const QRect& area, const QSize& client, const QMarginsF& frame = {});
