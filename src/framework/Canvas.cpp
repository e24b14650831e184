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
    const QRect area(x, y, width, height);
    paintImage(area, [&](QPainter &painter) { painter.fillRect(area, m_foreColor); });
}

void Canvas::drawRect(int x, int y, int width, int height)
{
    // An outline two pixels thin or less is solid.
    if (width <= 2 || height <= 2) {
        fillRect(x, y, width, height);
        return;
    }
    paintImage(QRect(x, y, width, height), [&](QPainter &painter) {
        painter.setPen(QPen(m_foreColor, 1));
        painter.setBrush(Qt::NoBrush);
        // QPainter's outline reaches one pixel beyond the rectangle's width and height.
        painter.drawRect(x, y, width - 1, height - 1);
    });
}

void Canvas::drawLine(int x1, int y1, int x2, int y2)
{
    const QRect changed = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized().adjusted(-1, -1, 1, 1);
    paintImage(changed, [&](QPainter &painter) {
        painter.setPen(QPen(m_foreColor, 1));
        painter.drawLine(x1, y1, x2, y2);
        // QPainter leaves out a line's last pixel in some directions; a line here always has both ends.
        painter.drawPoint(x2, y2);
    });
}

void Canvas::drawString(const QString &text, int x, int baseline)
{
    if (text.isEmpty())
        return;
    paintImage(rect(), [&](QPainter &painter) {
        painter.setPen(m_foreColor);
        painter.setFont(textQFont());
        painter.drawText(x, baseline, text);
    });
}

void Canvas::drawPolygon(const QPolygon &points)
{
    if (points.isEmpty())
        return;
    paintImage(points.boundingRect().adjusted(-1, -1, 1, 1), [&](QPainter &painter) {
        painter.setPen(QPen(m_foreColor, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(points);
    });
}

void Canvas::fillPolygon(const QPolygon &points)
{
    if (points.isEmpty())
        return;
    paintImage(points.boundingRect().adjusted(-1, -1, 1, 1), [&](QPainter &painter) {
        // The outline is part of the filled shape.
        painter.setPen(QPen(m_foreColor, 1));
        painter.setBrush(m_foreColor);
        painter.drawPolygon(points);
    });
}

QColor Canvas::pixel(int x, int y) const
{
    fitImage();
    if (!m_image.valid(x, y))
        return QColor();
    return QColor(m_image.pixel(x, y));
}

const QImage &Canvas::image() const
{
    fitImage();
    return m_image;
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

void Canvas::paintImage(const QRect &changed, const std::function<void(QPainter &)> &draw)
{
    fitImage();
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    draw(painter);
    painter.end();
    update(changed);
}

bool Canvas::fitImage() const
{
    if (m_image.size() == size())
        return false;
    m_image = size().isEmpty() ? QImage() : QImage(size(), QImage::Format_RGB32);
    erase();
    return true;
}

void Canvas::erase() const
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
    m_repaintedOnce = true;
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
