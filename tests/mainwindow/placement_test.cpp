// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the window goes: the framed window at the centre of the screen's free area, from a
// frame that window systems measure in device pixels.
#include "windowplacement.h"

#include <QTest>

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void framedWindowIsCentred_data();
    void framedWindowIsCentred();
};

void PlacementTest::framedWindowIsCentred_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QMargins>("deviceFrame"); // left, top, right, bottom
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QRect>("expected");
    const QSize client(560, 347);
    // Every frame is uneven on all four sides, so that a side taken for another moves
    // the window; a scale other than 1 comes with a title bar high enough that a frame
    // left in device pixels moves it more than a few pixels.
    QTest::newRow("no frame: the client area is centred, the half pixel rounded up")
        << QRect(0, 0, 1280, 1024) << client << QMargins() << 1.0 << QRect(360, 339, 560, 347);
    QTest::newRow("an uneven frame at 1")
        << QRect(0, 0, 1280, 1024) << client << QMargins(2, 30, 8, 4) << 1.0
        << QRect(357, 352, 560, 347);
    QTest::newRow("a panel at the top")
        << QRect(0, 32, 1280, 992) << client << QMargins(1, 24, 3, 2) << 1.0
        << QRect(359, 366, 560, 347);
    // 1600x1200 device pixels: a title bar of 35 is 28 logical pixels.
    QTest::newRow("at 1.25") << QRect(0, 0, 1280, 960) << client << QMargins(5, 35, 10, 5) << 1.25
                             << QRect(358, 319, 560, 347);
    // 1920x1536 device pixels: a title bar of 31 is 20 2/3 logical pixels.
    QTest::newRow("at 1.5, a frame of fractions")
        << QRect(0, 0, 1280, 1024) << client << QMargins(3, 31, 3, 3) << 1.5
        << QRect(360, 348, 560, 347);
    // 2560x1600 device pixels with a panel of 96 on the left.
    QTest::newRow("at 2, a panel on the left")
        << QRect(48, 0, 1232, 800) << client << QMargins(4, 60, 16, 8) << 2.0
        << QRect(381, 240, 560, 347);
    QTest::newRow("a screen left of and above the first")
        << QRect(-1280, -1024, 1280, 1024) << client << QMargins(2, 30, 8, 4) << 1.0
        << QRect(-923, -672, 560, 347);
}

void PlacementTest::framedWindowIsCentred() {
    QFETCH(QRect, area);
    QFETCH(QSize, client);
    QFETCH(QMargins, deviceFrame);
    QFETCH(qreal, scale);
    QFETCH(QRect, expected);
    QCOMPARE(CentredClientGeometry(area, client, LogicalFrame(deviceFrame, scale)), expected);
}

QTEST_GUILESS_MAIN(PlacementTest)
#include "placement_test.moc"
