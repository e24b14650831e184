/*
 * Draws onto an owned RGB32 image. Each drawing method turns its arguments into a changed area and
 * a painting step, and paint runs that step on a fresh QPainter, ends it, then passes the area to
 * the changed handler. Resizing replaces the image and erases it, and a null image makes every
 * drawing step do nothing.
 */
#include "framework/Picture.h"

#include <QFont>
#include <QPainter>

Picture::Picture(const QSize &size, const QColor &background)
{
    resize(size, background);
}

bool Picture::resize(const QSize &size, const QColor &background)
{
    if (m_image.size() == size)
        return false;
    // An empty size leaves a null image, so erase and every painting step do nothing until a later
    // resize gives it pixels.
    m_image = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
    erase(background);
    return true;
}

void Picture::erase(const QColor &background)
{
    if (!m_image.isNull())
        m_image.fill(background);
}

void Picture::fillRect(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    const QRect area(x, y, width, height);
    paint(area, [&](QPainter &painter) { painter.fillRect(area, m_foreColor); });
}

void Picture::drawRect(int x, int y, int width, int height)
{
    // An outline two pixels thin or less is solid.
    if (width <= 2 || height <= 2) {
        fillRect(x, y, width, height);
        return;
    }
    // With x 0 and width 10, the outline runs from pixel 0 to pixel 9, which is ten pixels, the
    // same as fillRect covers.
    paint(QRect(x, y, width, height), [&](QPainter &painter) {
        painter.setPen(QPen(m_foreColor, 1));
        painter.setBrush(Qt::NoBrush);
        // QPainter's outline reaches one pixel beyond the rectangle's width and height.
        painter.drawRect(x, y, width - 1, height - 1);
    });
}

void Picture::drawLine(int x1, int y1, int x2, int y2)
{
    // Normalizing lets either end come first, and one extra pixel on each side covers the pen. For
    // example, (5,5) to (2,8) becomes (2,5) to (5,8) and is reported as (1,4) to (6,9).
    const QRect changed = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized().adjusted(-1, -1, 1, 1);
    paint(changed, [&](QPainter &painter) {
        painter.setPen(QPen(m_foreColor, 1));
        painter.drawLine(x1, y1, x2, y2);
        // QPainter leaves out a line's last pixel in some directions; a line here always has both ends.
        painter.drawPoint(x2, y2);
    });
}

void Picture::drawString(const QString &text, int x, int baseline)
{
    if (text.isEmpty())
        return;
    // The text's extent is not measured, so the whole image is reported as changed.
    paint(m_image.rect(), [&](QPainter &painter) {
        painter.setPen(m_foreColor);
        painter.setFont(textQFont());
        painter.drawText(x, baseline, text);
    });
}

void Picture::drawPolygon(const QPolygon &points)
{
    if (points.isEmpty())
        return;
    // The bounding rectangle grows by one pixel on each side to cover the pen's outline.
    paint(points.boundingRect().adjusted(-1, -1, 1, 1), [&](QPainter &painter) {
        painter.setPen(QPen(m_foreColor, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(points);
    });
}

void Picture::fillPolygon(const QPolygon &points)
{
    if (points.isEmpty())
        return;
    paint(points.boundingRect().adjusted(-1, -1, 1, 1), [&](QPainter &painter) {
        // The outline is part of the filled shape.
        painter.setPen(QPen(m_foreColor, 1));
        painter.setBrush(m_foreColor);
        painter.drawPolygon(points);
    });
}

QColor Picture::pixel(int x, int y) const
{
    if (!m_image.valid(x, y))
        return QColor();
    return QColor(m_image.pixel(x, y));
}

void Picture::draw(const std::function<void(QPainter &)> &drawing)
{
    paint(m_image.rect(), drawing);
}

void Picture::paint(const QRect &changed, const std::function<void(QPainter &)> &draw)
{
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    draw(painter);
    // The painter ends first, so a handler that reads the image sees every pixel of this step.
    painter.end();
    if (m_changedHandler)
        m_changedHandler(changed);
}

QFont Picture::textQFont() const
{
    QFont font(m_textFont);
    // A size of zero or less falls back to 12 pixels.
    font.setPixelSize(m_textSize > 0 ? m_textSize : 12);
    return font;
}
