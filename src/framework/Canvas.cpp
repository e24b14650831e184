#include "framework/Canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

Canvas::Canvas(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    fitImage();
}

void Canvas::fillRect(int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    fitImage();
    if (m_image.isNull())
        return;
    const QRect area(x, y, width, height);
    QPainter painter(&m_image);
    painter.fillRect(area, m_foreColor);
    update(area);
}

void Canvas::drawRect(int x, int y, int width, int height)
{
    // An outline two pixels thin or less is solid.
    if (width <= 2 || height <= 2) {
        fillRect(x, y, width, height);
        return;
    }
    fitImage();
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    painter.setPen(QPen(m_foreColor, 1));
    painter.setBrush(Qt::NoBrush);
    // QPainter's outline reaches one pixel beyond the rectangle's width and height.
    painter.drawRect(x, y, width - 1, height - 1);
    update(x, y, width, height);
}

void Canvas::drawLine(int x1, int y1, int x2, int y2)
{
    fitImage();
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    painter.setPen(QPen(m_foreColor, 1, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(x1, y1, x2, y2);
    // QPainter leaves out a line's last pixel in some directions; a line here always has both ends.
    painter.drawPoint(x2, y2);
    update(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized().adjusted(-1, -1, 1, 1));
}

void Canvas::drawString(const QString &text, int x, int baseline)
{
    if (text.isEmpty())
        return;
    fitImage();
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    painter.setPen(m_foreColor);
    painter.setFont(textQFont());
    painter.drawText(x, baseline, text);
    update();
}

void Canvas::drawPolygon(const QPolygon &points)
{
    if (points.isEmpty())
        return;
    fitImage();
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    painter.setPen(QPen(m_foreColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(points);
    update(points.boundingRect().adjusted(-1, -1, 1, 1));
}

void Canvas::fillPolygon(const QPolygon &points)
{
    if (points.isEmpty())
        return;
    fitImage();
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    // The outline is part of the filled shape.
    painter.setPen(QPen(m_foreColor, 1));
    painter.setBrush(m_foreColor);
    painter.drawPolygon(points);
    update(points.boundingRect().adjusted(-1, -1, 1, 1));
}

QColor Canvas::pixel(int x, int y) const
{
    if (!m_image.valid(x, y))
        return QColor();
    return QColor(m_image.pixel(x, y));
}

void Canvas::refresh(bool eraseBackground)
{
    fitImage();
    if (eraseBackground)
        erase();
    runRepaintHandler();
    update();
}

void Canvas::paintEvent(QPaintEvent *event)
{
    if (fitImage())
        runRepaintHandler();
    QPainter painter(this);
    painter.drawImage(event->rect(), m_image, event->rect());
}

void Canvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (fitImage())
        runRepaintHandler();
}

void Canvas::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    fitImage();
    runRepaintHandler();
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    m_dragging = m_mouseDownHandler && m_mouseDownHandler(event->position().toPoint(), *event);
    event->accept();
}

void Canvas::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && m_mouseDragHandler)
        m_mouseDragHandler(event->position().toPoint());
    event->accept();
}

void Canvas::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    event->accept();
}

bool Canvas::fitImage()
{
    if (m_image.size() == size())
        return false;
    m_image = size().isEmpty() ? QImage() : QImage(size(), QImage::Format_RGB32);
    erase();
    return true;
}

void Canvas::erase()
{
    if (!m_image.isNull())
        m_image.fill(palette().color(backgroundRole()));
}

void Canvas::runRepaintHandler()
{
    // The handler may resize the canvas; the new picture is then drawn by the same run.
    if (!m_repaintHandler || m_repainting)
        return;
    m_repainting = true;
    m_repaintHandler(*this);
    m_repainting = false;
    update();
}

QFont Canvas::textQFont() const
{
    QFont font(m_textFont);
    font.setPixelSize(m_textSize > 0 ? m_textSize : 12);
    return font;
}
