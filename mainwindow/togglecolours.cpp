// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "togglecolours.h"

#include "contrast.h"

namespace {

// The face when on: the highlight colour only where it stands out from the off face, the button
// colour, by the non-text ratio; else the button text colour.
QColor OnFace(const QPalette& palette, QPalette::ColorGroup group) {
    const QColor highlight = palette.color(group, QPalette::Highlight);
    if (ContrastRatio(highlight, palette.color(group, QPalette::Button)) >= NonTextContrast) {
        return highlight;
    }
    return palette.color(group, QPalette::ButtonText);
}

// Ties go to `a`: button text over highlighted text, and black over white.
const QColor& BetterOn(const QColor& face, const QColor& a, const QColor& b) {
    return ContrastRatio(face, a) >= ContrastRatio(face, b) ? a : b;
}

// The palette's own pair is tried first, so the theme's colours stay wherever one of them reaches
// the text ratio on the face.
QColor CaptionOn(const QColor& face, const QPalette& palette, QPalette::ColorGroup group) {
    const QColor text = BetterOn(face, palette.color(group, QPalette::ButtonText),
                                 palette.color(group, QPalette::HighlightedText));
    if (ContrastRatio(face, text) >= TextContrast) {
        return text;
    }
    // Every colour reaches at least 4.58:1 against black or against white.
    return BetterOn(face, QColor(Qt::black), QColor(Qt::white));
}

} // namespace

ToggleColours ToggleColoursOf(const QPalette& palette, QPalette::ColorGroup group, bool on) {
    const QColor face = on ? OnFace(palette, group) : palette.color(group, QPalette::Button);
    return {face, CaptionOn(face, palette, group)};
}
