// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "longtext.h"

#include <algorithm>

namespace {

// Characters as a reader counts them: a pair of surrogates is one.
qsizetype CharacterCount(const QString& text) {
    return text.size() -
           std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isLowSurrogate(); });
}

} // namespace

bool IsLineBreak(QChar c) {
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

QString CappedText(const QString& text) {
    if (text.size() <= LongTextLimit) {
        return text; // fewer characters than code units, if anything
    }
    const qsizetype count = CharacterCount(text);
    if (count <= LongTextLimit) {
        return text;
    }
    // The code units of the first LongTextLimit characters.
    qsizetype kept = 0;
    for (qsizetype characters = 0; characters < LongTextLimit; ++characters) {
        kept += text.at(kept).isHighSurrogate() && kept + 1 < text.size() ? 2 : 1;
    }
    return text.left(kept) + Ellipsis + QStringLiteral(" (%1 characters)").arg(count);
}

QString WithControlsShown(const QString& text) {
    const auto hidden = [](QChar c) {
        const char16_t code = c.unicode();
        return (code < 0x20 || (code >= 0x7F && code <= 0x9F)) && code != u'\t' && !IsLineBreak(c);
    };
    if (std::none_of(text.cbegin(), text.cend(), hidden)) {
        return text;
    }
    QString shown;
    shown.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (hidden(c)) {
            shown += QStringLiteral("\\x") +
                     QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
        } else {
            shown += c;
        }
    }
    return shown;
}

QString OneLine(QString text) {
    std::replace_if(text.begin(), text.end(), IsLineBreak, QChar(u' '));
    return text;
}
