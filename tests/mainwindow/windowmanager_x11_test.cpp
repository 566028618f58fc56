// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window reads of the X11 window manager's answers.
#include "desktop/windowmanager_x11.h"

#include <QTest>

class WindowManagerX11Test : public QObject {
    Q_OBJECT

private slots:
    void netFrameExtentsAreReadInTheirOrder();
};

void WindowManagerX11Test::netFrameExtentsAreReadInTheirOrder() {
    // _NET_FRAME_EXTENTS holds left, right, top, bottom.
    QCOMPARE(FrameFromNetFrameExtents({1, 2, 3, 4}), QMargins(1, 3, 2, 4));
}

QTEST_GUILESS_MAIN(WindowManagerX11Test)
#include "windowmanager_x11_test.moc"
