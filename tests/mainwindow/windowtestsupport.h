// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the widget tests share: a program folder with its definition file, a window over a
// fresh catalogue whose errors are recorded instead of shown, and the user's keys.

#include "applicationinfo.h"
#include "error.h"
#include "errorboundary.h"
#include "frmmain.h"
#include "funkce.h"

#include <QByteArray>
#include <QList>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

inline const QByteArray GameTitleLine = "Starfall Arena";

// The name and description lines that DefinitionFile writes for flag k.
QString FlagName(int k);
QString FlagInfo(int k);

// A definition file with CR LF line ends: the title, the count, then FlagName(k) and
// FlagInfo(k) for every k below `flags`.
QByteArray DefinitionFile(int flags);

// The kind of error as the report names it, e.g. "overflow".
QString KindText(quillox::ErrorKind kind);

// The window's background as the desktop gives it: on Windows the system colour of an
// inactive window border, elsewhere the palette's inactive window colour.
QColor WindowBackground(const QPalette& palette);

// The value box's background: on Windows, whose theme draws text boxes, the system's
// window colour; elsewhere the palette's base colour.
QColor TextBoxBackground(const QPalette& palette);

// How much larger than designed the window is laid out: 1 where the toolkit scales it, and
// the screen's dots per inch over 96 where the toolkit's scaling is turned off.
qreal LayoutScale(const QWidget& window);

// `designed`, a place in the window at 96 dots per inch, laid out `scale` times as large:
// its edges scaled and rounded.
QRect LaidOut(const QRect& designed, qreal scale);

// The decimal weight of row i: "1", "2", "4", ...
QString WeightText(int i);

// `text` with its control characters written out, as labels and tooltips show them: a NUL
// as \x00, U+009B as \x9B. Tabs and line breaks stay.
QString WithControlsWritten(const QString& text);

// `text` as a one-line label shows it: line breaks (CR, LF, VT, FF, NEL, the line and
// paragraph separators) as spaces, and control characters written out.
QString AsOneLine(QString text);

// The width `text` takes where `label` draws it, tabs at the label's stops.
int DrawnWidth(const QLabel& label, const QString& text);

// What a label from the definition file gives a screen reader for `text`: all of it, or for
// a text of more than LongTextLimit characters (a pair of surrogates is one) its first
// LongTextLimit characters, "…" and the whole count.
QString WholeTextName(const QString& text);

// Why `label` does not show `text` as it should, or nothing: it shows the whole text on one
// line, or the longest start of it, cut between characters, that fits the label with a "…"
// after it; and its accessible name holds the whole text.
QString ShownTextFault(const ElidingLabel& label, const QString& text);

// A temporary folder standing in for the program's own.
class ProgramFolder {
public:
    // Holds quillox.ini with `definitionFile` byte for byte, or no file when not given.
    explicit ProgramFolder(std::optional<QByteArray> definitionFile);

    // The folder as the program names it: no separator at the end.
    std::string folderPath() const;
    QString filePath(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// FrmMain over a fresh catalogue; the report of unhandled errors records into `errors`.
// `definitionFile` is the file the program was started on, if any.
class WindowUnderTest {
public:
    explicit WindowUnderTest(ApplicationInfo application,
                             std::optional<std::string> definitionFile = std::nullopt);

    quillox::Funkce funkce;
    std::vector<UnhandledError> errors;
    FrmMain window;

    QStringList errorKinds() const;
    // Each error as "kind: message", the words the user reads.
    QStringList errorReports() const;

    // Shows the window and waits until it is the active one, as a user would find it.
    [[nodiscard]] bool showActive();

    // The indices of the toggles that are on.
    QList<int> togglesOn() const;

    // "shown" or "hidden" per row 0 to 15; "mixed" when the row's four controls disagree.
    QStringList rowVisibility() const;

    // Focuses the value box, deletes its text key by key and types `text`.
    void retypeValue(const QString& text);

    // Presses Return (or the keypad's Enter) in the value box.
    void pressEnter(Qt::Key key = Qt::Key_Return);

    // retypeValue, then Return.
    void enterValue(const QString& text);
};

// A program folder with a definition file of `flags` flags and a window started from it
// (Load run, version 0.9.0). The folder is a base so that it exists before the window.
class StartedWindow : public ProgramFolder, public WindowUnderTest {
public:
    explicit StartedWindow(int flags);

    bool loaded = false;
};

// The row visibility of a window that shows rows 0 to shownRows - 1.
QStringList RowsShownBelow(int shownRows);

// Counts the runs of Flag_Click from what each run leaves behind: it either writes a new
// value into the value box (a weight is never 0, so the text always changes) or fails and
// is reported. Start it right before the user's switching, after any typing.
class FlagClickRuns {
public:
    explicit FlagClickRuns(WindowUnderTest& under);

    int count() const;

private:
    const WindowUnderTest& under_;
    QSignalSpy valueChanges_;
    std::size_t errorsBefore_;
};
