#include "export/GridPictures.h"

#include "model/Globals.h"

#include <QFont>
#include <QPainter>

namespace GridPictures {

namespace {

bool whiteCell(int row, int column)
{
    return !Globals::filled(row, column);
}

QFont pixelFont(const QString &family, int size)
{
    QFont font(family);
    font.setPixelSize(size);
    return font;
}

// The cell's entry as drawn: upper case, only its first character where only one is wanted.
QString letterText(int row, int column, bool firstOnly)
{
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

VectorShape cellRectangle(int row, int column)
{
    VectorShape shape;
    shape.kind = VectorShape::Kind::Rectangle;
    shape.x = (column - 1) * vectorPitch + vectorPitch / 2.0;
    shape.y = (row - 1) * vectorPitch + vectorPitch / 2.0;
    shape.width = vectorPitch;
    shape.height = vectorPitch;
    shape.rotation = 0;
    return shape;
}

VectorShape string(const QString &text, const QString &font, int size, double x, double y)
{
    VectorShape shape;
    shape.kind = VectorShape::Kind::String;
    shape.text = text;
    shape.textFont = font;
    shape.textSize = size;
    shape.x = x;
    shape.y = y;
    return shape;
}

} // namespace

QSize pictureSize(int pitch)
{
    const int n = Globals::CW_Size;
    if (!Globals::freeform)
        return QSize(n * pitch + 1, n * pitch + 1);
    int lastRow = 0;
    int lastColumn = 0;
    for (int row = 1; row <= n; ++row)
        for (int column = 1; column <= n; ++column)
            if (whiteCell(row, column)) {
                lastRow = std::max(lastRow, row);
                lastColumn = std::max(lastColumn, column);
            }
    return QSize(lastColumn * pitch + 1, lastRow * pitch + 1);
}

QImage bitmapPicture(const Options &options)
{
    const int n = Globals::CW_Size;
    constexpr int p = bitmapPitch;
    QImage image(pictureSize(p), QImage::Format_RGB555);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);

    if (!Globals::freeform) {
        // A line covers both of its end points.
        for (int x = 0; x <= n * p; x += p)
            painter.fillRect(x, 0, 1, n * p + 1, Qt::black);
        for (int y = 0; y <= n * p; y += p)
            painter.fillRect(0, y, n * p + 1, 1, Qt::black);
        for (int row = 1; row <= n; ++row)
            for (int column = 1; column <= n; ++column)
                painter.fillRect((column - 1) * p + 1, (row - 1) * p + 1, p - 1, p - 1,
                                 whiteCell(row, column) ? Qt::white : Qt::black);
    } else {
        for (int row = 1; row <= n; ++row)
            for (int column = 1; column <= n; ++column)
                if (whiteCell(row, column))
                    // The outline covers p + 1 pixels each way, so neighbours share their edges.
                    painter.drawRect((column - 1) * p, (row - 1) * p, p, p);
    }

    painter.setFont(pixelFont(bitmapNumberFont, bitmapNumberSize));
    for (int row = 1; row <= n; ++row)
        for (int column = 1; column <= n; ++column)
            if (const int number = Globals::numbers(row, column); number > 0)
                painter.drawText((column - 1) * p + 2, (row - 1) * p + 9, QString::number(number));

    if (options.lettersWanted) {
        painter.setFont(pixelFont(options.letterFont, bitmapLetterSize));
        for (int row = 1; row <= n; ++row)
            for (int column = 1; column <= n; ++column)
                if (Globals::direction(row, column) != 0)
                    painter.drawText((column - 1) * p + 8, (row - 1) * p + 20, letterText(row, column, true));
    }
    return image;
}

VectorPicture vectorPicture(const Options &options)
{
    const int n = Globals::CW_Size;
    constexpr int p = vectorPitch;
    VectorPicture picture;
    picture.size = pictureSize(p);

    if (!Globals::freeform) {
        for (int k = 0; k <= n; ++k)
            picture.shapes.append(line(0, p * k, p * n, p * k));
        for (int k = 0; k <= n; ++k)
            picture.shapes.append(line(p * k, 0, p * k, p * n));
        for (int row = 1; row <= n; ++row)
            for (int column = 1; column <= n; ++column)
                if (!whiteCell(row, column)) {
                    VectorShape block = cellRectangle(row, column);
                    block.fillColor = QColor(0, 0, 0);
                    block.borderWidth = 0;
                    picture.shapes.append(block);
                }
    } else {
        for (int row = 1; row <= n; ++row)
            for (int column = 1; column <= n; ++column)
                if (whiteCell(row, column)) {
                    VectorShape outline = cellRectangle(row, column);
                    outline.fill = 0;
                    outline.borderColor = Qt::black;
                    outline.border = 100;
                    outline.borderWidth = 1;
                    picture.shapes.append(outline);
                }
    }

    for (int row = 1; row <= n; ++row)
        for (int column = 1; column <= n; ++column)
            if (const int number = Globals::numbers(row, column); number > 0)
                picture.shapes.append(string(QString::number(number), vectorNumberFont, vectorNumberSize,
                                             (column - 1) * p + 5, (row - 1) * p + 8));

    if (options.lettersWanted)
        for (int row = 1; row <= n; ++row)
            for (int column = 1; column <= n; ++column)
                if (Globals::direction(row, column) > 0)
                    picture.shapes.append(string(letterText(row, column, false), options.letterFont,
                                                 vectorLetterSize, (column - 1) * p + 14,
                                                 (row - 1) * p + 22));
    return picture;
}

QImage rasterise(const VectorPicture &picture)
{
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
            painter.setFont(pixelFont(shape.textFont, std::max(1, qRound(shape.textSize))));
            const double advance = painter.fontMetrics().horizontalAdvance(shape.text);
            painter.drawText(QPointF(shape.x - advance / 2, shape.y), shape.text);
            break;
        }
        }
    }
    return image;
}

} // namespace GridPictures
