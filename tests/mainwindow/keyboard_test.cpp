// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window at the keyboard: the order Tab takes through the toggles and the value box,
// and Escape, which must not close the window.
#include "valuebox.h"
#include "windowtestsupport.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Gives "(nothing)" when no widget has focus, so a lost focus shows up as an entry in the compared
// list instead of a null dereference.
QString FocusedName() {
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(nothing)");
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void tabVisitsShownTogglesThenValueBox_data();
    void tabVisitsShownTogglesThenValueBox();
    void escapeKeepsTheWindowOpen_data();
    void escapeKeepsTheWindowOpen();
};

void KeyboardTest::tabVisitsShownTogglesThenValueBox_data() {
    QTest::addColumn<int>("flags");
    QTest::newRow("no flags") << 0;
    QTest::newRow("1 flag") << 1;
    QTest::newRow("4 flags") << 4;
    QTest::newRow("16 flags") << 16;
}

// Tab must pass through each shown toggle in order, then the value box, and wrap to where it
// began. With 1 flag the list is Flag(0), PrvekDMflag, Flag(0); with no flags it is PrvekDMflag
// twice.
void KeyboardTest::tabVisitsShownTogglesThenValueBox() {
    QFETCH(int, flags);
    StartedWindow started(flags);
    QVERIFY(started.loaded);
    QVERIFY(started.showActive());

    // From the first focus once round the window and back to it.
    QStringList expected;
    for (int i = 0; i < flags; ++i) {
        expected << QStringLiteral("Flag(%1)").arg(i);
    }
    expected << QStringLiteral("PrvekDMflag");
    // Repeating the first entry checks that Tab wraps round rather than leaving the window.
    expected << expected.front();

    QStringList visited{FocusedName()};
    // The list already holds the starting focus, so this presses Tab size minus one times: each
    // press adds one entry.
    for (qsizetype step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << FocusedName();
    }
    QCOMPARE(visited, expected);
}

void KeyboardTest::escapeKeepsTheWindowOpen_data() {
    QTest::addColumn<QString>("focused");
    QTest::newRow("in the value box") << "PrvekDMflag";
    QTest::newRow("on a toggle") << "Flag(1)";
}

void KeyboardTest::escapeKeepsTheWindowOpen() {
    QFETCH(QString, focused);
    StartedWindow started(4);
    QVERIFY(started.loaded);
    QVERIFY(started.showActive());
    auto* target = started.window.findChild<QWidget*>(focused);
    QVERIFY(target);
    target->setFocus();
    // A QDialog rejects on Escape by default, so both counts staying at zero shows the key was
    // handled without closing.
    QSignalSpy rejected(&started.window, &QDialog::rejected);
    QSignalSpy finished(&started.window, &QDialog::finished);

    QTest::keyClick(target, Qt::Key_Escape);
    // Lets any queued close or rejection arrive before the checks.
    QCoreApplication::processEvents();

    QVERIFY(started.window.isVisible());
    QCOMPARE(rejected.count(), 0);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(FocusedName(), focused);
    // Escape must also leave the state alone: the value stays at its starting 0 and no toggle is
    // switched on.
    QCOMPARE(started.window.PrvekDMflag->text(), QStringLiteral("0"));
    QCOMPARE(started.togglesOn(), QList<int>());
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
