/*
 * Tests the adapter that UndoableList attaches to a list control. Each u-prefixed edit changes the
 * list and emits modified with a step, which the test code records on an UndoStack so that undo
 * and redo can be driven and the rows compared afterwards. FakeListBox gives a QTableView the same
 * row and cell calls over a QStandardItemModel, so that editing a cell in place through a real
 * editor can be exercised. Fixture fills a list, fetches the one adapter for it and logs the name
 * of every step reported. The cleanup slot clears the global undo hook after each test, so a hook
 * set in one test cannot run in the next.
 */
#include "framework/ARListBox.h"
#include "framework/ListRowActions.h"
#include "framework/UndoStack.h"
#include "framework/UndoableList.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

// A list with the interface of ARListBox over a standard model, for lists that edit cells in place.
class FakeListBox : public QTableView
{
    Q_OBJECT

public:
    // Only CheckBox changes an item: Default and Normal both give a non-checkable item, and
    // CellType never returns Normal.
    enum class Kind { Default, Normal, CheckBox };

    explicit FakeListBox(int columns = 1)
    {
        m_model.setColumnCount(columns);
        setModel(&m_model);
    }
    int ListCount() const { return m_model.rowCount(); }
    int ColumnCount() const { return m_model.columnCount(); }
    void setColumnCount(int count) { m_model.setColumnCount(count); }
    void AddRow(const QStringList &cells) { InsertRow(ListCount(), cells); }
    // Builds one item per current model column, padding with empty text when fewer cells are given
    // and dropping any extras, so every row added here has an item in each column.
    void InsertRow(int row, const QStringList &cells)
    {
        QList<QStandardItem *> items;
        for (int c = 0; c < ColumnCount(); ++c)
            items << new QStandardItem(c < cells.size() ? cells.at(c) : QString());
        m_model.insertRow(row, items);
    }
    void RemoveRow(int row) { m_model.removeRow(row); }
    // These accessors call item() directly, so row and column must be in range and hold an item.
    QString Cell(int row, int column) const { return m_model.item(row, column)->text(); }
    void setCell(int row, int column, const QString &text) { m_model.item(row, column)->setText(text); }
    Kind CellType(int row, int column) const
    {
        return m_model.item(row, column)->isCheckable() ? Kind::CheckBox : Kind::Default;
    }
    void setCellType(int row, int column, Kind type)
    {
        m_model.item(row, column)->setCheckable(type == Kind::CheckBox);
    }
    bool CellCheck(int row, int column) const
    {
        return m_model.item(row, column)->checkState() == Qt::Checked;
    }
    void setCellCheck(int row, int column, bool checked)
    {
        m_model.item(row, column)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }

private:
    QStandardItemModel m_model;
};

} // namespace

// The list control has no in-place editing; that one test runs on an editable stand-in.
using TestList = ARListBox;

namespace {

// A list of two columns (word, clue) whose steps go to a history, like the clue window's.
struct Fixture
{
    TestList list;
    // Whatever of() returns for this list; later of() and find() calls on the same list give the
    // same adapter.
    UndoableList *undo;
    UndoStack stack;
    QStringList reported; // name of every step reported, recorded or replayed
    QString recordAs;     // the name the window gives new steps; empty keeps the kit's

    explicit Fixture(const QList<QStringList> &rows, int columns = 2)
    {
        list.setColumnCount(columns);
        for (const QStringList &row : rows)
            list.AddRow(row);
        undo = UndoableList::of(&list);
        // During undo and redo, replayed steps come through here again; insertAndItsUndo expects
        // them to be logged but not to add to the stack's count.
        QObject::connect(undo, &UndoableList::modified, undo, [this](UndoableAction *step) {
            reported << step->text();
            stack.record(step, recordAs);
        });
    }

    // Reads through the adapter, so each entry is the row's cells joined by tabs, for example
    // "b\t2" for a two-column row.
    QStringList rows() const
    {
        QStringList texts;
        for (int r = 0; r < undo->rowCount(); ++r)
            texts << undo->rowText(r);
        return texts;
    }
};

} // namespace

class TestUndoList : public QObject
{
    Q_OBJECT

private slots:
    // The hook is static, so it is reset here after every test function.
    void cleanup() { UndoableList::setUndoHook(nullptr); }

    void oneAdapterPerList();
    void rowTextJoinsCellsWithTabs();
    void insertAndItsUndo();
    void insertOutsideTheListDoesNothing();
    void removeIsReportedWhileTheRowIsThere();
    void changeActionRestoresTheRow();
    void checkBoxesUndo();
    void moveAndItsUndo();
    void stepsLeaveMovedRowsAlone();
    void undoHookRunsAfterEveryUndoAndRedo();
    void editingACellInPlaceIsTyping();
};

void TestUndoList::oneAdapterPerList()
{
    TestList list;
    UndoableList *first = UndoableList::of(&list);
    QCOMPARE(UndoableList::of(&list), first);
    QCOMPARE(UndoableList::find(&list), first);
    QCOMPARE(first->view(), &list);
}

void TestUndoList::rowTextJoinsCellsWithTabs()
{
    // With three columns, the empty third cell still gets a separator: "cat\tFeline\t". A
    // check-box cell reads as TRUE or FALSE. setRowText with fewer fields leaves the trailing
    // cells as they were, and a row past the end reads as a null string.
    Fixture f({{"cat", "Feline"}, {"dog", ""}}, 3);
    QCOMPARE(f.undo->rowText(0), QStringLiteral("cat\tFeline\t"));
    f.list.setCellType(1, 2, TestList::Kind::CheckBox);
    f.list.setCellCheck(1, 2, true);
    QCOMPARE(f.undo->rowText(1), QStringLiteral("dog\t\tTRUE"));
    f.undo->setRowText(1, QStringLiteral("emu\tBird\tFALSE"));
    QCOMPARE(f.list.Cell(1, 0), QStringLiteral("emu"));
    QCOMPARE(f.list.Cell(1, 1), QStringLiteral("Bird"));
    QVERIFY(!f.list.CellCheck(1, 2));
    f.undo->setRowText(0, QStringLiteral("only"));
    QCOMPARE(f.undo->rowText(0), QStringLiteral("only\tFeline\t"));
    QVERIFY(f.undo->rowText(5).isNull());
}

void TestUndoList::insertAndItsUndo()
{
    Fixture f({{"apple"}, {"pear"}}, 1);
    f.undo->uInsertRow(1, QStringLiteral("fig"));
    // An index equal to the row count appends: after fig the list has 3 rows, so plum at 3 lands
    // last.
    f.undo->uInsertRow(3, QStringLiteral("plum")); // the row count: appended
    QCOMPARE(f.rows(), (QStringList{"apple", "fig", "pear", "plum"}));
    QCOMPARE(f.reported, (QStringList{"Insert", "Insert"}));
    QCOMPARE(undoCaption(&f.stack), QStringLiteral("Undo Insert"));
    f.stack.undo();
    f.stack.undo();
    QCOMPARE(f.rows(), (QStringList{"apple", "pear"}));
    QCOMPARE(redoCaption(&f.stack), QStringLiteral("Redo Insert"));
    f.stack.redo();
    QCOMPARE(f.rows(), (QStringList{"apple", "fig", "pear"}));
    QCOMPARE(f.stack.count(), 2); // replayed steps are reported, not recorded again
    // Five reports: two inserts, two undos and one redo.
    QCOMPARE(f.reported.size(), 5);
}

void TestUndoList::insertOutsideTheListDoesNothing()
{
    Fixture f({{"apple"}}, 1);
    // Row 2 is past a one-row list and -1 is negative; removing row 1 and setting a cell in row 4
    // are also out of range. None of these changes the list or reports a step.
    f.undo->uInsertRow(2, QStringLiteral("x"));
    f.undo->uInsertRow(-1, QStringLiteral("x"));
    f.undo->uRemoveRow(1);
    f.undo->uSetCell(4, 0, QStringLiteral("x"));
    QCOMPARE(f.rows(), QStringList{"apple"});
    QVERIFY(f.reported.isEmpty());
}

void TestUndoList::removeIsReportedWhileTheRowIsThere()
{
    Fixture f({{"apple"}, {"fig"}, {"pear"}}, 1);
    int rowsWhenReported = -1;
    QObject::connect(f.undo, &UndoableList::modified, f.undo,
                     [&](UndoableAction *) { rowsWhenReported = f.undo->rowCount(); });
    f.undo->uRemoveRow(1);
    // The handler ran with 3 rows present, so the step is reported before the row is removed.
    QCOMPARE(rowsWhenReported, 3);
    QCOMPARE(f.rows(), (QStringList{"apple", "pear"}));
    QCOMPARE(undoCaption(&f.stack), QStringLiteral("Undo Delete"));
    f.stack.undo();
    QCOMPARE(f.rows(), (QStringList{"apple", "fig", "pear"}));
    f.stack.redo();
    QCOMPARE(f.rows(), (QStringList{"apple", "pear"}));
}

void TestUndoList::changeActionRestoresTheRow()
{
    // A clue taken from elsewhere: the caller names only the new clue, the window names the step.
    Fixture f({{"cat", "Pet"}, {"emu", ""}});
    f.recordAs = QStringLiteral("Paste");
    // Built in the same tab-joined form that rowText gives ("emu\t"), so undoing the step can
    // restore the whole row.
    const QString old = f.list.Cell(1, 0) + QLatin1Char('\t') + f.list.Cell(1, 1);
    f.list.setCell(1, 1, QStringLiteral("Big bird"));
    // The caller changes the cell itself and then reports the step, which recordAs names Paste.
    f.undo->fireModifiedEvent(std::make_unique<ChangeAction>(f.undo, 1, old, QStringLiteral("Big bird")));
    QCOMPARE(undoCaption(&f.stack), QStringLiteral("Undo Paste"));
    // Cleared so that the later step keeps its own name, Typing.
    f.recordAs.clear();
    f.stack.undo();
    QCOMPARE(f.rows(), (QStringList{"cat\tPet", "emu\t"}));
    f.stack.redo();
    QCOMPARE(f.rows(), (QStringList{"cat\tPet", "emu\tBig bird"}));

    f.undo->uSetCell(0, 1, QStringLiteral("Feline"));
    QCOMPARE(undoCaption(&f.stack), QStringLiteral("Undo Typing"));
    f.undo->uSetCell(0, 1, QStringLiteral("Feline")); // no change, no step
    // Two steps: the paste and one typing step.
    QCOMPARE(f.stack.count(), 2);
    f.stack.undo();
    QCOMPARE(f.list.Cell(0, 1), QStringLiteral("Pet"));
}

void TestUndoList::checkBoxesUndo()
{
    Fixture f({{"cat", "Pet"}, {"cat", "Mouser"}});
    f.list.setCellType(0, 0, TestList::Kind::CheckBox);
    f.list.setCellType(1, 0, TestList::Kind::CheckBox);
    f.list.setCellCheck(0, 0, true);
    f.undo->uSetCellCheck(1, 0, true);
    f.undo->uSetCellCheck(0, 0, false);
    QCOMPARE(undoCaption(&f.stack), QStringLiteral("Undo Check"));
    QVERIFY(!f.list.CellCheck(0, 0));
    f.stack.undo();
    QVERIFY(f.list.CellCheck(0, 0));
    f.stack.undo();
    QVERIFY(!f.list.CellCheck(1, 0));
    // Undoing a check step restores only the check state; the row's text is left alone.
    QCOMPARE(f.list.Cell(1, 1), QStringLiteral("Mouser"));
    f.stack.redo();
    QVERIFY(f.list.CellCheck(1, 0));
}

void TestUndoList::moveAndItsUndo()
{
    Fixture f({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    // Row a is taken from index 0 and placed at index 2; undo puts it back at 0.
    f.undo->uMoveRow(0, 2);
    QCOMPARE(f.rows(), (QStringList{"b\t2", "c\t3", "a\t1"}));
    QCOMPARE(undoCaption(&f.stack), QStringLiteral("Undo Move"));
    f.stack.undo();
    QCOMPARE(f.rows(), (QStringList{"a\t1", "b\t2", "c\t3"}));
    f.stack.redo();
    QCOMPARE(f.rows(), (QStringList{"b\t2", "c\t3", "a\t1"}));
}

void TestUndoList::stepsLeaveMovedRowsAlone()
{
    Fixture f({{"apple"}, {"pear"}}, 1);
    f.undo->uInsertRow(1, QStringLiteral("fig"));
    f.undo->uRemoveRow(2); // pear
    f.undo->uSetCell(0, 0, QStringLiteral("APPLE"));
    // Rows moved outside the history (a sort, a harvest): index 0 and 1 now hold other words.
    f.list.RemoveRow(0);
    f.list.RemoveRow(0);
    f.list.AddRow({QStringLiteral("kiwi")});
    f.list.AddRow({QStringLiteral("lime")});
    // Row 0 now holds kiwi rather than APPLE, and the result below shows kiwi is kept.
    f.stack.undo(); // the change of row 0
    f.stack.undo(); // the removal of pear: it goes back where it was, overwriting nothing
    f.stack.undo(); // the insertion of fig: row 1 is not fig, so nothing is removed
    QCOMPARE(f.rows(), (QStringList{"kiwi", "lime", "pear"}));
    f.stack.redo(); // fig goes back to row 1
    f.stack.redo(); // pear is no longer at row 2: nothing is removed
    QCOMPARE(f.rows(), (QStringList{"kiwi", "fig", "lime", "pear"}));
    // Empty list: nothing to touch.
    while (f.list.ListCount() > 0)
        f.list.RemoveRow(0);
    // Redoing the change of row 0 and then undoing it find no row 0. Undoing the removal of pear
    // would reinsert at row 2, which lies outside an empty list, so it is skipped too.
    f.stack.redo();
    f.stack.undo();
    f.stack.undo();
    QCOMPARE(f.undo->rowCount(), 0);
}

void TestUndoList::undoHookRunsAfterEveryUndoAndRedo()
{
    Fixture f({{"apple"}}, 1);
    QStringList order;
    QObject::connect(f.undo, &UndoableList::modified, f.undo,
                     [&order](UndoableAction *) { order << "modified"; });
    // The hook receives the adapter whose step was replayed. The expected order shows it runs
    // after that step's modified signal.
    UndoableList::setUndoHook([&order, &f](UndoableList &list) {
        QCOMPARE(&list, f.undo);
        order << "hook";
    });
    f.undo->uInsertRow(0, QStringLiteral("fig"));
    QCOMPARE(order, QStringList{"modified"}); // a new step runs no hook
    order.clear();
    f.stack.undo();
    f.stack.redo();
    QCOMPARE(order, (QStringList{"modified", "hook", "modified", "hook"}));
}

void TestUndoList::editingACellInPlaceIsTyping()
{
    FakeListBox list(2);
    list.AddRow({QStringLiteral("cat"), QStringLiteral("Pet")});
    list.AddRow({QStringLiteral("emu"), QString()});
    // The view is sized, shown and made active so that an editor can open and receive the key
    // events.
    list.resize(300, 200);
    UndoableList *undo = UndoableList::of(&list);
    UndoStack stack;
    // No name is passed, so the step keeps the adapter's own name, Typing.
    QObject::connect(undo, &UndoableList::modified, undo, [&stack](UndoableAction *a) { stack.record(a); });
    list.show();
    list.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&list));

    const QModelIndex clue = list.model()->index(1, 1);
    list.setCurrentIndex(clue);
    list.edit(clue);
    // The view's delegate creates the line edit as a child of the viewport.
    auto *editor = list.viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("Flightless"));
    QCOMPARE(stack.count(), 0);              // nothing until the edit ends
    QTest::keyClick(editor, Qt::Key_Return); // the view commits and closes the editor a moment later
    // QTRY_ waits, because the commit happens later through the event loop.
    QTRY_COMPARE(list.Cell(1, 1), QStringLiteral("Flightless"));
    QTRY_COMPARE(stack.count(), 1);
    QCOMPARE(undoCaption(&stack), QStringLiteral("Undo Typing"));

    // An edit that changes nothing is no step.
    list.edit(clue);
    editor = list.viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // After closing, the editor may be deleted or only hidden; either counts as closed.
    QTRY_VERIFY(!list.viewport()->findChild<QLineEdit *>() ||
                !list.viewport()->findChild<QLineEdit *>()->isVisible());
    QCOMPARE(stack.count(), 1);

    stack.undo();
    // Undo restores the clue's original empty text.
    QCOMPARE(list.Cell(1, 1), QString());
    stack.redo();
    QCOMPARE(list.Cell(1, 1), QStringLiteral("Flightless"));
}

// QTEST_MAIN creates the QApplication that the widgets in these tests need.
QTEST_MAIN(TestUndoList)
#include "tst_undolist.moc"
