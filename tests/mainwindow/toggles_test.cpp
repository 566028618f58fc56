// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Switching toggles the three ways a user can: mouse, Space and the accessible toggle
// action. Each change adds or subtracts the toggle's weight once, from the box's text.
#include "error.h"
#include "valuebox.h"
#include "windowtestsupport.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPushButton>
#include <QTest>

namespace {

// The three ways a user can switch a toggle; every data row below is added once for each of them.
enum class SwitchBy { Mouse, SpaceKey, AccessibleToggle };

// Switches `toggle` once by the chosen way, so each way should lead to the same box text and
// toggle states.
void SwitchAsUser(QPushButton* toggle, SwitchBy way) {
    switch (way) {
    case SwitchBy::Mouse:
        QTest::mouseClick(toggle, Qt::LeftButton);
        break;
    case SwitchBy::SpaceKey:
        // Focusing the toggle first puts the Space press and release where a user's keyboard would
        // send them.
        toggle->setFocus();
        QTest::keyClick(toggle, Qt::Key_Space);
        break;
    case SwitchBy::AccessibleToggle: {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(toggle);
        QVERIFY(accessible);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions);
        // Checking that the toggle action is listed makes the row fail when the button offers no
        // such action, rather than doAction leaving the toggle as it was.
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        break;
    }
    }
}

} // namespace

// Lets QTest::addColumn and QFETCH carry SwitchBy in their QVariant cells.
Q_DECLARE_METATYPE(SwitchBy)

class TogglesTest : public QObject {
    Q_OBJECT

private slots:
    void userSwitchesAToggle_data();
    void userSwitchesAToggle();
};

// Columns: the way; text entered with Enter beforehand (empty for none); text typed afterwards
// without Enter (null for none); toggle indices switched in order; expected box text; toggles on
// at the end; expected reports as "kind: message".
void TogglesTest::userSwitchesAToggle_data() {
    QTest::addColumn<SwitchBy>("way");
    QTest::addColumn<QString>("earlierEnter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("switched");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QList<int>>("togglesOn");
    QTest::addColumn<QStringList>("errors");

    const QStringList none;
    // The single report of an overflow, with the kind's text in front of `message`.
    const auto overflow = [](const QString& message) {
        return QStringList{KindText(quillox::ErrorKind::Overflow) + ": " + message};
    };
    const std::pair<SwitchBy, const char*> ways[] = {{SwitchBy::Mouse, "mouse"},
                                                     {SwitchBy::SpaceKey, "Space"},
                                                     {SwitchBy::AccessibleToggle, "accessible"}};
    for (const auto& [way, wayName] : ways) {
        // Starts a row named "way: name" and fills its first column, returning the row so the
        // other columns can be streamed after it.
        const auto row = [way, wayName](const char* name) -> QTestData& {
            return QTest::addRow("%s: %s", wayName, name) << way;
        };
        // A null text leaves the box as the start-up or the earlier Enter left it.
        row("0, toggle 3 on") << "" << QString() << QList<int>{3} << "8" << QList<int>{3} << none;
        // Switching on adds 8 and switching off takes 8 away again, so the box is back at 0 with
        // no toggle on.
        row("toggle 3 on and off")
            << "" << QString() << QList<int>{3, 3} << "0" << QList<int>() << none;
        // 1 + 2 + 4 + 8 = 15.
        row("toggles 0 to 3 on") << "" << QString() << QList<int>{0, 1, 2, 3} << "15"
                                 << QList<int>{0, 1, 2, 3} << none;
        // The window has 16 rows, so toggle 15 exists; its weight is 1 << 15 = 32768.
        row("toggle 15 on") << "" << QString() << QList<int>{15} << "32768" << QList<int>{15}
                            << none;
        // Enter of 5 puts toggles 0 and 2 on (1 + 4); switching 2 off takes 4 away, leaving 1 and
        // toggle 0 on.
        row("toggle 2 off after Enter of 5")
            << "5" << QString() << QList<int>{2} << "1" << QList<int>{0} << none;
        // Switching off subtracts from whatever the box holds, even below 0: 0 - 1 = -1.
        row("toggle 0 off after Enter of 1 and edit to 0")
            << "1"
            << "0" << QList<int>{0} << "-1" << QList<int>() << none;
        // Text with no number reads as 0, so switching toggle 2 on gives 0 + 4.
        row("abc, toggle 2 on") << ""
                                << "abc" << QList<int>{2} << "4" << QList<int>{2} << none;
        // The weight is added though the typed value already holds bit 3.
        row("8 typed, toggle 3 on") << ""
                                    << "8" << QList<int>{3} << "16" << QList<int>{3} << none;
        // 2.6 is rounded to 3 before the weight is added: 3 + 1 = 4.
        row("2.6, toggle 0 on") << ""
                                << "2.6" << QList<int>{0} << "4" << QList<int>{0} << none;
        // An overflow leaves the box's text, and the toggle keeps its new state.
        row("2147483647, toggle 0 on")
            << ""
            << "2147483647" << QList<int>{0} << "2147483647" << QList<int>{0}
            << overflow("Switching on \"Flag 0\" (weight 1) would take the value 2147483647 to "
                        "2147483648, above the largest value 2147483647.");
        // The earlier Enter of 1 puts toggle 0 on, so this click switches it off and subtracts 1
        // from the smallest 32-bit value.
        row("-2147483648, toggle 0 off after Enter of 1")
            << "1"
            << "-2147483648" << QList<int>{0} << "-2147483648" << QList<int>()
            << overflow("Switching off \"Flag 0\" (weight 1) would take the value -2147483648 "
                        "to -2147483649, below the smallest value -2147483648.");
        // The text itself cannot be read as a 32-bit value, so the failure comes from reading the
        // box, with a message of its own.
        row("text beyond 32 bits, toggle 1 on")
            << ""
            << "3000000000" << QList<int>{1} << "3000000000" << QList<int>{1}
            << overflow("The value \"3000000000\" is out of range: a value must lie between "
                        "-2147483648 and 2147483647.");
    }
}

void TogglesTest::userSwitchesAToggle() {
    QFETCH(SwitchBy, way);
    QFETCH(QString, earlierEnter);
    QFETCH(QString, typed);
    QFETCH(QList<int>, switched);
    QFETCH(QString, box);
    QFETCH(QList<int>, togglesOn);
    QFETCH(QStringList, errors);
    // Sixteen flags, so every row and toggle 15 are in use.
    StartedWindow started(16);
    QVERIFY(started.loaded);
    QVERIFY(started.showActive());
    // The earlier Enter must end without an error, so any report checked below comes from the
    // switching alone.
    if (!earlierEnter.isEmpty()) {
        started.enterValue(earlierEnter);
        QCOMPARE(started.errorKinds(), QStringList());
    }
    if (!typed.isNull()) {
        started.retypeValue(typed);
    }
    // Taken after the typing and before the switching; Flag_Click must leave these states
    // unchanged.
    const quillox::FlagStateArray statesBefore = started.funkce.FlagStates;
    // Started after the typing, so the textChanged signals that typing causes are not counted as
    // runs.
    FlagClickRuns runs(started);

    for (const int index : switched) {
        SwitchAsUser(started.window.Flag(index), way);
    }

    QCOMPARE(started.window.PrvekDMflag->text(), box);
    QCOMPARE(started.togglesOn(), togglesOn);
    QCOMPARE(started.errorReports(), errors);
    // Every change by the user runs Flag_Click exactly once.
    QCOMPARE(runs.count(), static_cast<int>(switched.size()));
    // Flag_Click works on the box alone; the flag states keep what the last Enter left.
    for (int k = 0; k < quillox::CatalogueFlags; ++k) {
        QCOMPARE(started.funkce.FlagStates[k], statesBefore[k]);
    }
}

// Creates the QApplication that the widgets and key events need, then runs the test's slots.
QTEST_MAIN(TogglesTest)
#include "toggles_test.moc"
