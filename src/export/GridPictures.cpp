/*
 * Builds the open crossword's grid either as a pixel image or as an ordered list of vector shapes,
 * reading the global grid state (size, filled cells, numbers, directions, entries) and writing
 * nothing back. Both builders size their picture with pictureSize and place lines, cells, numbers
 * and letters through a GridLayout made for their own pitch. rasterise turns a vector picture back
 * into an image with QPainter, one pixel per unit, so either path can end in a bitmap.
 */
#include "export/GridPictures.h"

#include "model/Globals.h"
#include "model/GridLayout.h"

#include <QFont>
#include <QPainter>

namespace GridPictures {

namespace {

// Cells, numbers and letters of the two pictures: the lines start at the picture's corner.
GridLayout bitmapLayout()
{
    return GridLayout(Globals::CW_Size, {bitmapPitch, QPoint(0, 0), QPoint(2, 9), QPoint(8, 20)});
}

GridLayout vectorLayout()
{
    return GridLayout(Globals::CW_Size, {vectorPitch, QPoint(0, 0), QPoint(5, 8), QPoint(14, 22)});
}

// The size is set in pixels rather than points, so text keeps the same size in pixels whatever the
// screen's resolution.
QFont pixelFont(const QString &family, int size)
{
    QFont font(family);
    font.setPixelSize(size);
    return font;
}

// The cell's entry as drawn: upper case, only its first character where only one is wanted.
QString letterText(int row, int column, bool firstOnly)
{
    // An empty entry gives an empty string either way, so nothing is drawn for it.
    const QString &entry = Globals::word_grid(row, column);
    return (firstOnly ? entry.left(1) : entry).toUpper();
}

VectorShape line(double x, double y, double x2, double y2)
{
    VectorShape shape;
    shape.kind = VectorShape::Kind::Line;
    shape.x = x;
    shape.y = y;
    shape.x2 = x2;
    shape.y2 = y2;
    return shape;
}

VectorShape cellRectangle(const QRect &cell)
{
    VectorShape shape;
    shape.kind = VectorShape::Kind::Rectangle;
    // The rectangle is stored by its centre: a cell at x 25 with width 25 gives x 37.5, and
    // rasterise and PictWriter subtract half the width again to get the corner back.
    shape.x = cell.x() + cell.width() / 2.0;
    shape.y = cell.y() + cell.height() / 2.0;
    shape.width = cell.width();
    shape.height = cell.height();
    shape.rotation = 0;
    return shape;
}

VectorShape string(const QString &text, const QString &font, int size, const QPoint &place)
{
    VectorShape shape;
    shape.kind = VectorShape::Kind::String;
    shape.text = text;
    shape.textFont = font;
    shape.textSize = size;
    shape.x = place.x();
    shape.y = place.y();
    return shape;
}

} // namespace

// The extra unit leaves room for the closing line at n x pitch: a 15-cell grid at pitch 22 is 15 x
// 22 + 1 = 331 pixels each way.
QSize pictureSize(int pitch)
{
    const int n = Globals::CW_Size;
    if (!Globals::freeform)
        return QSize(n * pitch + 1, n * pitch + 1);
    // A freeform grid is cut off after the last row and column holding a white cell.
    const GridCellSpan span = white_cell_span(Globals::filled, n);
    return QSize(span.lastColumn * pitch + 1, span.lastRow * pitch + 1);
}

QImage bitmapPicture(const Options &options)
{
    const GridLayout layout = bitmapLayout();
    const int n = layout.cells();
    const int extent = layout.extent();
    // RGB555 is the 16-bit format that PictWriter::bitmapPict takes without converting.
    QImage image(pictureSize(bitmapPitch), QImage::Format_RGB555);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);

    // Lines are drawn first, then each square is filled black for a filled cell and white
    // otherwise.
    if (!Globals::freeform) {
        // A line covers both of its end points.
        for (int k = 0; k <= n; ++k)
            painter.fillRect(layout.columnLine(k), 0, 1, extent + 1, Qt::black);
        for (int k = 0; k <= n; ++k)
            painter.fillRect(0, layout.rowLine(k), extent + 1, 1, Qt::black);
        for (int row = 1; row <= n; ++row)
            for (int column = 1; column <= n; ++column)
                painter.fillRect(layout.square(row, column),
                                 Globals::filled(row, column) ? Qt::black : Qt::white);
    } else {
        // The outline covers pitch + 1 pixels each way, so neighbours share their edges.
        for (const QRect &cell : layout.whiteCells(Globals::filled))
            painter.drawRect(cell);
    }

    painter.setFont(pixelFont(bitmapNumberFont, bitmapNumberSize));
    for (const GridNumberPlace &number : layout.numberPlaces(Globals::numbers))
        painter.drawText(number.place, QString::number(number.number));

    // The bitmap draws a letter wherever the direction is non-zero and only the entry's first
    // character; the vector picture below needs a direction above zero and takes the whole entry.
    if (options.lettersWanted) {
        painter.setFont(pixelFont(options.letterFont, bitmapLetterSize));
        for (int row = 1; row <= n; ++row)
            for (int column = 1; column <= n; ++column)
                if (Globals::direction(row, column) != 0)
                    painter.drawText(layout.letterPlace(row, column), letterText(row, column, true));
    }
    return image;
}

VectorPicture vectorPicture(const Options &options)
{
    const GridLayout layout = vectorLayout();
    const int n = layout.cells();
    VectorPicture picture;
    picture.size = pictureSize(vectorPitch);

    if (!Globals::freeform) {
        for (int k = 0; k <= n; ++k)
            picture.shapes.append(
                line(layout.columnLine(0), layout.rowLine(k), layout.columnLine(n), layout.rowLine(k)));
        for (int k = 0; k <= n; ++k)
            picture.shapes.append(
                line(layout.columnLine(k), layout.rowLine(0), layout.columnLine(k), layout.rowLine(n)));
        // Blocks keep the default fill opacity of 100 and get a border width of 0, so both
        // rasterise and PictWriter paint only their fill.
        for (const QRect &cell : layout.blocks(Globals::filled)) {
            VectorShape block = cellRectangle(cell);
            block.fillColor = QColor(0, 0, 0);
            block.borderWidth = 0;
            picture.shapes.append(block);
        }
    } else {
        // With fill 0 no interior is painted, so only a 1-unit black border is drawn around each
        // white cell.
        for (const QRect &cell : layout.whiteCells(Globals::filled)) {
            VectorShape outline = cellRectangle(cell);
            outline.fill = 0;
            outline.borderColor = Qt::black;
            outline.border = 100;
            outline.borderWidth = 1;
            picture.shapes.append(outline);
        }
    }

    for (const GridNumberPlace &number : layout.numberPlaces(Globals::numbers))
        picture.shapes.append(
            string(QString::number(number.number), vectorNumberFont, vectorNumberSize, number.place));

    if (options.lettersWanted)
        for (int row = 1; row <= n; ++row)
            for (int column = 1; column <= n; ++column)
                if (Globals::direction(row, column) > 0)
                    picture.shapes.append(string(letterText(row, column, false), options.letterFont,
                                                 vectorLetterSize, layout.letterPlace(row, column)));
    return picture;
}

QImage rasterise(const VectorPicture &picture)
{
    // Shapes are drawn in list order on a white image of the picture's size, so later shapes cover
    // earlier ones.
    QImage image(picture.size, QImage::Format_RGB555);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const VectorShape &shape : picture.shapes) {
        switch (shape.kind) {
        case VectorShape::Kind::Line:
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(QPointF(shape.x, shape.y), QPointF(shape.x2, shape.y2));
            break;
        case VectorShape::Kind::Rectangle: {
            // Turns the centre back into the top-left corner, undoing cellRectangle.
            const QRectF rect(shape.x - shape.width / 2, shape.y - shape.height / 2, shape.width,
                              shape.height);
            if (shape.fill > 0)
                painter.fillRect(rect, shape.fillColor);
            if (shape.borderWidth > 0 && shape.border > 0) {
                painter.setPen(QPen(shape.borderColor, shape.borderWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
            }
            break;
        }
        case VectorShape::Kind::String: {
            painter.setPen(Qt::black);
            // The size is rounded and kept at least 1, so a textSize of 0.4 still draws at 1
            // pixel.
            painter.setFont(pixelFont(shape.textFont, std::max(1, qRound(shape.textSize))));
            const double advance = painter.fontMetrics().horizontalAdvance(shape.text);
            // Centred horizontally on x by stepping back half the text's advance, with the
            // baseline at y.
            painter.drawText(QPointF(shape.x - advance / 2, shape.y), shape.text);
            break;
        }
        }
    }
    return image;
}

} // namespace GridPictures
