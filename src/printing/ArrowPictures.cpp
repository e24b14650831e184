/*
 * Draws the four nudge-arrow images from one polygon. Each is a 9 by 9 transparent image with its
 * origin moved to the centre, rotated, and filled black with antialiasing. Each accessor keeps its
 * image in a function-local static drawn on the first call.
 */
#include "printing/ArrowPictures.h"

#include <QPainter>
#include <QPolygonF>

namespace {

constexpr int arrowPictureSide = 9;

// An arrow pointing up, turned by the angle in degrees (clockwise).
QImage drawArrow(int degrees)
{
    QImage picture(arrowPictureSide, arrowPictureSide, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(arrowPictureSide / 2.0, arrowPictureSide / 2.0);
    // In Qt's y-down coordinates a positive angle turns clockwise, so 90 points right and 270
    // points left.
    painter.rotate(degrees);
    // The tip is at (0, -4) and the shaft ends at y 4, within 4.5 of the centre, so the arrow fits
    // the picture.
    const QPolygonF head{{0.0, -4.0}, {4.0, 0.5},  {1.5, 0.5}, {1.5, 4.0},
                         {-1.5, 4.0}, {-1.5, 0.5}, {-4.0, 0.5}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(head);
    return picture;
}

} // namespace

QImage small_up_arrow()
{
    static const QImage picture = drawArrow(0);
    return picture;
}

QImage small_down_arrow()
{
    static const QImage picture = drawArrow(180);
    return picture;
}

QImage small_left_arrow()
{
    static const QImage picture = drawArrow(270);
    return picture;
}

QImage small_right_arrow()
{
    static const QImage picture = drawArrow(90);
    return picture;
}
