// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// ShowFlags over a catalogue filled by hand: which rows it shows, what they read, and that
// it only ever switches toggles on.
#include "error.h"
#include "valuebox.h"
#include "windowtestsupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Fills the catalogue as the loader would for `count` generated flags.
void FillCatalogue(quillox::Funkce& funkce, int count) {
    funkce.GameTitle = GameTitleLine.toStdString();
    // FlagCount takes `count` as given, even when it is negative or larger than the catalogue
    // holds, so that the tests can hand ShowFlags counts the window cannot show. The loop fills
    // names and infos only below both `count` and CatalogueFlags, and fills none for a negative
    // count.
    funkce.FlagCount = static_cast<std::int16_t>(count);
    for (int k = 0; k < count && k < quillox::CatalogueFlags; ++k) {
        funkce.FlagNames[k] = FlagName(k).toStdString();
        funkce.FlagInfos[k] = FlagInfo(k).toStdString();
    }
}

} // namespace

// Each slot builds a fresh WindowUnderTest from an empty start, fills its catalogue directly and
// calls ShowFlags without a Load, so only the row display is exercised.
class ShowFlagsTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheDefinedRows_data();
    void showsTheDefinedRows();
    void showsTextsInTheirEncoding_data();
    void showsTextsInTheirEncoding();
    void switchesSetFlagsOnAndNeverOff();
    void ignoresStatesAboveFlagCount();
    void neverHidesARow();
    void failsAtRowSixteen();
};

void ShowFlagsTest::showsTheDefinedRows_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("no flags") << 0;
    QTest::newRow("one flag") << 1;
    QTest::newRow("three flags") << 3;
    QTest::newRow("sixteen flags") << 16;
    // A negative count must behave like zero: no rows are shown and nothing fails.
    QTest::newRow("negative count") << -5;
}

void ShowFlagsTest::showsTheDefinedRows() {
    QFETCH(int, count);
    WindowUnderTest under({});
    FillCatalogue(under.funkce, count);

    under.window.ShowFlags();

    // Clamping the count gives the number of rows expected on screen. For example, -5 becomes 0,
    // so the loop checks no row and RowsShownBelow(0) expects every row hidden.
    const int shown = std::max(count, 0);
    QCOMPARE(under.rowVisibility(), RowsShownBelow(shown));
    for (int i = 0; i < shown; ++i) {
        QCOMPARE(under.window.LblPC(i)->text(), WeightText(i));
        QCOMPARE(under.window.PrvekFLAGNAME(i)->text(), FlagName(i));
        QCOMPARE(under.window.PrvekINFO(i)->text(), FlagInfo(i));
    }
    // With all sixteen rows shown, the last weight is also checked as a literal, 32768 (1 << 15),
    // so an error shared by WeightText and the window cannot pass unseen.
    if (shown == 16) {
        QCOMPARE(under.window.LblPC(15)->text(), QStringLiteral("32768"));
    }
    QCOMPARE(under.window.LblHra->text(), QString::fromLatin1(GameTitleLine));
    // No FlagStates were set, so showing the rows must switch no toggle on.
    QCOMPARE(under.togglesOn(), QList<int>());
}

// Each row pairs the raw bytes stored in the catalogue with the text the labels must show. UTF-8
// and windows-1250 bytes both come out as the same Unicode text, surrounding blanks are not
// trimmed, and empty bytes give an empty string.
void ShowFlagsTest::showsTextsInTheirEncoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("ascii") << QByteArray("No exit") << QStringLiteral("No exit");
    QTest::newRow("utf-8") << QByteArray("Zrychlen\xC3\xA1 st\xC5\x99\x65lba")
                           << QStringLiteral("Zrychlená střelba");
    QTest::newRow("windows-1250") << QByteArray("\x8Akoda") << QStringLiteral("Škoda");
    QTest::newRow("windows-1250 czech") << QByteArray("P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD")
                                        << QStringLiteral("Příliš žluťoučký");
    QTest::newRow("blanks kept") << QByteArray(" \tpadded\t ") << QStringLiteral(" \tpadded\t ");
    QTest::newRow("empty") << QByteArray() << QString();
}

void ShowFlagsTest::showsTextsInTheirEncoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    WindowUnderTest under({});
    // Only row 1 is given the bytes; row 0 keeps the empty texts of a fresh catalogue. Both rows
    // must still be shown, because FlagCount is 2.
    under.funkce.FlagCount = 2;
    under.funkce.GameTitle = bytes.toStdString();
    under.funkce.FlagNames[1] = bytes.toStdString();
    under.funkce.FlagInfos[1] = bytes.toStdString();

    under.window.ShowFlags();

    QCOMPARE(under.window.LblHra->text(), shown);
    QCOMPARE(under.window.PrvekFLAGNAME(1)->text(), shown);
    QCOMPARE(under.window.PrvekINFO(1)->text(), shown);
    // An empty text still leaves its label in place, blank.
    QCOMPARE(under.rowVisibility(), RowsShownBelow(2));
}

void ShowFlagsTest::switchesSetFlagsOnAndNeverOff() {
    WindowUnderTest under({});
    FillCatalogue(under.funkce, 4);
    // Toggle 0 is switched on before ShowFlags and its state is then cleared. The expected {0, 1,
    // 3} shows that ShowFlags leaves an already-on toggle on rather than switching it off.
    under.window.SwitchFlagOn(0);
    under.funkce.FlagStates[0] = quillox::FlagClear;
    under.funkce.FlagStates[1] = quillox::FlagSet;
    under.funkce.FlagStates[3] = quillox::FlagSet;

    under.window.ShowFlags();

    QCOMPARE(under.togglesOn(), (QList<int>{0, 1, 3}));
    // Switching by the program adds no weight to the value box.
    QCOMPARE(under.window.PrvekDMflag->text(), QStringLiteral("0"));
    // Switching toggles from the catalogue must report no error through the window's error path.
    QVERIFY(under.errors.empty());
}

void ShowFlagsTest::ignoresStatesAboveFlagCount() {
    WindowUnderTest under({});
    FillCatalogue(under.funkce, 2);
    // States at indices 2 and 6 lie at or beyond FlagCount, which is 2. They must switch nothing
    // on and reveal no extra row.
    under.funkce.FlagStates[2] = quillox::FlagSet;
    under.funkce.FlagStates[6] = quillox::FlagSet;

    under.window.ShowFlags();

    QCOMPARE(under.togglesOn(), QList<int>());
    QCOMPARE(under.rowVisibility(), RowsShownBelow(2));
}

void ShowFlagsTest::neverHidesARow() {
    WindowUnderTest under({});
    FillCatalogue(under.funkce, 5);
    under.window.ShowFlags();

    // The second call with a smaller count must neither hide rows 2 to 4 nor clear their texts, so
    // all five rows from the first call stay as they were.
    under.funkce.FlagCount = 2;
    under.window.ShowFlags();

    QCOMPARE(under.rowVisibility(), RowsShownBelow(5));
    QCOMPARE(under.window.LblPC(4)->text(), WeightText(4));
    QCOMPARE(under.window.PrvekFLAGNAME(4)->text(), FlagName(4));
}

void ShowFlagsTest::failsAtRowSixteen() {
    WindowUnderTest under({});
    // Seventeen flags means ShowFlags reaches index 16, one past the last row. The state at 15 is
    // set to show that the rows before the failure are fully done, toggles included.
    FillCatalogue(under.funkce, 17);
    under.funkce.FlagStates[15] = quillox::FlagSet;

    try {
        under.window.ShowFlags();
        // Reached only if ShowFlags returned without throwing.
        QFAIL("ShowFlags showed a seventeenth row");
    } catch (const quillox::Error& error) {
        QCOMPARE(error.kind(), quillox::ErrorKind::NoSuchControlElement);
        // The message must name the index that has no row.
        QVERIFY2(QByteArray(error.what()).contains("16"), error.what());
    }

    // Rows 0 to 15 are done; the title, which comes after the rows, is not.
    QCOMPARE(under.rowVisibility(), RowsShownBelow(16));
    QCOMPARE(under.window.PrvekFLAGNAME(15)->text(), FlagName(15));
    QCOMPARE(under.window.LblPC(15)->text(), QStringLiteral("32768"));
    QCOMPARE(under.togglesOn(), QList<int>{15});
    // "Label3" is the text LblHra holds before anything writes it. The start-up test without a
    // definition file expects the same text.
    QCOMPARE(under.window.LblHra->text(), QStringLiteral("Label3"));
}

// QTEST_MAIN rather than the GUI-less variant, because these tests build real widgets.
QTEST_MAIN(ShowFlagsTest)
#include "showflags_test.moc"
