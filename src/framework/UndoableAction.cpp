/*
 * Sends the stack's undo and redo to the subclass, turns the first redo after recording into
 * actionRecorded(), and reports recording to a pending report() through its flag.
 */
#include "framework/UndoableAction.h"

UndoableAction::UndoableAction(const QString &name)
{
    setText(name);
}

void UndoableAction::undo()
{
    undoAction();
}

void UndoableAction::redo()
{
    if (m_skipRedo) {
        m_skipRedo = false;
        actionRecorded();
        return;
    }
    redoAction();
}

void UndoableAction::markRecorded()
{
    m_recorded = true;
    if (m_recordedFlag)
        *m_recordedFlag = true;
    m_recordedFlag = nullptr;
}
