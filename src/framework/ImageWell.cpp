/*
 * Draws a one-pixel sunken bevel and, two pixels inside it, an image that is centred and scaled
 * down to fit with its aspect ratio kept, but never enlarged. Left presses are reported as a
 * signal.
 */
#include "framework/ImageWell.h"

#include <QMouseEvent>
#include <QPainter>

ImageWell::ImageWell(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ImageWell::setImage(const QImage &image)
{
    m_image = image;
    update();
}

bool ImageWell::loadImage(const QString &path)
{
    // A failed read still replaces the image with a null one, which empties the well.
    const QImage image(path);
    setImage(image);
    return !image.isNull();
}

void ImageWell::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // Presses of other buttons are ignored, so they go on to the parent widget.
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    emit mouseDown(at.x(), at.y());
}

void ImageWell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    // A sunken bevel: dark above and left, light below and right.
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(250, 250, 250));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    const QRect inside = r.adjusted(2, 2, -2, -2);
    if (m_image.isNull() || inside.isEmpty())
        return;
    QSize shown = m_image.size();
    // Only an image larger than the inside is scaled, so a 50x20 image in a 100x100 well stays
    // 50x20 and is centred.
    if (shown.width() > inside.width() || shown.height() > inside.height())
        shown.scale(inside.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), shown);
    target.moveCenter(inside.center());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, m_image);
}
