#include "clue_library/ClueTextArea.h"

#include "framework/AccessibleControls.h"

#include <QFocusEvent>
#include <QTextCursor>

ClueTextArea::ClueTextArea(int index, QWidget *parent) : UndoableEditField(parent), m_index(index)
{
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    static const bool toolText = (AccessibleControls::installFactory(MarkedBreaks::toolTextInterface), true);
    Q_UNUSED(toolText);
}

QString ClueTextArea::clue() const
{
    QString stored = text();
    // The field makes every line break a line feed: a clue read with LF, CR LF, U+2028 or U+2029 goes
    // back unchanged.
    if (stored == m_shown)
        return m_given;
    stored.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return stored;
}

void ClueTextArea::setClue(const QString &clue)
{
    QString text = clue;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setText(text);
    m_given = clue;
    m_shown = UndoableEditField::text();
}

void ClueTextArea::putToolText(int start, int end, const QString &text)
{
    if (isReadOnly())
        return;
    // As Qt's own interface of the field places a tool's text: from the field's cursor.
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    putText(cursor, text);
}

void ClueTextArea::focusOutEvent(QFocusEvent *event)
{
    m_focusOutReason = event->reason();
    UndoableEditField::focusOutEvent(event);
}
