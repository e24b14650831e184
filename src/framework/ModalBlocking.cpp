#include "framework/ModalBlocking.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

// The modal windows on screen, the one shown last first. Qt keeps the order of the others to itself;
// they are taken as they come.
QList<QWindow *> modalWindows()
{
    QList<QWindow *> modals;
    QWindow *last = QGuiApplication::modalWindow();
    if (last)
        modals.append(last);
    for (QWindow *window : QGuiApplication::allWindows())
        if (window != last && window->isVisible() && window->isModal())
            modals.append(window);
    return modals;
}

} // namespace

namespace ModalBlocking {

bool isBlocked(const QWidget *widget)
{
    if (!widget)
        return false;
    const QWidget *top = widget->window();
    QWindow *window = top->windowHandle();
    if (!window || top->windowType() == Qt::Popup)
        return false;
    for (QWindow *modal : modalWindows()) {
        if (modal == window || modal->isAncestorOf(window, QWindow::IncludeTransients))
            return false;
        if (modal->modality() == Qt::ApplicationModal)
            return true;
        // Window-modal: it blocks a window one of whose owners (or the window itself) also owns it.
        for (QWindow *owner = window; owner; owner = owner->parent(QWindow::IncludeTransients))
            if (owner->isAncestorOf(modal, QWindow::IncludeTransients))
                return true;
    }
    return false;
}

} // namespace ModalBlocking
