/*
 * Factory functions that fill the DrawOp fields a kind uses. Every other field keeps its default,
 * so two equal operations compare equal as a whole.
 */
#include "printing/DrawingList.h"

DrawOp DrawOp::textAt(int x, int y, const QString &text, const TextStyle &style, int wrapWidth)
{
    DrawOp op;
    op.kind = Kind::Text;
    op.x = x;
    op.y = y;
    op.text = text;
    op.style = style;
    op.wrapWidth = wrapWidth;
    return op;
}

DrawOp DrawOp::line(int x1, int y1, int x2, int y2)
{
    DrawOp op;
    op.kind = Kind::Line;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    return op;
}

DrawOp DrawOp::rectangle(int x, int y, int width, int height)
{
    // Reuses line, so width and height land in x2 and y2, where width() and height() read them.
    DrawOp op = line(x, y, width, height);
    op.kind = Kind::Rectangle;
    return op;
}

DrawOp DrawOp::filledRectangle(int x, int y, int width, int height)
{
    DrawOp op = line(x, y, width, height);
    op.kind = Kind::FilledRectangle;
    return op;
}

DrawOp DrawOp::foreColour(const QColor &colour)
{
    DrawOp op;
    op.kind = Kind::ForeColour;
    op.colour = colour;
    return op;
}
