#pragma once

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>

// One shape of a vector picture, with the properties the grid export sets. Units are points.
struct VectorShape
{
    enum class Kind { Line, Rectangle, String };

    Kind kind = Kind::Line;
    // A line runs from (x, y) to (x2, y2); a rectangle and a string are placed on (x, y): the rectangle
    // centred there, the string centred horizontally on x with its baseline at y.
    double x = 0;
    double y = 0;
    double x2 = 0;
    double y2 = 0;
    // Rectangle: size, turn, and fill and border as colours with opacities from 0 to 100.
    double width = 0;
    double height = 0;
    double rotation = 0;
    QColor fillColor = Qt::black;
    double fill = 100;
    QColor borderColor = Qt::black;
    double border = 100;
    double borderWidth = 1;
    // String.
    QString text;
    QString textFont;
    double textSize = 0;

    friend bool operator==(const VectorShape &, const VectorShape &) = default;
};

// A picture of depth 0: an ordered group of shapes, later ones over earlier ones.
struct VectorPicture
{
    QSize size;
    QList<VectorShape> shapes;
};
