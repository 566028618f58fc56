// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "laidoutwhenseen.h"

#include <QGroupBox>

// A frame in button colours: its face in the palette's button colour and its caption in
// the button text colour, both following the palette when the desktop's theme changes.
// Its etched border runs through the middle of the caption, which stands a little in from
// the left on the border's top line, as on a classic frame: the controls inside then lie
// on the frame's face alone. (The style would draw the caption above the border in the
// window text colour, and a shaded face that a label on it shows up against.)
// Hidden, it measures its caption in a new font only once it shows (laidoutwhenseen.h).
class ButtonColouredFrame : public LaidOutWhenSeen<QGroupBox> {
    Q_OBJECT
public:
    explicit ButtonColouredFrame(const QString& caption, QWidget* parent = nullptr);

    // Where the caption is drawn, centred: its line of text at the top, and the gap it
    // leaves in the border on either side.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
