#include "framework/WindowPlacement.h"

#include "framework/Drawer.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

WindowPlacement::WindowPlacement(QObject *parent) : QObject(parent) {}

void WindowPlacement::install()
{
    static QPointer<WindowPlacement> installed;
    if (installed || !qApp)
        return;
    installed = new WindowPlacement(qApp);
    qApp->installEventFilter(installed);
}

QList<WindowPlacement::ScreenArea> WindowPlacement::screens()
{
    QList<ScreenArea> areas;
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
    for (const ScreenArea &screen : screens)
        if (screen.full.contains(bounds))
            return bounds;
    const QRect area = screenAreaFor(bounds, screens);
    return area.isEmpty() ? bounds : inside(bounds, area);
}

QRect WindowPlacement::centredOver(const QRect &parentFrame, const QSize &size, const QRect &screenArea)
{
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(parentFrame.center());
    return screenArea.isEmpty() ? placed : inside(placed, screenArea);
}

QRect WindowPlacement::inside(const QRect &rect, const QRect &area)
{
    QRect placed = rect;
    placed.moveLeft(qMax(area.left(), qMin(rect.left(), area.right() + 1 - rect.width())));
    placed.moveTop(qMax(area.top(), qMin(rect.top(), area.bottom() + 1 - rect.height())));
    return placed;
}

QWidget *WindowPlacement::placementParent(const QWidget *window)
{
    if (window->parentWidget())
        return window->parentWidget()->window();
    QWidget *active = QApplication::activeWindow();
    return active && active != window ? active : nullptr;
}

void WindowPlacement::place(QWidget *window)
{
    const QList<ScreenArea> areas = screens();
    if (window->testAttribute(Qt::WA_Moved)) {
        window->setGeometry(onScreens(window->geometry(), areas));
        return;
    }
    const QWidget *parent = placementParent(window);
    const QRect over = parent && parent->isVisible()
                           ? parent->frameGeometry()
                           : (areas.isEmpty() ? QRect() : areas.constFirst().available);
    if (over.isEmpty())
        return;
    window->setGeometry(centredOver(over, window->size(), screenAreaFor(over, areas)));
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    // Polish comes once, before the first show and before the window is mapped.
    if (event->type() != QEvent::Polish || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow() || qobject_cast<Drawer *>(window))
        return false;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool && type != Qt::Sheet)
        return false;
    // The main window and other windows without a parent keep their own or the desktop's place.
    if (!placementParent(window) && !window->testAttribute(Qt::WA_Moved))
        return false;
    place(window);
    return false;
}
