/*
 * Draws a control with an up arrow and a down arrow, and turns each left press on one half into a
 * single up() or down() signal. mousePressEvent picks the half with partAt and keeps it in
 * m_pressed until the left button is released; paintEvent shades that half while it is pressed.
 * Holding the button down does not repeat the signal.
 */
#include "framework/UpDownArrows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

UpDownArrows::UpDownArrows(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
}

UpDownArrows::Part UpDownArrows::partAt(const QPoint &point) const
{
    if (!rect().contains(point))
        return Part::None;
    // With the hinted height of 23, height() / 2 is 11: rows 0 to 10 are Up and rows 11 to 22 are
    // Down.
    return point.y() < height() / 2 ? Part::Up : Part::Down;
}

void UpDownArrows::mousePressEvent(QMouseEvent *event)
{
    // Ignored presses pass on to the parent; a disabled control neither shades nor signals.
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    // A point outside the rectangle gives None, and then no signal is sent.
    m_pressed = partAt(event->position().toPoint());
    update();
    if (m_pressed == Part::Up)
        emit up();
    else if (m_pressed == Part::Down)
        emit down();
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Any left release clears the shading, wherever the pointer is.
    m_pressed = Part::None;
    update();
}

void UpDownArrows::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the one-pixel pen falls on whole pixels.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal middle = height() / 2.0;
    const QColor edge = isEnabled() ? QColor(120, 120, 120) : QColor(180, 180, 180);
    const QColor arrow = isEnabled() ? QColor(50, 50, 50) : QColor(170, 170, 170);
    p.setPen(QPen(edge, 1));
    p.setBrush(QColor(245, 245, 245));
    p.drawRoundedRect(frame, 3, 3);
    const QColor pressedFill(175, 175, 175);
    if (m_pressed == Part::Up)
        p.fillRect(QRectF(1, 1, width() - 2, middle - 1), pressedFill);
    else if (m_pressed == Part::Down)
        p.fillRect(QRectF(1, middle, width() - 2, height() - middle - 1), pressedFill);
    p.drawLine(QPointF(1, middle), QPointF(width() - 1, middle));

    const qreal cx = width() / 2.0;
    // With width 13, half is 6.5 − 3 = 3.5, so each arrow is 7 wide and 3.5 tall; it is never less
    // than 2.
    const qreal half = qMax<qreal>(2.0, width() / 2.0 - 3);
    QPainterPath upArrow;
    // Centred in the upper half: with height 23, middle / 2 is 5.75, so the tip is at 4 and the
    // base at 7.5.
    upArrow.moveTo(cx, middle / 2 - half / 2);
    upArrow.lineTo(cx + half, middle / 2 + half / 2);
    upArrow.lineTo(cx - half, middle / 2 + half / 2);
    upArrow.closeSubpath();
    QPainterPath downArrow;
    // With height 23, lower is 17.25, so the down arrow's base is at 15.5 and its tip at 19.
    const qreal lower = middle + middle / 2;
    downArrow.moveTo(cx, lower + half / 2);
    downArrow.lineTo(cx + half, lower - half / 2);
    downArrow.lineTo(cx - half, lower - half / 2);
    downArrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    p.drawPath(upArrow);
    p.drawPath(downArrow);
}
