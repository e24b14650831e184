/*
 * Gives a MaskedField an accessibility interface that reports and edits the text as the field
 * shows it, and implements the field's Copy and Cut. ShownTextAccessible answers text queries from
 * shownText(), or from asterisks or nothing when the echo mode hides the text. It converts every
 * position between shown and held places with shownPlace and heldPlace before acting on the
 * QLineEdit. A tool's edits first select the held range, then go through del() or enterText(), the
 * paths the keys take. copyShown and cutShown put copiedText of the shown selection on the
 * clipboard.
 */
#include "framework/MaskedField.h"

#include "framework/AccessibleControls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <tuple>

namespace {

// Qt's interface of a text field, over the text the field shows.
class ShownTextAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface
{
public:
    explicit ShownTextAccessible(MaskedField *field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    // Qt finds the text and editable-text interfaces through this cast; without these two answers
    // a screen reader would see only a plain widget.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        // Only the Value comes from the shown text. An empty result, as under NoEcho or with an
        // empty field, falls back to the widget's own text, and an empty Description falls back to
        // the placeholder.
        QString text = kind == QAccessible::Value ? shown() : QString();
        if (text.isEmpty())
            text = QAccessibleWidget::text(kind);
        if (text.isEmpty() && kind == QAccessible::Description)
            text = field()->placeholderText();
        return text;
    }
    void setText(QAccessible::Text kind, const QString &text) override
    {
        // Setting the Value replaces the whole shown range [0, characterCount()), so it is typed
        // like an entry over a full selection.
        if (kind == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(kind, text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !field()->isReadOnly();
        state.readOnly = field()->isReadOnly();
        // Any echo mode but Normal counts as a password field, NoEcho included.
        state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        // The field has at most one selection, index 0; any other index, or no selection, answers
        // the empty range 0..0.
        if (index != 0 || !field()->hasSelectedText())
            return;
        std::tie(*start, *end) = field()->shownSelection();
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            field()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            selectShown(start, end);
    }
    // The caret is kept as a held place and reported as the shown place it stands at.
    int cursorPosition() const override { return field()->shownPlace(field()->cursorPosition()); }
    void setCursorPosition(int position) override
    {
        field()->setCursorPosition(field()->heldPlace(position));
    }
    QString text(int start, int end) const override
    {
        // Reversed bounds give an empty string; QString::mid clips a range that runs past the
        // shown text.
        return start > end ? QString() : shown().mid(start, end - start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                             int *end) const override
    {
        // Qt's -2 is resolved to the caret's shown place before the base class searches for the
        // boundary.
        return QAccessibleTextInterface::textBeforeOffset(atCursor(offset), boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                            int *end) const override
    {
        return QAccessibleTextInterface::textAfterOffset(atCursor(offset), boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                         int *end) const override
    {
        return QAccessibleTextInterface::textAtOffset(atCursor(offset), boundary, start, end);
    }
    int characterCount() const override { return shown().size(); }
    QRect characterRect(int offset) const override
    {
        // Offsets outside the shown text have no rectangle. The field's rectangle is in widget
        // coordinates, and the interface answers in screen coordinates.
        if (offset < 0 || offset >= characterCount())
            return QRect();
        return field()->shownCharacterRect(offset).translated(field()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // The tool's point is in screen coordinates, so it is mapped into the field before asking
        // for the nearest shown place.
        return field()->shownPlaceAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override
    {
        // Moving the caret to the end and then to the start scrolls the field over the range and
        // leaves the caret at its start.
        field()->setCursorPosition(field()->heldPlace(end));
        field()->setCursorPosition(field()->heldPlace(start));
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        // A field's text has none.
        *start = *end = offset;
        return QString();
    }

    // As the keys do: Delete over the range, typing at the place, typing over the range.
    void deleteText(int start, int end) override
    {
        selectShown(start, end);
        field()->del();
    }
    void insertText(int offset, const QString &text) override
    {
        // setCursorPosition drops any selection, so enterText types at that place rather than over
        // selected text.
        field()->setCursorPosition(field()->heldPlace(offset));
        field()->enterText(text);
    }
    void replaceText(int start, int end, const QString &text) override
    {
        // For example, replacing shown [2, 5) selects the held text those places map to, and then
        // enterText types over it.
        selectShown(start, end);
        field()->enterText(text);
    }

private:
    MaskedField *field() const { return static_cast<MaskedField *>(widget()); }
    // What the field shows, as Qt gives a field's text.
    QString shown() const
    {
        switch (field()->echoMode()) {
        case QLineEdit::Normal:
            return field()->shownText();
        case QLineEdit::NoEcho:
            return QString();
        default:
            // Password modes show one asterisk for each held character, so the count is the held
            // text's length, not the mask's.
            return QString(field()->text().size(), QLatin1Char('*'));
        }
    }
    // The held text that the shown range [start, end) shows, selected.
    void selectShown(int start, int end)
    {
        // setSelection takes a start and a length. If shown 2 maps to held 1 and shown 5 to held
        // 3, this calls setSelection(1, 2).
        const int from = field()->heldPlace(start);
        field()->setSelection(from, field()->heldPlace(end) - from);
    }
    // Qt's offset -2 stands for the caret's.
    int atCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

} // namespace

MaskedField::MaskedField(QWidget *parent) : QLineEdit(parent)
{
    // Has AccessibleControls install ShownTextAccessible as the interface for MaskedField objects.
    AccessibleControls::installInterface<MaskedField, ShownTextAccessible>();
}

void MaskedField::copyShown(QClipboard::Mode mode) const
{
    // As Qt's field: nothing of a hidden text, nothing without a selection.
    if (echoMode() != QLineEdit::Normal || !hasSelectedText())
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The Selection clipboard exists only on some platforms; where it is absent, nothing is
    // copied.
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        return;
    const auto [start, end] = shownSelection();
    // The clipboard receives copiedText of the shown range, not the held text.
    clipboard->setText(copiedText(start, end), mode);
}

void MaskedField::cutShown()
{
    // A read-only field, hidden text or an empty selection removes nothing.
    if (isReadOnly() || echoMode() != QLineEdit::Normal || !hasSelectedText())
        return;
    // The copy is made first, while the selection is still there; del() then removes the selected
    // held text.
    copyShown();
    del();
}
