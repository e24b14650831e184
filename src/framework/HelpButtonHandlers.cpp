/*
 * Routes a help button's mouse events to handlers supplied by its window, through an event filter
 * that the helper installs on the button when it is built. A left press or double click runs the
 * down handler. A left release runs the up handler, with the point relative to the button, but
 * only while the button is pressed. Each handled event is then stopped and announced by a signal.
 */
#include "framework/HelpButtonHandlers.h"

#include "framework/HelpButton.h"

#include <QMouseEvent>

HelpButtonHandlers::HelpButtonHandlers(HelpButton *button, MouseDown mouseDown, MouseUp mouseUp)
    : QObject(button), m_button(button), m_mouseDown(std::move(mouseDown)), m_mouseUp(std::move(mouseUp))
{
    button->installEventFilter(this);
}

HelpButtonHandlers *HelpButtonHandlers::attach(HelpButton *button, MouseDown mouseDown, MouseUp mouseUp)
{
    return new HelpButtonHandlers(button, std::move(mouseDown), std::move(mouseUp));
}

bool HelpButtonHandlers::eventFilter(QObject *watched, QEvent *event)
{
    // A disabled button passes every event through untouched, so neither handler runs.
    if (watched != m_button || !m_button->isEnabled())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        m_mouseDown();
        emit mouseDownCalled();
        // Stopping the press here keeps it from the button's own mousePressEvent, so the down
        // handler must do the pressing.
        return true;
    case QEvent::MouseButtonRelease: {
        auto *release = static_cast<QMouseEvent *>(event);
        // A release that comes without a taken press is left to the button.
        if (!m_button->isPressed() || release->button() != Qt::LeftButton)
            return false;
        const QPoint at = release->position().toPoint();
        m_mouseUp(at.x(), at.y());
        emit mouseUpCalled(at.x(), at.y());
        return true;
    }
    default:
        return false;
    }
}
