/*
 * Finds and closes the application's windows by walking Qt's list of top-level widgets each time,
 * keeping no list of its own; closeOthers builds on all and on the main-window test.
 */
#include "window_services/OpenWindows.h"

#include "window_services/GridWindow.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace OpenWindows {

QList<QWidget *> all()
{
    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Hidden top-level widgets are skipped, so a window that is closed but not deleted is not
        // counted.
        if (!widget->isWindow() || !widget->isVisible())
            continue;
        switch (widget->windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Drawer:
        case Qt::Tool:
            windows.append(widget);
            break;
        default:
            break;
        }
    }
    return windows;
}

bool isOpen(const QString &title)
{
    for (QWidget *window : all())
        if (window->windowTitle().compare(title, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QWidget *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (GridWindows::isGridWindow(widget))
            return widget;
    return nullptr;
}

void closeOthers(QWidget *keep)
{
    // QPointer entries turn null if closing one window deletes another, which the loop then skips.
    QList<QPointer<QWidget>> snapshot;
    for (QWidget *window : all())
        if (window != keep && !GridWindows::isGridWindow(window))
            snapshot.append(window);
    for (const QPointer<QWidget> &window : snapshot)
        if (window)
            window->close();
}

} // namespace OpenWindows
