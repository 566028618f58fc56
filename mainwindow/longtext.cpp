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
        return text;
    }
    qsizetype kept = LongTextLimit;
    if (text.at(kept - 1).isHighSurrogate()) {
        --kept; // never half a character
    }
    return text.left(kept) + Ellipsis +
           QStringLiteral(" (%1 characters)").arg(CharacterCount(text));
}

QString OneLine(QString text) {
    std::replace_if(text.begin(), text.end(), IsLineBreak, QChar(u' '));
    return text;
}
