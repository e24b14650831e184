#pragma once

#include "framework/MarkedBreaks.h"

#include <QPlainTextEdit>
#include <utility>

// The editor of a list cell whose text is longer than a line edit handles at once. Qt's line edit lays
// the whole text out as one line when it opens and measures it on every paint (seconds for a clue of
// 1,048,576 characters), and cannot draw a line's end beyond about 8.4 million pixels. This field wraps
// the text anywhere and shows the line of the cursor in the cell's height; Home and End go to the text's
// start and end, as in a line edit; Return and Enter end the typing.
//
// Its text is the cell's text character for character: each CR, LF and U+2029 of it is one break in the
// field that keeps its character, and so is each U+FDD0 and U+FDD1, which the field's document holds only
// as breaks, so that an edit changes only the characters it replaces and an undo or redo gives back
// exactly the characters that were there. A line break put in (typed, pasted, dropped, from an input
// method) is a CR, the clue files' line break; a U+FDD0 or U+FDD1 copied, cut, pasted or dropped, sent by
// an input method or put in by an assistive tool keeps its character; a U+2028 is a character as any
// other.
class LongClueEdit : public QPlainTextEdit, public MarkedBreaks::ToolTextTarget
{
    Q_OBJECT

public:
    // A text longer than maxLength is taken whole; typing and pasting never make it longer.
    LongClueEdit(qsizetype maxLength, QWidget *parent);

    QString text() const { return m_text; }
    // Shows the text from its start, as a list cell shows it, in the field's layout direction, the cursor
    // there. Laid out at once: best given once the field has its font and its size.
    void setText(const QString &text);
    // The characters [start, end) that a double-click at the point in the viewport selects, as the
    // field's own double-click selects them.
    std::pair<qsizetype, qsizetype> wordAt(const QPoint &point) const;
    // Whether the characters [from, to) are all on lines in view.
    bool showsWhole(qsizetype from, qsizetype to) const;

    void putToolText(int start, int end, const QString &text) override;

signals:
    // After each change the user makes, with the whole text.
    void textEdited(const QString &text);
    void returnPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    void documentChanged(int position, int removed, int added);
    // How many characters may still be inserted in place of the selection, the field's or the cursor's.
    qsizetype room() const;
    qsizetype room(const QTextCursor &cursor) const;
    // Puts the text in place of the cursor's selection, as every text put in goes in: what does not fit is
    // left out, a line break is a CR, a frame mark keeps its character. False when nothing changed.
    bool put(QTextCursor &cursor, const QString &text);

    QString m_text;
    qsizetype m_maxLength;
    bool m_loading = false;
};
