/*
 * Gives a list's rows, reached through Rows, an undo history. Each row is kept in actions as one
 * string of tab-separated fields, with check boxes written as TRUE or FALSE. The u* methods make a
 * change and report it as an action through modified(). applyChange writes a stored row string
 * back on undo or redo, emits the action again and runs the single process-wide undo hook. An
 * event filter on the view's viewport watches editors that open over cells: it takes a row
 * snapshot when one shows and reports any difference when it hides.
 */
#include "framework/UndoableList.h"

#include "framework/ListRowActions.h"

#include <QAbstractItemView>
#include <QChildEvent>

namespace {

// A function-local static, so that the hook is built on first use and shared by every list.
UndoableList::UndoHook &undoHook()
{
    static UndoableList::UndoHook hook;
    return hook;
}

const QString kTrue = QStringLiteral("TRUE");
const QString kFalse = QStringLiteral("FALSE");

} // namespace

UndoableList::UndoableList(std::unique_ptr<Rows> rows, QAbstractItemView *view)
    : QObject(view), m_rows(std::move(rows)), m_view(view), m_viewport(view ? view->viewport() : nullptr)
{
    if (view)
        view->viewport()->installEventFilter(this);
}

UndoableList *UndoableList::find(QAbstractItemView *view)
{
    return view ? view->findChild<UndoableList *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QString UndoableList::rowText(int row) const
{
    if (row < 0 || row >= m_rows->count())
        return {};
    QStringList fields;
    const int columns = m_rows->columns();
    for (int c = 0; c < columns; ++c)
        fields << (m_rows->isCheckBox(row, c) ? (m_rows->checked(row, c) ? kTrue : kFalse)
                                              : m_rows->cell(row, c));
    return fields.join(QLatin1Char('\t'));
}

void UndoableList::setRowText(int row, const QString &text)
{
    if (row < 0 || row >= m_rows->count())
        return;
    const QStringList fields = text.split(QLatin1Char('\t'));
    // Extra fields are ignored and missing ones leave their cells as they are: two fields on a
    // three-column row set only the first two. A check box is checked only by exactly TRUE.
    const int columns = int(qMin<qsizetype>(fields.size(), m_rows->columns()));
    for (int c = 0; c < columns; ++c) {
        if (m_rows->isCheckBox(row, c))
            m_rows->setChecked(row, c, fields.at(c) == kTrue);
        else
            m_rows->setCell(row, c, fields.at(c));
    }
}

void UndoableList::insertRowText(int index, const QString &text)
{
    m_rows->insertRow(index, text.split(QLatin1Char('\t')));
}

void UndoableList::removeRowAt(int index)
{
    m_rows->removeRow(index);
}

void UndoableList::moveRow(int from, int to)
{
    // The target index is taken after removal: moving row 0 to 2 in A, B, C removes A to leave B,
    // C, then inserts it at 2 to give B, C, A.
    const QString text = rowText(from);
    m_rows->removeRow(from);
    insertRowText(to, text);
}

void UndoableList::uInsertRow(int index, const QString &text)
{
    // An index equal to the count is allowed, so a row can be appended.
    if (index < 0 || index > m_rows->count())
        return;
    insertRowText(index, text);
    // The action stores the row as the rows read it back after insertion, not the text that was
    // passed in.
    fireModifiedEvent(std::make_unique<InsertAction>(this, index, rowText(index)));
}

void UndoableList::uRemoveRow(int index)
{
    if (index < 0 || index >= m_rows->count())
        return;
    // Reported while the row is still there, so that handlers can look at it.
    fireModifiedEvent(std::make_unique<RemoveAction>(this, index, rowText(index)));
    removeRowAt(index);
}

void UndoableList::uMoveRow(int from, int to)
{
    const int count = m_rows->count();
    // A move to the same place or out of range changes nothing and reports nothing.
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    const QString text = rowText(from);
    moveRow(from, to);
    fireModifiedEvent(std::make_unique<MoveAction>(this, from, to, text));
}

void UndoableList::uSetCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= m_rows->count() || column < 0 || column >= m_rows->columns())
        return;
    const QString before = rowText(row);
    m_rows->setCell(row, column, text);
    const QString after = rowText(row);
    // Setting a cell to its present value reports nothing.
    if (after != before)
        fireModifiedEvent(std::make_unique<ChangeAction>(this, row, before, after));
}

void UndoableList::uSetCellCheck(int row, int column, bool checked)
{
    if (row < 0 || row >= m_rows->count() || column < 0 || column >= m_rows->columns())
        return;
    const QString before = rowText(row);
    m_rows->setChecked(row, column, checked);
    const QString after = rowText(row);
    if (after != before)
        fireModifiedEvent(std::make_unique<ChangeAction>(this, row, before, after, QStringLiteral("Check")));
}

void UndoableList::fireModifiedEvent(std::unique_ptr<UndoableAction> action, const QString &name)
{
    if (!action)
        return;
    if (!name.isEmpty())
        action->setText(name);
    UndoableAction::report(std::move(action), [this](UndoableAction *a) { emit modified(a); });
}

void UndoableList::beginEdit(int row)
{
    // The row's text when the editor shows; endEdit compares against it.
    m_editRow = row;
    m_editText = rowText(row);
}

void UndoableList::endEdit()
{
    const int row = m_editRow;
    // Cleared before the checks, so a row removed while its editor was open ends the edit without
    // a report.
    m_editRow = -1;
    if (row < 0 || row >= m_rows->count())
        return;
    const QString now = rowText(row);
    if (now != m_editText)
        fireModifiedEvent(std::make_unique<ChangeAction>(this, row, m_editText, now));
}

void UndoableList::setUndoHook(UndoHook hook)
{
    undoHook() = std::move(hook);
}

QString UndoableList::changeValue(int index) const
{
    return rowText(index);
}

bool UndoableList::applyChange(int index, const QString &value, UndoableAction *action)
{
    // False tells the caller that the stored row no longer exists.
    if (index < 0 || index >= m_rows->count())
        return false;
    setRowText(index, value);
    replayed(action);
    return true;
}

void UndoableList::replayed(UndoableAction *action)
{
    // The replayed action goes out again; UndoStack::record leaves it alone because it is already
    // recorded.
    emit modified(action);
    if (undoHook())
        undoHook()(*this);
}

bool UndoableList::eventFilter(QObject *watched, QEvent *event)
{
    // An editor opened in the list: a child of the viewport, placed over its cell before it shows.
    const QEvent::Type type = event->type();
    // The filter never consumes an event; it returns false on every path.
    if (type != QEvent::ChildAdded && type != QEvent::Show && type != QEvent::Hide)
        return false;
    QAbstractItemView *list = view();
    if (!list || !m_viewport)
        return false;
    if (watched == m_viewport) {
        if (type == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            // Each widget child of the viewport gets this filter, so that its Show and Hide events
            // arrive here.
            if (child->isWidgetType())
                child->installEventFilter(this);
        }
        return false;
    }
    auto *editor = qobject_cast<QWidget *>(watched);
    if (!editor || editor->parent() != m_viewport)
        return false;
    if (type == QEvent::Show) {
        // The row comes from the editor's centre; an editor outside any row gives -1 and starts no
        // edit.
        const int row = list->indexAt(editor->geometry().center()).row();
        if (row >= 0)
            beginEdit(row);
    } else if (type == QEvent::Hide && m_editRow >= 0) {
        endEdit();
    }
    return false;
}
