// The stand-in fontconfig gives a family, read off the desktop's rules and the toolkit's
// list of installed families, is the family fontconfig's full match of the same request
// finds among every installed face: for the window's Verdana, for families that desktops
// alias to others, for installed ones and for unknown ones, in each font set and language
// the tests run it under.
#include "fontconfigfamily.h"

#include <QGuiApplication>
#include <QTest>

class FontconfigFamilyTest : public QObject {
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
        const std::optional<QString> quick = FontconfigFamilyFor(family, generic.constData());
        const std::optional<QString> full = FontconfigMatchedFamily(family, generic.constData());
        QVERIFY2(full, "fontconfig matches no face at all");
        QVERIFY2(quick, "no stand-in found");
        QCOMPARE(quick->toCaseFolded(), full->toCaseFolded());
    }
};

QTEST_MAIN(FontconfigFamilyTest)
#include "fontconfigfamily_test.moc"
