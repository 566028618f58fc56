// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "headingrule.h"

#include <QPainter>

HeadingRule::HeadingRule(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
}

void HeadingRule::paintEvent(QPaintEvent* /*event*/) {
    // The colour the toolkit draws plain lines in.
    QPainter(this).fillRect(rect(), palette().color(QPalette::WindowText));
}
