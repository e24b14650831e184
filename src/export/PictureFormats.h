#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

// The file formats of the bitmap picture and their encoding.
namespace PictureFormats {

enum class Format { Pict, Jpeg, Png };

// The image's file bytes in the format; none when Qt's writer refused it.
[[nodiscard]] std::optional<QByteArray> encode(const QImage &image, Format format);

// The name of the format in messages: "PICT", "JPEG", "PNG".
QString name(Format format);

} // namespace PictureFormats
