#pragma once

#include <QList>
#include <QPointer>

class QWidget;

// Keeps a window while a dialog or menu runs its own event loop over it. Such a dialog is made on the
// stack with the window as its parent, so deleting the window (or a window that owns it) inside that
// loop would delete the dialog under its own feet. While held, a window refuses every close. The
// program's closes are remembered and carried out once the last hold on the window ends, queued, so
// that the handler that opened the dialog finishes first; the close then goes to the window's own
// handler, which may still refuse it, and a window closed another way in between is not closed again.
// The desktop's close is not carried out later: some windows answer it by asking, which a close of the
// program's would skip. It reaches a held window under a menu (a modal dialog blocks it otherwise), and
// past the dialog when the window's own close handler runs that dialog in a close the program started (a
// close check that asks). Qt answers any close that reaches a window already in its close "accepted"
// without asking it, and takes its native window away; so while such a window is held its native window
// refuses every close, and none is carried out later. (A close of the program's given during one of the
// program's own Qt answers true at once, as part of it, doing nothing.) Whether a window is in its own
// close is read from Qt's private data, only on the Qt version the program was built with; on another,
// Qt answers such a close as it would without the hold.
class WindowHold
{
public:
    // Holds the window of `over` and each window that owns it; null holds nothing.
    explicit WindowHold(QWidget *over);
    ~WindowHold();

    WindowHold(const WindowHold &) = delete;
    WindowHold &operator=(const WindowHold &) = delete;

    // Whether a hold keeps the window now.
    static bool holds(const QWidget *window);

private:
    QList<QPointer<QWidget>> m_windows;
};
