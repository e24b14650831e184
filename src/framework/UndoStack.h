#pragma once

#include <QUndoStack>

class UndoableAction;

// The undo history of a window.
class UndoStack : public QUndoStack
{
    Q_OBJECT

public:
    explicit UndoStack(QObject *parent = nullptr);

    // Records an action that has already been made: a non-empty name renames it, the redo part of the
    // history is dropped, and the action is added (or merged into the one before, where it merges).
    // An action that a stack holds already (reported again while it is undone or redone) is left alone.
    void record(UndoableAction *action, const QString &name = {});
    // Empties the history.
    void reset();
    // 0: no limit; n > 0 keeps the newest n steps. Takes effect at once on an empty history, otherwise
    // at the next reset.
    void setLimit(int limit);
    int limit() const { return m_limit; }
    // The present state counts as saved.
    void markSaved() { setClean(); }

private:
    int m_limit = 0;
};

// The captions of the Edit menu's undo and redo items for a history (null: no history).
QString undoCaption(const QUndoStack *stack);
QString redoCaption(const QUndoStack *stack);
