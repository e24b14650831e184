#pragma once

#include "framework/UndoableEditField.h"

// One of the four clue areas of the "Clues Maintenance" window: a plain multi-line field, Tab moving
// the focus. Its text keeps the clue files' line breaks (CR) whatever the field shows.
class ClueTextArea : public UndoableEditField
{
    Q_OBJECT

public:
    ClueTextArea(int index, QWidget *parent);

    int index() const { return m_index; }

    // The clue as stored, line breaks as CR.
    QString clue() const;
    void setClue(const QString &clue);

    // Why the area last lost the focus.
    Qt::FocusReason lastFocusOutReason() const { return m_focusOutReason; }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_index;
    Qt::FocusReason m_focusOutReason = Qt::OtherFocusReason;
};
