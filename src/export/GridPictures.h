#pragma once

#include "export/VectorPicture.h"

#include <QImage>
#include <QSize>
#include <QString>

// The grid of the open crossword as a picture: lines and blocks (or, for a freeform grid, an outline
// for each white cell), clue numbers and, when asked, the initial letters of the words. Both pictures
// read the crossword as it is and change nothing.
namespace GridPictures {

constexpr int bitmapPitch = 22;
constexpr int vectorPitch = 25;

// The fonts and sizes of the two pictures.
inline const QString bitmapNumberFont = QStringLiteral("Helvetica");
inline const QString vectorNumberFont = QStringLiteral("Times");
constexpr int bitmapNumberSize = 8;
constexpr int bitmapLetterSize = 14;
constexpr int vectorNumberSize = 8;
constexpr int vectorLetterSize = 18;

// What the export dialog asks for.
struct Options
{
    bool lettersWanted = false;
    QString letterFont = QStringLiteral("Times New Roman");
};

// The picture's size for a cell pitch: N x pitch + 1 each way; for a freeform grid up to the last row
// and column that hold a white cell (1 x 1 when none does).
QSize pictureSize(int pitch);

// The bitmap picture: 16 bits per pixel (QImage::Format_RGB555), 22-pixel cells, white where nothing is
// drawn.
QImage bitmapPicture(const Options &options);

// The vector picture: 25-unit cells, in the order horizontal lines, vertical lines, blocks or outlines,
// numbers, letters.
VectorPicture vectorPicture(const Options &options);

// A vector picture drawn as a bitmap of its own size, one pixel per unit, in the bitmap's format.
QImage rasterise(const VectorPicture &picture);

} // namespace GridPictures
