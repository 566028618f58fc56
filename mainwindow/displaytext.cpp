// SPDX-FileCopyrightText: 2026 Quillox developers <developers@quillox.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "displaytext.h"

#include "centraleuropean.h"

#include <QStringDecoder>

QString DisplayText(const std::string& bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError()) {
        return text;
    }
    // The code page's own table: Qt knows Windows-1250 only where it has ICU.
    return QString::fromStdString(quillox::Utf8FromWindows1250(bytes));
}
