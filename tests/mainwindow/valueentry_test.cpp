// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Typing a value into the value box and pressing Enter, with real key events: which
// toggles come on, what the box then reads, and what Enter must not do.
#include "error.h"
#include "valuebox.h"
#include "windowtestsupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

// Each slot loads its own window from a fresh program folder, types with real key events and
// checks the toggles, the box text, the reported error kinds and the rows.
class ValueEntryTest : public QObject {
    Q_OBJECT

private slots:
    void enterShowsTheValuesFlags_data();
    void enterShowsTheValuesFlags();
    void enterWithoutFlagsOnlyRewritesTheValue_data();
    void enterWithoutFlagsOnlyRewritesTheValue();
    void roadOfOneEnter();
    void enterNeverPressesAToggle();
    void typedKeysReachTheBoxUnchanged();
};

// Every row is added for Return and for the keypad's Enter; the key is kept as an int and cast
// back to Qt::Key in the test.
void ValueEntryTest::enterShowsTheValuesFlags_data() {
    QTest::addColumn<int>("enterKey");
    QTest::addColumn<QString>("earlierEnter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("togglesOn");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("errors");

    const QString indexOutOfRange = KindText(quillox::ErrorKind::IndexOutOfRange);
    const QString overflow = KindText(quillox::ErrorKind::Overflow);
    // Each row name ends in the key's name, e.g. "5, Return" and "5, keypad Enter".
    const std::pair<Qt::Key, const char*> enterKeys[] = {{Qt::Key_Return, "Return"},
                                                         {Qt::Key_Enter, "keypad Enter"}};
    for (const auto& [key, keyName] : enterKeys) {
        const auto row = [keyName](const char* name) -> QTestData& {
            return QTest::addRow("%s, %s", name, keyName);
        };
        // 5 = 1 + 4, so toggles 0 and 2 come on.
        row("5") << int(key) << ""
                 << "5" << QList<int>{0, 2} << "5" << QStringList();
        // Only the leading number is read: 12 = 4 + 8 puts toggles 2 and 3 on, and the box is
        // rewritten to "12".
        row("12abc") << int(key) << ""
                     << "12abc" << QList<int>{2, 3} << "12" << QStringList();
        // Empty text reads as 0, and the box is rewritten to "0".
        row("empty text") << int(key) << ""
                          << "" << QList<int>() << "0" << QStringList();
        // -3 switches no toggle on and gives no error, and the box keeps "-3".
        row("-3") << int(key) << ""
                  << "-3" << QList<int>() << "-3" << QStringList();
        // Bit 6 is recorded but has no row.
        row("64") << int(key) << ""
                  << "64" << QList<int>() << "64" << QStringList();
        // The earlier Enter puts toggles 0 and 2 on; 15 = 1 + 2 + 4 + 8 then puts all four on.
        row("15 after 5") << int(key) << "5"
                          << "15" << QList<int>{0, 1, 2, 3} << "15" << QStringList();
        // 0 switches off every toggle that the earlier Enter of 15 left on.
        row("0 after 15") << int(key) << "15"
                          << "0" << QList<int>() << "0" << QStringList();
        // 5.7 is rounded to 6 = 2 + 4, so toggles 1 and 2 come on.
        row("5.7") << int(key) << ""
                   << "5.7" << QList<int>{1, 2} << "6" << QStringList();
        // Leading blanks are skipped: 9 = 1 + 8.
        row("blanks before") << int(key) << ""
                             << "  9" << QList<int>{0, 3} << "9" << QStringList();
        // 2097151 is 2^21 - 1, so bits 0 to 20 are all set without an error, yet only the four
        // toggles of the window's four rows come on.
        row("2097151, bits 0 to 20")
            << int(key) << ""
            << "2097151" << QList<int>{0, 1, 2, 3} << "2097151" << QStringList();
        // Splitting fails after the toggles are switched off; the typed text stays.
        row("2097152") << int(key) << ""
                       << "2097152" << QList<int>() << "2097152" << QStringList{indexOutOfRange};
        // The toggles of 5 are switched off before the failure, so none are left on.
        row("2097152 after 5") << int(key) << "5"
                               << "2097152" << QList<int>() << "2097152"
                               << QStringList{indexOutOfRange};
        // 1073741824 is 2^30; this fails with an overflow, and again after the toggles have been
        // switched off.
        row("1073741824 after 5") << int(key) << "5"
                                  << "1073741824" << QList<int>() << "1073741824"
                                  << QStringList{overflow};
        // A value beyond 32 bits fails before anything changes.
        row("2147483648 after 5") << int(key) << "5"
                                  << "2147483648" << QList<int>{0, 2} << "2147483648"
                                  << QStringList{overflow};
    }
}

void ValueEntryTest::enterShowsTheValuesFlags() {
    QFETCH(int, enterKey);
    QFETCH(QString, earlierEnter);
    QFETCH(QString, typed);
    QFETCH(QList<int>, togglesOn);
    QFETCH(QString, box);
    QFETCH(QStringList, errors);
    // Four flags: rows 0 to 3 are shown and the others hidden.
    StartedWindow started(4);
    QVERIFY(started.loaded);
    QVERIFY(started.showActive());
    if (!earlierEnter.isEmpty()) {
        started.enterValue(earlierEnter);
        QCOMPARE(started.errorKinds(), QStringList());
    }

    started.retypeValue(typed);
    // Confirms the typed text reached the box unchanged, so the comparison after Enter shows only
    // what Enter did.
    QCOMPARE(started.window.PrvekDMflag->text(), typed);
    started.pressEnter(static_cast<Qt::Key>(enterKey));

    QCOMPARE(started.togglesOn(), togglesOn);
    QCOMPARE(started.window.PrvekDMflag->text(), box);
    QCOMPARE(started.errorKinds(), errors);
    // Enter leaves row visibility as Load set it, whatever the value.
    QCOMPARE(started.rowVisibility(), RowsShownBelow(4));
}

// With no flags Enter still reads and rewrites the value: -2.5 becomes -3, and "1e3" reads as
// 1000.
void ValueEntryTest::enterWithoutFlagsOnlyRewritesTheValue_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");
    QTest::newRow("5.7") << "5.7"
                         << "6";
    QTest::newRow("12abc") << "12abc"
                           << "12";
    QTest::newRow("abc") << "abc"
                         << "0";
    QTest::newRow("-2.5") << "-2.5"
                          << "-3";
    QTest::newRow("1e3") << "1e3"
                         << "1000";
}

void ValueEntryTest::enterWithoutFlagsOnlyRewritesTheValue() {
    QFETCH(QString, typed);
    QFETCH(QString, box);
    // A definition file whose count is 0, so no row is shown and no toggle can come on.
    StartedWindow started(0);
    QVERIFY(started.loaded);
    QVERIFY(started.showActive());

    started.enterValue(typed);

    QCOMPARE(started.window.PrvekDMflag->text(), box);
    QCOMPARE(started.errorKinds(), QStringList());
    QCOMPARE(started.togglesOn(), QList<int>());
    QCOMPARE(started.rowVisibility(), RowsShownBelow(0));
}

void ValueEntryTest::roadOfOneEnter() {
    StartedWindow started(4);
    QVERIFY(started.loaded);
    QVERIFY(started.showActive());
    started.retypeValue(QStringLiteral("5"));
    // The spy is set up after the typing, so it sees only the changes that Enter makes.
    QSignalSpy valueChanges(started.window.PrvekDMflag, &QLineEdit::textChanged);

    started.pressEnter();

    const quillox::FlagStateArray& states = started.funkce.FlagStates;
    // 5 = 1 + 4: bits 0 and 2 are set and bits 1 and 3 cleared.
    QCOMPARE(states[0], quillox::FlagSet);
    QCOMPARE(states[1], quillox::FlagClear);
    QCOMPARE(states[2], quillox::FlagSet);
    QCOMPARE(states[3], quillox::FlagClear);
    QCOMPARE(started.togglesOn(), (QList<int>{0, 2}));
    QCOMPARE(started.window.PrvekDMflag->text(), QStringLiteral("5"));
    // Toggles switched by the program add nothing: the box never held another value.
    QCOMPARE(valueChanges.count(), 0);
    QCOMPARE(started.rowVisibility(), RowsShownBelow(4));
    // The title label keeps the game title line from the definition file.
    QCOMPARE(started.window.LblHra->text(), QString::fromLatin1(GameTitleLine));
    QCOMPARE(started.errorKinds(), QStringList());
}

void ValueEntryTest::enterNeverPressesAToggle() {
    StartedWindow started(4);
    QVERIFY(started.loaded);
    QVERIFY(started.showActive());
    // Tab from the first toggle across the others into the box, as a user gets there.
    QCOMPARE(QApplication::focusWidget(), started.window.Flag(0));
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), started.window.PrvekDMflag);
    // All 16 toggles are watched, including those in the hidden rows.
    std::vector<std::unique_ptr<QSignalSpy>> toggled;
    for (int i = 0; i < 16; ++i) {
        toggled.push_back(
            std::make_unique<QSignalSpy>(started.window.Flag(i), &QPushButton::toggled));
    }
    FlagClickRuns runs(started);

    // Return and then keypad Enter, both in the box.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        started.pressEnter(key);
    }

    for (int i = 0; i < 16; ++i) {
        QVERIFY2(toggled[static_cast<std::size_t>(i)]->isEmpty(),
                 qPrintable(started.window.Flag(i)->objectName()));
    }
    QCOMPARE(runs.count(), 0);
    QCOMPARE(started.togglesOn(), QList<int>());
    QCOMPARE(started.window.PrvekDMflag->text(), QStringLiteral("0"));
    // Enter moves the focus nowhere else and leaves the window open.
    QCOMPARE(QApplication::focusWidget(), started.window.PrvekDMflag);
    QVERIFY(started.window.isVisible());
}

void ValueEntryTest::typedKeysReachTheBoxUnchanged() {
    StartedWindow started(4);
    QVERIFY(started.loaded);
    QVERIFY(started.showActive());
    // Digits, letters, a minus, a dot, blanks, an "e" and a plus: the box takes every one of them
    // as typed.
    const QString typed = QStringLiteral("12abc -x.5 e+1");

    started.retypeValue(typed);

    // Keys other than Enter do nothing beyond what the box does with them.
    QCOMPARE(started.window.PrvekDMflag->text(), typed);
    QCOMPARE(started.togglesOn(), QList<int>());
    QCOMPARE(started.errorKinds(), QStringList());
    // No key other than Enter sets a flag state.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(started.funkce.FlagStates[i], quillox::FlagClear);
    }
}

// Creates the QApplication that the widgets and key events need, then runs the test's slots.
QTEST_MAIN(ValueEntryTest)
#include "valueentry_test.moc"
