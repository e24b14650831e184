/*
 * Puts an undone or redone row text back into a two-column list: the text up to its first tab
 * becomes the word and the rest the clue, then the step is reported.
 */
#include "clues/ClueListUndo.h"

#include "framework/ARListBox.h"

ClueListUndo::ClueListUndo(ARListBox *list)
    : UndoableList(std::make_unique<UndoableList::RowsOf<ARListBox>>(list), list), m_list(list)
{}

bool ClueListUndo::applyChange(int index, const QString &value, UndoableAction *action)
{
    // A list already destroyed or a row out of range changes nothing.
    if (!m_list || index < 0 || index >= m_list->ListCount())
        return false;
    const qsizetype tab = value.indexOf(QLatin1Char('\t'));
    m_list->setCell(index, 0, tab < 0 ? value : value.left(tab));
    m_list->setCell(index, 1, tab < 0 ? QString() : value.mid(tab + 1));
    emit modified(action);
    return true;
}
