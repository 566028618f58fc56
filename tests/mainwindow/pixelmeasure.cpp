// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pixelmeasure.h"

#include "contrast.h"

#include <QHash>
#include <QWidget>
#include <algorithm>

// Scales each edge on its own and rounds it, so rectangles that touch share no device pixel and
// leave no gap between them. For example, at ratio 1.5 the logical (1,1,3,3) spans x from
// round(1.5)=2 to round(6)-1=5. The result is clipped to the picture.
QRect DevicePixels(const QImage& picture, const QRect& logical) {
    const qreal scale = picture.devicePixelRatio();
    const auto edge = [scale](int at) { return qRound(at * scale); };
    const QRect device(QPoint(edge(logical.left()), edge(logical.top())),
                       QPoint(edge(logical.left() + logical.width()) - 1,
                              edge(logical.top() + logical.height()) - 1));
    return device.intersected(picture.rect());
}

namespace {

// Collects the pixels row by row. AreaChangedBy relies on this order to pair the pixels of two
// pictures.
QList<QColor> PixelsOf(const QImage& picture, const QRect& device) {
    QList<QColor> pixels;
    pixels.reserve(device.width() * device.height());
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            pixels << picture.pixelColor(x, y);
        }
    }
    return pixels;
}

} // namespace

// Converts to one fixed format so that pixel() values from two renders can be compared directly.
QImage Rendered(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QList<QColor> PixelsIn(const QImage& picture, const QRect& logical) {
    return PixelsOf(picture, DevicePixels(picture, logical));
}

// Returns the one-pixel ring lying `inset` device pixels inside the area. The side columns skip
// the top and bottom rows, so no corner is counted twice.
QList<QColor> DeviceRing(const QImage& picture, const QRect& logical, int inset) {
    const QRect r = DevicePixels(picture, logical).adjusted(inset, inset, -inset, -inset);
    QList<QColor> pixels = PixelsOf(picture, QRect(r.left(), r.top(), r.width(), 1));
    pixels << PixelsOf(picture, QRect(r.left(), r.bottom(), r.width(), 1));
    pixels << PixelsOf(picture, QRect(r.left(), r.top() + 1, 1, r.height() - 2));
    pixels << PixelsOf(picture, QRect(r.right(), r.top() + 1, 1, r.height() - 2));
    return pixels;
}

// Counts each exact RGB value and returns the most frequent one, or an invalid colour for an empty
// list.
QColor MostCommon(const QList<QColor>& pixels) {
    QHash<QRgb, int> counts;
    for (const QColor& pixel : pixels) {
        ++counts[pixel.rgb()];
    }
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    return most == counts.cend() ? QColor() : QColor(most.key());
}

QColor StrongestAgainst(const QList<QColor>& pixels, const QColor& background) {
    QColor strongest = background;
    // A colour has a contrast ratio of 1 against itself, so only pixels that stand out replace the
    // background. If none do, the background is returned.
    double best = 1;
    for (const QColor& pixel : pixels) {
        const double ratio = ContrastRatio(pixel, background);
        if (ratio > best) {
            best = ratio;
            strongest = pixel;
        }
    }
    return strongest;
}

// Finds the device-pixel bounding box of every pixel that differs and returns its distance from
// each side of the area. For example, in a 10-wide area starting at 0, changes in columns 2 to 7
// give left 2 and right 2. Returns nothing when no pixel changed.
std::optional<QMargins> UnchangedMargins(const QImage& before, const QImage& after,
                                         const QRect& logical) {
    const QRect device = DevicePixels(after, logical);
    QRect changed;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    if (changed.isEmpty()) {
        return std::nullopt;
    }
    return QMargins(changed.left() - device.left(), changed.top() - device.top(),
                    device.right() - changed.right(), device.bottom() - changed.bottom());
}

double AreaChangedBy(const QImage& before, const QImage& after, const QRect& logical,
                     double ratio) {
    const QList<QColor> was = PixelsIn(before, logical);
    const QList<QColor> is = PixelsIn(after, logical);
    int changed = 0;
    // The shorter list bounds the loop in case the two clipped areas differ in size.
    for (qsizetype i = 0; i < std::min(was.size(), is.size()); ++i) {
        changed += ContrastRatio(was[i], is[i]) >= ratio ? 1 : 0;
    }
    const qreal scale = after.devicePixelRatio();
    // Converts device pixels to logical ones. At ratio 2, eight changed pixels count as 2.
    return changed / (scale * scale);
}
