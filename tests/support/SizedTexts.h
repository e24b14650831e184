#pragma once

#include <QChar>
#include <QStringList>

// Texts that make a file of an exact size: as a property list writes them, each character takes a known
// number of bytes ('&' five as "&amp;", '<' four as "&lt;", a CJK character three in UTF-8, a plain
// letter one), so a file's size is its size with the texts empty plus their bytes.
namespace SizedTexts {

// `count` texts of at most `longest` characters each whose characters take `bytes` bytes in all: texts
// full of `fill`, a character taking `width` bytes, then one that ends in plain letters, then empty
// ones. Empty when `bytes` is negative or more than the texts can take.
QStringList filling(qint64 bytes, int count, qsizetype longest, QChar fill, int width);

} // namespace SizedTexts
