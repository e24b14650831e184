/*
 * Implements the word field as a QLineEdit whose own text holds only the letters. Painting, hit
 * testing, the caret and the selection all work on a shown string that WordReading builds from the
 * slot's cells and those letters. shownPlace and heldPlace convert between the two through a
 * WordReading::Shown. Every way of entering text passes through enterText, so only letters arrive.
 * textChangedTo records each change of the letters, with cursor and anchor, in the field's own
 * undo list, and changed is the one hook that resets the blink, repaints and informs a screen
 * reader.
 */
#include "word_fill/WordField.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QValidator>

#include <algorithm>

namespace {

// Qt's field keeps this much room on each side of its line.
constexpr int lineMargin = 2;

// A key whose text a text field would insert.
bool isEnteredText(const QKeyEvent *event)
{
    // Control alone or Control with Shift is left to shortcuts; a combination that adds Alt still
    // counts as text.
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    // Only the first character is judged: a printable one, the first half of a surrogate pair, a
    // format mark or a private-use character makes the whole text count.
    const QChar first = text.at(0);
    return first.isPrint() || first.isHighSurrogate() || first.category() == QChar::Other_Format ||
           first.category() == QChar::Other_PrivateUse;
}

QString lettersOf(const QString &text)
{
    QString letters;
    // Composed to NFC first, so a base letter followed by a combining accent becomes one letter
    // rather than a letter and a dropped mark; digits, spaces and punctuation go, so "o'neil 2"
    // gives "oneil".
    for (const QChar c : text.normalized(QString::NormalizationForm_C))
        if (c.isLetter())
            letters += c;
    return letters;
}

// Whatever way a text reaches the field, it holds letters only.
class LettersOnly : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // Any non-letter makes the text Invalid rather than Intermediate, so QLineEdit refuses the
        // change outright; an empty string is Acceptable, since all_of holds on an empty range,
        // which lets the field be cleared.
        return std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c.isLetter(); }) ? Acceptable
                                                                                               : Invalid;
    }
};

} // namespace

WordField::WordField(QWidget *parent) : MaskedField(parent)
{
    // The validator is parented to the field, which therefore deletes it.
    setValidator(new LettersOnly(this));
    // Every change of the letters, the cursor or the selection may change the whole of what is shown.
    connect(this, &QLineEdit::textChanged, this, &WordField::textChangedTo);
    connect(this, &QLineEdit::textChanged, this, &WordField::changed);
    // Cursor and selection moves reach only changed, which keeps m_last current, so the next
    // change's before state has the cursor where it was left.
    connect(this, &QLineEdit::cursorPositionChanged, this, &WordField::changed);
    connect(this, &QLineEdit::selectionChanged, this, &WordField::changed);
}

void WordField::setCells(const QString &cells)
{
    m_cells = cells;
    // Not undoable back into another slot's letters.
    restore({});
    // restore has just emptied the letters without recording a change, because m_restoring blocks
    // textChangedTo's bookkeeping; the list and the Redo count are then reset together.
    m_changes.clear();
    m_undone = 0;
    // Called directly, because when the letters were already empty setText emits nothing and the
    // new cells would not be repainted.
    changed();
}

WordReading::Result WordField::reading() const
{
    // Read afresh from the cells and letters on each call; nothing is cached.
    return WordReading::read(m_cells, text());
}

WordReading::Shown WordField::shown() const
{
    return WordReading::shown(m_cells, text());
}

QString WordField::shownText() const
{
    return shown().text;
}

int WordField::shownPlace(int held) const
{
    return shown().caret(held);
}

int WordField::heldPlace(int shown) const
{
    return this->shown().cursorAt(shown);
}

std::pair<int, int> WordField::shownSelection() const
{
    // With no selection both ends are the caret's shown place, so the empty span sits where the
    // caret is drawn; a selection is converted as a whole by span.
    if (!hasSelectedText())
        return {shownPlace(cursorPosition()), shownPlace(cursorPosition())};
    return shown().span(selectionStart(), selectionEnd());
}

QString WordField::copiedText(int start, int end) const
{
    return shown().lettersIn(start, end);
}

void WordField::changed()
{
    // m_last is updated only between changes: during a restore, or when the letters differ from
    // m_last because textChangedTo has yet to see the change, it is left as the before state of
    // that change.
    if (!m_restoring && text() == m_last.letters)
        m_last = entry();
    m_caretOn = true;
    // Restarting a running timer keeps the caret on for a full half period after each edit or
    // move; a stopped timer (no focus, or no flashing) stays stopped.
    if (m_blink.isActive())
        m_blink.start(QGuiApplication::styleHints()->cursorFlashTime() / 2, this);
    update();
    // Qt tells a screen reader where the cursor stands in the letters, after this; then the caret's place
    // in what is shown is told.
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Runs later from the event loop, so the shown place is worked out from the
                // letters at that moment.
                QAccessibleTextCursorEvent event(this, shownPlace(cursorPosition()));
                QAccessible::updateAccessibility(&event);
            },
            Qt::QueuedConnection);
}

void WordField::enterText(const QString &text)
{
    // A read-only field ignores pastes, drops and menu actions that arrive here.
    if (isReadOnly())
        return;
    // Text with no letters, such as "123", inserts nothing and leaves any selection standing
    // rather than erasing it.
    const QString letters = lettersOf(text);
    // Over the selection, as typing there replaces it; one step for Undo.
    if (!letters.isEmpty())
        insert(letters);
}

WordField::Entry WordField::entry() const
{
    const int cursor = cursorPosition();
    int anchor = cursor;
    if (hasSelectedText())
        anchor = cursor == selectionStart() ? selectionEnd() : selectionStart();
    return {text(), cursor, anchor};
}

void WordField::restore(const Entry &entry)
{
    // m_restoring stops textChangedTo from recording the restore and stops changed from taking
    // m_last midway; a negative length selects backward, so cursor 1 with anchor 4 gives
    // setSelection(4, -3), leaving the cursor at 1.
    m_restoring = true;
    setText(entry.letters);
    setSelection(entry.anchor, entry.cursor - entry.anchor);
    m_restoring = false;
    // Taken afterwards, as the restored state is the before state of the next change.
    m_last = this->entry();
}

void WordField::textChangedTo(const QString &)
{
    // Qt tells of the text before the cursor it moves with it: the letters have changed, the cursor is
    // already where the change leaves it.
    const Entry now = entry();
    if (!m_restoring) {
        // A new change after some Undos drops the undone ones, so Redo has nothing left; with 5
        // changes and 2 undone, 3 are kept.
        m_changes.resize(m_changes.size() - m_undone);
        // Letters typed on from where the last typed ones left the cursor are one change, as in any field.
        const bool typedOn = m_typing && m_undone == 0 && !m_changes.isEmpty() && m_changes.last().typed &&
                             m_changes.last().after.letters == m_last.letters &&
                             m_changes.last().after.cursor == m_last.cursor && m_last.anchor == m_last.cursor;
        m_undone = 0;
        // Typing over a selection, or after a paste, a cursor move or an Undo, fails one of the
        // tests above and so starts a new change.
        if (typedOn)
            m_changes.last().after = now;
        else
            m_changes.append({m_last, now, m_typing});
    }
    m_last = now;
}

bool WordField::canUndoEntry() const
{
    return !isReadOnly() && m_undone < m_changes.size();
}

bool WordField::canRedoEntry() const
{
    return !isReadOnly() && m_undone > 0;
}

void WordField::undoEntry()
{
    // ++m_undone comes first: with 3 changes and none undone, Undo restores the before state at
    // index 2 and m_undone becomes 1; a second Undo restores index 1.
    if (canUndoEntry())
        restore(m_changes.at(m_changes.size() - ++m_undone).before);
}

void WordField::redoEntry()
{
    // m_undone-- comes after: with 3 changes and 1 undone, Redo restores the after state at index
    // 2, the change last undone, and m_undone becomes 0.
    if (canRedoEntry())
        restore(m_changes.at(m_changes.size() - m_undone--).after);
}

void WordField::pasteFrom(QClipboard::Mode mode)
{
    // Through enterText, so the pasted text keeps only its letters.
    enterText(QGuiApplication::clipboard()->text(mode));
}

QRect WordField::lineRect() const
{
    // As Qt's field places its line: the style's contents less the text margins, the line centred.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const int height = fontMetrics().height();
    // The +1 puts an odd pixel of spare room on the top gap: contents 21 high with a font 16 high
    // give an offset of 3 rather than 2.
    return QRect(contents.x() + lineMargin, contents.y() + (contents.height() - height + 1) / 2,
                 contents.width() - 2 * lineMargin, height);
}

void WordField::layOut(QTextLayout &layout, const QString &text, int composingAt) const
{
    layout.setText(text);
    // The composing text goes into the layout as a preedit area at composingAt, so it is drawn at
    // the caret without being part of the letters.
    if (composingAt >= 0)
        layout.setPreeditArea(composingAt, m_composing);
    layout.setFont(font());
    QTextOption option;
    option.setTextDirection(layoutDirection());
    // Trailing spaces take up width, so a caret placed after them is drawn past them.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    // A single line: the shown text is never wrapped, and every caller reads lineAt(0).
    layout.createLine();
    layout.endLayout();
}

int WordField::placeX(const QTextLayout &layout, int place) const
{
    // The layout's x runs from the text's start; adding the line's left edge and taking off the
    // scroll gives field coordinates, so a place scrolled out of view lands left of the line.
    return lineRect().x() - m_scroll + qRound(layout.lineAt(0).cursorToX(place));
}

int WordField::shownPlaceAt(const QPoint &point) const
{
    QTextLayout layout;
    layOut(layout, shownText());
    // The inverse of placeX: a field x is taken into layout coordinates by removing the line's
    // left edge and adding back the scroll.
    return layout.lineAt(0).xToCursor(point.x() - lineRect().x() + m_scroll,
                                      QTextLine::CursorBetweenCharacters);
}

QRect WordField::shownCharacterRect(int shown) const
{
    QTextLayout layout;
    layOut(layout, shownText());
    const int left = placeX(layout, shown);
    const int right = placeX(layout, shown + 1);
    const QRect line = lineRect();
    // qMin and qAbs keep the box valid when right-to-left text puts the next place to the left.
    return QRect(qMin(left, right), line.y(), qAbs(right - left), line.height());
}

QVariant WordField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // An input method is told the caret as drawn in the shown text, and the anchor is given the
    // same rectangle.
    if (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) {
        QTextLayout layout;
        layOut(layout, shownText());
        const QRect line = lineRect();
        return QRect(placeX(layout, shownPlace(cursorPosition())), line.y(), 1, line.height());
    }
    return MaskedField::inputMethodQuery(query);
}

void WordField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect line = lineRect();
    // Clipped to the line and its margins, so scrolled-away text does not draw over the frame.
    painter.setClipRect(line.adjusted(-lineMargin, 0, lineMargin, 0));

    const WordReading::Shown shown = this->shown();
    const int caret = shown.caret(cursorPosition());
    QTextLayout layout;
    layOut(layout, shown.text, caret);
    const QTextLine row = layout.lineAt(0);

    // As Qt's field scrolls: as little as keeps the caret in view.
    const int used = qRound(row.naturalTextWidth()) + 1;
    const int caretX = qRound(row.cursorToX(caret));
    if (used <= line.width())
        m_scroll = 0;
    else if (caretX - m_scroll >= line.width())
        m_scroll = caretX - line.width() + 1;
    else if (caretX < m_scroll)
        m_scroll = caretX;
    else if (used - m_scroll < line.width())
        m_scroll = used - line.width() + 1;

    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        // The range is in shown places, so blanks and fixed letters inside the selection are
        // highlighted too.
        const auto [from, to] = shownSelection();
        QTextLayout::FormatRange range;
        range.start = from;
        range.length = to - from;
        // Without focus the selection keeps its place in the palette's inactive colours.
        const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
        range.format.setBackground(palette().brush(group, QPalette::Highlight));
        range.format.setForeground(palette().brush(group, QPalette::HighlightedText));
        selections.append(range);
    }
    const QPointF origin(line.x() - m_scroll, line.y());
    painter.setPen(palette().text().color());
    layout.draw(&painter, origin, selections);
    // The caret is drawn only with focus, in the on half of the blink and when editable, past any
    // composing text laid out at the caret.
    if (hasFocus() && m_caretOn && !isReadOnly())
        layout.drawCursor(&painter, origin, caret + int(m_composing.size()),
                          style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
}

void WordField::timerEvent(QTimerEvent *event)
{
    // Any other timer goes to the base class.
    if (event->timerId() != m_blink.timerId()) {
        MaskedField::timerEvent(event);
        return;
    }
    // Each tick flips the caret; at half the flash time per tick, one on and one off make one
    // flash.
    m_caretOn = !m_caretOn;
    update();
}

void WordField::focusInEvent(QFocusEvent *event)
{
    // Qt selects the whole text when the focus comes by Tab; here the cursor stays where it was.
    const int cursor = cursorPosition();
    const bool selected = hasSelectedText();
    MaskedField::focusInEvent(event);
    // Only a selection that appeared during the base handler is undone, so a selection that was
    // there before the focus left is kept.
    if (!selected && hasSelectedText())
        setCursorPosition(cursor);
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // A flash time of zero or less starts no timer, and m_caretOn, set by changed below, keeps the
    // caret on.
    if (flash > 0)
        m_blink.start(flash / 2, this);
    changed();
}

void WordField::focusOutEvent(QFocusEvent *event)
{
    m_blink.stop();
    // The press is dropped so a later move with the button down cannot extend a selection from it.
    m_pressed = false;
    MaskedField::focusOutEvent(event);
    // Repaints so the caret goes and the selection turns to inactive colours.
    update();
}

void WordField::keyPressEvent(QKeyEvent *event)
{
    // Read-only, every key goes to the base class unchanged and none of the handling below
    // applies.
    if (isReadOnly()) {
        MaskedField::keyPressEvent(event);
        return;
    }
    // Clipboard keys take this class's own routes, so a paste keeps only its letters and Copy and
    // Cut work on the shown selection.
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
    } else if (event->matches(QKeySequence::Copy)) {
        copyShown();
    } else if (event->matches(QKeySequence::Cut)) {
        cutShown();
    } else if (event->matches(QKeySequence::DeleteEndOfLine) ||
               event->matches(QKeySequence::DeleteCompleteLine)) {
        // Cuts, as in Qt's field, of the rest of the letters or of all of them.
        if (event->matches(QKeySequence::DeleteCompleteLine))
            home(false);
        // After Home without selecting, End with selecting covers every letter; alone, it covers
        // the cursor to the end.
        end(true);
        cutShown();
    } else if (event->matches(QKeySequence::Undo)) {
        undoEntry();
    } else if (event->matches(QKeySequence::Redo)) {
        redoEntry();
    } else if (isEnteredText(event)) {
        // m_typing marks the change as typed for textChangedTo, so successive letter keys join one
        // Undo step; it is cleared at once so a later paste cannot join it.
        m_typing = true;
        enterText(event->text());
        m_typing = false;
    } else {
        // Moves, selections, erasing, Undo and Redo, as any text field takes them, on the letters.
        MaskedField::keyPressEvent(event);
        // Not accepted here: the base class decides whether the key was used, so a key it leaves
        // can still reach the parent.
        return;
    }
    event->accept();
}

void WordField::inputMethodEvent(QInputMethodEvent *event)
{
    if (isReadOnly()) {
        MaskedField::inputMethodEvent(event);
        return;
    }
    if (event->replacementLength() > 0) {
        // The replacement start counts from the cursor; the replaced letters are erased before the
        // commit goes in, which records the erase and the insert as two changes.
        const int from = cursorPosition() + event->replacementStart();
        setSelection(from, event->replacementLength());
        del();
    }
    enterText(event->commitString());
    // Kept only for drawing: it never joins the letters, and the base class does not see the
    // event.
    m_composing = event->preeditString();
    event->accept();
    update();
}

void WordField::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton) {
        MaskedField::mousePressEvent(event);
        return;
    }
    // The point gives a shown place, then the held place for it, which is where the cursor goes.
    const int cursor = heldPlace(shownPlaceAt(event->position().toPoint()));
    int anchor = cursor;
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier)) {
        // Extends the selection from its other end, or from the cursor.
        anchor = !hasSelectedText()                     ? cursorPosition()
                 : cursorPosition() == selectionStart() ? selectionEnd()
                                                        : selectionStart();
        setSelection(anchor, cursor - anchor);
    } else {
        setCursorPosition(cursor);
    }
    // Only the left button starts a drag selection; the middle button just places the cursor for
    // the paste on its release.
    m_pressed = event->button() == Qt::LeftButton;
    m_selecting = false;
    m_pressAt = event->position().toPoint();
    // The end a drag selects from: the press point, or with Shift the selection's far end, so a
    // Shift-drag extends from there.
    m_pressCursor = anchor;
    event->accept();
}

void WordField::mouseMoveEvent(QMouseEvent *event)
{
    // A move with no press in progress is taken here, so the base class never starts a selection
    // of its own.
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    // A press and release within the drag distance is a click.
    const QPoint at = event->position().toPoint();
    if (!m_selecting &&
        (at - m_pressAt).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
        return;
    // From here on every move selects, even back inside the drag distance.
    m_selecting = true;
    const int cursor = heldPlace(shownPlaceAt(at));
    // Dragging leftward gives a negative length, which selects backward and leaves the cursor at
    // the pointer.
    setSelection(m_pressCursor, cursor - m_pressCursor);
    event->accept();
}

void WordField::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        // The selected letters are offered to the desktop's selection clipboard after a left click
        // or drag.
        copyShown(QClipboard::Selection);
    } else if (event->button() == Qt::MiddleButton && !isReadOnly() && clipboard->supportsSelection()) {
        // The desktop's selection goes in where the button was pressed.
        deselect();
        pasteFrom(QClipboard::Selection);
    }
    event->accept();
}

void WordField::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // The letters are one word.
    selectAll();
    // The press is dropped so the moves that follow a double click do not turn the whole selection
    // into a drag selection.
    m_pressed = false;
    event->accept();
}

void WordField::contextMenuEvent(QContextMenuEvent *event)
{
    // QLineEdit builds the menu with its own connections; each action is rewired below.
    QMenu *menu = createStandardContextMenu();
    // The menu's Cut, Copy, Paste, Undo and Redo act as their keys do. Qt names none of the menu's actions:
    // each is the one connected to the field's slot, by name in Qt 6.4, by member in later versions.
    const auto takeOver = [this](QAction *action, const char *slot, auto member, std::function<void()> act) {
        // disconnect answers false for a slot the action is not connected to, so each action is
        // rewired to the one of the five it had.
        const bool byName = disconnect(action, SIGNAL(triggered()), this, slot);
        const bool byMember = disconnect(action, &QAction::triggered, this, member);
        if (byName || byMember)
            connect(action, &QAction::triggered, this, std::move(act));
        return byName || byMember;
    };
    for (QAction *action : menu->actions()) {
        takeOver(action, SLOT(paste()), &QLineEdit::paste, [this] { pasteFrom(QClipboard::Clipboard); });
        takeOver(action, SLOT(copy()), &QLineEdit::copy, [this] { copyShown(); });
        takeOver(action, SLOT(cut()), &QLineEdit::cut, [this] { cutShown(); });
        if (takeOver(action, SLOT(undo()), &QLineEdit::undo, [this] { undoEntry(); }))
            action->setEnabled(canUndoEntry());
        if (takeOver(action, SLOT(redo()), &QLineEdit::redo, [this] { redoEntry(); }))
            action->setEnabled(canRedoEntry());
    }
    // popup returns at once and nothing else keeps the menu, so it deletes itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void WordField::dragEnterEvent(QDragEnterEvent *event)
{
    // Any text may be dragged in; non-letters are dropped only on the drop, by enterText.
    if (!isReadOnly() && event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void WordField::dragMoveEvent(QDragMoveEvent *event)
{
    if (!isReadOnly() && event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void WordField::dropEvent(QDropEvent *event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Moving the cursor clears any selection, so a drop inserts at the point instead of replacing
    // selected letters.
    setCursorPosition(heldPlace(shownPlaceAt(event->position().toPoint())));
    enterText(event->mimeData()->text());
}
