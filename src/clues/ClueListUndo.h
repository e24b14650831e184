#pragma once

#include "framework/UndoableList.h"

#include <QPointer>

class ARListBox;

// The undo side of a two-column list of words and clues. A clue may hold tabs, so a row text puts
// back the word from its first field and the clue from all the rest. The clue list's steps never
// run the kit's undo hook: that hook belongs to the dictionary windows and may open one.
class ClueListUndo : public UndoableList
{
    Q_OBJECT

public:
    explicit ClueListUndo(ARListBox *list);

    bool applyChange(int index, const QString &value, UndoableAction *action) override;

private:
    QPointer<ARListBox> m_list;
};
