// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "laidoutwhenseen.h"

#include <QLineEdit>
#include <functional>

// The value box: a single-line text box that hands every typed character to its key
// handler before taking the key itself. Enter reaches the handler as 13 and stops here,
// so it never presses a button of the window. Hidden, it lays its text out in a new font
// only once it shows (laidoutwhenseen.h).
class ValueBox : public LaidOutWhenSeen<QLineEdit> {
    Q_OBJECT
public:
    static constexpr int Enter = 13;

    explicit ValueBox(QWidget* parent = nullptr);

    void setKeyHandler(std::function<void(int keyAscii)> handler);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    std::function<void(int)> keyHandler_;
};
