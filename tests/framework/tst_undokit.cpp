/*
 * Tests the undo kit: UndoStack and ChangeAction on a plain target, UndoWindow answering
 * MenuRouter items and keys, UndoableEditField reporting typing and edit commands, and
 * UndoableRadioButton reporting choices. change() writes the new value into a Values target first
 * and records afterwards, so the stack holds a step it has not applied. editTable() builds File
 * and Edit menus whose items the router dispatches. Window tests activate the window first,
 * because the enabled state of the items follows the window in front. Fields and radio buttons
 * report actions through their modified signal, and the helpers connect that signal to the stack
 * that should hold them.
 */
#include "ButtonWays.h"
#include "framework/ChangeAction.h"
#include "framework/KeptGlyphs.h"
#include "framework/MenuRouter.h"
#include "framework/UndoStack.h"
#include "framework/UndoWindow.h"
#include "framework/UndoableEditField.h"
#include "framework/UndoableRadioButton.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

// A target holding a few values, like the rows of a list.
class Values : public QObject, public ChangeTarget
{
public:
    // values are the rows. reported counts only writes that a stack makes through applyChange, not
    // the writes of change(), so it shows when undo and redo reach the target.
    QStringList values;
    int reported = 0;

    // QStringList::value returns an empty string for an index out of range.
    QString changeValue(int index) const override { return values.value(index); }
    bool applyChange(int index, const QString &value, UndoableAction *) override
    {
        // An index out of range is refused, and neither values nor reported changes.
        if (index < 0 || index >= values.size())
            return false;
        values[index] = value;
        ++reported;
        return true;
    }
};

// Makes a change on the target as a user would and records it.
void change(UndoStack &stack, Values &target, int index, const QString &value, const QString &name = {})
{
    // The old value is read before it is overwritten so the action can hold both. at() needs an
    // index that is in range.
    const QString old = target.values.at(index);
    target.values[index] = value;
    // The stack records a change that is already made. An empty name keeps the action's own name,
    // which is "Typing" in these tests.
    stack.record(new ChangeAction(&target, index, old, value), name);
}

QList<MenuEntry> editTable()
{
    // Undo and Redo use UndoWindow's item names so the window can answer them. Each edit field
    // tags an entry with the StandardEdit it stands for.
    MenuEntry undo = MenuEntry::item(UndoWindow::undoItem, QStringLiteral("&Undo"), QStringLiteral("Cmd+Z"));
    undo.edit = StandardEdit::Undo;
    MenuEntry redo =
        MenuEntry::item(UndoWindow::redoItem, QStringLiteral("Redo"), QStringLiteral("Cmd+Shift+Z"));
    redo.edit = StandardEdit::Redo;
    MenuEntry cut =
        MenuEntry::item(QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QStringLiteral("Cmd+X"));
    cut.edit = StandardEdit::Cut;
    MenuEntry paste =
        MenuEntry::item(QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Cmd+V"));
    paste.edit = StandardEdit::Paste;
    MenuEntry clear = MenuEntry::item(QStringLiteral("EditClear"), QStringLiteral("&Delete"));
    clear.edit = StandardEdit::Clear;
    // There are two menus: File holds only Save, and Edit holds undo, redo, cut, paste and delete
    // in that order.
    return {MenuEntry::menu(
                QStringLiteral("FileMenu"), QStringLiteral("&File"),
                {MenuEntry::item(UndoWindow::saveItem, QStringLiteral("Save"), QStringLiteral("Cmd+S"))}),
            MenuEntry::menu(QStringLiteral("EditMenu"), QStringLiteral("&Edit"),
                            {undo, redo, cut, paste, clear})};
}

void activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    // Menu state and key routing follow the active window, so each test waits until its window is
    // really in front.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// A field added to the window, its edits recorded in the window's history.
UndoableEditField *addField(UndoWindow &window)
{
    // The first call creates a vertical layout and later calls reuse it, so the fields stack one
    // under another.
    QLayout *layout = window.layout() ? window.layout() : new QVBoxLayout(&window);
    auto *field = new UndoableEditField;
    layout->addWidget(field);
    // With the window as context, the connection ends when the window is destroyed. Each action
    // the field reports goes into the window's own history.
    QObject::connect(field, &UndoableEditField::modified, &window,
                     [&window](UndoableAction *a) { window.uMgr().record(a); });
    return field;
}

// Two undoable radio buttons in one box, each choice recorded on one stack.
struct RadioPair
{
    QWidget box;
    // Once added to the box's layout, the buttons are children of the box and are deleted with it.
    UndoableRadioButton *a;
    UndoableRadioButton *b;
    UndoStack stack;

    explicit RadioPair(const QString &firstCaption = QStringLiteral("A"))
        : a(new UndoableRadioButton(firstCaption)), b(new UndoableRadioButton(QStringLiteral("B")))
    {
        auto *layout = new QVBoxLayout(&box);
        layout->addWidget(a);
        layout->addWidget(b);
        // Both buttons report into one stack, so a change of choice between them is kept as steps
        // on one history.
        for (auto *button : {a, b})
            QObject::connect(button, &UndoableRadioButton::modified, &box,
                             [this](UndoableAction *x) { stack.record(x); });
    }
};

} // namespace

// QtTest runs the slots in the order declared. They fall into groups for the bare stack, the
// window and its menus, the edit field, and the radio buttons.
class TestUndoKit : public QObject
{
    Q_OBJECT

private slots:
    void captions_data();
    void captions();
    void recordNamesAndDropsRedo();
    void changeActionsUndoAndRedo();
    void changeActionLeavesForeignValuesAlone();
    void limitKeepsTheNewestSteps();
    void reportedActionsNobodyRecords();

    void windowAnswersUndoRedoAndSave();
    void windowEnablesItemsWhileInFront();
    void closingTheWindowResetsCaptions();

    void typingIsOneStepPerRun();
    void editCommandsAreNamedSteps();
    void programmaticTextIsNotRecorded();
    void undoKeysGoToTheWindowHistory();
    void keyDownHandlerRunsFirst();
    void longParagraphsKeepTheirGlyphs_data();
    void longParagraphsKeepTheirGlyphs();

    void radioChoicesUndo();
    void radioChoiceByEveryWay_data();
    void radioChoiceByEveryWay();
    void radioButtonAsAssistiveToolsSeeIt();
};

void TestUndoKit::captions_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("undos");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<QString>("redo");
    QTest::newRow("empty") << 0 << 0 << "Can't Undo"
                           << "Can't Redo";
    QTest::newRow("one step") << 1 << 0 << "Undo Typing"
                              << "Can't Redo";
    QTest::newRow("undone") << 1 << 1 << "Can't Undo"
                            << "Redo Typing";
    QTest::newRow("two steps, one undone") << 2 << 1 << "Undo Typing"
                                           << "Redo Paste";
}

void TestUndoKit::captions()
{
    QFETCH(int, steps);
    QFETCH(int, undos);
    QFETCH(QString, undo);
    QFETCH(QString, redo);
    UndoStack stack;
    Values target;
    target.values = {"a"};
    // Step i is named names[i], so at most two steps are possible. With two steps and one undo,
    // "Typing" is left to undo and "Paste" to redo.
    const QStringList names{"Typing", "Paste"};
    for (int i = 0; i < steps; ++i)
        change(stack, target, 0, QString::number(i), names.at(i));
    for (int i = 0; i < undos; ++i)
        stack.undo();
    QCOMPARE(undoCaption(&stack), undo);
    QCOMPARE(redoCaption(&stack), redo);
    // Without a stack, both captions fall back to the "Can't" forms.
    QCOMPARE(undoCaption(nullptr), QStringLiteral("Can't Undo"));
    QCOMPARE(redoCaption(nullptr), QStringLiteral("Can't Redo"));
}

void TestUndoKit::recordNamesAndDropsRedo()
{
    UndoStack stack;
    Values target;
    target.values = {"a"};
    change(stack, target, 0, "b");
    QCOMPARE(stack.undoText(), QStringLiteral("Typing")); // an empty name keeps the action's own
    change(stack, target, 0, "c", "Paste");
    QCOMPARE(stack.undoText(), QStringLiteral("Paste"));
    stack.undo();
    QCOMPARE(target.values.at(0), QStringLiteral("b"));
    // Recording after an undo drops the redo step. Here the "Paste" to "c" is gone, leaving the
    // steps to "b" and to "d", so the count is 2.
    change(stack, target, 0, "d");
    QVERIFY(!stack.canRedo());
    QCOMPARE(stack.count(), 2);
    // reset empties the history, so nothing is left to undo and the caption reads "Can't Undo".
    stack.reset();
    QVERIFY(!stack.canUndo());
    QCOMPARE(undoCaption(&stack), QStringLiteral("Can't Undo"));
}

void TestUndoKit::changeActionsUndoAndRedo()
{
    UndoStack stack;
    Values target;
    target.values = {"word\tclue", "other\t"};
    change(stack, target, 1, "other\tnew clue");
    QCOMPARE(target.reported, 0); // recording does not apply the change again
    stack.undo();
    QCOMPARE(target.values, (QStringList{"word\tclue", "other\t"}));
    QCOMPARE(target.reported, 1);
    stack.redo();
    QCOMPARE(target.values, (QStringList{"word\tclue", "other\tnew clue"}));
    QCOMPARE(target.reported, 2);

    // A caller may name only the changed part: the action takes what the target holds when recorded.
    target.values[0] = QStringLiteral("word\timported");
    stack.record(new ChangeAction(&target, 0, QStringLiteral("word\tclue"), QStringLiteral("imported")),
                 QStringLiteral("Paste"));
    stack.undo();
    QCOMPARE(target.values.at(0), QStringLiteral("word\tclue"));
    // Redo writes back the whole value the target held at recording, not only the part the caller
    // named.
    stack.redo();
    QCOMPARE(target.values.at(0), QStringLiteral("word\timported"));
}

void TestUndoKit::changeActionLeavesForeignValuesAlone()
{
    UndoStack stack;
    Values target;
    target.values = {"a", "b"};
    change(stack, target, 1, "B");
    // Rows moved under the history: index 1 now holds something the action never wrote.
    target.values = {"x", "y"};
    // Undo finds "y" at index 1 rather than the "B" it wrote, so it leaves the value. Redo does
    // the same.
    stack.undo();
    QCOMPARE(target.values, (QStringList{"x", "y"}));
    stack.redo();
    QCOMPARE(target.values, (QStringList{"x", "y"}));

    // A target that is gone is no harm either.
    auto gone = std::make_unique<Values>();
    gone->values = {"a"};
    change(stack, *gone, 0, "b");
    // The target is destroyed while its step stays on the stack. The check passes if undo and redo
    // do not crash.
    gone.reset();
    stack.undo();
    stack.redo();
}

void TestUndoKit::limitKeepsTheNewestSteps()
{
    UndoStack stack;
    // A limit of 2 with four changes keeps only the steps to "3" and "4". Two undos reach "2", and
    // the older steps are gone.
    stack.setLimit(2);
    Values target;
    target.values = {"0"};
    for (int i = 1; i <= 4; ++i)
        change(stack, target, 0, QString::number(i));
    QCOMPARE(stack.count(), 2);
    stack.undo();
    stack.undo();
    QVERIFY(!stack.canUndo());
    QCOMPARE(target.values.at(0), QStringLiteral("2"));

    // A limit set on a full history takes effect at the next reset; 0 means none.
    stack.setLimit(0);
    stack.reset();
    for (int i = 0; i < 5; ++i)
        change(stack, target, 0, QString::number(i));
    QCOMPARE(stack.count(), 5);
}

void TestUndoKit::reportedActionsNobodyRecords()
{
    Values target;
    target.values = {"a"};
    UndoableAction *seen = nullptr;
    // report hands the new action to the callback. Here the callback only notes the pointer.
    UndoableAction::report(std::make_unique<ChangeAction>(&target, 0, "a", "b"),
                           [&seen](UndoableAction *a) { seen = a; });
    QVERIFY(seen); // deleted again afterwards, as nobody recorded it

    UndoStack stack;
    UndoableAction::report(std::make_unique<ChangeAction>(&target, 0, "a", "b"), [&stack](UndoableAction *a) {
        stack.record(a);
        // Recording the same pointer a second time changes nothing: the count stays 1 and the name
        // stays "Typing".
        stack.record(a, QStringLiteral("Twice")); // a held action stays as it is
    });
    QCOMPARE(stack.count(), 1);
    QCOMPARE(stack.undoText(), QStringLiteral("Typing"));
}

void TestUndoKit::windowAnswersUndoRedoAndSave()
{
    MenuRouter router;
    router.build(editTable());
    QStringList log;
    // The application's handler returns true, which dispatch reports as handled.
    router.bindApp(UndoWindow::saveItem, [&log] {
        log << QStringLiteral("app save");
        return true;
    });
    UndoWindow window;
    Values target;
    target.values = {"a"};
    activate(&window);
    change(window.uMgr(), target, 0, "b");
    QVERIFY(!window.uMgr().isClean());

    QVERIFY(router.dispatch(UndoWindow::saveItem)); // the window's handler declines, the app's runs
    QCOMPARE(log, QStringList{QStringLiteral("app save")});
    // A successful save marks the window's history clean.
    QVERIFY(window.uMgr().isClean());

    // dispatch returns false for the window's undo and redo, yet the values show that the window
    // carried them out.
    QVERIFY(!router.dispatch(UndoWindow::undoItem));
    QCOMPARE(target.values.at(0), QStringLiteral("a"));
    QVERIFY(!router.dispatch(UndoWindow::redoItem));
    QCOMPARE(target.values.at(0), QStringLiteral("b"));
    // In Qt on macOS, ControlModifier is the Command key, matching the "Cmd+Z" shortcut of the
    // table.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(target.values.at(0), QStringLiteral("a"));
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(target.values.at(0), QStringLiteral("b"));
}

void TestUndoKit::windowEnablesItemsWhileInFront()
{
    MenuRouter router;
    router.build(editTable());
    router.bindApp(UndoWindow::saveItem, [] { return true; });
    // The actions are fetched once. Their text and enabled state change in place as the window's
    // history changes.
    QAction *undo = router.item(UndoWindow::undoItem);
    QAction *redo = router.item(UndoWindow::redoItem);
    QAction *save = router.item(UndoWindow::saveItem);
    UndoWindow window;
    QWidget other;
    Values target;
    target.values = {"a"};

    activate(&window);
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QVERIFY(!save->isEnabled()); // nothing to undo here
    QCOMPARE(undo->text(), QStringLiteral("Can't Undo"));

    change(window.uMgr(), target, 0, "b");
    QVERIFY(undo->isEnabled());
    QVERIFY(save->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("Undo Typing"));
    window.uMgr().undo();
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    QCOMPARE(redo->text(), QStringLiteral("Redo Typing"));
    // Undoing back to the saved state makes the history clean again, so Save is off while this
    // window is in front.
    QVERIFY(!save->isEnabled());

    // Another window in front: Save is the application's again.
    activate(&other);
    // With a plain widget in front, Save goes to the application's handler and is on. Redo is off
    // because that widget has no history.
    QVERIFY(save->isEnabled());
    QVERIFY(!redo->isEnabled());
}

void TestUndoKit::closingTheWindowResetsCaptions()
{
    MenuRouter router;
    router.build(editTable());
    auto window = std::make_unique<UndoWindow>();
    Values target;
    target.values = {"a"};
    activate(window.get());
    change(window->uMgr(), target, 0, "b");
    QCOMPARE(router.item(UndoWindow::undoItem)->text(), QStringLiteral("Undo Typing"));
    // Closing the window resets both captions, although its history still holds the step.
    window->close();
    QCOMPARE(router.item(UndoWindow::undoItem)->text(), QStringLiteral("Can't Undo"));
    QCOMPARE(router.item(UndoWindow::redoItem)->text(), QStringLiteral("Can't Redo"));
}

void TestUndoKit::typingIsOneStepPerRun()
{
    UndoWindow window;
    UndoableEditField *first = addField(window);
    UndoableEditField *second = addField(window);
    activate(&window);
    first->setFocus();
    // Five typed characters make one step, and the Backspace right after them joins the same run.
    QTest::keyClicks(first, QStringLiteral("hello"));
    QCOMPARE(window.uMgr().count(), 1);
    QCOMPARE(window.uMgr().undoText(), QStringLiteral("Typing"));
    QTest::keyClick(first, Qt::Key_Backspace);
    QCOMPARE(window.uMgr().count(), 1);

    second->setFocus(); // leaving the field ends the run
    QTest::keyClicks(second, QStringLiteral("xy"));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_End);
    QTest::keyClicks(first, QStringLiteral("!"));
    // The three steps are "hello" with its Backspace in the first field, "xy" in the second, and
    // "!" as a new run in the first.
    QCOMPARE(window.uMgr().count(), 3);

    // The first undo removes "!", the second empties the second field, and the third empties the
    // first field. Redo then restores "hell" with the cursor at its end, position 4.
    window.uMgr().undo();
    QCOMPARE(first->text(), QStringLiteral("hell"));
    window.uMgr().undo();
    QCOMPARE(second->text(), QString());
    window.uMgr().undo();
    QCOMPARE(first->text(), QString());
    window.uMgr().redo();
    QCOMPARE(first->text(), QStringLiteral("hell"));
    QCOMPARE(first->textCursor().position(), 4);
}

void TestUndoKit::editCommandsAreNamedSteps()
{
    MenuRouter router;
    router.build(editTable());
    UndoWindow window;
    UndoableEditField *field = addField(window);
    activate(&window);
    field->setFocus();
    // Text set by code is not recorded, so the history starts at the Cut.
    field->setText(QStringLiteral("one two"));
    field->selectAll();
    // Cut is one step named "Cut", and the cut text goes to the clipboard.
    QVERIFY(router.dispatch(QStringLiteral("EditCut")));
    QCOMPARE(field->text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("one two"));
    QCOMPARE(router.item(UndoWindow::undoItem)->text(), QStringLiteral("Undo Cut"));
    QVERIFY(router.dispatch(QStringLiteral("EditPaste")));
    QVERIFY(router.dispatch(QStringLiteral("EditPaste")));
    QCOMPARE(field->text(), QStringLiteral("one twoone two"));
    QCOMPARE(window.uMgr().count(), 3); // pastes never merge
    QCOMPARE(window.uMgr().undoText(), QStringLiteral("Paste"));
    field->selectAll();
    QVERIFY(router.dispatch(QStringLiteral("EditClear")));
    QCOMPARE(window.uMgr().undoText(), QStringLiteral("Delete"));
    QCOMPARE(field->text(), QString());

    // Undoing Delete brings back "one twoone two". The next undo removes the second paste, leaving
    // "one two", the third removes the first paste, leaving nothing, and the fourth takes back the
    // Cut.
    router.dispatch(UndoWindow::undoItem);
    router.dispatch(UndoWindow::undoItem);
    QCOMPARE(field->text(), QStringLiteral("one two"));
    router.dispatch(UndoWindow::undoItem);
    QCOMPARE(field->text(), QString());
    router.dispatch(UndoWindow::undoItem);
    QCOMPARE(field->text(), QStringLiteral("one two"));
}

void TestUndoKit::programmaticTextIsNotRecorded()
{
    UndoStack stack;
    UndoableEditField field;
    int reports = 0;
    connect(&field, &UndoableEditField::modified, &field, [&](UndoableAction *a) {
        ++reports;
        stack.record(a);
    });
    // Neither setText nor setPlainText reports an action.
    field.setText(QStringLiteral("set by code"));
    field.setPlainText(QStringLiteral("also by code"));
    QCOMPARE(reports, 0);
    QCOMPARE(stack.count(), 0);
    activate(&field);
    QTest::keyClick(&field, Qt::Key_End);
    QTest::keyClicks(&field, QStringLiteral("!"));
    QCOMPARE(reports, 1);
    stack.undo();
    QCOMPARE(field.text(), QStringLiteral("also by code"));
    QCOMPARE(reports, 2); // undone steps are reported again, recorded once
    QCOMPARE(stack.count(), 1);
    // Text changed by code since: the step does not overwrite it.
    stack.redo();
    field.setText(QStringLiteral("replaced"));
    stack.undo();
    QCOMPARE(field.text(), QStringLiteral("replaced"));
}

void TestUndoKit::undoKeysGoToTheWindowHistory()
{
    MenuRouter router;
    router.build(editTable());
    UndoWindow window;
    UndoableEditField *field = addField(window);
    activate(&window);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("abc"));
    // Ctrl+Z typed in the field goes to the window's history: the typed run is undone and redo
    // becomes possible.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QString());
    QVERIFY(window.uMgr().canRedo());
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(field->text(), QStringLiteral("abc"));
}

void TestUndoKit::keyDownHandlerRunsFirst()
{
    UndoableEditField field;
    QStringList keys;
    // The handler sees every key before the field does. Returning true swallows the key, so "x"
    // never reaches the text.
    field.setKeyDownHandler([&keys](QKeyEvent *key) {
        keys << key->text();
        return key->text() == QLatin1String("x"); // swallow x
    });
    activate(&field);
    QTest::keyClicks(&field, QStringLiteral("axb"));
    QCOMPARE(keys, (QStringList{"a", "x", "b"}));
    QCOMPARE(field.text(), QStringLiteral("ab"));
}

void TestUndoKit::longParagraphsKeepTheirGlyphs_data()
{
    // A run 500 characters past KeptGlyphs::keptFrom stays long after a split at 10, while
    // deleting all but 10 characters leaves it short.
    const QString longRun(KeptGlyphs::keptFrom + 500, QLatin1Char('&'));
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");       // where the edit happens
    QTest::addColumn<QString>("edit");     // "Return", "paste <text>", "delete <count>", "undo" (of a paste)
    QTest::addColumn<QList<bool>>("kept"); // whether each paragraph keeps its glyphs, after the edit

    // Kept glyphs are read as cacheEnabled on each paragraph's text layout.
    QTest::newRow("a long clue shown") << longRun << 0 << QString() << QList<bool>{true};
    QTest::newRow("a short clue shown") << QStringLiteral("short") << 0 << QString() << QList<bool>{false};
    QTest::newRow("Return splits a long paragraph in two long ones")
        << longRun + longRun << int(longRun.size()) << QStringLiteral("Return") << QList<bool>{true, true};
    QTest::newRow("Return leaves a short paragraph before a long one")
        << longRun << 10 << QStringLiteral("Return") << QList<bool>{false, true};
    // Pasting "long, newline, short, newline, long" into an empty field yields three paragraphs.
    QTest::newRow("a paste of long and short paragraphs")
        << QString() << 0 << QStringLiteral("paste ") + longRun + u'\n' + QStringLiteral("short\n") + longRun
        << QList<bool>{true, false, true};
    QTest::newRow("a delete that leaves a paragraph short")
        << longRun << 0 << QStringLiteral("delete %1").arg(longRun.size() - 10) << QList<bool>{false};
    QTest::newRow("a paste into a short paragraph that makes it long")
        << QStringLiteral("short") << 5 << QStringLiteral("paste ") + longRun << QList<bool>{true};
    // This row pastes keptFrom characters into "short" and then undoes the paste through the
    // window, which must drop the kept glyphs again.
    QTest::newRow("the window's undo of a paste")
        << QStringLiteral("short") << 5 << QStringLiteral("undo") << QList<bool>{false};
}

// A paragraph keeps its glyphs while it is long, however it came to be, so that a caret blink in it
// shapes nothing; a short one does not, so that a clue of many short paragraphs takes no more memory.
void TestUndoKit::longParagraphsKeepTheirGlyphs()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, edit);
    UndoWindow window;
    UndoableEditField *field = addField(window);
    activate(&window);
    field->setFocus();
    // The text is set by code before the cursor is placed, and the position counts characters from
    // the document's start.
    field->setText(text);
    QTextCursor at = field->textCursor();
    at.setPosition(cursor);
    field->setTextCursor(at);
    if (edit == QLatin1String("Return")) {
        QTest::keyClick(field, Qt::Key_Return);
    } else if (edit.startsWith(QLatin1String("paste "))) {
        // mid(6) drops the "paste " prefix.
        QGuiApplication::clipboard()->setText(edit.mid(6));
        field->doEdit(StandardEdit::Paste);
    } else if (edit.startsWith(QLatin1String("delete "))) {
        // This selects count characters from the cursor so that Clear deletes exactly them.
        at.setPosition(cursor + edit.mid(7).toInt(), QTextCursor::KeepAnchor);
        field->setTextCursor(at);
        field->doEdit(StandardEdit::Clear);
    } else if (edit == QLatin1String("undo")) {
        QGuiApplication::clipboard()->setText(QString(KeptGlyphs::keptFrom, QLatin1Char('x')));
        field->doEdit(StandardEdit::Paste);
        window.uMgr().undo();
        QCOMPARE(field->text(), text);
    }
    QList<bool> kept;
    // Each block is one paragraph, so the list has one entry per paragraph.
    for (QTextBlock block = field->document()->firstBlock(); block.isValid(); block = block.next())
        kept.append(block.layout()->cacheEnabled());
    QTEST(kept, "kept");
}

void TestUndoKit::radioChoicesUndo()
{
    RadioPair pair;
    auto *a = pair.a;
    auto *b = pair.b;
    UndoStack &stack = pair.stack;
    activate(&pair.box);

    QTest::mouseClick(a, Qt::LeftButton);
    QVERIFY(a->isChecked());
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(b->isChecked());
    QTest::mouseClick(b, Qt::LeftButton); // choosing the chosen one again is no step
    // The two steps are the first choice of A, from no choice at all, and the choice of B.
    QCOMPARE(stack.count(), 2);
    QCOMPARE(undoCaption(&stack), QStringLiteral("Undo Choice"));
    stack.undo();
    QVERIFY(a->isChecked());
    QVERIFY(!b->isChecked());
    // The second undo returns to the starting state, where no button was checked.
    stack.undo();
    QVERIFY(!a->isChecked());
    QVERIFY(!b->isChecked());
    stack.redo();
    stack.redo();
    QVERIFY(b->isChecked());
    QVERIFY(!a->isChecked());
    // Changed by code meanwhile: undo leaves the choice alone.
    a->setChecked(true);
    // Undo finds A checked rather than the B it set, so it leaves the choice alone.
    stack.undo();
    QVERIFY(a->isChecked());
}

void TestUndoKit::radioChoiceByEveryWay_data()
{
    QTest::addColumn<QString>("target");               // the button the user changes
    QTest::addColumn<std::optional<ButtonWay>>("way"); // none: the down arrow from "A"
    QTest::addColumn<int>("steps");

    // Each way from buttonWays is tried on B, which makes one step, and on A, which is already
    // chosen and makes none.
    for (const auto &[name, way] : buttonWays()) {
        QTest::addRow("the other button, %s", name) << "B" << std::optional(way) << 1;
        QTest::addRow("the chosen button, %s", name) << "A" << std::optional(way) << 0;
    }
    // With no way given, the test presses the down arrow on A, which moves the choice to B.
    QTest::newRow("the other button, arrow key") << "B" << std::optional<ButtonWay>() << 1;
}

// However the user chooses a button, the choice is one step that undo takes back; choosing the chosen
// one is none, and neither is the choice set in code before.
void TestUndoKit::radioChoiceByEveryWay()
{
    QFETCH(QString, target);
    QFETCH(std::optional<ButtonWay>, way);
    QFETCH(int, steps);
    RadioPair pair;
    auto *a = pair.a;
    auto *b = pair.b;
    UndoStack &stack = pair.stack;
    // A is checked by code before the box is shown, so that choice is never a step.
    a->setChecked(true);
    activate(&pair.box);
    UndoableRadioButton *changed = target == QLatin1String("A") ? a : b;

    if (way) {
        QVERIFY(changeBy(changed, *way));
    } else {
        a->setFocus();
        QTest::keyPress(a, Qt::Key_Down);
        QTest::keyRelease(a, Qt::Key_Down);
    }
    // Some ways finish only after further events, so the test waits until the button is checked
    // and no longer pressed. processEvents then delivers any pending reports to the stack.
    QTRY_VERIFY(changed->isChecked() && !changed->isDown());
    QCoreApplication::processEvents();
    // A stays checked only when it was the button being changed.
    QCOMPARE(a->isChecked(), changed == a);
    QCOMPARE(stack.count(), steps);
    if (steps == 0)
        return;
    QCOMPARE(undoCaption(&stack), QStringLiteral("Undo Choice"));
    stack.undo();
    QVERIFY(a->isChecked());
    QVERIFY(!b->isChecked());
    stack.redo();
    QVERIFY(b->isChecked());
}

// An assistive tool reads the button as a radio button with its caption and its state.
void TestUndoKit::radioButtonAsAssistiveToolsSeeIt()
{
    // A single "&" marks a mnemonic and "&&" is a literal ampersand, so the accessible name reads
    // "One & Two".
    RadioPair pair(QStringLiteral("&One && Two"));
    auto *a = pair.a;
    auto *b = pair.b;
    a->setChecked(true);
    activate(&pair.box);
    QAccessibleInterface *first = QAccessible::queryAccessibleInterface(a);
    QAccessibleInterface *second = QAccessible::queryAccessibleInterface(b);
    QVERIFY(first && second);
    QCOMPARE(first->role(), QAccessible::RadioButton);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("One & Two"));
    QVERIFY(first->state().checkable);
    QVERIFY(first->state().checked);
    QVERIFY(!second->state().checked);
    QVERIFY(first->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // A disabled button offers no toggle action, and asking it to toggle leaves both choices as
    // they were.
    b->setEnabled(false);
    QVERIFY(!second->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    second->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
    QVERIFY(a->isChecked());
    QVERIFY(!b->isChecked());
}

QTEST_MAIN(TestUndoKit)
#include "tst_undokit.moc"
