/*
 * A function-local store holds the reader and writer functions. attach makes a helper that the
 * window owns as its QObject parent, applies the stored bounds, and watches the window's events.
 * Move and resize events, as chosen by the tracking, are written back through storeBounds.
 */
#include "framework/RememberedBounds.h"

#include "framework/WindowPlacement.h"

#include <QEvent>
#include <QWidget>

namespace {

struct BoundsStore
{
    RememberedBounds::Reader read;
    RememberedBounds::Writer write;
};

BoundsStore &store()
{
    static BoundsStore installed;
    return installed;
}

} // namespace

void RememberedBounds::installStore(Reader read, Writer write)
{
    // Both functions are replaced together, so a reader never pairs with an older writer.
    store() = {std::move(read), std::move(write)};
}

RememberedBounds::RememberedBounds(QWidget *window, const QString &key, Tracking tracking)
    : QObject(window), m_window(window), m_key(key), m_tracking(tracking)
{
    // The filter sees the window's events before the window itself handles them.
    window->installEventFilter(this);
}

RememberedBounds *RememberedBounds::attach(QWidget *window, const QString &key, Tracking tracking)
{
    auto *bounds = new RememberedBounds(window, key, tracking);
    // With no reader installed, the window keeps the geometry it already has.
    if (store().read) {
        if (const std::optional<WindowBounds> stored = store().read(key))
            window->setGeometry(onVisibleScreen(QRect(stored->x, stored->y, stored->width, stored->height)));
    }
    return bounds;
}

bool RememberedBounds::eventFilter(QObject *watched, QEvent *event)
{
    // With Tracking::None both flags are false, so the filter never stores anything.
    const bool moves = m_tracking == Tracking::MovesAndResizes || m_tracking == Tracking::MovesOnly;
    const bool resizes = m_tracking == Tracking::MovesAndResizes || m_tracking == Tracking::ResizesOnly;
    const bool tracked =
        (event->type() == QEvent::Move && moves) || (event->type() == QEvent::Resize && resizes);
    if (watched == m_window && tracked)
        storeBounds(m_window, m_key);
    // Returning false lets the window handle every event as usual.
    return false;
}

void RememberedBounds::storeBounds(const QWidget *window, const QString &key)
{
    // Placing the window before it shows, and the steps of closing it, are no moves by the user.
    if (window->isVisible() && store().write) {
        // This is the same frame-less geometry that attach applies with setGeometry, so stored
        // bounds come back unchanged.
        const QRect bounds = window->geometry();
        store().write(key, {bounds.x(), bounds.y(), bounds.width(), bounds.height()});
    }
}

QRect RememberedBounds::onVisibleScreen(const QRect &bounds)
{
    return WindowPlacement::onScreens(bounds, WindowPlacement::screens());
}
