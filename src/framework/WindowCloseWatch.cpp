#include "framework/WindowCloseWatch.h"

#include <QEvent>
#include <QWidget>

WindowCloseWatch::WindowCloseWatch(QWidget *window) : QObject(window)
{
    window->installEventFilter(this);
}

bool WindowCloseWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Close || watched != parent())
        return false;
    // Only the window's own handler decides whether it closes, so the event is handed to it here and
    // its answer read; filters installed on the window before this one do not see the close.
    watched->event(event);
    if (event->isAccepted())
        m_closed = true;
    return true;
}
