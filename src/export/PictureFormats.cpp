/*
 * Encodes a bitmap picture as file bytes: PICT through PictWriter, JPEG and PNG through Qt's
 * QImageWriter into an in-memory buffer. name gives each format's label for messages.
 */
#include "export/PictureFormats.h"

#include "export/PictWriter.h"

#include <QBuffer>
#include <QImageWriter>

namespace PictureFormats {

// Returns nullopt when the buffer cannot open or the writer fails; the PICT path always returns
// bytes.
std::optional<QByteArray> encode(const QImage &image, Format format)
{
    if (format == Format::Pict)
        return PictWriter::bitmapPict(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, format == Format::Jpeg ? "jpeg" : "png");
    if (!writer.write(image))
        return std::nullopt;
    return bytes;
}

QString name(Format format)
{
    switch (format) {
    case Format::Pict:
        return QStringLiteral("PICT");
    case Format::Jpeg:
        return QStringLiteral("JPEG");
    case Format::Png:
        return QStringLiteral("PNG");
    }
    return QString();
}

} // namespace PictureFormats
