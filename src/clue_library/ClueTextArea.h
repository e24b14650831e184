#pragma once

#include "framework/MarkedBreaks.h"
#include "framework/UndoableEditField.h"

// One of the four clue areas of the "Clues Maintenance" window: a plain multi-line field, Tab moving
// the focus. A clue as shown gives back the text it was given, whatever its line breaks; once its text
// changes, its line breaks are the clue files' (CR), whatever the field shows. A U+FDD0 or U+FDD1, shown
// as a line break, is no line break: it stays as it is, also pasted, dropped, sent by an input method or
// put in by an assistive tool.
class ClueTextArea : public UndoableEditField, public MarkedBreaks::ToolTextTarget
{
    Q_OBJECT

public:
    ClueTextArea(int index, QWidget *parent);

    int index() const { return m_index; }

    // The clue as stored: the one given while the field still shows it unchanged, else the field's text
    // with line breaks as CR.
    QString clue() const;
    void setClue(const QString &clue);

    void putToolText(int start, int end, const QString &text) override;

    // Why the area last lost the focus.
    Qt::FocusReason lastFocusOutReason() const { return m_focusOutReason; }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_index;
    // The clue last given and the field's text just after.
    QString m_given;
    QString m_shown;
    Qt::FocusReason m_focusOutReason = Qt::OtherFocusReason;
};
