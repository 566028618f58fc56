// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts longer than their labels: the title, a flag's name and its description end in "…"
// where they are cut and keep their label's size; the whole text is in the tooltip, as
// plain text that wraps, and in what screen readers get; a megabyte of text costs no more
// than a line.
#include "elidinglabel.h"
#include "longtext.h"
#include "windowtestsupport.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QToolTip>

namespace {

constexpr qsizetype MiB = 1 << 20;

// A tooltip that wraps stays about 80 average characters across, some 800 pixels at 96 dots
// per inch; one that does not is as wide as its text.
constexpr int WidestTooltip = 800;

// ShowFlags with a megabyte in each of 33 texts. Laying them out whole takes seconds.
constexpr qint64 QuickShowFlagsMs = 1500;

const char* const TextLabels[] = {"LblHra", "PrvekFLAGNAME(0)", "PrvekINFO(0)"};

QString Repeated(const QString& piece, qsizetype size) {
    return piece.repeated(size / piece.size() + 1).left(size);
}

// Emoji of every kind, each kind a text of its own longer than the widest label, and no
// longer: measuring a colour emoji decodes its picture. Some are set apart by blanks, some
// run together, where a cut or a break can fall only between two whole sequences.
const QList<std::pair<const char*, QString>>& EmojiTexts() {
    static const QList<std::pair<const char*, QString>> texts = {
        {"single emoji", QStringLiteral("\U0001F44D\U0001F680").repeated(25)},
        {"joined emoji",
         QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467 ").repeated(60)},
        {"joined emoji run together",
         QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467").repeated(50)},
        {"skin tones", QStringLiteral("\U0001F44D\U0001F3FD").repeated(50)},
        {"flags", QStringLiteral("\U0001F1E8\U0001F1FF").repeated(50)},
        {"keycaps", QStringLiteral("1\uFE0F\u20E3").repeated(50)},
        // A shield without the selector that asks for its colour picture.
        {"text-presentation emoji", QStringLiteral("\U0001F6E1 Shield ").repeated(20)},
        {"every kind in words",
         QStringLiteral("Rocket \U0001F680 family \U0001F468\u200D\U0001F469\u200D\U0001F467 "
                        "thumbs \U0001F44D\U0001F3FD flag \U0001F1E8\U0001F1FF key 1\uFE0F\u20E3 "
                        "shield \U0001F6E1 ")
             .repeated(8)},
    };
    return texts;
}

// A window with one flag whose title, name and description all read `text`.
struct OneTextWindow : WindowUnderTest {
    explicit OneTextWindow(const QString& text) : WindowUnderTest({}) {
        const std::string bytes = text.toStdString();
        funkce.FlagCount = 1;
        funkce.GameTitle = bytes;
        funkce.FlagNames[0] = bytes;
        funkce.FlagInfos[0] = bytes;
    }

    ElidingLabel* label(const QString& name) { return window.findChild<ElidingLabel*>(name); }
};

// The tooltip that shows when the pointer rests on `widget`, if any.
struct Tooltip {
    bool shown = false;
    QString text;
    QSize size;
};

Tooltip HoverOver(QWidget& widget) {
    QToolTip::hideText();
    const QPoint middle = widget.rect().center();
    QHelpEvent hover(QEvent::ToolTip, middle, widget.mapToGlobal(middle));
    QApplication::sendEvent(&widget, &hover);
    Tooltip tip{QToolTip::isVisible(), QToolTip::text(), {}};
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("QTipLabel") && window->isVisible()) {
            tip.size = window->size();
        }
    }
    QToolTip::hideText();
    return tip;
}

// What a reader sees of a tooltip: its text with the markup applied, without the breaks
// that only allow wrapping.
QString SeenIn(const QString& tooltip) {
    QTextDocument document;
    document.setHtml(tooltip);
    return document.toPlainText().remove(QChar(0x200B));
}

// Why the break marks (zero width spaces) that a tooltip's text was given do not stand
// between whole characters, or nothing: each pair of surrogates stays a pair, and each
// sequence a reader sees as one character (an emoji family, a flag, a letter and its
// accents) stays whole. Read off the tooltip's raw text: what a reader sees has the marks
// taken out, which joins the halves of a pair again.
QString BreakMarkFault(const QString& tooltip) {
    for (qsizetype at = 0; at < tooltip.size(); ++at) {
        if (tooltip.at(at).isHighSurrogate() &&
            (at + 1 == tooltip.size() || !tooltip.at(at + 1).isLowSurrogate())) {
            return QStringLiteral("a pair of surrogates broken at %1 of the tooltip").arg(at);
        }
    }
    QString unbroken;
    QList<qsizetype> marks;
    for (const QChar c : tooltip) {
        if (c == QChar(0x200B)) {
            marks << unbroken.size();
        } else {
            unbroken += c;
        }
    }
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, unbroken);
    for (const qsizetype mark : marks) {
        characters.setPosition(mark);
        if (!characters.isAtBoundary()) {
            return QStringLiteral("a break inside a character: %1")
                .arg(unbroken.mid(std::max<qsizetype>(mark - 8, 0), 16));
        }
    }
    return {};
}

// The whole text as the tooltip shows it: line breaks kept, control characters written out.
QString InTooltip(const QString& text) {
    QString lines = WithControlsWritten(WholeTextName(text));
    for (const char16_t lineBreak : {u'\r', u'\v', u'\f', u'\u0085', u'\u2028', u'\u2029'}) {
        lines.replace(QChar(lineBreak), QChar(u'\n'));
    }
    return lines;
}

QAccessibleInterface* Accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

} // namespace

class LongTextTest : public QObject {
    Q_OBJECT

private slots:
    void showsAsMuchAsFits_data();
    void showsAsMuchAsFits();
    void longestFittingTextShowsWhole_data();
    void longestFittingTextShowsWhole();
    void followsTheLabelsWidth_data();
    void followsTheLabelsWidth();
    void unseenLabelHoldsWholeCharacters();
    void megabyteTextsCostNextToNothing();
    void textsUpToTheCapComeBackWhole_data();
    void textsUpToTheCapComeBackWhole();
};

void LongTextTest::showsAsMuchAsFits_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");

    const QList<std::pair<const char*, QString>> texts = {
        {"short", QStringLiteral("Weapons stay")},
        {"empty", QString()},
        {"markup and ampersand", QStringLiteral("<b>No</b> health & armour")},
        {"long markup", Repeated(QStringLiteral("<b>Bold</b> &amp; <i>strong</i> "), 300)},
        {"line breaks", QStringLiteral("Weapons\rstay\u2028here")},
        {"long with line breaks", Repeated(QStringLiteral("Weapons stay\r"), 600)},
        {"tabs", QStringLiteral("Weapons\tstay\tfor\tother\tplayers\tand\tthen\tsome")},
        {"one long word", Repeated(QStringLiteral("x"), 500)},
        {"longer than a tooltip",
         Repeated(QStringLiteral("Weapons stay for other players "), 3000)},
        {"a megabyte", Repeated(QStringLiteral("No health packs "), MiB)},
        {"right to left", Repeated(QStringLiteral("שחקנים חוזרים מיד "), 400)},
        {"chinese", Repeated(QStringLiteral("武器保持不变"), 300)},
        {"beyond the basic plane", Repeated(QStringLiteral("\U0001F600"), 3000)},
        {"combining marks", Repeated(QStringLiteral("e\u0301"), 400)},
        // Some fonts draw nothing for a NUL: written out, it shows whatever the font.
        {"NUL bytes", QString(4096, QChar(u'\0'))},
        {"control characters", QStringLiteral("No\u0001health\u001B[31m\u007F\u0080\u009B")},
    };
    for (const char* label : TextLabels) {
        for (const auto& [what, text] : texts + EmojiTexts()) {
            QTest::addRow("%s, %s", label, what) << QString::fromLatin1(label) << text;
        }
    }
}

void LongTextTest::showsAsMuchAsFits() {
    QFETCH(QString, label);
    QFETCH(QString, text);
    OneTextWindow under(text);
    ElidingLabel* shown = under.label(label);
    QVERIFY(shown);
    const QRect designed = shown->geometry();

    under.window.ShowFlags();

    QCOMPARE(shown->geometry(), designed);
    const QString fault = ShownTextFault(*shown, text);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(shown->textFormat(), Qt::PlainText);

    // A screen reader gets the whole text as the label's name, and no markup; a flag's name
    // label is the label of its toggle, which takes the name, so the label has none of its
    // own. (An empty name is no name: the reader takes the label's surroundings or the
    // toggle's caption.)
    if (!text.isEmpty()) {
        QAccessibleInterface* accessible = Accessible(shown);
        const bool namesToggle = label.startsWith(QLatin1String("PrvekFLAGNAME"));
        QCOMPARE(accessible->text(QAccessible::Name),
                 namesToggle ? QString() : WholeTextName(text));
        QVERIFY(!Qt::mightBeRichText(accessible->text(QAccessible::Description)));
        // The toggle speaks for the row with the whole name and description.
        QAccessibleInterface* toggle = Accessible(under.window.Flag(0));
        QCOMPARE(toggle->text(QAccessible::Name), WholeTextName(text));
        QCOMPARE(toggle->text(QAccessible::Description), "weight 1, " + WholeTextName(text));
    }

    QVERIFY(under.showActive());
    const Tooltip tip = HoverOver(*shown);
    const bool cut = shown->shownText() != AsOneLine(text);
    QCOMPARE(tip.shown, cut);
    if (cut) {
        QVERIFY2(Qt::mightBeRichText(tip.text), "a tooltip in plain text would not wrap");
        const QString broken = BreakMarkFault(tip.text);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
        QCOMPARE(SeenIn(tip.text), InTooltip(text));
        QVERIFY2(tip.size.width() <= WidestTooltip * LayoutScale(under.window),
                 qPrintable(QStringLiteral("a tooltip %1 pixels wide").arg(tip.size.width())));
    }
}

void LongTextTest::longestFittingTextShowsWhole_data() {
    QTest::addColumn<QString>("label");
    for (const char* label : TextLabels) {
        QTest::newRow(label) << QString::fromLatin1(label);
    }
}

void LongTextTest::longestFittingTextShowsWhole() {
    QFETCH(QString, label);
    WindowUnderTest measure({});
    const ElidingLabel* room = measure.window.findChild<ElidingLabel*>(label);
    QVERIFY(room);
    // Words, one character after another, up to the last that still fits.
    const QString words = Repeated(QStringLiteral("Weapons stay for other players. "), 400);
    qsizetype fitting = 1;
    while (DrawnWidth(*room, words.left(fitting + 1)) <= room->contentsRect().width()) {
        ++fitting;
    }

    for (const qsizetype length : {fitting, fitting + 1}) {
        const QString text = words.left(length);
        OneTextWindow under(text);
        under.window.ShowFlags();
        const ElidingLabel* shown = under.label(label);
        const QString fault = ShownTextFault(*shown, text);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(shown->isCut(), length > fitting);
        QCOMPARE(shown->shownText().endsWith(QChar(0x2026)), length > fitting);
    }
}

void LongTextTest::followsTheLabelsWidth_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("words") << Repeated(QStringLiteral("Weapons stay for other players "), 1000);
    QTest::newRow("right to left") << Repeated(QStringLiteral("שחקנים חוזרים מיד "), 400);
    for (const auto& [what, text] : EmojiTexts()) {
        QTest::newRow(what) << text;
    }
}

void LongTextTest::followsTheLabelsWidth() {
    QFETCH(QString, text);
    QWidget window;
    window.resize(500, 50);
    auto* label = new ElidingLabel(text, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Every width, so that some cuts fall where a character takes several code units.
    qsizetype narrower = 0;
    for (int width = 20; width <= 480; ++width) {
        label->resize(width, 17);
        const QString fault = ShownTextFault(*label, text);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1 wide: %2").arg(width).arg(fault)));
        QVERIFY(label->shownText().size() >= narrower);
        narrower = label->shownText().size();
    }
    QVERIFY2(narrower > 20, qPrintable(label->shownText()));
}

void LongTextTest::unseenLabelHoldsWholeCharacters() {
    // A label not yet shown holds a start of its text without measuring it: 200 code units,
    // the last of which here is the first half of a pair of surrogates.
    const QString text = QStringLiteral("a") + QStringLiteral("\U0001F600").repeated(150);
    QVERIFY(text.at(199).isHighSurrogate());
    const ElidingLabel label(text);
    QVERIFY(!label.isVisible());
    const QString held = label.text(); // what it holds, not fitted as shownText() would
    QVERIFY2(held.size() >= 199, qPrintable(held));
    QVERIFY(text.startsWith(held));
    QVERIFY2(!held.back().isHighSurrogate(), "the label holds half a pair of surrogates");
    QCOMPARE(label.accessibleName(), text);
}

void LongTextTest::megabyteTextsCostNextToNothing() {
    WindowUnderTest under({});
    under.funkce.FlagCount = 16;
    under.funkce.GameTitle = Repeated(QStringLiteral("Starfall Arena "), MiB).toStdString();
    for (int k = 0; k < 16; ++k) {
        under.funkce.FlagNames[k] = Repeated(FlagName(k) + ' ', MiB).toStdString();
        under.funkce.FlagInfos[k] = Repeated(FlagInfo(k) + ' ', MiB).toStdString();
    }

    QList<const ElidingLabel*> labels{under.window.LblHra};
    for (int k = 0; k < 16; ++k) {
        labels << under.window.PrvekFLAGNAME(k) << under.window.PrvekINFO(k);
    }
    // The texts as the labels will show them, fitted.
    QElapsedTimer timer;
    timer.start();
    under.window.ShowFlags();
    QStringList shown;
    for (const ElidingLabel* label : labels) {
        shown << label->shownText();
    }
    const qint64 took = timer.elapsed();

    QVERIFY2(took < QuickShowFlagsMs, qPrintable(QStringLiteral("ShowFlags took %1 ms").arg(took)));
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const ElidingLabel* label = labels[i];
        // No label holds more characters than it has pixels across.
        QVERIFY2(shown[i].size() <= label->width(), qPrintable(label->objectName()));
        QVERIFY2(label->accessibleName().size() < LongTextLimit + 30,
                 qPrintable(label->objectName()));
    }
}

void LongTextTest::textsUpToTheCapComeBackWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("given"); // to the tooltip and to screen readers
    const QString letters(1999, QChar(u'a'));
    const QString beyond = QStringLiteral("\U0001F600"); // one character, two code units
    QTest::newRow("1999 characters") << letters << letters;
    QTest::newRow("2000 characters") << letters + "b" << letters + "b";
    QTest::newRow("2001 characters") << letters + "bc" << letters + "b\u2026 (2001 characters)";
    QTest::newRow("2000 characters, the last beyond the basic plane")
        << letters + beyond << letters + beyond;
    QTest::newRow("2001 characters, the 2000th beyond the basic plane")
        << letters + beyond + "c" << letters + beyond + "\u2026 (2001 characters)";
}

void LongTextTest::textsUpToTheCapComeBackWhole() {
    QFETCH(QString, text);
    QFETCH(QString, given);
    OneTextWindow under(text);
    under.window.ShowFlags();
    QVERIFY(under.showActive());
    for (const char* name : TextLabels) {
        ElidingLabel* label = under.label(QString::fromLatin1(name));
        // A flag's name label names its toggle, checked below, and has no name of its own.
        if (!QByteArrayView(name).startsWith("PrvekFLAGNAME")) {
            QCOMPARE(Accessible(label)->text(QAccessible::Name), given);
        }
        const Tooltip tip = HoverOver(*label);
        QVERIFY2(tip.shown, name); // no label has room for 1999 characters
        const QString broken = BreakMarkFault(tip.text);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
        QCOMPARE(SeenIn(tip.text), given);
    }
    QCOMPARE(Accessible(under.window.Flag(0))->text(QAccessible::Name), given);
}

QTEST_MAIN(LongTextTest)
#include "longtext_test.moc"
