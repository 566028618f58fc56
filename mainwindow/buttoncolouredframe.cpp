// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "buttoncolouredframe.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace {

// How far in from the left the caption stands, and the gap the border leaves on either
// side of it.
constexpr int CaptionIndent = 8;
constexpr int CaptionGap = 2;

} // namespace

ButtonColouredFrame::ButtonColouredFrame(const QString& caption, QWidget* parent)
    : LaidOutWhenSeen(caption, parent) {
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

QRect ButtonColouredFrame::captionRect() const {
    const QFontMetrics metrics = fontMetrics();
    return {CaptionIndent - CaptionGap, 0, metrics.horizontalAdvance(title()) + 2 * CaptionGap,
            metrics.height()};
}

void ButtonColouredFrame::paintEvent(QPaintEvent* /*event*/) {
    layOutInNewFont();
    QPainter painter(this);
    const QRect caption = captionRect();
    QRect border = rect();
    border.setTop(caption.center().y());
    qDrawShadeRect(&painter, border, palette(), true, 1, 0);
    painter.fillRect(caption, palette().button());
    // Not clipped to its line: a descender may reach a pixel below it at some scales.
    style()->drawItemText(&painter, caption,
                          Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                          palette(), isEnabled(), title(), QPalette::ButtonText);
}
