// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a family such as Verdana is missing on Windows, its stand-in: a family of its kind
// the system has (Tahoma, Segoe UI or Arial for a sans serif, else the one GDI's font
// mapper gives), as the toolkit's list and GDI itself tell alike. Run in the tests' Wine
// prefix, where Verdana is DejaVu Sans under Verdana's name; Debian's Wine has no Tahoma
// of its own, and Liberation's fonts stand in for Microsoft's.
#include "desktop/fontfamily.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>
#include <optional>
#include <windows.h>

namespace {

int CALLBACK NoteKind(const LOGFONTW* face, const TEXTMETRICW*, DWORD, LPARAM kind) {
    *reinterpret_cast<int*>(kind) = face->lfPitchAndFamily & 0xF0;
    return 0;
}

// The kind GDI files `family` under: FF_SWISS, FF_ROMAN, FF_MODERN..., or -1 where it has
// no such family.
int GdiKindOf(const QString& family) {
    LOGFONTW request{};
    request.lfCharSet = DEFAULT_CHARSET;
    family.left(LF_FACESIZE - 1).toWCharArray(request.lfFaceName);
    int kind = -1;
    const HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &request, NoteKind, reinterpret_cast<LPARAM>(&kind), 0);
    ::ReleaseDC(nullptr, screen);
    return kind;
}

const QString Missing = QStringLiteral("Quillox Missing Family");

} // namespace

class StandInFamilyTest : public QObject {
    Q_OBJECT
private slots:
    void installedFamilyStandsForItself_data();
    void installedFamilyStandsForItself();
    void missingFamilyFallsBackOnOneOfItsKind_data();
    void missingFamilyFallsBackOnOneOfItsKind();
    void missingFamilyOfNoKindIsLeftToTheToolkit();
    void defaultFontTakesTheStandInOfAMissingFamily();
    void defaultFontOfAnInstalledFamilyStays();
    void systemsDefaultFontIsDrawnInASansSerif();
};

void StandInFamilyTest::installedFamilyStandsForItself_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("Verdana") << QStringLiteral("Verdana");
    QTest::newRow("letter case aside") << QStringLiteral("VERDANA");
    QTest::newRow("DejaVu Sans") << QStringLiteral("DejaVu Sans");
}

void StandInFamilyTest::installedFamilyStandsForItself() {
    QFETCH(QString, family);
    QVERIFY(QFontDatabase::hasFamily(family));
    QCOMPARE(StandInFamilyFor(family, "sans-serif"), std::optional<QString>(family));
    QCOMPARE(MatchedStandInFamily(family, "sans-serif"), std::optional<QString>(family));
}

void StandInFamilyTest::missingFamilyFallsBackOnOneOfItsKind_data() {
    QTest::addColumn<QByteArray>("generic");
    QTest::addColumn<int>("gdiKind");
    QTest::addColumn<QStringList>("windowsOwn");
    QTest::newRow("sans-serif") << QByteArray("sans-serif") << int(FF_SWISS)
                                << QStringList{"Tahoma", "Segoe UI", "Arial"};
    QTest::newRow("serif") << QByteArray("serif") << int(FF_ROMAN)
                           << QStringList{"Times New Roman"};
    QTest::newRow("monospace") << QByteArray("monospace") << int(FF_MODERN)
                               << QStringList{"Consolas", "Courier New"};
}

void StandInFamilyTest::missingFamilyFallsBackOnOneOfItsKind() {
    QFETCH(QByteArray, generic);
    QFETCH(int, gdiKind);
    QFETCH(QStringList, windowsOwn);
    QVERIFY(!QFontDatabase::hasFamily(Missing));
    const std::optional<QString> standIn = StandInFamilyFor(Missing, generic.constData());
    QVERIFY(standIn.has_value());
    QCOMPARE(MatchedStandInFamily(Missing, generic.constData()), standIn);
    QVERIFY2(QFontDatabase::hasFamily(*standIn), qPrintable(*standIn));
    QVERIFY(QFontDatabase::writingSystems(*standIn).contains(QFontDatabase::Latin));
    // Windows' own family of the kind comes first where the system has one.
    for (const QString& own : windowsOwn) {
        if (QFontDatabase::hasFamily(own)) {
            QCOMPARE(*standIn, own);
            return;
        }
    }
    QCOMPARE(GdiKindOf(*standIn), gdiKind);
}

void StandInFamilyTest::missingFamilyOfNoKindIsLeftToTheToolkit() {
    QCOMPARE(StandInFamilyFor(Missing, nullptr), std::nullopt);
    QCOMPARE(MatchedStandInFamily(Missing, nullptr), std::nullopt);
    QCOMPARE(StandInFamilyFor(Missing, "cursive"), std::nullopt);
}

// The toolkit's boxes and tooltips, drawn in the default font: where its family is missing,
// they take the sans serif that stands in for it, in the same size, weight and style.
void StandInFamilyTest::defaultFontTakesTheStandInOfAMissingFamily() {
    const QFont before = QApplication::font();
    QFont missing(Missing);
    missing.setPointSizeF(11.5);
    missing.setBold(true);
    missing.setItalic(true);
    QApplication::setFont(missing);
    SettleApplicationFontFamily();
    const QFont settled = QApplication::font();
    QApplication::setFont(before);
    QCOMPARE(settled.family(), *StandInFamilyFor(Missing, "sans-serif"));
    QCOMPARE(QFontInfo(settled).family(), settled.family());
    QVERIFY(QFontDatabase::hasFamily(settled.family()));
    QCOMPARE(GdiKindOf(settled.family()), int(FF_SWISS));
    QCOMPARE(settled.pointSizeF(), 11.5);
    QVERIFY(settled.bold() && settled.italic());
}

void StandInFamilyTest::defaultFontOfAnInstalledFamilyStays() {
    const QFont before = QApplication::font();
    QFont installed(QStringLiteral("DejaVu Sans"));
    installed.setPointSizeF(9);
    QApplication::setFont(installed);
    SettleApplicationFontFamily();
    const QFont settled = QApplication::font();
    QApplication::setFont(before);
    QCOMPARE(settled, installed);
}

// The default font the toolkit takes from the system: under Wine "MS Shell Dlg", which the
// system resolves to a serif where it has no Tahoma.
void StandInFamilyTest::systemsDefaultFontIsDrawnInASansSerif() {
    const QFont before = QApplication::font();
    SettleApplicationFontFamily();
    const QString drawnIn = QFontInfo(QApplication::font()).family();
    QApplication::setFont(before);
    QCOMPARE(GdiKindOf(drawnIn), int(FF_SWISS));
}

QTEST_MAIN(StandInFamilyTest)
#include "fontfamily_windows_test.moc"
