// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Every catalogued definition file through the program's start-up: the error kind the
// README names, reported once with the window left unshown, or a window that shows the
// documented rows and texts, is painted, and still takes an Enter.
#include "definitionfiles.h"
#include "pixelmeasure.h"
#include "robustwindow.h"
#include "textink.h"
#include "valuebox.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <utility>

namespace {

QString FromUtf16(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Whether `text` has anything to show: a character other than blanks and the invisible
// ones that only steer the layout.
bool HasSomethingToShow(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return !c.isSpace() && c.category() != QChar::Other_Format; });
}

} // namespace

class StartUpFilesTest : public QObject {
    Q_OBJECT
private slots:
    void startsOrReportsAsDocumented_data();
    void startsOrReportsAsDocumented();
};

void StartUpFilesTest::startsOrReportsAsDocumented_data() {
    QTest::addColumn<int>("index");
    const auto& cases = DefinitionFileCases();
    for (int i = 0; i < static_cast<int>(cases.size()); ++i) {
        QTest::newRow(cases[static_cast<std::size_t>(i)].what.c_str()) << i;
    }
}

void StartUpFilesTest::startsOrReportsAsDocumented() {
    QFETCH(int, index);
    const DefinitionFileCase& file = DefinitionFileCases()[static_cast<std::size_t>(index)];
    ScratchFolder folder;
    file.place(folder.path());

    WindowFromFolder started(folder.path());

    if (file.startError) {
        QVERIFY(!started.loaded);
        QCOMPARE(started.errorKinds(), QStringList{KindText(*file.startError)});
        return;
    }
    QVERIFY(started.loaded);
    QCOMPARE(started.errorKinds(), QStringList());
    QCOMPARE(started.rowsShown(), std::clamp<int>(file.count, 0, 16));
    // The whole text, or as much as fits ending in "…", with the whole text as its name.
    if (file.shownTitle) {
        const QString fault = ShownTextFault(*started.window.LblHra, FromUtf16(*file.shownTitle));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    if (file.shownFirstName) {
        const QString fault =
            ShownTextFault(*started.window.PrvekFLAGNAME(0), FromUtf16(*file.shownFirstName));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    // Painted with whatever the file held, and still working. A text shows something
    // whatever the font: a NUL or an escape too.
    started.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&started.window));
    const QImage picture = Rendered(started.window);
    const std::pair<const QLabel*, const std::optional<std::u16string>&> texts[] = {
        {started.window.LblHra, file.shownTitle},
        {started.window.PrvekFLAGNAME(0), file.shownFirstName}};
    for (const auto& [label, text] : texts) {
        if (text && HasSomethingToShow(FromUtf16(*text))) {
            QVERIFY2(
                !ShownInk(picture, *label).pixels.isEmpty(),
                qPrintable(
                    label->objectName() +
                    QStringLiteral(" shows nothing of a text of %1 characters").arg(text->size())));
        }
    }
    QTest::keyClick(started.window.PrvekDMflag, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(started.window.PrvekDMflag, QStringLiteral("1"));
    QTest::keyClick(started.window.PrvekDMflag, Qt::Key_Return);
    QCOMPARE(started.errorKinds(), QStringList());
    QCOMPARE(started.window.PrvekDMflag->text(), QStringLiteral("1"));
    QCOMPARE(started.toggleBits(), file.count > 0 ? 1u : 0u);
}

QTEST_MAIN(StartUpFilesTest)
#include "startupfiles_test.moc"
