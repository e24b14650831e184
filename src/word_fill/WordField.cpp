#include "word_fill/WordField.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>

namespace {

// A key whose text Qt's field would insert.
bool isEnteredText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const QChar first = text.at(0);
    return first.isPrint() || first.isHighSurrogate() || first.category() == QChar::Other_Format ||
           first.category() == QChar::Other_PrivateUse;
}

// Backspace as Qt's field takes it: erase the character before the cursor.
bool isBackspace(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Backspace &&
           !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

} // namespace

WordField::WordField(QWidget *parent) : MaskedField(parent)
{
    connect(this, &QLineEdit::cursorPositionChanged, this, &WordField::cursorMovedElsewhere);
    connect(this, &QLineEdit::textChanged, this, &WordField::cursorMovedElsewhere);
}

void WordField::setCells(const QString &cells)
{
    m_typing = FixedLetterTyping(cells);
    m_typing.moved(cursorPosition());
}

void WordField::cursorMovedElsewhere()
{
    // A key, an undo or redo, the focus or Qt's mask put the cursor where it is.
    if (!m_entering)
        m_typing.moved(cursorPosition());
}

void WordField::enterText(const QString &text)
{
    if (isReadOnly())
        return;
    const QScopedValueRollback<bool> entering(m_entering, true);
    if (hasSelectedText()) {
        const int start = selectionStart();
        // Qt empties the selected cells, as typing over a selection does; the letters go in from there.
        del();
        setCursorPosition(m_typing.pointedAt(start));
    }
    // The cells to type that take letters follow one another; the fixed cells between them keep their
    // letters.
    const QString shown = displayText();
    int first = -1;
    QString letters;
    int cursor = cursorPosition();
    for (const QChar letter : text.normalized(QString::NormalizationForm_C)) {
        if (!letter.isLetter())
            continue;
        const FixedLetterTyping::Step step = m_typing.type(letter, cursor);
        if (step.kind == FixedLetterTyping::Kind::None)
            continue;
        if (step.kind == FixedLetterTyping::Kind::Typed) {
            if (first < 0)
                first = step.cell;
            while (first + letters.size() < step.cell)
                letters += shown.at(first + letters.size());
            letters += letter;
        }
        cursor = step.cursor;
    }
    if (first >= 0) {
        // One insert, so that one undo takes the whole entry back; Qt's mask takes each fixed letter
        // given in its place as that letter.
        setCursorPosition(first);
        insert(letters);
    }
    setCursorPosition(cursor);
}

void WordField::pasteFrom(QClipboard::Mode mode)
{
    enterText(QGuiApplication::clipboard()->text(mode));
}

void WordField::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        MaskedField::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
    } else if (isBackspace(event) && !hasSelectedText() && m_typing.takeBack(cursorPosition())) {
        // The letter taken back only stood for a fixed letter: no cell to erase.
    } else if (isEnteredText(event)) {
        enterText(event->text());
    } else {
        MaskedField::keyPressEvent(event);
        return;
    }
    event->accept();
}

void WordField::inputMethodEvent(QInputMethodEvent *event)
{
    if (isReadOnly() || event->commitString().isEmpty()) {
        MaskedField::inputMethodEvent(event);
        return;
    }
    if (event->replacementLength() > 0) {
        QInputMethodEvent replaced;
        replaced.setCommitString(QString(), event->replacementStart(), event->replacementLength());
        MaskedField::inputMethodEvent(&replaced);
    }
    enterText(event->commitString());
    // What is still being composed, shown by Qt after the committed letters.
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    MaskedField::inputMethodEvent(&composing);
    event->accept();
}

void WordField::mousePressEvent(QMouseEvent *event)
{
    const int place = cursorPositionAt(event->position().toPoint());
    MaskedField::mousePressEvent(event);
    // Qt's mask puts a click left of the cursor before the previous cell to type: the cursor goes where
    // the user clicked instead, past the fixed letters there.
    const bool placesCursor = event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton;
    if (placesCursor && !(event->modifiers() & Qt::ShiftModifier) && !hasSelectedText()) {
        const QScopedValueRollback<bool> entering(m_entering, true);
        setCursorPosition(m_typing.pointedAt(place));
    }
}

void WordField::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the desktop's selection where it was pressed.
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    MaskedField::mouseReleaseEvent(event);
}

void WordField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The menu's Paste enters the letters as the keys do. Qt names none of the menu's actions: Paste is
    // the one connected to the field's paste(), by name in Qt 6.4, by member in later versions.
    for (QAction *action : menu->actions()) {
        const bool byName = disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
        const bool byMember = disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
        if (byName || byMember)
            connect(action, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void WordField::dropEvent(QDropEvent *event)
{
    const QString text = event->mimeData()->text();
    if (isReadOnly() || text.isNull()) {
        MaskedField::dropEvent(event);
        return;
    }
    const int place = cursorPositionAt(event->position().toPoint());
    // Qt hides the cursor it showed during the drag when it turns a drop down.
    QMimeData noText;
    QDropEvent declined(event->position(), event->possibleActions(), &noText, event->buttons(),
                        event->modifiers());
    MaskedField::dropEvent(&declined);
    event->acceptProposedAction();
    deselect();
    {
        const QScopedValueRollback<bool> entering(m_entering, true);
        setCursorPosition(m_typing.pointedAt(place));
    }
    enterText(text);
}
