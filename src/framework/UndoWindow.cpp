/*
 * Ties a window's undo stack to the current menu router. Construction binds the Undo, Redo, Save
 * and Close handlers and an enable hook to the router. Each index or clean change of the stack
 * asks the router to refresh, but only while this window is in front. Closing or destroying the
 * window sets the two captions back to their no-history text.
 */
#include "framework/UndoWindow.h"

#include "framework/MenuRouter.h"

#include <QAction>
#include <QCloseEvent>

UndoWindow::UndoWindow(QWidget *parent, int undoLimit) : QWidget(parent, Qt::Window)
{
    m_stack.setLimit(undoLimit);
    connect(&m_stack, &QUndoStack::indexChanged, this, &UndoWindow::historyChanged);
    connect(&m_stack, &QUndoStack::cleanChanged, this, &UndoWindow::historyChanged);
    if (MenuRouter *router = MenuRouter::current()) {
        router->bind(this, undoItem, [this] { return undoAction(); });
        router->bind(this, redoItem, [this] { return redoAction(); });
        router->bind(this, saveItem, [this] { return saveAction(); });
        // Close gets a handler that only answers false, so the item falls through to the
        // application's handler.
        router->bind(this, closeItem, [] { return false; });
        router->setEnableHook(this, [this] { enableMenuItems(); });
    }
}

UndoWindow::~UndoWindow()
{
    // The stack goes with the window, and with it whatever the menu said about it.
    m_stack.disconnect(this);
    resetCaptions();
}

bool UndoWindow::undoAction()
{
    if (!historyOnHold())
        m_stack.undo();
    return false;
}

bool UndoWindow::redoAction()
{
    if (!historyOnHold())
        m_stack.redo();
    return false;
}

bool UndoWindow::saveAction()
{
    m_stack.markSaved();
    return false;
}

void UndoWindow::enableMenuItems()
{
    MenuRouter *router = MenuRouter::current();
    if (!router)
        return;
    // A null history gives the "Can't Undo" and "Can't Redo" captions while a field holds its own
    // edit, even when the stack has steps.
    const UndoStack *history = historyOnHold() ? nullptr : &m_stack;
    if (QAction *undo = router->item(undoItem)) {
        undo->setEnabled(history && m_stack.canUndo());
        undo->setText(undoCaption(history));
    }
    if (QAction *redo = router->item(redoItem)) {
        redo->setEnabled(history && m_stack.canRedo());
        redo->setText(redoCaption(history));
    }
    if (QAction *save = router->item(saveItem))
        save->setEnabled(m_stack.canUndo());
}

void UndoWindow::historyChanged()
{
    MenuRouter *router = MenuRouter::current();
    // A window that is not in front leaves the menu alone, so its changes never overwrite the
    // front window's items.
    if (router && MenuRouter::frontWindow() == this)
        router->refresh();
}

void UndoWindow::resetCaptions()
{
    MenuRouter *router = MenuRouter::current();
    if (!router)
        return;
    if (QAction *undo = router->item(undoItem))
        undo->setText(undoCaption(nullptr));
    if (QAction *redo = router->item(redoItem))
        redo->setText(redoCaption(nullptr));
}

void UndoWindow::closeEvent(QCloseEvent *event)
{
    // A vetoed close ignores the event and keeps the captions, since the window stays.
    if (cancelClose()) {
        event->ignore();
        return;
    }
    event->accept();
    resetCaptions();
}
