// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The contrast measure and the colours of the toggles' faces it picks.
#include "contrast.h"
#include "togglecolours.h"

#include <QTest>

class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    void ratioAsWcagDefinesIt_data();
    void ratioAsWcagDefinesIt();
    void toggleColoursFromThePalette_data();
    void toggleColoursFromThePalette();
};

void ContrastTest::ratioAsWcagDefinesIt_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black, white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white, black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the same grey") << QColor(0x77, 0x77, 0x77) << QColor(0x77, 0x77, 0x77) << 1.0;
    // The grey that just misses 4.5:1 on white, and the one that just makes it.
    QTest::newRow("#777777, white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.478;
    QTest::newRow("#767676, white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.542;
    // Channels weigh differently: green most, blue least.
    QTest::newRow("red, black") << QColor(Qt::red) << QColor(Qt::black) << 5.252;
    QTest::newRow("green, black") << QColor(Qt::green) << QColor(Qt::black) << 15.304;
    QTest::newRow("blue, black") << QColor(Qt::blue) << QColor(Qt::black) << 2.444;
    // Dark channels lie on the straight part of the curve.
    QTest::newRow("#0a0a0a, black") << QColor(0x0a, 0x0a, 0x0a) << QColor(Qt::black) << 1.061;
}

void ContrastTest::ratioAsWcagDefinesIt() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(ContrastRatio(a, b) - ratio) < 0.001,
             qPrintable(QString::number(ContrastRatio(a, b), 'f', 4)));
}

void ContrastTest::toggleColoursFromThePalette_data() {
    QTest::addColumn<QColor>("button");
    QTest::addColumn<QColor>("buttonText");
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<QColor>("highlightedText");
    QTest::addColumn<QColor>("offCaption");
    QTest::addColumn<QColor>("onFace");
    QTest::addColumn<QColor>("onCaption");

    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor blue(0x30, 0x8c, 0xc6);
    // Blue stands out from light grey by 3.2:1; white reads on it by only 3.7:1, black by 5.7:1.
    QTest::newRow("light") << QColor(0xef, 0xef, 0xef) << black << blue << white << black << blue
                           << black;
    // Neither palette text colour reads on the blue: black does.
    QTest::newRow("dark") << QColor(0x32, 0x32, 0x32) << QColor(0xf0, 0xf0, 0xf0) << blue
                          << QColor(0xf0, 0xf0, 0xf0) << QColor(0xf0, 0xf0, 0xf0) << blue << black;
    QTest::newRow("high contrast") << black << white << QColor(0x1a, 0xeb, 0xff) << black << white
                                   << QColor(0x1a, 0xeb, 0xff) << black;
    // A highlight too close to the button colour: the face takes the button text colour,
    // and the caption whichever text colour reads on that.
    QTest::newRow("pale highlight") << QColor(0xef, 0xef, 0xef) << black << QColor(0xc8, 0xd8, 0xe8)
                                    << white << black << black << white;
    QTest::newRow("dark, dim highlight")
        << QColor(0x32, 0x32, 0x32) << QColor(0xf0, 0xf0, 0xf0) << QColor(0x40, 0x48, 0x58)
        << QColor(0xf0, 0xf0, 0xf0) << QColor(0xf0, 0xf0, 0xf0) << QColor(0xf0, 0xf0, 0xf0)
        << black;
}

void ContrastTest::toggleColoursFromThePalette() {
    QFETCH(QColor, button);
    QFETCH(QColor, buttonText);
    QFETCH(QColor, highlight);
    QFETCH(QColor, highlightedText);
    QFETCH(QColor, offCaption);
    QFETCH(QColor, onFace);
    QFETCH(QColor, onCaption);
    QPalette palette;
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, buttonText);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlightedText);

    const ToggleColours off = ToggleColoursOf(palette, QPalette::Active, false);
    QCOMPARE(off.face, button);
    QCOMPARE(off.caption, offCaption);
    const ToggleColours on = ToggleColoursOf(palette, QPalette::Active, true);
    QCOMPARE(on.face, onFace);
    QCOMPARE(on.caption, onCaption);
    QVERIFY(ContrastRatio(on.face, off.face) >= NonTextContrast);
    QVERIFY(ContrastRatio(on.caption, on.face) >= TextContrast);
    QVERIFY(ContrastRatio(off.caption, off.face) >= TextContrast);
}

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
