#pragma once

#include "framework/UndoableAction.h"

#include <QPointer>

class UndoableList;

// The row steps of an undoable list. Each holds its row by index and text, and acts only while that
// index still holds that text.

// A row was inserted: undo removes it, redo puts it back.
class InsertAction : public UndoableAction
{
public:
    InsertAction(UndoableList *list, int index, const QString &text);
    int index() const { return m_index; }
    QString rowText() const { return m_text; }

protected:
    void undoAction() override;
    void redoAction() override;

private:
    QPointer<UndoableList> m_list;
    int m_index;
    QString m_text;
};

// A row was removed: undo puts it back, redo removes it again.
class RemoveAction : public UndoableAction
{
public:
    RemoveAction(UndoableList *list, int index, const QString &text);
    int index() const { return m_index; }
    QString rowText() const { return m_text; }

protected:
    void undoAction() override;
    void redoAction() override;

private:
    QPointer<UndoableList> m_list;
    int m_index;
    QString m_text;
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
