// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "textink.h"

#include "buttoncolouredframe.h"
#include "contrast.h"
#include "pixelmeasure.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// A pixel is ink where it has moved at least this far from the background towards the
// text's colour, and touched by the text where it has moved at all.
constexpr double InkCoverage = 0.3;
constexpr double TouchedCoverage = 0.08;

// A toggle's caption keeps clear of its focus ring: its room is the face inside the ring.
constexpr int ToggleRoomInset = 4;

TextDrawing LineEditDrawing(const QLineEdit& box) {
    // As the box lays out its line: inside the style's contents rectangle and the text
    // margins, two pixels in, centred vertically, and centred across in whole pixels.
    QStyleOptionFrame panel;
    panel.initFrom(&box);
    panel.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &box) : 0;
    const QRect room = box.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &panel, &box)
                           .marginsRemoved(box.textMargins());
    constexpr int horizontalMargin = 2;
    const QFontMetrics metrics = box.fontMetrics();
    const int height = std::max(metrics.boundingRect(box.text()).height(), metrics.height());
    const QRect line(room.x() + horizontalMargin, room.y() + (room.height() - height + 1) / 2,
                     room.width() - 2 * horizontalMargin, height);
    const int widthUsed = qRound(QFontMetricsF(box.font()).horizontalAdvance(box.text())) + 1;
    int left = line.x();
    if (widthUsed <= line.width() && box.alignment().testFlag(Qt::AlignHCenter)) {
        left -= (widthUsed - line.width()) / 2;
    }
    return {box.text(), box.font(), QRect(left, line.y(), widthUsed, height),
            Qt::AlignLeft | Qt::AlignTop, room};
}

double Coverage(const QColor& pixel, const TextColours& colours) {
    // Along the channel in which the text's colour differs most from the background.
    const int channels[3][3] = {
        {pixel.red(), colours.background.red(), colours.ink.red()},
        {pixel.green(), colours.background.green(), colours.ink.green()},
        {pixel.blue(), colours.background.blue(), colours.ink.blue()},
    };
    const auto* widest = std::max_element(
        std::begin(channels), std::end(channels),
        [](const auto& a, const auto& b) { return std::abs(a[2] - a[1]) < std::abs(b[2] - b[1]); });
    const int span = (*widest)[2] - (*widest)[1];
    return span == 0 ? 0.0 : double((*widest)[0] - (*widest)[1]) / span;
}

Ink InkIn(const QImage& image, const QRect& device, const TextColours& colours, QPoint shift) {
    Ink ink;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            const double coverage = Coverage(image.pixelColor(x, y), colours);
            const QPoint at = QPoint(x, y) + shift;
            if (coverage >= TouchedCoverage) {
                ink.coverage.insert(at, coverage);
            }
            if (coverage >= InkCoverage) {
                ink.pixels << at;
                ink.bounds |= QRect(at, QSize(1, 1));
            }
        }
    }
    return ink;
}

qsizetype Untouched(const Ink& ink, const Ink& by) {
    return std::count_if(ink.pixels.cbegin(), ink.pixels.cend(),
                         [&by](QPoint at) { return !by.coverage.contains(at); });
}

} // namespace

std::optional<TextDrawing> TextDrawingOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const QRect room = label->contentsRect().marginsRemoved(
            QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
        return TextDrawing{label->text(), label->font(), room,
                           static_cast<int>(label->alignment()) | Qt::TextExpandTabs, room};
    }
    if (const auto* toggle = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(toggle);
        option.text = toggle->text();
        const QRect contents =
            toggle->style()->subElementRect(QStyle::SE_PushButtonContents, &option, toggle);
        const int in = ToggleRoomInset;
        return TextDrawing{toggle->text(), toggle->font(), contents,
                           Qt::AlignCenter | Qt::TextShowMnemonic,
                           toggle->rect().adjusted(in, in, -in, -in)};
    }
    if (const auto* frame = qobject_cast<const ButtonColouredFrame*>(&control)) {
        // The caption is not clipped to its line: it has the frame below it, clear of the
        // border on either side.
        const QRect caption = frame->captionRect();
        return TextDrawing{frame->title(), frame->font(), caption,
                           Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                           QRect(caption.left(), 0, caption.width(), frame->height())};
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
        return LineEditDrawing(*box);
    }
    return std::nullopt;
}

TextColours TextColoursIn(const QImage& picture, const QRect& device) {
    QList<QColor> pixels;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            pixels << picture.pixelColor(x, y);
        }
    }
    const QColor background = MostCommon(pixels);
    return {background, StrongestAgainst(pixels, background)};
}

Ink DrawnInk(const QImage& picture, const QRect& device, const TextColours& colours) {
    return InkIn(picture, device.intersected(picture.rect()), colours, QPoint());
}

Ink WholeInk(const QImage& picture, const QWidget& control, const TextDrawing& drawing,
             const TextColours& colours) {
    const qreal scale = picture.devicePixelRatio();
    const QWidget& window = *control.window();
    // A canvas around the text: glyphs reach at most about a line's height beyond the
    // rectangle they are drawn in. Its corner is on a device pixel of the window's, so
    // that each glyph falls on the same fractions of a pixel.
    const int reach = QFontMetrics(drawing.font, &control).height();
    const QRect around = drawing.drawnIn.adjusted(-reach, -reach, reach, reach)
                             .translated(control.mapTo(&window, QPoint(0, 0)));
    const QPoint corner(qFloor(around.left() * scale), qFloor(around.top() * scale));
    QImage canvas(QSize(qCeil(around.width() * scale), qCeil(around.height() * scale)) +
                      QSize(2, 2),
                  QImage::Format_RGB32);
    canvas.setDevicePixelRatio(scale);
    // Fonts in points take the control's dots per inch.
    const int dotsPerMeter = qRound(control.logicalDpiY() / 0.0254);
    canvas.setDotsPerMeterX(dotsPerMeter);
    canvas.setDotsPerMeterY(dotsPerMeter);
    canvas.fill(colours.background);
    {
        QPainter painter(&canvas);
        painter.setFont(drawing.font);
        painter.setPen(colours.ink);
        painter.translate(QPointF(corner) / -scale);
        painter.translate(control.mapTo(&window, QPoint(0, 0)));
        painter.drawText(drawing.drawnIn, drawing.flags | Qt::TextDontClip, drawing.text);
    }
    return InkIn(canvas, canvas.rect(), colours, corner);
}

Ink ShownInk(const QImage& picture, const QWidget& control) {
    const std::optional<TextDrawing> drawing = TextDrawingOf(control);
    if (!drawing) {
        return {};
    }
    const QRect room =
        DevicePixels(picture, drawing->room.translated(control.mapTo(control.window(), QPoint())));
    return DrawnInk(picture, room, TextColoursIn(picture, room));
}

qsizetype InkDifference(const Ink& expected, const Ink& found) {
    return Untouched(expected, found) + Untouched(found, expected);
}
