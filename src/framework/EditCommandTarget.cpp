/*
 * Decides whether a standard edit command can run on the focused widget, and carries it out.
 * FocusEditing::canEdit picks the handler by the widget's kind: an EditCommandTarget is asked
 * first, then QLineEdit, then the two text edits. doEdit runs the same dispatch only after canEdit
 * agrees. When a line edit is a MaskedField, its undo, redo, cut, copy and paste go through
 * MaskedField's own methods. One template serves QPlainTextEdit and QTextEdit through the members
 * they share.
 */
#include "framework/EditCommandTarget.h"

#include "framework/MaskedField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool clipboardHasText()
{
    // The clipboard may hold no data at all, so a null pointer counts as no text.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

bool lineEditCan(const QLineEdit *field, StandardEdit edit)
{
    // Copy and cut are refused unless the echo mode is Normal, so a password or no-echo field
    // never puts its text on the clipboard; paste and clear stay open to such fields.
    const bool plain = field->echoMode() == QLineEdit::Normal;
    switch (edit) {
    case StandardEdit::Undo:
        // A MaskedField answers from its own entry history rather than from the line edit's
        // built-in undo stack.
        if (const auto *masked = qobject_cast<const MaskedField *>(field))
            return masked->canUndoEntry();
        return field->isUndoAvailable();
    case StandardEdit::Redo:
        if (const auto *masked = qobject_cast<const MaskedField *>(field))
            return masked->canRedoEntry();
        return field->isRedoAvailable();
    case StandardEdit::Cut:
        return plain && !field->isReadOnly() && field->hasSelectedText();
    case StandardEdit::Copy:
        return plain && field->hasSelectedText();
    case StandardEdit::Paste:
        return !field->isReadOnly() && clipboardHasText();
    case StandardEdit::Clear:
        return !field->isReadOnly() && field->hasSelectedText();
    case StandardEdit::SelectAll:
        // Select All is offered only when there is text to select.
        return !field->text().isEmpty();
    case StandardEdit::None:
        break;
    }
    return false;
}

void lineEditDo(QLineEdit *field, StandardEdit edit)
{
    switch (edit) {
    case StandardEdit::Undo:
        if (auto *masked = qobject_cast<MaskedField *>(field))
            masked->undoEntry();
        else
            field->undo();
        break;
    case StandardEdit::Redo:
        if (auto *masked = qobject_cast<MaskedField *>(field))
            masked->redoEntry();
        else
            field->redo();
        break;
    case StandardEdit::Cut:
        // A masked field gives what it shows.
        if (auto *masked = qobject_cast<MaskedField *>(field))
            masked->cutShown();
        else
            field->cut();
        break;
    case StandardEdit::Copy:
        if (auto *masked = qobject_cast<MaskedField *>(field))
            masked->copyShown();
        else
            field->copy();
        break;
    case StandardEdit::Paste:
        // A masked field takes pasted letters as it takes typed ones.
        if (auto *masked = qobject_cast<MaskedField *>(field))
            masked->enterText(QGuiApplication::clipboard()->text());
        else
            field->paste();
        break;
    case StandardEdit::Clear:
        // del() removes the selected text, which is why Clear requires a selection.
        field->del();
        break;
    case StandardEdit::SelectAll:
        field->selectAll();
        break;
    case StandardEdit::None:
        break;
    }
}

// QPlainTextEdit and QTextEdit share these members without a common base.
template <typename TextEdit> bool textEditCan(const TextEdit *field, StandardEdit edit)
{
    const bool selected = field->textCursor().hasSelection();
    // Unlike a line edit, a read-only text edit offers no undo or redo.
    const bool editable = !field->isReadOnly();
    switch (edit) {
    case StandardEdit::Undo:
        return editable && field->document()->isUndoAvailable();
    case StandardEdit::Redo:
        return editable && field->document()->isRedoAvailable();
    case StandardEdit::Cut:
    case StandardEdit::Clear:
        return editable && selected;
    case StandardEdit::Copy:
        return selected;
    case StandardEdit::Paste:
        return editable && field->canPaste();
    case StandardEdit::SelectAll:
        return !field->document()->isEmpty();
    case StandardEdit::None:
        break;
    }
    return false;
}

template <typename TextEdit> void textEditDo(TextEdit *field, StandardEdit edit)
{
    switch (edit) {
    case StandardEdit::Undo:
        if (auto *masked = qobject_cast<MaskedField *>(field))
            masked->undoEntry();
        else
            field->undo();
        break;
    case StandardEdit::Redo:
        if (auto *masked = qobject_cast<MaskedField *>(field))
            masked->redoEntry();
        else
            field->redo();
        break;
    case StandardEdit::Cut:
        field->cut();
        break;
    case StandardEdit::Copy:
        field->copy();
        break;
    case StandardEdit::Paste:
        field->paste();
        break;
    case StandardEdit::Clear:
        // The cursor is a copy, but it edits the field's document, so the selection is removed
        // from the field itself.
        field->textCursor().removeSelectedText();
        break;
    case StandardEdit::SelectAll:
        field->selectAll();
        break;
    case StandardEdit::None:
        break;
    }
}

} // namespace

bool FocusEditing::canEdit(QWidget *focus, StandardEdit edit)
{
    // A missing widget, a disabled one or the None command offers nothing.
    if (!focus || edit == StandardEdit::None || !focus->isEnabled())
        return false;
    // EditCommandTarget is not a QObject, so it is found by dynamic_cast. It is asked first so
    // that a Qt text field that is also a target answers for itself.
    if (auto *target = dynamic_cast<EditCommandTarget *>(focus))
        return target->canEdit(edit);
    if (auto *field = qobject_cast<QLineEdit *>(focus))
        return lineEditCan(field, edit);
    if (auto *field = qobject_cast<QPlainTextEdit *>(focus))
        return textEditCan(field, edit);
    if (auto *field = qobject_cast<QTextEdit *>(focus))
        return textEditCan(field, edit);
    return false;
}

bool FocusEditing::doEdit(QWidget *focus, StandardEdit edit)
{
    // Checking again here means a command reached through a stale menu state does nothing and
    // returns false.
    if (!canEdit(focus, edit))
        return false;
    if (auto *target = dynamic_cast<EditCommandTarget *>(focus))
        target->doEdit(edit);
    else if (auto *field = qobject_cast<QLineEdit *>(focus))
        lineEditDo(field, edit);
    else if (auto *field = qobject_cast<QPlainTextEdit *>(focus))
        textEditDo(field, edit);
    else if (auto *field = qobject_cast<QTextEdit *>(focus))
        textEditDo(field, edit);
    return true;
}
