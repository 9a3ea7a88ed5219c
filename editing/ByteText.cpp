/*
 * Converts between the core's byte strings and QString; texts and file names take different
 * routes.
 */
#include "editing/ByteText.h"

#include <QFile>
#include <QStringDecoder>

QString TextFromBytes(const std::string& bytes)
{
    // Stateless makes a sequence cut off at the end an error too, so such text falls back to
    // Latin-1.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

QString PathFromBytes(const std::string& path)
{
    return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

std::string PathToBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}
