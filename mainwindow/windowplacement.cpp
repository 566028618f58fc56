// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowplacement.h"

#include <cmath>

QMarginsF LogicalFrame(const QMargins& deviceFrame, qreal devicePixelRatio) {
    return QMarginsF(deviceFrame) / devicePixelRatio;
}

QRect CentredClientGeometry(const QRect& area, const QSize& client, const QMarginsF& frame) {
    const qreal framedWidth = frame.left() + client.width() + frame.right();
    const qreal framedHeight = frame.top() + client.height() + frame.bottom();
    const qreal x = area.x() + (area.width() - framedWidth) / 2 + frame.left();
    const qreal y = area.y() + (area.height() - framedHeight) / 2 + frame.top();
    // Halves round up alike on every screen, also on those left of or above the first.
    return QRect(static_cast<int>(std::floor(x + 0.5)), static_cast<int>(std::floor(y + 0.5)),
                 client.width(), client.height());
}
