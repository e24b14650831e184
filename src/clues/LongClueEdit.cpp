#include "clues/LongClueEdit.h"

#include "framework/AccessibleControls.h"
#include "framework/KeptGlyphs.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {

constexpr char16_t paragraphBreak = 0x2029;

// The characters that are a break of the field: the line breaks, and the frame marks, which the field's
// document holds only as breaks. Each keeps its character but a CR, the clue files' line break.
bool isBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar(paragraphBreak) || MarkedBreaks::isFrameMark(c);
}

} // namespace

LongClueEdit::LongClueEdit(qsizetype maxLength, QWidget *parent)
    : QPlainTextEdit(parent), m_maxLength(maxLength)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAnywhere);
    setTabChangesFocus(true);
    // Where a frameless line edit puts its text.
    document()->setDocumentMargin(2);
    // Shaped once, not again on every paint.
    KeptGlyphs::keepIn(document());
    connect(document(), &QTextDocument::contentsChange, this, &LongClueEdit::documentChanged);
    static const bool toolText = (AccessibleControls::installFactory(MarkedBreaks::toolTextInterface), true);
    Q_UNUSED(toolText);
}

void LongClueEdit::setText(const QString &text)
{
    m_maxLength = std::max(m_maxLength, text.size());
    // Not an edit, and nothing to undo.
    m_loading = true;
    document()->setUndoRedoEnabled(false);
    document()->clear();
    // The direction of the text fixed once, the field's own, in which a list cell lays its text out
    // whatever the text's first strong character: left to Qt, the direction is looked for again through
    // the clue whenever the cursor moves or the selection is drawn, across all of a clue that has none
    // ('&' alone), and a clue that starts with a Hebrew word would be laid out from the right.
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(layoutDirection());
    // Each line starts where a list cell starts it, whatever the text's direction.
    option.setAlignment(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft));
    document()->setDefaultTextOption(option);
    // One break in the field for each break character, so that the field's positions are the text's (left
    // alone, the field would take a CR LF as one break), each keeping its character; one change for the
    // layout to follow.
    QTextCursor cursor(document());
    MarkedBreaks::insert(cursor, text, isBreak, u'\r');
    document()->setUndoRedoEnabled(true);
    m_text = text;
    m_loading = false;
    moveCursor(QTextCursor::Start);
}

std::pair<qsizetype, qsizetype> LongClueEdit::wordAt(const QPoint &point) const
{
    // The steps of the field's double-click: the word under the cursor, on a line that has characters.
    QTextCursor cursor = cursorForPosition(point);
    const QTextLine line = cursor.block().layout()->lineForTextPosition(cursor.positionInBlock());
    if (!line.isValid() || line.textLength() == 0)
        return {cursor.position(), cursor.position()};
    cursor.select(QTextCursor::WordUnderCursor);
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

bool LongClueEdit::showsWhole(qsizetype from, qsizetype to) const
{
    if (to <= from)
        return true;
    // Lines span the field's width: the characters are in view when the lines of the first and the last
    // are.
    const QRectF view = viewport()->rect();
    for (const qsizetype position : {from, to - 1}) {
        const QTextBlock block = document()->findBlock(int(position));
        if (!block.isValid() || !block.layout())
            return false;
        const QTextLine line = block.layout()->lineForTextPosition(int(position) - block.position());
        if (!line.isValid())
            return false;
        if (!view.contains(line.rect().translated(blockBoundingGeometry(block).topLeft() + contentOffset())))
            return false;
    }
    return true;
}

void LongClueEdit::documentChanged(int position, int removed, int /*added*/)
{
    if (m_loading)
        return;
    const qsizetype oldCount = m_text.size();
    const qsizetype newCount = document()->characterCount() - 1;
    // The field counts the break that ends its last line in a change that reaches it.
    const qsizetype gone = std::clamp<qsizetype>(removed, 0, std::max<qsizetype>(0, oldCount - position));
    const qsizetype come = newCount - oldCount + gone;
    if (position < 0 || position > oldCount || come < 0 || position + come > newCount) {
        m_text = MarkedBreaks::read(*document(), 0, int(newCount), u'\r');
    } else {
        const QString inserted = MarkedBreaks::read(*document(), position, int(come), u'\r');
        if (gone == come && QStringView(m_text).mid(position, gone) == inserted)
            return;
        m_text.replace(position, gone, inserted);
    }
    emit textEdited(m_text);
}

qsizetype LongClueEdit::room() const
{
    return room(textCursor());
}

qsizetype LongClueEdit::room(const QTextCursor &cursor) const
{
    return m_maxLength - (m_text.size() - (cursor.selectionEnd() - cursor.selectionStart()));
}

bool LongClueEdit::put(QTextCursor &cursor, const QString &given)
{
    // As a line edit does: what does not fit is left out.
    const QString text = given.left(std::max<qsizetype>(0, room(cursor)));
    if (text.isEmpty() && !cursor.hasSelection())
        return false;
    // A frame mark, which the field holds only as a break, keeps its character.
    if (MarkedBreaks::holdsFrameMark(text))
        MarkedBreaks::insert(cursor, text, MarkedBreaks::isFrameMark, u'\r');
    else
        cursor.insertText(text);
    return true;
}

void LongClueEdit::putToolText(int start, int end, const QString &text)
{
    if (isReadOnly())
        return;
    // As Qt's own interface of the field places a tool's text: from the field's cursor.
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    put(cursor, text);
}

void LongClueEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit returnPressed();
        return;
    }
    if ((key == Qt::Key_Home || key == Qt::Key_End) &&
        !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        moveCursor(key == Qt::Key_Home ? QTextCursor::Start : QTextCursor::End,
                   event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor
                                                          : QTextCursor::MoveAnchor);
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && typed.size() > room()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LongClueEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString().size() > room()) {
        event->accept();
        return;
    }
    if (isReadOnly() || !MarkedBreaks::holdsFrameMark(event->commitString())) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    MarkedBreaks::commit(
        textCursor(), *event, [this](QInputMethodEvent *part) { QPlainTextEdit::inputMethodEvent(part); },
        [this](QTextCursor &cursor, const QString &text) { put(cursor, text); });
    event->accept();
}

void LongClueEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    QTextCursor cursor = textCursor();
    if (!put(cursor, source->text()))
        return;
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData *LongClueEdit::createMimeDataFromSelection() const
{
    QMimeData *copy = QPlainTextEdit::createMimeDataFromSelection();
    if (copy)
        MarkedBreaks::keepFrameMarks(*copy, textCursor());
    return copy;
}
