/*
 * Draws a round question-mark button of fixed size. When a left press is released within its
 * square, the button passes its anchor to one runner shared by every button. The mouse handlers
 * only filter events and call MouseDown and MouseUp, which keep the pressed state that drawing
 * reads.
 */
#include "framework/HelpButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// One runner serves the whole application; setRunner sets it and every button reads it.
HelpButton::Runner &installedRunner()
{
    static HelpButton::Runner runner;
    return runner;
}
} // namespace

HelpButton::HelpButton(QWidget *parent) : QWidget(parent)
{
    setFixedSize(side, side);
    setFocusPolicy(Qt::NoFocus);
    // Every window has one, so the one word says what it is.
    setAccessibleName(QStringLiteral("Help"));
}

void HelpButton::setAnchor(const QString &anchor)
{
    m_anchor = anchor;
    // A fixed anchor replaces any function, since anchor() prefers the function when one is set.
    m_anchorFunction = nullptr;
}

void HelpButton::setAnchorFunction(std::function<QString()> anchor)
{
    m_anchorFunction = std::move(anchor);
}

QString HelpButton::anchor() const
{
    return m_anchorFunction ? m_anchorFunction() : m_anchor;
}

int HelpButton::drawState() const
{
    if (!isEnabled())
        return 0;
    // 0 is disabled, 1 is up and 2 is pressed; Event_Paint picks its colours from these.
    return m_pressed ? 2 : 1;
}

bool HelpButton::releaseOpens(int x, int y)
{
    // The bounds are inclusive, so a release exactly at x equal to side still opens help.
    return x >= 0 && x <= side && y >= 0 && y <= side;
}

void HelpButton::setRunner(Runner runner)
{
    installedRunner() = std::move(runner);
}

const HelpButton::Runner &HelpButton::runner()
{
    return installedRunner();
}

bool HelpButton::MouseDown()
{
    m_pressed = true;
    update();
    emit pressed();
    return true;
}

void HelpButton::MouseUp(int x, int y)
{
    m_pressed = false;
    update();
    emit released(x, y);
    if (releaseOpens(x, y) && runner())
        runner()(anchor());
}

void HelpButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    MouseDown();
}

void HelpButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release without a press on this button, or a release of another mouse button, is left to
    // the parent.
    if (!m_pressed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    MouseUp(at.x(), at.y());
}

void HelpButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void HelpButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Event_Paint(painter);
}

void HelpButton::Event_Paint(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The disc is inset by one and a half pixels so that the one-pixel edge stroke is drawn inside
    // the widget.
    const QRectF disc = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const int state = drawState();
    const QColor face = state == 2 ? QColor(170, 170, 170) : QColor(250, 250, 250);
    const QColor edge = state == 0 ? QColor(190, 190, 190) : QColor(120, 120, 120);
    const QColor mark = state == 0 ? QColor(170, 170, 170) : QColor(40, 40, 40);
    QLinearGradient shade(disc.topLeft(), disc.bottomLeft());
    shade.setColorAt(0, face);
    shade.setColorAt(1, face.darker(state == 2 ? 110 : 112));
    p.setPen(QPen(edge, 1));
    p.setBrush(shade);
    p.drawEllipse(disc);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(mark);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("?"));
}
