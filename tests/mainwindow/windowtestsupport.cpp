// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowtestsupport.h"

#include "longtext.h"
#include "valuebox.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBoundaryFinder>
#include <string_view>

#if defined(_WIN32)
#include <windows.h>
#endif

QString FlagName(int k) {
    return QStringLiteral("Flag %1").arg(k);
}

QString FlagInfo(int k) {
    return QStringLiteral("What flag %1 does").arg(k);
}

// DefinitionFile(2), for example, is "Starfall Arena\r\n2\r\nFlag 0\r\nWhat flag 0 does\r\nFlag
// 1\r\nWhat flag 1 does\r\n".
QByteArray DefinitionFile(int flags) {
    QByteArray text = GameTitleLine + "\r\n" + QByteArray::number(flags) + "\r\n";
    for (int k = 0; k < flags; ++k) {
        text += FlagName(k).toUtf8() + "\r\n" + FlagInfo(k).toUtf8() + "\r\n";
    }
    return text;
}

// The name comes as a string_view, so it is copied with its explicit length, and its bytes are
// read as Latin-1.
QString KindText(quillox::ErrorKind kind) {
    const std::string_view name = quillox::KindName(kind);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// At 144 dots per inch, for example, this gives 1.5.
qreal LayoutScale(const QWidget& window) {
    return window.logicalDpiY() / 96.0;
}

// The edges are scaled rather than the size, so rectangles that touch at 96 dots per inch still
// touch once laid out. QRect's right and bottom are inclusive, hence the - 1: (10, 10, 20 x 20) at
// 1.5 gives left 15, right qRound(45) - 1 = 44, width 30.
QRect LaidOut(const QRect& designed, qreal scale) {
    const auto edge = [scale](int at) { return qRound(at * scale); };
    return {QPoint(edge(designed.left()), edge(designed.top())),
            QPoint(edge(designed.left() + designed.width()) - 1,
                   edge(designed.top() + designed.height()) - 1)};
}

// Shifting a long long keeps the weight exact past bit 30: i = 15 gives "32768" and i = 31 gives
// "2147483648".
QString WeightText(int i) {
    return QString::number(1LL << i);
}

// Controls are U+0000 to U+001F, DEL and U+0080 to U+009F; every code written out is below 0xA0,
// so two hex digits always suffice, e.g. U+0007 becomes \x07.
QString WithControlsWritten(const QString& text) {
    constexpr char hex[] = "0123456789ABCDEF";
    QString written;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
        if (control && !QStringView(u"\t\n\v\f\r\u0085").contains(c)) {
            written +=
                QStringLiteral("\\x") + QLatin1Char(hex[code >> 4]) + QLatin1Char(hex[code & 0xF]);
        } else {
            written += c;
        }
    }
    return written;
}

// The line breaks are replaced first, because WithControlsWritten keeps CR, LF, VT, FF and NEL as
// they are; a tab stays in the result.
QString AsOneLine(QString text) {
    for (const char16_t lineBreak : {u'\r', u'\n', u'\v', u'\f', u'\u0085', u'\u2028', u'\u2029'}) {
        text.replace(QChar(lineBreak), QChar(u' '));
    }
    return WithControlsWritten(text);
}

// TextSingleLine keeps line breaks from wrapping the text, and the label's own alignment and
// contents rectangle are used, as the label draws it.
int DrawnWidth(const QLabel& label, const QString& text) {
    const int flags = static_cast<int>(label.alignment()) | Qt::TextSingleLine | Qt::TextExpandTabs;
    return label.fontMetrics().boundingRect(label.contentsRect(), flags, text).width();
}

// Counts code points through toUcs4, so a surrogate pair counts as one and the cut never falls
// inside a pair.
QString WholeTextName(const QString& text) {
    const QList<uint> characters = text.toUcs4();
    if (characters.size() <= LongTextLimit) {
        return text;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                             LongTextLimit) +
           QStringLiteral("\u2026 (%1 characters)").arg(characters.size());
}

// The checks run in order: the accessible name, then the whole text if it fits, then a start of
// the text ending in the ellipsis, cut at a grapheme boundary, with no blank before the ellipsis,
// within the width, and the longest such start. The first fault found is returned.
QString ShownTextFault(const ElidingLabel& label, const QString& text) {
    const QString what =
        label.objectName() + QStringLiteral(" of a text of %1 characters ").arg(text.size());
    if (label.accessibleName() != WholeTextName(text)) {
        return what + "is named " + label.accessibleName().left(80);
    }
    const QString line = AsOneLine(text);
    const QString shown = label.shownText();
    const int width = label.contentsRect().width();
    // A text longer than LongTextLimit must be cut even when it would fit.
    if (text.size() <= LongTextLimit && DrawnWidth(label, line) <= width) {
        return shown == line ? QString() : what + "shows " + shown + " though the text fits";
    }
    // chopped(1) and size() - 1 treat the ellipsis as a single UTF-16 unit.
    if (!shown.endsWith(Ellipsis) || !line.startsWith(shown.chopped(1))) {
        return what + "shows " + shown + ", not a start of the text ending in \u2026";
    }
    // Grapheme boundaries, so a cut between a letter and its combining mark, or inside a surrogate
    // pair, counts as a fault.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
    const qsizetype kept = shown.size() - 1;
    characters.setPosition(kept);
    if (!characters.isAtBoundary()) {
        return what + "is cut inside a character: " + shown;
    }
    if (kept > 0 && shown.at(kept - 1).isSpace()) {
        return what + "leaves a blank before the \u2026: " + shown;
    }
    const int shownWidth = DrawnWidth(label, shown);
    // Without tabs, which the label puts at its own stops, the text's advance fits as well.
    const bool tabs = shown.contains(u'\t');
    if (shownWidth > width || (!tabs && label.fontMetrics().horizontalAdvance(shown) > width)) {
        return what + QStringLiteral("shows %1 pixels in %2").arg(shownWidth).arg(width);
    }
    // The next character, with the blanks before it, would not have fitted.
    qsizetype next = kept;
    // Shown "Flag…" of "Flag 12 text", for example, skips the blank and checks whether "Flag 1…"
    // would fit.
    while (next < line.size() && line.at(next).isSpace()) {
        ++next;
    }
    characters.setPosition(next);
    next = characters.toNextBoundary();
    // toNextBoundary gives -1 when the blanks run to the end of the text, and next > 0 then skips
    // the check.
    if (next > 0 && DrawnWidth(label, line.left(next) + Ellipsis) <= width) {
        return what + "shows " + shown + " where more would fit";
    }
    return {};
}

// Without a definition file the folder stays empty; a failed or short write stops the run, since
// every test after it needs the file.
ProgramFolder::ProgramFolder(std::optional<QByteArray> definitionFile) {
    if (!definitionFile) {
        return;
    }
    QFile file(filePath(QStringLiteral("quillox.ini")));
    if (!file.open(QIODevice::WriteOnly) || file.write(*definitionFile) != definitionFile->size()) {
        qFatal("cannot write the test's definition file %s", qPrintable(file.fileName()));
    }
}

#if defined(_WIN32)
namespace {
QColor SystemColour(int index) {
    const COLORREF colour = ::GetSysColor(index);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
} // namespace

// On Windows the palette is ignored and the system colour is read.
QColor WindowBackground(const QPalette&) {
    return SystemColour(COLOR_INACTIVEBORDER);
}

QColor TextBoxBackground(const QPalette&) {
    return SystemColour(COLOR_WINDOW);
}
#else
// The Inactive group, for a window that has lost the focus as well as one that has it.
QColor WindowBackground(const QPalette& palette) {
    return palette.color(QPalette::Inactive, QPalette::Window);
}

QColor TextBoxBackground(const QPalette& palette) {
    return palette.color(QPalette::Base);
}
#endif

std::string ProgramFolder::folderPath() const {
    // As the program gives its own folder: UTF-8, with the system's separators.
    return QDir::toNativeSeparators(dir_.path()).toStdString();
}

QString ProgramFolder::filePath(const QString& name) const {
    return QDir::toNativeSeparators(dir_.filePath(name)); // as the program names it
}

// funkce and errors are declared before window, so both exist when the window gets the catalogue
// and the callback; the callback keeps each error in `errors` and shows nothing.
WindowUnderTest::WindowUnderTest(ApplicationInfo application,
                                 std::optional<std::string> definitionFile)
    : window(
          funkce, std::move(application),
          [this](const UnhandledError& error) { errors.push_back(error); },
          std::move(definitionFile)) {}

QStringList WindowUnderTest::errorKinds() const {
    QStringList kinds;
    for (const UnhandledError& error : errors) {
        kinds << QString::fromStdString(error.kind);
    }
    return kinds;
}

QStringList WindowUnderTest::errorReports() const {
    QStringList reports;
    for (const UnhandledError& error : errors) {
        reports << QString::fromStdString(error.kind + ": " + error.message);
    }
    return reports;
}

// Returns false when the window does not become active in time; the tests check the result before
// they send keys.
bool WindowUnderTest::showActive() {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Goes through every toggle, those in hidden rows included.
QList<int> WindowUnderTest::togglesOn() const {
    QList<int> on;
    for (int i = 0; i < ControlArray<QPushButton>::Count; ++i) {
        if (window.Flag(i)->isChecked()) {
            on << i;
        }
    }
    return on;
}

// isHidden reads each control's own hidden state rather than its parents', so the answer holds
// before the window is shown.
QStringList WindowUnderTest::rowVisibility() const {
    QStringList rows;
    for (int i = 0; i < ControlArray<QPushButton>::Count; ++i) {
        const QWidget* row[] = {window.LblPC(i), window.Flag(i), window.PrvekFLAGNAME(i),
                                window.PrvekINFO(i)};
        int shown = 0;
        for (const QWidget* control : row) {
            shown += control->isHidden() ? 0 : 1;
        }
        rows << (shown == 4   ? QStringLiteral("shown")
                 : shown == 0 ? QStringLiteral("hidden")
                              : QStringLiteral("mixed"));
    }
    return rows;
}

// End, then one Backspace per character counted beforehand, empties the box wherever its cursor
// was; keyClicks then sends each character as its own key event.
void WindowUnderTest::retypeValue(const QString& text) {
    ValueBox* box = window.PrvekDMflag;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    for (qsizetype left = box->text().size(); left > 0; --left) {
        QTest::keyClick(box, Qt::Key_Backspace);
    }
    QTest::keyClicks(box, text);
}

// The keypad's Enter comes with the keypad modifier, as a real keypad key does.
void WindowUnderTest::pressEnter(Qt::Key key) {
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(window.PrvekDMflag, key, modifiers);
}

void WindowUnderTest::enterValue(const QString& text) {
    retypeValue(text);
    pressEnter();
}

// ProgramFolder is the first base, so quillox.ini exists and folderPath() is valid by the time
// WindowUnderTest is built. The result of Load is stored rather than checked; the tests verify it.
StartedWindow::StartedWindow(int flags)
    : ProgramFolder(DefinitionFile(flags)), WindowUnderTest({folderPath(), 0, 9, 0}) {
    loaded = window.Load();
}

// RowsShownBelow(4), for example, gives four "shown" followed by "hidden" for the remaining rows.
QStringList RowsShownBelow(int shownRows) {
    QStringList rows;
    for (int i = 0; i < ControlArray<QPushButton>::Count; ++i) {
        rows << (i < shownRows ? QStringLiteral("shown") : QStringLiteral("hidden"));
    }
    return rows;
}

// Errors reported before this point are left out of the count.
FlagClickRuns::FlagClickRuns(WindowUnderTest& under)
    : under_(under), valueChanges_(under.window.PrvekDMflag, &QLineEdit::textChanged),
      errorsBefore_(under.errors.size()) {}

// One per text change plus one per new error: switching toggle 3 on and then off changes the text
// twice, giving 2, while a failing run leaves the text alone and is counted once by its report.
int FlagClickRuns::count() const {
    return static_cast<int>(valueChanges_.count()) +
           static_cast<int>(under_.errors.size() - errorsBefore_);
}
