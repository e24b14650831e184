/*
 * Places top-level windows when they first show, and places them again once the desktop has framed
 * them. The application-wide filter catches each window's Polish, calls place(), and queues the
 * native window in m_unframed. A later Expose of that native window calls place() again with the
 * real frame margins. place() works on framed rectangles: it adds the frame to the widget's
 * geometry, fits the result with sizeWithin, onScreens or centredOver and inside, then takes the
 * frame off before setGeometry. The other static helpers are plain geometry over the ScreenArea
 * list.
 */
#include "framework/WindowPlacement.h"

#include "framework/Drawer.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

WindowPlacement::WindowPlacement(QObject *parent) : QObject(parent) {}

void WindowPlacement::install()
{
    // The guard lets install() run only once while the filter exists; it does nothing without an
    // application.
    static QPointer<WindowPlacement> installed;
    if (installed || !qApp)
        return;
    installed = new WindowPlacement(qApp);
    qApp->installEventFilter(installed);
}

QList<WindowPlacement::ScreenArea> WindowPlacement::screens()
{
    QList<ScreenArea> areas;
    // The primary screen goes first, so screenAreaFor falls back to it.
    QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.append({primary->geometry(), primary->availableGeometry()});
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen != primary)
            areas.append({screen->geometry(), screen->availableGeometry()});
    return areas;
}

QRect WindowPlacement::screenAreaFor(const QRect &rect, const QList<ScreenArea> &screens)
{
    if (screens.isEmpty())
        return QRect();
    QRect area = screens.constFirst().available;
    // Only a strictly larger overlap replaces the current best, so ties keep the earlier screen,
    // and a rectangle on no screen gets the primary screen's free area. The qint64 product keeps
    // width × height from overflowing int.
    qint64 best = 0;
    for (const ScreenArea &screen : screens) {
        const QRect overlap = screen.full.intersected(rect);
        const qint64 size = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        if (size > best) {
            best = size;
            area = screen.available;
        }
    }
    return area;
}

QRect WindowPlacement::onScreens(const QRect &bounds, const QList<ScreenArea> &screens)
{
    // Bounds wholly on a screen's full area are kept even when they cover its panels.
    for (const ScreenArea &screen : screens)
        if (screen.full.contains(bounds))
            return bounds;
    const QRect area = screenAreaFor(bounds, screens);
    // An empty area means there are no screens, and the bounds are returned unchanged.
    return area.isEmpty() ? bounds : inside(bounds, area);
}

QRect WindowPlacement::centredOver(const QRect &parentFrame, const QSize &size, const QRect &screenArea)
{
    QRect placed(QPoint(0, 0), size);
    // With a parent frame at (100,100) sized 400×300, the centre is (299,249); a 200×100 rectangle
    // then starts at (200,200).
    placed.moveCenter(parentFrame.center());
    return screenArea.isEmpty() ? placed : inside(placed, screenArea);
}

QRect WindowPlacement::inside(const QRect &rect, const QRect &area)
{
    QRect placed = rect;
    // With area x from 0 to 1919 and a rect at left 1800 that is 300 wide, qMin(1800, 1620) gives
    // 1620. A rect wider than the area is pinned to the area's left edge.
    placed.moveLeft(qMax(area.left(), qMin(rect.left(), area.right() + 1 - rect.width())));
    placed.moveTop(qMax(area.top(), qMin(rect.top(), area.bottom() + 1 - rect.height())));
    return placed;
}

QWidget *WindowPlacement::placementParent(const QWidget *window)
{
    if (window->parentWidget())
        return window->parentWidget()->window();
    // A parentless window opens over the active window, unless it is itself that window.
    QWidget *active = QApplication::activeWindow();
    return active && active != window ? active : nullptr;
}

QMargins WindowPlacement::frameMargins(const QWidget *window)
{
    const auto marginsOf = [](const QWidget *framed) {
        const QRect frame = framed->frameGeometry();
        const QRect inner = framed->geometry();
        return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
    };
    // Until the window manager has framed the window, its frame reads as none.
    const QMargins own = marginsOf(window);
    // Zero margins mean the window is not framed yet, so the parent's frame is borrowed.
    if (!own.isNull())
        return own;
    const QWidget *parent = placementParent(window);
    return parent && parent->isVisible() ? marginsOf(parent) : QMargins();
}

QSize WindowPlacement::sizeWithin(const QWidget *window, const QMargins &frame, const QRect &area)
{
    if (area.isEmpty())
        return window->size();
    // The cap is the area minus the frame, so an 800×600 area with an 8,31,8,8 frame caps the
    // window at 784×561. The minimum size is applied last, so it wins over the cap.
    return window->size().boundedTo(area.size().shrunkBy(frame)).expandedTo(window->minimumSize());
}

void WindowPlacement::place(QWidget *window)
{
    // The size the window's layout gives it, which it would otherwise take only after being placed.
    if (QLayout *layout = window->layout())
        layout->activate();
    const QList<ScreenArea> areas = screens();
    const QMargins frame = frameMargins(window);
    // A window that its own code has moved keeps its position, only fitted onto a screen.
    if (window->testAttribute(Qt::WA_Moved)) {
        QRect bounds = window->geometry();
        // The size is fitted to the screen that holds most of the framed bounds, before those
        // bounds are moved onto a screen.
        bounds.setSize(sizeWithin(window, frame, screenAreaFor(bounds + frame, areas)));
        window->setGeometry(onScreens(bounds + frame, areas) - frame);
        return;
    }
    const QWidget *parent = placementParent(window);
    // The window opens over the parent's frame when the parent is visible, and otherwise over the
    // primary screen's free area.
    const QRect over = parent && parent->isVisible()
                           ? parent->frameGeometry()
                           : (areas.isEmpty() ? QRect() : areas.constFirst().available);
    // An empty rectangle comes only from having no usable screen; then the window is left as it
    // is.
    if (over.isEmpty())
        return;
    const QRect area = screenAreaFor(over, areas);
    // The frame is added to the size before centring, so the whole framed window is kept inside
    // the area.
    window->setGeometry(centredOver(over, sizeWithin(window, frame, area).grownBy(frame), area) - frame);
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    // Every Expose is passed on; placeAgainOnceFramed acts only on native windows that are queued.
    if (event->type() == QEvent::Expose) {
        placeAgainOnceFramed(watched);
        return false;
    }
    // Polish comes once, before the first show and before the window is mapped.
    if (event->type() != QEvent::Polish || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow() || qobject_cast<Drawer *>(window))
        return false;
    const Qt::WindowType type = window->windowType();
    // Popups, tooltips and other window types are left alone.
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool && type != Qt::Sheet)
        return false;
    // The main window and other windows without a parent keep their own or the desktop's place.
    if (!placementParent(window) && !window->testAttribute(Qt::WA_Moved))
        return false;
    // Reached by a window that has a parent, was moved, or opens while another window is active,
    // since placementParent falls back to the active window. The native window is queued after
    // placing, if it exists yet.
    place(window);
    // A desktop frames a window only as it maps it, and the frame may differ from the one assumed.
    if (QWindow *handle = window->windowHandle())
        m_unframed.append({handle, window});
    return false;
}

void WindowPlacement::placeAgainOnceFramed(QObject *exposed)
{
    for (qsizetype i = 0; i < m_unframed.size(); ++i) {
        // A copy: the entry is removed below, and placing may add others.
        const Unframed waiting = m_unframed.at(i);
        // Entries whose native window is gone fall through to removal; other native windows are
        // skipped.
        if (waiting.handle && waiting.handle != exposed)
            continue;
        // When the frame equals the geometry, the window is still unframed, and the entry waits
        // for the next exposure.
        const QPointer<QWidget> window = waiting.window;
        // Exposed before the desktop has told its frame: the next exposure places it.
        if (waiting.handle && window && window->frameGeometry() == window->geometry())
            continue;
        // The index steps back so that the entry moved into this slot is not skipped.
        m_unframed.removeAt(i--);
        // Only a window that is still visible is placed again.
        if (waiting.handle && window && window->isVisible())
            place(window);
    }
}
