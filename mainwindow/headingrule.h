// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>

// The rule under the column headings: a plain horizontal line that fills its height, so
// that it is as thick as its height at every device scale. (The toolkit centres its own
// line on the top pixel row of a frame one pixel high: at a scale of 2, half of it falls
// outside, and the rule is one device pixel thick.)
class HeadingRule : public QFrame {
    Q_OBJECT
public:
    explicit HeadingRule(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
