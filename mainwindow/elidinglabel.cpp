// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "elidinglabel.h"

#include "longtext.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTextBoundaryFinder>
#include <QToolTip>
#include <algorithm>

namespace {

// A tooltip wraps only at break opportunities: a longer run of characters with none gets
// one (a zero-width space) so that the tooltip stays within its usual 80 or so average
// characters across.
constexpr qsizetype LongestUnbrokenRun = 40;
constexpr QChar ZeroWidthSpace(0x200B);
// What a label shows before it is first fitted, unseen.
constexpr qsizetype UnfittedCharacters = 200;

// The width `text` takes when the label draws it: tabs go to the stops the label uses.
int DrawnWidth(const QFontMetrics& metrics, const QString& text) {
    return metrics.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextExpandTabs, text).width();
}

// More characters than can ever be seen in `width`: twice as many of the font's narrowest
// usual characters as fit, to leave room for narrower ones and for marks that take none.
qsizetype CharactersToFill(const QFontMetrics& metrics, int width) {
    int narrowest = metrics.horizontalAdvance(QLatin1Char('i'));
    for (const char c : {' ', 'l', 'j', '.', ',', '\'', '|', '!', ':'}) {
        narrowest = std::min(narrowest, metrics.horizontalAdvance(QLatin1Char(c)));
    }
    return 2 * (std::max(width, 0) / std::max(narrowest, 1) + 1);
}

// The first `count` code units of `text` and the rest of the character that the last of
// them belongs to, as a reader sees characters: a pair of surrogates, a letter with its
// accents, or a sequence drawn as one picture, such as a family of emoji joined by zero
// width joiners, whose start can draw wider than the whole.
QString LeftWhole(const QString& text, qsizetype count) {
    if (count <= 0 || count >= text.size()) {
        return text.left(std::max<qsizetype>(count, 0));
    }
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(count);
    return text.left(characters.isAtBoundary() ? count : characters.toNextBoundary());
}

// Where `text` may be cut: between two characters as a reader sees them, never inside a
// pair of surrogates or between a letter and its accent.
QList<qsizetype> CutPoints(const QString& text) {
    QList<qsizetype> points{0};
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
        points << at;
    }
    return points;
}

// The longest start of `source` that, followed by "…", fits `width`; without blanks
// before the "…".
QString CutToFit(const QString& source, const QFontMetrics& metrics, int width) {
    const QList<qsizetype> cuts = CutPoints(source);
    qsizetype fits = 0;
    qsizetype tooLong = cuts.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        if (DrawnWidth(metrics, source.left(cuts[middle]) + Ellipsis) <= width) {
            fits = middle;
        } else {
            tooLong = middle;
        }
    }
    qsizetype end = cuts[fits];
    while (end > 0 && source.at(end - 1).isSpace()) {
        --end;
    }
    return source.left(end) + Ellipsis;
}

// The characters of `text` as a reader sees them, each with the code units that make it: a
// pair of surrogates, a letter with its accents, a flag, an emoji with its skin tone or a
// family of emoji joined by zero width joiners is one.
template <typename Visit> void ForEachCharacter(const QString& text, Visit visit) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype at = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
        visit(QStringView(text).mid(at, end - at));
        at = end;
    }
}

// A run without a break is measured, not counted: a font may draw a character it lacks
// as a box several times as wide as a letter.
QString WithBreakOpportunities(const QString& text, const QFontMetrics& metrics) {
    const int widest = LongestUnbrokenRun * metrics.averageCharWidth();
    QString broken;
    broken.reserve(text.size() + text.size() / LongestUnbrokenRun);
    int run = 0;
    ForEachCharacter(text, [&](QStringView character) {
        const QChar first = character.front();
        if (first.isSpace()) {
            run = 0;
        } else {
            const int advance = metrics.horizontalAdvance(character.toString());
            if (run > 0 && run + advance > widest) {
                broken += ZeroWidthSpace;
                run = 0;
            }
            run += advance;
        }
        broken += character;
    });
    return broken;
}

// The text as plain text in a tooltip that wraps: Qt takes a tooltip that looks like rich
// text for rich text, and wraps nothing else.
QString TooltipOf(const QString& text) {
    QString lines = WithControlsShown(text);
    std::replace_if(lines.begin(), lines.end(), IsLineBreak, QChar(u'\n'));
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") +
           WithBreakOpportunities(lines, QFontMetrics(QToolTip::font())).toHtmlEscaped() +
           QStringLiteral("</p>");
}

// What a one-line label shows of `text`: line breaks as spaces, and control characters
// written out.
QString ShownOnOneLine(const QString& text) {
    return WithControlsShown(OneLine(text));
}

} // namespace

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText); // names and descriptions are shown as written
    setWholeText(text);
}

void ElidingLabel::setWholeText(const QString& text) {
    // Every Enter gives the rows their texts again; measuring an unchanged one is waste.
    if (text == whole_ && fittedWidth_ != NotFitted) {
        return;
    }
    whole_ = text;
    kept_ = CappedText(text);
    fittedWidth_ = NotFitted;
    setAccessibleName(kept_);
    fitWhenSeen();
}

QString ElidingLabel::shownText() const {
    // Fitting changes only what the label shows; it is done on demand for a label not seen.
    const_cast<ElidingLabel*>(this)->showWhatFits();
    return text();
}

bool ElidingLabel::isCut() const {
    shownText();
    return cut_;
}

void ElidingLabel::fitWhenSeen() {
    // Measuring a text loads its font, which a window that has not shown yet need not wait
    // for: a label not seen holds a start of its text, and is fitted when it shows, after
    // its window has appeared and before it is first painted.
    if (isVisible()) {
        showWhatFits();
    } else {
        setText(ShownOnOneLine(LeftWhole(kept_, UnfittedCharacters)));
    }
}

void ElidingLabel::showWhatFits() {
    const int width = contentsRect().width() - 2 * margin();
    // A window that shows resizes every label once more to the size it already has.
    if (fittedWidth_ == width && fittedFont_ == font()) {
        return;
    }
    fittedWidth_ = width;
    fittedFont_ = font();
    const QFontMetrics metrics = fontMetrics();
    qsizetype enough = CharactersToFill(metrics, width);
    QString source = ShownOnOneLine(LeftWhole(kept_, enough));
    // A start of the text that fits whole was too short: its characters are narrower than
    // usual (or draw nothing), and the next ones may fit too.
    while (enough < kept_.size() && DrawnWidth(metrics, source) <= width) {
        enough *= 2;
        source = ShownOnOneLine(LeftWhole(kept_, enough));
    }
    cut_ = enough < kept_.size() || DrawnWidth(metrics, source) > width;
    setText(cut_ ? CutToFit(source, metrics, width) : source);
}

bool ElidingLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && cut_) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), TooltipOf(kept_), this, rect());
        return true;
    }
    return QLabel::event(event);
}

void ElidingLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && isVisible()) {
        showWhatFits();
    }
}

void ElidingLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    // Queued: a window shows its labels before it asks to be mapped.
    QMetaObject::invokeMethod(this, &ElidingLabel::showWhatFits, Qt::QueuedConnection);
}

void ElidingLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (isVisible()) {
        showWhatFits();
    }
}
