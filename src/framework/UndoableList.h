#pragma once

#include "framework/ChangeAction.h"

#include <QAbstractItemView>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

// The undo side of a list control (ARListBox): rows inserted, removed, moved and changed through it are
// reported through modified() as undoable steps for the window's history, and so is a cell edited in
// place when the edit ends with the row's text changed ("Typing"). A row's text is its cells joined
// by tabs, a check-box cell written "TRUE" or "FALSE".
//
// Undoing or redoing a step puts the row back and reports the step again through modified(); then the
// undo hook runs. A step only ever touches the row it was recorded for: when changes outside the
// history moved other rows under it, it does nothing.
class UndoableList : public QObject, public ChangeTarget
{
    Q_OBJECT

public:
    // What the undo kit needs of a list control.
    class Rows
    {
    public:
        virtual ~Rows() = default;
        virtual int count() const = 0;
        virtual int columns() const = 0;
        virtual QString cell(int row, int column) const = 0;
        virtual void setCell(int row, int column, const QString &text) = 0;
        virtual bool isCheckBox(int row, int column) const = 0;
        virtual bool checked(int row, int column) const = 0;
        virtual void setChecked(int row, int column, bool checked) = 0;
        // A row index equal to count() appends.
        virtual void insertRow(int row, const QStringList &cells) = 0;
        virtual void removeRow(int row) = 0;
    };

    // The rows of a list control with ARListBox's interface (ListCount, ColumnCount, Cell, setCell,
    // CellType, CellCheck, setCellCheck, InsertRow, RemoveRow).
    template <typename List> class RowsOf : public Rows
    {
    public:
        explicit RowsOf(List *list) : m_list(list) {}
        int count() const override { return m_list ? m_list->ListCount() : 0; }
        int columns() const override { return m_list ? m_list->ColumnCount() : 0; }
        QString cell(int row, int column) const override { return m_list->Cell(row, column); }
        void setCell(int row, int column, const QString &text) override
        {
            m_list->setCell(row, column, text);
        }
        bool isCheckBox(int row, int column) const override
        {
            return m_list->CellType(row, column) == List::Kind::CheckBox;
        }
        bool checked(int row, int column) const override { return m_list->CellCheck(row, column); }
        void setChecked(int row, int column, bool on) override { m_list->setCellCheck(row, column, on); }
        void insertRow(int row, const QStringList &cells) override { m_list->InsertRow(row, cells); }
        void removeRow(int row) override { m_list->RemoveRow(row); }

    private:
        QPointer<List> m_list;
    };

    // The undo side of the list, made on first use; it lives as long as the list.
    template <typename List> static UndoableList *of(List *list)
    {
        if (UndoableList *existing = find(list))
            return existing;
        return new UndoableList(std::make_unique<RowsOf<List>>(list), list);
    }
    static UndoableList *find(QAbstractItemView *view);

    UndoableList(std::unique_ptr<Rows> rows, QAbstractItemView *view);

    // The list control; null once it is gone or on its way out.
    QAbstractItemView *view() const { return qobject_cast<QAbstractItemView *>(m_view.data()); }
    int rowCount() const { return m_rows->count(); }
    QString rowText(int row) const;
    // Writes field k of the text into column k; a check-box cell is checked exactly when its field reads
    // "TRUE". Fields beyond the last column are ignored.
    void setRowText(int row, const QString &text);

    // The undoable operations; each reports its step: "Insert", "Delete", "Move", "Typing", "Check".
    void uInsertRow(int index, const QString &text);
    void uRemoveRow(int index);
    void uMoveRow(int from, int to);
    void uSetCell(int row, int column, const QString &text);
    void uSetCellCheck(int row, int column, bool checked);
    // Reports a step made outside these operations (a ChangeAction on this list, say), under the name
    // when it is not empty.
    void fireModifiedEvent(std::unique_ptr<UndoableAction> action, const QString &name = {});

    // In-place editing of a cell: the row's text when editing began is compared with its text when it
    // ends. The list's own editors call these by themselves.
    void beginEdit(int row);
    void endEdit();

    // Runs after every undo and redo of a list step, after modified().
    using UndoHook = std::function<void(UndoableList &list)>;
    static void setUndoHook(UndoHook hook);

    QString changeValue(int index) const override;
    bool applyChange(int index, const QString &value, UndoableAction *action) override;

    // Used by the row steps while they are undone or redone.
    void insertRowText(int index, const QString &text);
    void removeRowAt(int index);
    void moveRow(int from, int to);
    void replayed(UndoableAction *action);

signals:
    void modified(UndoableAction *action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Rows> m_rows;
    QPointer<QObject> m_view;
    QPointer<QObject> m_viewport;
    int m_editRow = -1;
    QString m_editText;
};
