// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "togglecolours.h"

#include <QPushButton>
#include <QRectF>
#include <utility>

class QPainter;

// A flag's toggle: a checkable push button that stays pressed while on. The style draws
// its bevel; the face is filled flat in colours from the palette that tell on from off
// at a glance (togglecolours.h), and a ring in the caption's colour marks the focus on
// either face.
class FlagToggle : public QPushButton {
    Q_OBJECT
public:
    explicit FlagToggle(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The colours for the palette in use, worked out again only when it changes.
    const ToggleColours& coloursIn(const QPalette& palette);
    // The toggle's rectangle `inset` pixels in from every side, on whole device pixels.
    QRectF insetOnDevicePixels(qreal inset) const;
    void drawFocusRing(QPainter& painter, const QColor& colour) const;

    std::pair<qint64, QPalette::ColorGroup> coloursFor_{0, QPalette::NColorGroups};
    ToggleColours off_;
    ToggleColours on_;
};
