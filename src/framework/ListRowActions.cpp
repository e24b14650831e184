/*
 * Undo steps for an UndoableList that replay only while the list still matches what they recorded.
 * holds checks that the list exists, the index is in range and its row has the recorded text. One
 * flag lets RowStepAction cover both insertion and removal, since undo and redo call step with
 * opposite presence. A step that applies reports itself through replayed; a step that no longer
 * matches changes nothing and reports nothing.
 */
#include "framework/ListRowActions.h"

#include "framework/UndoableList.h"

namespace {

bool holds(const UndoableList *list, int index, const QString &text)
{
    // The list is null here once it has been deleted, since it is held by QPointer.
    return list && index >= 0 && index < list->rowCount() && list->rowText(index) == text;
}

} // namespace

RowStepAction::RowStepAction(const QString &name, UndoableList *list, int index, const QString &text,
                             bool inserted)
    : UndoableAction(name), m_list(list), m_index(index), m_text(text), m_inserted(inserted)
{}

void RowStepAction::undoAction()
{
    step(!m_inserted);
}

void RowStepAction::redoAction()
{
    step(m_inserted);
}

void RowStepAction::step(bool present)
{
    if (present) {
        // Inserting at rowCount appends, so the index may equal the count but not exceed it.
        if (!m_list || m_index < 0 || m_index > m_list->rowCount())
            return;
        m_list->insertRowText(m_index, m_text);
    } else {
        if (!holds(m_list, m_index, m_text))
            return;
        m_list->removeRowAt(m_index);
    }
    m_list->replayed(this);
}

InsertAction::InsertAction(UndoableList *list, int index, const QString &text)
    : RowStepAction(QStringLiteral("Insert"), list, index, text, true)
{}

RemoveAction::RemoveAction(UndoableList *list, int index, const QString &text)
    : RowStepAction(QStringLiteral("Delete"), list, index, text, false)
{}

MoveAction::MoveAction(UndoableList *list, int from, int to, const QString &text)
    : UndoableAction(QStringLiteral("Move")), m_list(list), m_from(from), m_to(to), m_text(text)
{}

void MoveAction::undoAction()
{
    // The row must still sit at m_to, and m_from must be a valid index in the list as it is now.
    if (!holds(m_list, m_to, m_text) || m_from >= m_list->rowCount())
        return;
    m_list->moveRow(m_to, m_from);
    m_list->replayed(this);
}

void MoveAction::redoAction()
{
    if (!holds(m_list, m_from, m_text) || m_to >= m_list->rowCount())
        return;
    m_list->moveRow(m_from, m_to);
    m_list->replayed(this);
}
