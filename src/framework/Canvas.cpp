#include "framework/Canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

Canvas::Canvas(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    m_picture.setChangedHandler([this](const QRect &area) { update(area); });
    fitImage();
}

void Canvas::fillRect(int x, int y, int width, int height)
{
    picture().fillRect(x, y, width, height);
}

void Canvas::drawRect(int x, int y, int width, int height)
{
    picture().drawRect(x, y, width, height);
}

void Canvas::drawLine(int x1, int y1, int x2, int y2)
{
    picture().drawLine(x1, y1, x2, y2);
}

void Canvas::drawString(const QString &text, int x, int baseline)
{
    picture().drawString(text, x, baseline);
}

void Canvas::drawPolygon(const QPolygon &points)
{
    picture().drawPolygon(points);
}

void Canvas::fillPolygon(const QPolygon &points)
{
    picture().fillPolygon(points);
}

QColor Canvas::pixel(int x, int y) const
{
    fitImage();
    return m_picture.pixel(x, y);
}

const QImage &Canvas::image() const
{
    fitImage();
    return m_picture.image();
}

Picture &Canvas::picture()
{
    fitImage();
    return m_picture;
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
    painter.drawImage(event->rect(), m_picture.image(), event->rect());
}

void Canvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_picture.size() == size())
        return;
    // The handler fits the picture as it draws; one that sizes the canvas anew first (a grid placed in
    // its area) so makes and fills one picture, not one of the old size and then one of the new.
    runRepaintHandler();
    fitImage();
}

void Canvas::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_repaintedOnce)
        return;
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

bool Canvas::fitImage() const
{
    if (m_picture.size() == size())
        return false;
    return m_picture.resize(size(), palette().color(backgroundRole()));
}

void Canvas::erase() const
{
    m_picture.erase(palette().color(backgroundRole()));
}

void Canvas::runRepaintHandler()
{
    // The handler may resize the canvas; the new picture is then drawn by the same run.
    if (!m_repaintHandler || m_repainting)
        return;
    m_repainting = true;
    m_repaintedOnce = true;
    m_repaintHandler(*this);
    m_repainting = false;
    update();
}
