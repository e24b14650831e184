#pragma once

#include <QUndoCommand>
#include <memory>

// A change the user has already made, reported by the control that made it so that a window's undo
// stack can record it. Its first redo (the one QUndoStack::push runs) does nothing; later ones redo.
//
// A control reports a new action through report(): it emits the action to its Modified handlers,
// which record it on a stack (UndoStack::record); an action that nobody recorded is deleted. The
// same signal carries recorded actions again while they are undone or redone; recording them
// again does nothing. Connect such signals directly, never queued.
class UndoableAction : public QUndoCommand
{
public:
    explicit UndoableAction(const QString &name);

    void undo() final;
    void redo() final;

    // Whether a stack holds this action.
    bool isRecorded() const { return m_recorded; }

    // Hands a new action to emitSignal (which emits the control's Modified signal with it) and deletes
    // it when no handler recorded it.
    template <typename Emit> static void report(std::unique_ptr<UndoableAction> action, Emit emitSignal)
    {
        bool recorded = false;
        action->m_recordedFlag = &recorded;
        UndoableAction *raw = action.get();
        emitSignal(raw);
        if (recorded)
            (void)action.release(); // the stack owns it now (and may already have merged it away)
        else
            action->m_recordedFlag = nullptr;
    }

protected:
    virtual void undoAction() = 0;
    virtual void redoAction() = 0;
    // Runs when a stack takes the action, in place of the first redo.
    virtual void actionRecorded() {}

private:
    friend class UndoStack;
    void markRecorded();

    bool m_recorded = false;
    bool m_skipRedo = true;
    bool *m_recordedFlag = nullptr;
};
