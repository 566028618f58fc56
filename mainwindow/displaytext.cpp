#include "displaytext.h"

#include <QStringDecoder>

QString DisplayText(const std::string& bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError()) {
        return text;
    }
    QStringDecoder centralEuropean("windows-1250", QStringDecoder::Flag::Stateless);
    if (!centralEuropean.isValid()) {
        return QString::fromLatin1(view); // a Qt built without the code page still shows text
    }
    return centralEuropean.decode(view);
}
