#pragma once

#include "framework/WindowBounds.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Keeps a window where the user left it: the bounds stored under the window's preference key are
// applied when it opens, brought onto a visible screen, and every move and resize while it is shown
// stores them again. The bounds go through a store that start-up installs; until one is installed
// nothing is read or stored.
class RememberedBounds : public QObject
{
    Q_OBJECT

public:
    using Reader = std::function<std::optional<WindowBounds>(const QString &key)>;
    using Writer = std::function<void(const QString &key, const WindowBounds &bounds)>;

    // Installs the store; empty functions remove it.
    static void installStore(Reader read, Writer write);

    // What stores the bounds again: every move and resize, or moves alone (for a window whose size the
    // program changes, so that only the user's moves count). A window whose own move handler calls
    // storeBounds() tracks resizes alone, or nothing.
    enum class Tracking { MovesAndResizes, MovesOnly, ResizesOnly, None };

    // Applies the bounds stored under the key to the window and stores them on every later move (and
    // resize, unless only moves are tracked). The helper is owned by the window.
    static RememberedBounds *attach(QWidget *window, const QString &key,
                                    Tracking tracking = Tracking::MovesAndResizes);

    // Bounds wholly on a screen are kept as stored. Others (a screen that is gone, a smaller desktop)
    // would put the window out of reach: they move onto the screen that holds most of them (the primary
    // screen when none), keeping their size.
    static QRect onVisibleScreen(const QRect &bounds);

    // Stores the window's bounds under the key as a tracked move does: only while the window shows.
    static void storeBounds(const QWidget *window, const QString &key);
    // What this helper stores the bounds again on.
    Tracking tracking() const { return m_tracking; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RememberedBounds(QWidget *window, const QString &key, Tracking tracking);

    QWidget *m_window;
    QString m_key;
    Tracking m_tracking;
};
