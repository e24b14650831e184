#include "framework/WindowHold.h"

#include "framework/BuiltQt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QWidget>
#include <QWindow>
#include <QtWidgets/private/qwidget_p.h>

namespace {

// Whether the window's own close handler runs now (asking, say). Qt answers any further close of such a
// window "accepted" at once without asking it, and its native window then goes while the widget still
// counts as shown. The flag is private to Qt and may lie elsewhere in another version: there no window
// counts as in its own close.
bool inItsOwnClose(const QWidget *window)
{
    return BuiltQt::isRunning() && QWidgetPrivate::get(window)->data.is_closing;
}

// The held windows, and the closes they refused. Installed on each held window, and on its native
// window, as their first event filter, so it sees a close before the window's own handlers and watches.
class Holder : public QObject
{
public:
    static Holder *instance()
    {
        static QPointer<Holder> holder;
        if (!holder && qApp)
            holder = new Holder(qApp);
        return holder;
    }

    bool holds(const QWidget *window) const { return m_entries.value(window).holds > 0; }

    void hold(QWidget *window)
    {
        Entry &entry = m_entries[window];
        if (entry.holds == 0 && !entry.pending)
            connect(window, &QObject::destroyed, this, &Holder::forget, Qt::UniqueConnection);
        ++entry.holds;
        // Again each time, so that it stays ahead of filters installed since.
        window->installEventFilter(this);
        // Every close, the program's and the desktop's, comes to the native window first.
        if (QWindow *handle = window->windowHandle()) {
            if (entry.handle && entry.handle != handle)
                entry.handle->removeEventFilter(this);
            entry.handle = handle;
            handle->installEventFilter(this);
        }
    }

    void release(QWidget *window)
    {
        const auto found = m_entries.find(window);
        if (found == m_entries.end() || --found->holds > 0)
            return;
        if (!found->pending) {
            drop(window);
            return;
        }
        QMetaObject::invokeMethod(
            this, [this, target = QPointer<QWidget>(window)] { closeRefused(target); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        if (watched->isWindowType()) {
            // Qt would answer it for a window in its own close without asking it, and take the native
            // window away.
            const QWidget *window = heldWindowOf(watched);
            if (!window || !inItsOwnClose(window))
                return false;
            event->ignore();
            return true;
        }
        const auto found = m_entries.find(watched);
        if (found == m_entries.end())
            return false;
        if (found->holds > 0) {
            if (!event->spontaneous())
                found->pending = true;
            event->ignore();
            return true;
        }
        // Closed another way after the last hold ended: that close stands for the refused one.
        drop(static_cast<QWidget *>(watched));
        return false;
    }

private:
    struct Entry
    {
        int holds = 0;
        bool pending = false;
        QPointer<QWindow> handle;
    };

    explicit Holder(QObject *parent) : QObject(parent) {}

    void closeRefused(const QPointer<QWidget> &window)
    {
        if (!window)
            return;
        const auto found = m_entries.find(window.data());
        // Dropped when the window was closed meanwhile; held again, the next release closes it.
        if (found == m_entries.end() || found->holds > 0)
            return;
        drop(window);
        window->close();
    }

    // The held window whose native window this is.
    const QWidget *heldWindowOf(const QObject *handle) const
    {
        for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry)
            if (entry->holds > 0 && entry->handle == handle)
                return static_cast<const QWidget *>(entry.key());
        return nullptr;
    }

    void drop(QWidget *window)
    {
        if (const QPointer<QWindow> handle = m_entries.value(window).handle)
            handle->removeEventFilter(this);
        m_entries.remove(window);
        window->removeEventFilter(this);
        disconnect(window, &QObject::destroyed, this, &Holder::forget);
    }

    void forget(QObject *window) { m_entries.remove(window); }

    QHash<const QObject *, Entry> m_entries;
};

} // namespace

WindowHold::WindowHold(QWidget *over)
{
    Holder *holder = Holder::instance();
    if (!holder)
        return;
    for (QWidget *window = over ? over->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        holder->hold(window);
        m_windows.append(window);
    }
}

WindowHold::~WindowHold()
{
    Holder *holder = Holder::instance();
    if (!holder)
        return;
    for (const QPointer<QWidget> &window : std::as_const(m_windows))
        if (window)
            holder->release(window);
}

bool WindowHold::holds(const QWidget *window)
{
    const Holder *holder = Holder::instance();
    return holder && window && holder->holds(window);
}
