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
    void announcesTheGameAndValueOnOpening();
    void tabSelectsTheValueAfterTheFocus();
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
}

void AccessibilityTest::tabSelectsTheValueAfterTheFocus() {
    // Tab selects the whole value, but only once the focus has arrived: told of a selection
    // first, a screen reader reads the value for it and again for the focus.
    StartedWindow started(4);
    QVERIFY(started.loaded);
    QVERIFY(started.showActive());
    started.window.Flag(3)->setFocus();
    QTest::keyClick(started.window.Flag(3), Qt::Key_Tab);
    ValueBox* box = started.window.PrvekDMflag;
    QVERIFY(box->hasFocus());
    QVERIFY(!box->hasSelectedText());
    QTRY_COMPARE(box->selectedText(), QStringLiteral("0"));
    // A click places the cursor and selects nothing, as before.
    started.window.Flag(0)->setFocus();
    QTest::mouseClick(box, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!box->hasSelectedText());
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
