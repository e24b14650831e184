/*
 * Records actions that are already made on a QUndoStack, keeps the undo limit until the stack is
 * empty enough to take it, and builds the Undo and Redo captions from any stack.
 */
#include "framework/UndoStack.h"

#include "framework/UndoableAction.h"

UndoStack::UndoStack(QObject *parent) : QUndoStack(parent) {}

void UndoStack::record(UndoableAction *action, const QString &name)
{
    if (!action || action->isRecorded())
        return;
    if (!name.isEmpty())
        action->setText(name);
    // Marked before push, so that report() sees the action as recorded and leaves it to the stack.
    action->markRecorded();
    push(action);
}

void UndoStack::reset()
{
    clear();
    // QUndoStack takes a new undo limit only while it is empty, so the stored limit is applied
    // just after clearing.
    setUndoLimit(m_limit);
}

void UndoStack::setLimit(int limit)
{
    m_limit = qMax(0, limit);
    if (count() == 0)
        setUndoLimit(m_limit);
}

QString undoCaption(const QUndoStack *stack)
{
    if (!stack || !stack->canUndo())
        return QStringLiteral("Can't Undo");
    return QStringLiteral("Undo ") + stack->undoText();
}

QString redoCaption(const QUndoStack *stack)
{
    if (!stack || !stack->canRedo())
        return QStringLiteral("Can't Redo");
    return QStringLiteral("Redo ") + stack->redoText();
}
