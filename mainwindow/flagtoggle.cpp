// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flagtoggle.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace {

// The face lies inside the style's outline and its inner bevel line; the focus ring one
// pixel further in, clear of the caption.
constexpr int FaceInset = 2;
constexpr int FocusInset = 3;

} // namespace

FlagToggle::FlagToggle(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setCheckable(true);
}

const ToggleColours& FlagToggle::coloursIn(const QPalette& palette) {
    const std::pair key(palette.cacheKey(), palette.currentColorGroup());
    if (key != coloursFor_) {
        coloursFor_ = key;
        off_ = ToggleColoursOf(palette, key.second, false);
        on_ = ToggleColoursOf(palette, key.second, true);
    }
    return isChecked() ? on_ : off_;
}

QRectF FlagToggle::insetOnDevicePixels(qreal inset) const {
    // The toggle covers the device pixels from its window's edges rounded; at a scale such
    // as 1.25 or 1.5 its edges fall inside pixels. Insets rounded to whole pixels from those
    // covered ones leave as many on the right and below as on the left and above.
    const qreal scale = devicePixelRatioF();
    const QPoint at = mapTo(window(), QPoint(0, 0));
    const auto edge = [scale](int logical) { return qRound(logical * scale); };
    const int in = qRound(inset * scale);
    const QRect device(QPoint(edge(at.x()) + in, edge(at.y()) + in),
                       QPoint(edge(at.x() + width()) - in - 1, edge(at.y() + height()) - in - 1));
    return {device.x() / scale - at.x(), device.y() / scale - at.y(), device.width() / scale,
            device.height() / scale};
}

void FlagToggle::paintEvent(QPaintEvent* /*event*/) {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus; // the ring below marks it on both faces
    const ToggleColours& colours = coloursIn(option.palette);

    // The bevel in the palette as it is, so that the style draws it once for all toggles
    // and keeps it; the face and caption over it in the toggle's own colours.
    QStylePainter painter(this);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    painter.fillRect(insetOnDevicePixels(FaceInset), colours.face);
    painter.setPen(colours.caption);
    painter.drawItemText(style()->subElementRect(QStyle::SE_PushButtonContents, &option, this),
                         Qt::AlignCenter | Qt::TextShowMnemonic, option.palette, isEnabled(),
                         text(), QPalette::NoRole);
    if (hasFocus()) {
        drawFocusRing(painter, colours.caption);
    }
}

void FlagToggle::drawFocusRing(QPainter& painter, const QColor& colour) const {
    // One pixel wide at every scale, rounded to whole device pixels (two at 1.5 and 2), and
    // filled rather than stroked, so that it covers whole pixels alike on all four sides.
    const qreal scale = devicePixelRatioF();
    const qreal thickness = std::max(1, qRound(scale)) / scale;
    const QRectF ring = insetOnDevicePixels(FocusInset);
    const QRectF sides[] = {
        {ring.left(), ring.top(), ring.width(), thickness},
        {ring.left(), ring.bottom() - thickness, ring.width(), thickness},
        {ring.left(), ring.top(), thickness, ring.height()},
        {ring.right() - thickness, ring.top(), thickness, ring.height()},
    };
    for (const QRectF& side : sides) {
        painter.fillRect(side, colour);
    }
}
