#pragma once

#include "framework/UndoableAction.h"

#include <QPointer>

class UndoableList;

// The row steps of an undoable list. Each holds its row by index and text, and acts only while that
// index still holds that text.

// A row was inserted or removed at an index. Stepping back over an insertion removes the row and
// stepping back over a removal puts it back; stepping forward does the opposite.
class RowStepAction : public UndoableAction
{
public:
    int index() const { return m_index; }
    QString rowText() const { return m_text; }

protected:
    RowStepAction(const QString &name, UndoableList *list, int index, const QString &text, bool inserted);
    void undoAction() override;
    void redoAction() override;

private:
    // Puts the row back when present is true, else takes it out; only while the list allows it.
    void step(bool present);

    QPointer<UndoableList> m_list;
    int m_index;
    QString m_text;
    bool m_inserted;
};

// A row was inserted: undo removes it, redo puts it back.
class InsertAction : public RowStepAction
{
public:
    InsertAction(UndoableList *list, int index, const QString &text);
};

// A row was removed: undo puts it back, redo removes it again.
class RemoveAction : public RowStepAction
{
public:
    RemoveAction(UndoableList *list, int index, const QString &text);
};

// A row moved from one index to another: undo moves it back.
class MoveAction : public UndoableAction
{
public:
    MoveAction(UndoableList *list, int from, int to, const QString &text);
    int from() const { return m_from; }
    int to() const { return m_to; }

protected:
    void undoAction() override;
    void redoAction() override;

private:
    QPointer<UndoableList> m_list;
    int m_from;
    int m_to;
    QString m_text;
};
