#pragma once

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

// Closes the window as the desktop does: the close comes to its native window, as the window system
// delivers it, not through the widget. Whether it was accepted.
inline bool closeAsDesktop(QWidget *window)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::instance()->notify(window->windowHandle(), &close);
    return close.isAccepted();
}

// Whether the window is shown with its native window.
inline bool shownWhole(const QWidget *window)
{
    return window && window->isVisible() && window->windowHandle() && window->windowHandle()->handle();
}
