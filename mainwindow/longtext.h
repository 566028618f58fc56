// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A line of the definition file may be a megabyte long. Where a text is given whole, to a
// tooltip or to a screen reader, it goes up to this many characters: some 25 lines of a
// tooltip, which still fit the smallest screen, and far more than any real name or
// description has.
inline constexpr qsizetype LongTextLimit = 2000;

// The character that marks where a text was cut.
inline constexpr QChar Ellipsis(0x2026);

// `text` when it has at most LongTextLimit characters (a pair of surrogates is one); else
// its first LongTextLimit characters, then "… (1048576 characters)" with the whole text's
// count.
QString CappedText(const QString& text);

// A character that ends a line where it stands: a CR, an LF, a line or paragraph separator.
bool IsLineBreak(QChar c);

// `text` with its line breaks as spaces, for a one-line label.
QString OneLine(QString text);

// `text` with every control character that draws nothing in some fonts (a NUL, an escape,
// U+0080 to U+009F) written as the command line writes it, \x00 to \x9F, so that it
// shows whatever the font. Tabs and line breaks stay as they are.
QString WithControlsShown(const QString& text);
