#pragma once

#include "GridPicture.h"
#include "framework/Canvas.h"
#include "main_window/MainWindow.h"
#include "storage/XMLPreferences.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// Drives the real main window: opened with a chosen stored grid size, closed and deleted again, and
// mouse events sent straight to its controls.
namespace MainWindowKit {

// Opens a fresh main window; a size of 0 leaves the stored grid size out.
inline MainWindow *open(int storedSize = 0)
{
    GridPicture::resetModel();
    XMLPreferences::prefs = PlistDict::create();
    if (storedSize != 0 && !XMLPreferences::SetPrefInteger(QStringLiteral("pref_CW_size"), storedSize).ok())
        return nullptr;
    MainWindow *window = main_window();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

inline void close(MainWindow *window)
{
    if (!window)
        return;
    window->close();
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &point,
                      Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButton pressed = type == QEvent::MouseMove ? Qt::NoButton : button;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, point, widget->mapToGlobal(point), pressed, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void click(QWidget *widget, const QPoint &point)
{
    sendMouse(widget, QEvent::MouseButtonPress, point);
    sendMouse(widget, QEvent::MouseButtonRelease, point);
}

// The colour in the middle of a cell of the grid canvas.
inline QColor cellColour(const MainWindow *window, int row, int column)
{
    const QPoint centre = GridPicture::cellCentre(row, column);
    return window->edit_grid_canvas->pixel(centre.x(), centre.y());
}

// The canvas's place and size within the window's content area.
inline QRect canvasGeometry(const MainWindow *window)
{
    return QRect(window->edit_grid_canvas->mapTo(window->centralWidget(), QPoint(0, 0)),
                 window->edit_grid_canvas->size());
}

} // namespace MainWindowKit
