// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window gives screen readers: the value box's text in whole attribute runs, the
// labels tied to the toggles they stand for, the heading and rule as they are seen, and the
// announcements after a switch, an Enter and the opening. (What a real screen reader makes
// of it is tested end to end, in tests/e2e/test_screen_reader.py.)
#include "valuebox.h"
#include "windowtestsupport.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The objects that `control` names in its relations of kind `kind`.
QList<QObject*> Related(QObject* control, QAccessible::Relation kind) {
    QList<QObject*> related;
    for (const auto& [other, relation] : Accessible(control)->relations(kind)) {
        related << other->object();
    }
    return related;
}

// The lines the window announces, as the announcement appears with each: its appearing is
// what the platform's bridge tells screen readers, which speak it.
class HeardAnnouncements : public QObject {
public:
    explicit HeardAnnouncements(FrmMain& window)
        : announcement_(window.findChild<QWidget*>(QStringLiteral("Announcement"))) {
        announcement_->installEventFilter(this);
    }

    QStringList lines() const { return lines_; }
    void clear() { lines_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == announcement_ && event->type() == QEvent::Show) {
            lines_ << announcement_->accessibleName();
        }
        return false;
    }

private:
    QWidget* announcement_;
    QStringList lines_;
};

// A window started from a definition file of one flag with the given texts, each a line.
class WindowOfTexts : public ProgramFolder, public WindowUnderTest {
public:
    WindowOfTexts(const QByteArray& title, const QByteArray& name, const QByteArray& description)
        : ProgramFolder(title + "\r\n1\r\n" + name + "\r\n" + description + "\r\n"),
          WindowUnderTest({folderPath(), 0, 9, 0}) {
        loaded = window.Load();
    }

    bool loaded = false;
};

// Where `widget` lies on the screen.
QRect GlobalRect(const QWidget& widget) {
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void valueBoxGivesWholeAttributeRuns_data();
    void valueBoxGivesWholeAttributeRuns();
    void rowLabelsBelongToTheirToggle();
    void headingRuleAndWindowReadAsSeen();
    void announcesWhatTheUserChanged_data();
    void announcesWhatTheUserChanged();
    void blankTextsAreNotSpoken_data();
    void blankTextsAreNotSpoken();
    void announcesTheGameAndValueOnOpening();
    void tabSelectsTheValueAfterTheFocus_data();
    void tabSelectsTheValueAfterTheFocus();
    void valueBoxTellsWhereItsCharactersAre_data();
    void valueBoxTellsWhereItsCharactersAre();
};

void AccessibilityTest::valueBoxGivesWholeAttributeRuns_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("0") << "0";
    QTest::newRow("1556") << "1556";
    QTest::newRow("eleven 9s") << "99999999999";
    QTest::newRow("empty") << "";
}

void AccessibilityTest::valueBoxGivesWholeAttributeRuns() {
    // Orca builds the line it speaks from the attribute runs: an empty run at the last
    // offset once cost the last digit ("155" for 1556).
    QFETCH(QString, value);
    StartedWindow started(4);
    QVERIFY(started.loaded);
    started.window.PrvekDMflag->setText(value);
    QAccessibleTextInterface* text = Accessible(started.window.PrvekDMflag)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), value.size());
    QCOMPARE(text->text(0, text->characterCount()), value);
    for (int offset = 0; offset <= value.size(); ++offset) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, value.size());
    }
    QVERIFY(Accessible(started.window.PrvekDMflag)->editableTextInterface());
}

void AccessibilityTest::rowLabelsBelongToTheirToggle() {
    StartedWindow started(4);
    QVERIFY(started.loaded);
    FrmMain& window = started.window;
    for (int i = 0; i < 4; ++i) {
        QPushButton* toggle = window.Flag(i);
        for (QLabel* label :
             {static_cast<QLabel*>(window.LblPC(i)), static_cast<QLabel*>(window.PrvekFLAGNAME(i)),
              static_cast<QLabel*>(window.PrvekINFO(i))}) {
            QCOMPARE(Related(label, QAccessible::Labelled), QList<QObject*>{toggle});
        }
        // The toggle speaks the name, so that reviewing the screen says it once; the weight
        // and description keep theirs. No colon, which is read aloud as "colon".
        QCOMPARE(Accessible(toggle)->text(QAccessible::Name), FlagName(i));
        QCOMPARE(Accessible(window.PrvekFLAGNAME(i))->text(QAccessible::Name), QString());
        QCOMPARE(Accessible(window.LblPC(i))->text(QAccessible::Name), WeightText(i));
        QCOMPARE(Accessible(window.PrvekINFO(i))->text(QAccessible::Name), FlagInfo(i));
        QCOMPARE(Accessible(toggle)->text(QAccessible::Description),
                 QStringLiteral("weight %1, %2").arg(WeightText(i), FlagInfo(i)));
    }
    // The box lies on the frame, under its caption.
    QCOMPARE(Related(window.PrvekDMflag, QAccessible::Label), QList<QObject*>{window.Frame1});
}

void AccessibilityTest::headingRuleAndWindowReadAsSeen() {
    StartedWindow started(4);
    QVERIFY(started.loaded);
    FrmMain& window = started.window;
    // The raised "x" and the "2" read as one, on the line of the other headings.
    QCOMPARE(Accessible(window.Label2)->text(QAccessible::Name),
             QStringLiteral("2 to the power x"));
    QCOMPARE(Accessible(window.Label1)->text(QAccessible::Name), QString());
    QCOMPARE(Accessible(window.Line2)->role(), QAccessible::Separator);
    // The program's main window, presented by its caption alone.
    QCOMPARE(Accessible(&window)->role(), QAccessible::Window);
    QCOMPARE(Accessible(&window)->text(QAccessible::Description), QString());
    QCOMPARE(Accessible(&window)->text(QAccessible::Name), window.windowTitle());
    // The visible texts stay as they are.
    QCOMPARE(window.Label1->text(), QStringLiteral("2"));
    QCOMPARE(window.Label2->text(), QStringLiteral("x"));
}

void AccessibilityTest::announcesWhatTheUserChanged_data() {
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QList<int>>("switched");
    QTest::addColumn<QStringList>("heard");

    QTest::newRow("Enter of flags with rows")
        << "5" << QList<int>{} << QStringList{"value 5, flags Flag 0, Flag 2"};
    QTest::newRow("Enter of a bit without a row")
        << "64" << QList<int>{} << QStringList{"value 64, no flags"};
    QTest::newRow("Enter of a rounded value")
        << "5.7" << QList<int>{} << QStringList{"value 6, flags Flag 1, Flag 2"};
    QTest::newRow("switches, one line each")
        << QString() << QList<int>{3, 0, 3} << QStringList{"value 8", "value 9", "value 1"};
    QTest::newRow("an error says nothing but the error")
        << "2147483648" << QList<int>{} << QStringList{};
}

void AccessibilityTest::announcesWhatTheUserChanged() {
    QFETCH(QString, entered);
    QFETCH(QList<int>, switched);
    QFETCH(QStringList, heard);
    StartedWindow started(4);
    QVERIFY(started.loaded);
    QVERIFY(started.showActive());
    HeardAnnouncements said(started.window);
    if (!entered.isNull()) {
        started.enterValue(entered);
    }
    for (const int index : switched) {
        QTest::mouseClick(started.window.Flag(index), Qt::LeftButton);
        QCoreApplication::processEvents(); // said once the toggle has told of its state
    }
    QCOMPARE(said.lines(), heard);
    // The focus stays where the user left it.
    if (!switched.isEmpty()) {
        QVERIFY(!started.window.PrvekDMflag->hasFocus());
    }
}

void AccessibilityTest::blankTextsAreNotSpoken_data() {
    // A flag's name, the game's title and a description that are empty or only blanks say
    // nothing of their own: the flag is named by its weight, the opening says the value
    // alone, and the toggle's description its weight alone, with no comma after it.
    QTest::addColumn<QByteArray>("text"); // the title, the flag's name and its description
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("toggleDescription");
    QTest::addColumn<QString>("entered"); // what Enter of 1 announces

    QTest::newRow("words") << QByteArray("Rockets") << "Rockets, value 0"
                           << "weight 1, Rockets"
                           << "value 1, flags Rockets";
    for (const auto& [what, blank] :
         {std::pair{"empty", ""}, std::pair{"blanks", "   "}, std::pair{"a tab", "\t"},
          std::pair{"blanks and a tab", " \t "}}) {
        QTest::newRow(what) << QByteArray(blank) << "value 0"
                            << "weight 1"
                            << "value 1, flags weight 1";
    }
}

void AccessibilityTest::blankTextsAreNotSpoken() {
    QFETCH(QByteArray, text);
    QFETCH(QString, opening);
    QFETCH(QString, toggleDescription);
    QFETCH(QString, entered);
    WindowOfTexts under(text, text, text);
    QVERIFY(under.loaded);
    QCOMPARE(Accessible(under.window.Flag(0))->text(QAccessible::Description), toggleDescription);
    HeardAnnouncements said(under.window);
    QVERIFY(under.showActive());
    QCOMPARE(said.lines(), QStringList{opening});
    said.clear();
    under.enterValue(QStringLiteral("1"));
    QCOMPARE(under.togglesOn(), QList<int>{0});
    QCOMPARE(said.lines(), QStringList{entered});
}

void AccessibilityTest::announcesTheGameAndValueOnOpening() {
    StartedWindow started(4);
    QVERIFY(started.loaded);
    HeardAnnouncements said(started.window);
    QVERIFY(started.showActive());
    QCOMPARE(said.lines(), QStringList{QString::fromLatin1(GameTitleLine) + ", value 0"});
    // Once: coming back to the window is not an opening.
    said.clear();
    started.window.hide();
    QVERIFY(started.showActive());
    QCOMPARE(said.lines(), QStringList{});
    // Nor is coming back from another window.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!started.window.isActiveWindow());
    QVERIFY(started.showActive());
    QCOMPARE(said.lines(), QStringList{});
}

void AccessibilityTest::tabSelectsTheValueAfterTheFocus_data() {
    QTest::addColumn<QString>("value");
    QTest::newRow("0") << "0";
    QTest::newRow("1556") << "1556";
}

void AccessibilityTest::tabSelectsTheValueAfterTheFocus() {
    // Tab selects the whole value, but only once the focus has arrived: told of a selection
    // first, a screen reader reads the value for it and again for the focus.
    QFETCH(QString, value);
    StartedWindow started(4);
    QVERIFY(started.loaded);
    QVERIFY(started.showActive());
    if (value != started.window.PrvekDMflag->text()) {
        started.enterValue(value);
    }
    started.window.Flag(3)->setFocus();
    QTest::keyClick(started.window.Flag(3), Qt::Key_Tab);
    ValueBox* box = started.window.PrvekDMflag;
    QVERIFY(box->hasFocus());
    QVERIFY(!box->hasSelectedText());
    QTRY_COMPARE(box->selectedText(), value);
    // A screen reader is told the same selection: the whole value.
    QAccessibleTextInterface* text = Accessible(box)->textInterface();
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, static_cast<int>(value.size())));
    QCOMPARE(text->text(start, end), value);
    // A click places the cursor and selects nothing, as before.
    started.window.Flag(0)->setFocus();
    QTest::mouseClick(box, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!box->hasSelectedText());
}

void AccessibilityTest::valueBoxTellsWhereItsCharactersAre_data() {
    // A screen reader's magnifier and review follow each character's place, measured from
    // the text cursor: on either side of it and at it.
    QTest::addColumn<int>("cursor");
    QTest::newRow("cursor at the start") << 0;
    QTest::newRow("cursor in the middle") << 2;
    QTest::newRow("cursor at the end") << 4;
}

void AccessibilityTest::valueBoxTellsWhereItsCharactersAre() {
    QFETCH(int, cursor);
    StartedWindow started(4);
    QVERIFY(started.loaded);
    QVERIFY(started.showActive());
    started.enterValue(QStringLiteral("1556"));
    ValueBox* box = started.window.PrvekDMflag;
    box->setCursorPosition(cursor);
    QAccessibleTextInterface* text = Accessible(box)->textInterface();
    const QRect inside = GlobalRect(*box);
    QList<QRect> characters;
    for (int offset = 0; offset < 4; ++offset) {
        const QRect character = text->characterRect(offset);
        QVERIFY2(inside.contains(character),
                 qPrintable(QStringLiteral("character %1 at %2,%3 %4x%5, outside the box")
                                .arg(offset)
                                .arg(character.x())
                                .arg(character.y())
                                .arg(character.width())
                                .arg(character.height())));
        characters << character;
    }
    // Left to right, each after the one before it.
    for (int offset = 1; offset < 4; ++offset) {
        QVERIFY2(characters[offset - 1].left() < characters[offset].left(),
                 qPrintable(
                     QStringLiteral("character %1 is not left of %2").arg(offset - 1).arg(offset)));
    }
    QVERIFY(characters[0].left() < characters[3].left());
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
