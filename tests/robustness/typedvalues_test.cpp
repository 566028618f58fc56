// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts a user types or pastes into the value box, then Enter, in a window of 16 flags:
// the value box and toggles afterwards and the error reported, as the README says, with
// the window open and working through every one.
#include "definitionfiles.h"
#include "robustwindow.h"
#include "valuebox.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <fstream>

// How a text gets into the value box.
enum class Entry { Typed, Pasted };
Q_DECLARE_METATYPE(Entry)

namespace {

void WriteSixteenFlags(const std::filesystem::path& folder) {
    std::ofstream file(folder / "quillox.ini", std::ios::binary);
    file << "Starfall Arena\r\n16\r\n";
    for (int k = 0; k < 16; ++k) {
        file << "Flag " << k << "\r\nWhat flag " << k << " does\r\n";
    }
}

void Enter(ValueBox* box, const QString& text, Entry entry) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (entry == Entry::Typed) {
        // Key by key, each carrying its character, as a keyboard layout for it would send.
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    } else {
        QApplication::clipboard()->setText(text);
        QTest::keySequence(box, QKeySequence::Paste);
    }
    QTest::keyClick(box, Qt::Key_Return);
}

// The box holds at most 32767 characters, as a text box does.
constexpr int BoxLimit = 32767;

} // namespace

class TypedValuesTest : public QObject {
    Q_OBJECT
private slots:
    void entersAsDocumented_data();
    void entersAsDocumented();
};

void TypedValuesTest::entersAsDocumented_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("error"); // the kind reported, empty for none
    QTest::addColumn<QString>("box");   // the box's text afterwards
    QTest::addColumn<unsigned>("on");   // the toggles on afterwards, row i as bit i

    const QString overflow = KindText(quillox::ErrorKind::Overflow);
    const QString index = KindText(quillox::ErrorKind::IndexOutOfRange);
    auto row = [](const char* name, const QString& text, const QString& error, const QString& box,
                  unsigned on, Entry entry = Entry::Typed) {
        QTest::newRow(name) << text << entry << error << box << on;
    };
    // The 32-bit range and one past it: the largest value cannot be split into flags.
    row("largest 32-bit value", "2147483647", overflow, "2147483647", 0);
    row("one past the largest", "2147483648", overflow, "2147483648", 0);
    row("smallest 32-bit value", "-2147483648", {}, "-2147483648", 0);
    row("one past the smallest", "-2147483649", overflow, "-2147483649", 0);
    row("largest plus a half rounds out", "2147483647.5", overflow, "2147483647.5", 0);
    row("smallest less a half rounds out", "-2147483648.5", overflow, "-2147483648.5", 0);
    row("smallest less less than a half", "-2147483648.4", {}, "-2147483648", 0);
    row("an exponent beyond 32 bits", "1e10", overflow, "1e10", 0);
    // The limits of splitting: bits 0 to 20, overflow from 2^30 on.
    row("all 21 bits", "2097151", {}, "2097151", 0xFFFF);
    row("2^21", "2097152", index, "2097152", 0);
    row("just below 2^30", "1073741823", index, "1073741823", 0);
    row("2^30", "1073741824", overflow, "1073741824", 0);
    // Texts that do not begin with a number read as 0.
    row("two signs", "--5", {}, "0", 0);
    row("Arabic-Indic digit five", QStringLiteral("\u0665"), {}, "0", 0);
    row("fullwidth digits", QStringLiteral("\uFF11\uFF12"), {}, "0", 0);
    row("Devanagari digits", QStringLiteral("\u0967\u0968"), {}, "0", 0);
    row("a superscript two", QStringLiteral("\u00B2"), {}, "0", 0);
    // As long a text as the box holds, pasted.
    row("32767 characters, zeros then 5", QString(BoxLimit - 1, '0') + "5", {}, "5", 0b101,
        Entry::Pasted);
    row("32767 characters, blanks then 7", QString(BoxLimit - 1, ' ') + "7", {}, "7", 0b111,
        Entry::Pasted);
    row("32767 nines", QString(BoxLimit, '9'), overflow, QString(BoxLimit, '9'), 0, Entry::Pasted);
    row("32767 letters", QString(BoxLimit, 'x'), {}, "0", 0, Entry::Pasted);
    row("40000 ones, cut to what the box holds", QString(40000, '1'), overflow,
        QString(BoxLimit, '1'), 0, Entry::Pasted);
}

void TypedValuesTest::entersAsDocumented() {
    QFETCH(QString, text);
    QFETCH(Entry, entry);
    QFETCH(QString, error);
    QFETCH(QString, box);
    QFETCH(unsigned, on);
    ScratchFolder folder;
    WriteSixteenFlags(folder.path());
    WindowFromFolder started(folder.path());
    QVERIFY(started.loaded);
    started.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&started.window));

    Enter(started.window.PrvekDMflag, text, entry);

    QCOMPARE(started.errorKinds(), error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(started.window.PrvekDMflag->text(), box);
    QCOMPARE(started.toggleBits(), on);
    // A failure while working leaves the window open, and the next Enter works.
    QVERIFY(started.window.isVisible());
    Enter(started.window.PrvekDMflag, "6", Entry::Typed);
    QCOMPARE(started.window.PrvekDMflag->text(), QStringLiteral("6"));
    QCOMPARE(started.toggleBits(), 0b110u);
}

QTEST_MAIN(TypedValuesTest)
#include "typedvalues_test.moc"
