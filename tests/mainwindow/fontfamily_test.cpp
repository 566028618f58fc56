// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The stand-in fontconfig gives a family, read off the desktop's rules and the toolkit's
// list of installed families, is the family fontconfig's full match of the same request
// finds among every installed face: for the window's Verdana, for families that desktops
// alias to others, for installed ones and for unknown ones, in each font set and language
// the tests run it under. The toolkit's default font, settled the same way, is drawn as
// the toolkit's own search would draw it.
#include "desktop/fontfamily.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

class FontFamilyTest : public QObject {
    Q_OBJECT
private slots:
    void agreesWithTheFullMatch_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QByteArray>("generic");
        const std::pair<const char*, const char*> requests[] = {
            {"Verdana", "sans-serif"},       // the window's font, missing on Linux
            {"Arial", "sans-serif"},         // aliased to a metric twin where one is installed
            {"Helvetica", "sans-serif"},     // likewise, to the URW fonts
            {"Tahoma", "sans-serif"},        // missing, with no twin
            {"Times New Roman", "serif"},    // another kind
            {"Courier New", "monospace"},    // and another
            {"DejaVu Sans", "sans-serif"},   // installed on every Debian desktop
            {"Noto Sans", "sans-serif"},     // installed where Noto is
            {"No Such Family", "sans-serif"} // unknown to every rule
        };
        for (const auto& [family, generic] : requests) {
            QTest::newRow(family) << QString::fromLatin1(family) << QByteArray(generic);
        }
    }

    void agreesWithTheFullMatch() {
        QFETCH(QString, family);
        QFETCH(QByteArray, generic);
        const std::optional<QString> quick = StandInFamilyFor(family, generic.constData());
        const std::optional<QString> full = MatchedStandInFamily(family, generic.constData());
        QVERIFY2(full, "fontconfig matches no face at all");
        QVERIFY2(quick, "no stand-in found");
        QCOMPARE(quick->toCaseFolded(), full->toCaseFolded());
    }

    // The toolkit's default font, named by a kind, settled the short way: drawn in the family
    // the toolkit's own search finds for it, at the same size.
    void settlesTheDefaultFontOnTheToolkitsOwnFamily() {
        const QFont before = QGuiApplication::font();
        QCOMPARE(before.family(), QStringLiteral("Sans Serif"));
        const QString found = QFontInfo(before).family(); // the toolkit's own search
        SettleApplicationFontFamily();
        const QFont settled = QGuiApplication::font();
        QGuiApplication::setFont(before);
        QCOMPARE(settled.family(), found);
        QCOMPARE(QFontInfo(settled).family(), found);
        QCOMPARE(settled.pointSizeF(), before.pointSizeF());
        QCOMPARE(settled.weight(), before.weight());
        QCOMPARE(settled.style(), before.style());
    }

    // A default font whose family is installed is left as the desktop gave it.
    void leavesAnInstalledFamilyAlone() {
        const QFont before = QGuiApplication::font();
        QFont installed = before;
        installed.setFamilies({QFontInfo(before).family()});
        installed.setPointSizeF(10.5);
        QGuiApplication::setFont(installed);
        SettleApplicationFontFamily();
        const QFont after = QGuiApplication::font();
        QGuiApplication::setFont(before);
        QCOMPARE(after, installed);
    }
};

QTEST_MAIN(FontFamilyTest)
#include "fontfamily_test.moc"
