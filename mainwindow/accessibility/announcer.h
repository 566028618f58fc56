// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>
#include <functional>

// Says a line to screen readers without moving the focus: the new value after a toggle is
// switched, the value and its flags after Enter, the game and the value when the window
// first opens. It is an empty status line holding a notification, both shown only for the
// moment of an announcement: a screen reader speaks a notification as it appears, and
// within a status line without its role name. Neither ever takes room or paints.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* window);

    void announce(const QString& text);

    // Announces `opening()` when the window is first activated, after the screen reader
    // has heard the window's caption.
    void announceOnOpening(std::function<QString()> opening);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* notification_;
    std::function<QString()> opening_;
};
