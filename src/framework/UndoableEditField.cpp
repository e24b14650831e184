#include "framework/UndoableEditField.h"

#include "framework/KeptGlyphs.h"
#include "framework/MarkedBreaks.h"
#include "framework/TextWrap.h"
#include "framework/WindowHold.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {

bool isUndoKey(const QKeyEvent *key)
{
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
}

bool movesCursor(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// The position just after the part of `now` that differs from `before`.
int endOfDifference(const QString &before, const QString &now)
{
    int prefix = 0;
    const int shorter = int(qMin(before.size(), now.size()));
    while (prefix < shorter && before.at(prefix) == now.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix &&
           before.at(before.size() - 1 - suffix) == now.at(now.size() - 1 - suffix))
        ++suffix;
    return int(now.size()) - suffix;
}

} // namespace

UndoableEditField::UndoableEditField(QWidget *parent) : QPlainTextEdit(parent)
{
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    KeptGlyphs::keepIn(document());
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_userDepth == 0)
            m_last = text();
    });
    // The document reports a change before it lays the text out, so every change (typing, an input
    // method, a paste or drop) is laid out with the wrap its text needs. A text put in place of the
    // whole (replaceText) is emptied first, which is no change of wrap: the new text's is already set.
    connect(document(), &QTextDocument::contentsChange, this, [this] {
        if (!document()->isEmpty())
            wrapFor(document()->toRawText());
    });
}

QString UndoableEditField::text() const
{
    QString text = m_holdsFrameMarks
                       ? MarkedBreaks::read(*document(), 0, document()->characterCount() - 1, u'\n')
                       : document()->toRawText();
    for (QChar &c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    return text;
}

void UndoableEditField::wrapFor(QStringView text)
{
    // A change of wrap lays the whole text out again.
    setWordWrapMode(TextWrap::modeFor(text));
}

void UndoableEditField::replaceText(const QString &text)
{
    // The new text's wrap is set before it goes in, since the field lays it out before the document
    // reports the change; when the wrap changes, the old text goes first, so that it is not laid out
    // again.
    if (TextWrap::modeFor(text) != wordWrapMode()) {
        clear();
        wrapFor(text);
    }
    m_holdsFrameMarks = MarkedBreaks::holdsFrameMark(text);
    if (!m_holdsFrameMarks) {
        setPlainText(text);
        return;
    }
    // The field's document holds a frame mark only as a line break: one that keeps its character.
    clear();
    QTextCursor cursor(document());
    MarkedBreaks::insert(cursor, text, MarkedBreaks::isFrameMark, u'\n');
    setTextCursor(QTextCursor(document()));
}

void UndoableEditField::setText(const QString &text)
{
    replaceText(text);
    m_last = text;
    endTypingRun();
}

QString UndoableEditField::changeValue(int) const
{
    return text();
}

bool UndoableEditField::applyChange(int, const QString &value, UndoableAction *action)
{
    const QString before = text();
    replaceText(value);
    m_last = value;
    endTypingRun();
    QTextCursor cursor = textCursor();
    cursor.setPosition(endOfDifference(before, value));
    setTextCursor(cursor);
    emit modified(action);
    return true;
}

bool UndoableEditField::canEdit(StandardEdit edit) const
{
    const bool selected = textCursor().hasSelection();
    const bool editable = !isReadOnly();
    switch (edit) {
    case StandardEdit::Cut:
    case StandardEdit::Clear:
        return editable && selected;
    case StandardEdit::Copy:
        return selected;
    case StandardEdit::Paste:
        return editable && canPaste();
    case StandardEdit::SelectAll:
        return !document()->isEmpty();
    case StandardEdit::Undo:
    case StandardEdit::Redo:
    case StandardEdit::None:
        break;
    }
    return false;
}

void UndoableEditField::doEdit(StandardEdit edit)
{
    switch (edit) {
    case StandardEdit::Cut:
        userEdit(QStringLiteral("Cut"), [this] { cut(); });
        break;
    case StandardEdit::Paste:
        userEdit(QStringLiteral("Paste"), [this] { paste(); });
        break;
    case StandardEdit::Clear:
        userEdit(QStringLiteral("Delete"), [this] { textCursor().removeSelectedText(); });
        break;
    case StandardEdit::Copy:
        copy();
        break;
    case StandardEdit::SelectAll:
        selectAll();
        break;
    case StandardEdit::Undo:
    case StandardEdit::Redo:
    case StandardEdit::None:
        break;
    }
}

void UndoableEditField::userEdit(const QString &name, const std::function<void()> &edit)
{
    if (m_userDepth > 0) {
        edit();
        return;
    }
    const QString before = m_last;
    ++m_userDepth;
    edit();
    --m_userDepth;
    const QString now = text();
    m_last = now;
    const bool typing = name == QLatin1String("Typing");
    if (!typing)
        endTypingRun();
    if (now == before)
        return;
    auto action = std::make_unique<ChangeAction>(this, 0, before, now, name);
    if (typing)
        action->setMergeRun(m_run);
    UndoableAction::report(std::move(action), [this](UndoableAction *a) { emit modified(a); });
}

bool UndoableEditField::event(QEvent *event)
{
    // Undo and Redo go to the window's history through the menu shortcuts.
    if (event->type() == QEvent::ShortcutOverride && isUndoKey(static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void UndoableEditField::keyPressEvent(QKeyEvent *event)
{
    if (m_keyDown && m_keyDown(event))
        return;
    if (isUndoKey(event)) {
        event->ignore();
        return;
    }
    if (movesCursor(event))
        endTypingRun();
    QString name = QStringLiteral("Typing");
    if (event->matches(QKeySequence::Cut))
        name = QStringLiteral("Cut");
    else if (event->matches(QKeySequence::Paste))
        name = QStringLiteral("Paste");
    userEdit(name, [this, event] { QPlainTextEdit::keyPressEvent(event); });
}

void UndoableEditField::inputMethodEvent(QInputMethodEvent *event)
{
    userEdit(QStringLiteral("Typing"), [this, event] {
        if (isReadOnly() || !MarkedBreaks::holdsFrameMark(event->commitString())) {
            QPlainTextEdit::inputMethodEvent(event);
            return;
        }
        MarkedBreaks::commit(
            textCursor(), *event, [this](QInputMethodEvent *part) { QPlainTextEdit::inputMethodEvent(part); },
            [this](QTextCursor &cursor, const QString &text) { putText(cursor, text); });
        event->accept();
    });
}

void UndoableEditField::mousePressEvent(QMouseEvent *event)
{
    endTypingRun();
    QPlainTextEdit::mousePressEvent(event);
}

void UndoableEditField::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection on X11.
    userEdit(QStringLiteral("Paste"), [this, event] { QPlainTextEdit::mouseReleaseEvent(event); });
}

void UndoableEditField::dropEvent(QDropEvent *event)
{
    userEdit(QStringLiteral("Drop"), [this, event] { QPlainTextEdit::dropEvent(event); });
}

void UndoableEditField::insertFromMimeData(const QMimeData *source)
{
    // A pasted or dropped text that needs wrapping anywhere changes the wrap before it goes in, so that
    // the text is laid out once in the new wrap rather than once more after the change.
    if (source->hasText()) {
        const QString text = source->text();
        if (TextWrap::modeFor(text) == QTextOption::WrapAnywhere)
            wrapFor(text);
        // A frame mark goes in as a line break that keeps its character; a line break as a line break.
        if (MarkedBreaks::holdsFrameMark(text)) {
            if (isReadOnly())
                return;
            QTextCursor cursor = textCursor();
            MarkedBreaks::insert(cursor, text, MarkedBreaks::isFrameMark, u'\n');
            m_holdsFrameMarks = true;
            setTextCursor(cursor);
            ensureCursorVisible();
            return;
        }
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void UndoableEditField::putText(const QTextCursor &cursor, const QString &text)
{
    // The edit moves the field's cursor as an edit elsewhere moves it.
    const QTextCursor kept = textCursor();
    setTextCursor(cursor);
    QMimeData source;
    source.setText(text);
    insertFromMimeData(&source);
    setTextCursor(kept);
}

QMimeData *UndoableEditField::createMimeDataFromSelection() const
{
    QMimeData *copy = QPlainTextEdit::createMimeDataFromSelection();
    if (copy && m_holdsFrameMarks)
        MarkedBreaks::keepFrameMarks(*copy, textCursor());
    return copy;
}

void UndoableEditField::focusInEvent(QFocusEvent *event)
{
    endTypingRun();
    QPlainTextEdit::focusInEvent(event);
    emit gotFocus();
}

void UndoableEditField::focusOutEvent(QFocusEvent *event)
{
    endTypingRun();
    QPlainTextEdit::focusOutEvent(event);
    emit lostFocus();
}

void UndoableEditField::contextMenuEvent(QContextMenuEvent *event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    const struct
    {
        const char *objectName;
        StandardEdit edit;
    } commands[] = {{"edit-cut", StandardEdit::Cut},
                    {"edit-paste", StandardEdit::Paste},
                    {"edit-delete", StandardEdit::Clear}};
    // The menu's own entries would bypass the history: route them through doEdit instead.
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-undo") ||
            action->objectName() == QLatin1String("edit-redo")) {
            action->setVisible(false);
            continue;
        }
        for (const auto &command : commands) {
            if (action->objectName() == QLatin1String(command.objectName)) {
                action->disconnect();
                const StandardEdit edit = command.edit;
                connect(action, &QAction::triggered, this, [this, edit] { doEdit(edit); });
            }
        }
    }
    // The menu is the field's child: the field's window stays while it runs.
    const WindowHold hold(this);
    menu->exec(event->globalPos());
}
