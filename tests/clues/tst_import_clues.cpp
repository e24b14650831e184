/*
 * Tests importing clues from the clue library. The pure functions ImportClues::importRows and
 * ImportClues::alternativeRows are checked against tables, each table built from one word-to-clue
 * map per library slot. The drawer window is tested through the clue window's buttons with
 * simulated mouse clicks. Each drawer test writes the library files, opens the clue window over
 * given words and clues, and then reads back rows, undo counts and Globals flags. init and cleanup
 * reset the prompts, the library files and the globals around every test, so no test sees
 * another's state.
 */
#include "ClueLibraryFiles.h"
#include "MainWindowFixture.h"
#include "clue_library/ClueLibrary.h"
#include "clues/ClueListBox.h"
#include "clues/CluesWindow.h"
#include "clues/ImportClues.h"
#include "clues/ImportCluesWindow.h"
#include "framework/ARListBox.h"
#include "framework/ScriptedPrompts.h"
#include "model/Globals.h"
#include "storage/PlistDict.h"

#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTest>

namespace {

using Entries = QMap<QString, QString>;
using Library = QList<Entries>;
using Rows = QList<ImportClues::Row>;

// A row with no check box, fields in the order word, clue, red, check box, checked.
ImportClues::Row plain(const QString &word, const QString &clue, bool red = false)
{
    return {word, clue, red, false, false};
}

// A row that shows a check box, ticked or not.
ImportClues::Row box(const QString &word, const QString &clue, bool red, bool checked)
{
    return {word, clue, red, true, checked};
}

// Builds one PlistDict for every slot from 1 to slotCount, and fills slot n from files[n-1].
// QList::value gives an empty map past the list's end, so every slot exists even when the table
// names fewer. For example, {{}, {{"cat", "B"}}} gives an empty slot 1, cat→B in slot 2, and empty
// slots after that.
ImportClues::Library libraryOf(const Library &files)
{
    ImportClues::Library library;
    // Library slots are numbered from 1, not 0.
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
        library[slot] = PlistDict::create();
        const Entries entries = files.value(slot - 1);
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            library[slot]->insert(it.key(), it.value());
    }
    return library;
}

void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// The centre of a cell as the list lays it out, for clicks that must land on a given row and
// column.
QPoint cellCentre(ARListBox *list, int row, int column)
{
    return list->visualRect(list->model()->index(row, column)).center();
}

// The middle of a cell's check box, computed as the list's delegate computes where it takes a click.
QPoint checkBoxCentre(ARListBox *list, int row, int column)
{
    // Subclassed only to reach the protected initStyleOption. That way the option picks up the
    // index's check state and features exactly as the model reports them.
    struct Options : QStyledItemDelegate
    {
        using QStyledItemDelegate::initStyleOption;
    };
    const QModelIndex index = list->model()->index(row, column);
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualRect(index);
    option.widget = list;
    // Without this step the option has no check-indicator feature, and the style would place no
    // indicator to aim at.
    Options().initStyleOption(&option, index);
    return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
}

} // namespace

namespace QTest {
// Lets QCOMPARE print rows that differ. The string is made with qstrdup because QTest frees it
// with delete[]. For example, box("cat", "C", true, false) prints "(cat, C, red, box)".
template <> char *toString(const ImportClues::Row &row)
{
    return qstrdup(QStringLiteral("(%1, %2%3%4%5)")
                       .arg(row.word, row.clue, row.red ? QStringLiteral(", red") : QString(),
                            row.checkBox ? QStringLiteral(", box") : QString(),
                            row.checked ? QStringLiteral(", checked") : QString())
                       .toUtf8()
                       .constData());
}
} // namespace QTest

class TestImportClues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void importRows_data();
    void importRows();
    void alternativeRows_data();
    void alternativeRows();
    void drawerShowsRedRowsAndCheckBoxes();
    void importAllAfterAnImportFill();
    void importAllAfterAnAlternativesFill();
    void twoCheckedRowsOfOneWord();
    void oneClueForAWordOfTwoSlots();
    void doubleClickWritesEveryRowOfTheWord();
    void doubleClickBelowTheLastRowDoesNothing();
    void clickSelectsTheWordInTheClueList();
    void aMissingLibraryFile();
    void drawerFollowsTheClueWindowsHeight();
    void closingClearsTheModeFlags();

private:
    CluesWindow *openClues(const QStringList &words, const QStringList &clues);
    // Installed afresh in init, so messages() holds only the current test's prompts.
    ScriptedPrompts *m_prompts = nullptr;
};

void TestImportClues::initTestCase()
{
    // Every test reads and writes preferences through the fixture's file; the run stops here if it
    // can't be used.
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void TestImportClues::init()
{
    // Prompts are scripted, so a message is recorded instead of blocking on a dialog.
    m_prompts = ScriptedPrompts::install();
    ClueLibraryFiles::removeLibrary();
    Globals::reset();
}

void TestImportClues::cleanup()
{
    MainWindowFixture::closeOtherWindows();
    ClueLibraryFiles::removeLibrary();
    // Removes the scripted prompts installed in init.
    Prompts::install(nullptr);
}

// The clue lists must be set before the window is fetched and shown, so that it opens over them.
CluesWindow *TestImportClues::openClues(const QStringList &words, const QStringList &clues)
{
    MainWindowFixture::setClueLists(words, clues);
    CluesWindow *window = clues_window();
    window->show();
    return window;
}

void TestImportClues::importRows_data()
{
    QTest::addColumn<Library>("library");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("clues");
    QTest::addColumn<Rows>("rows");

    // A word whose clue is empty and that appears in slots 1 and 3 gets one boxed row per slot.
    // The first slot's row is ticked and not red; the later row is red and unticked.
    QTest::newRow("slots 1 and 3") << Library{{{"cat", "A"}}, {}, {{"cat", "C"}}} << QStringList{"cat"}
                                   << QStringList{""}
                                   << Rows{box("cat", "A", false, true), box("cat", "C", true, false)};
    // A single library clue gives a plain row with no check box.
    QTest::newRow("only slot 2: one plain row")
        << Library{{}, {{"cat", "B"}}} << QStringList{"cat"} << QStringList{""} << Rows{plain("cat", "B")};
    // A word that already has a clue gets no rows. The next case shows that a clue of blanks
    // counts as a clue.
    QTest::newRow("a word with a clue")
        << Library{{{"cat", "A"}}, {{"cat", "B"}}} << QStringList{"cat"} << QStringList{"Mine"} << Rows{};
    QTest::newRow("blanks are a clue")
        << Library{{{"cat", "A"}}} << QStringList{"cat"} << QStringList{" "} << Rows{};
    // "NONE" and "None" in the library are skipped, leaving only slot 2's clue.
    QTest::newRow("none is no clue") << Library{{{"cat", "NONE"}}, {{"cat", "B"}}, {{"cat", "None"}}}
                                     << QStringList{"cat"} << QStringList{""} << Rows{plain("cat", "B")};
    // The empty word at index 1 gives no row.
    QTest::newRow("incomplete slots are left out") << Library{{{"cat", "A"}}} << QStringList{"", "cat"}
                                                   << QStringList{"", ""} << Rows{plain("cat", "A")};
    // Two clue slots of the same word and one library clue give two boxed rows, and only the first
    // is ticked.
    QTest::newRow("one word in two slots, one clue")
        << Library{{{"cat", "A"}}} << QStringList{"cat", "cat"} << QStringList{"", ""}
        << Rows{box("cat", "A", false, true), box("cat", "A", false, false)};
    // Rows come in runs per word. cat gets one plain row. dog gets rows for slots 1, 2 and 4, with
    // the empty slot 3 skipped; the first of them is ticked and the others are red.
    QTest::newRow("runs of each word")
        << Library{{{"cat", "A"}, {"dog", "D1"}}, {{"dog", "D2"}}, {}, {{"dog", "D4"}}}
        << QStringList{"cat", "dog"} << QStringList{"", ""}
        << Rows{plain("cat", "A"), box("dog", "D1", false, true), box("dog", "D2", true, false),
                box("dog", "D4", true, false)};
}

void TestImportClues::importRows()
{
    QFETCH(Library, library);
    QFETCH(QStringList, words);
    QFETCH(QStringList, clues);
    // An empty entry is put before both lists, so the table's first word sits at index 1 of what
    // importRows receives.
    QTEST(ImportClues::importRows(QStringList{QString()} + words, QStringList{QString()} + clues,
                                  libraryOf(library)),
          "rows");
}

void TestImportClues::alternativeRows_data()
{
    QTest::addColumn<Library>("library");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<Rows>("rows");

    // By the table, alternatives need clues in both slot 1 and slot 2, then run on through the
    // following slots and stop at the first empty one, so slot 4 after an empty slot 3 is left
    // out. No row is ticked, and every row after the first is red.
    QTest::newRow("slots 1, 2 and 4")
        << Library{{{"cat", "A"}}, {{"cat", "B"}}, {}, {{"cat", "D"}}} << QStringList{"cat"}
        << Rows{box("cat", "A", false, false), box("cat", "B", true, false)};
    QTest::newRow("all four") << Library{{{"cat", "A"}}, {{"cat", "B"}}, {{"cat", "C"}}, {{"cat", "D"}}}
                              << QStringList{"cat"}
                              << Rows{box("cat", "A", false, false), box("cat", "B", true, false),
                                      box("cat", "C", true, false), box("cat", "D", true, false)};
    QTest::newRow("slot 1 alone") << Library{{{"cat", "A"}}} << QStringList{"cat"} << Rows{};
    QTest::newRow("slots 1 and 3") << Library{{{"cat", "A"}}, {}, {{"cat", "C"}}} << QStringList{"cat"}
                                   << Rows{};
    QTest::newRow("slots 2 and 3") << Library{{}, {{"cat", "B"}}, {{"cat", "C"}}} << QStringList{"cat"}
                                   << Rows{};
    // A "none" in slot 2 breaks the run, just as an empty slot does.
    QTest::newRow("none in slot 2") << Library{{{"cat", "A"}}, {{"cat", "none"}}} << QStringList{"cat"}
                                    << Rows{};
}

void TestImportClues::alternativeRows()
{
    QFETCH(Library, library);
    QFETCH(QStringList, words);
    QTEST(ImportClues::alternativeRows(QStringList{QString()} + words, libraryOf(library)), "rows");
}

void TestImportClues::drawerShowsRedRowsAndCheckBoxes()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"cat", "A"}}, {}, {{"cat", "C"}}}));
    CluesWindow *clues = openClues({"cat"}, {""});
    click(clues->import_clues_button);
    ImportCluesWindow *drawer = open_import_clues_window();
    QVERIFY(drawer);
    QCOMPARE(drawer->windowTitle(), QStringLiteral("Import Clues"));
    QVERIFY(Globals::looking_at_clues);
    ARListBox *list = drawer->import_clues_listbox;
    QCOMPARE(drawer->rows(), Rows({box("cat", "A", false, true), box("cat", "C", true, false)}));
    QCOMPARE(list->CellTag(1, 0).toString(), QStringLiteral("red"));
    QCOMPARE(list->CellTag(1, 1).toString(), QStringLiteral("red"));
    // Red rows are drawn in (200, 0, 0) and other rows in black.
    QCOMPARE(list->model()->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(200, 0, 0));
    QCOMPARE(list->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
}

void TestImportClues::importAllAfterAnImportFill()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"cat", "A"}, {"dog", "D1"}}, {{"dog", "D2"}, {"owl", "O2"}}}));
    CluesWindow *clues = openClues({"cat", "dog", "owl", "emu"}, {"", "", "", "Mine"});
    click(clues->import_clues_button);
    click(open_import_clues_window()->import_all_button);
    // emu keeps "Mine", dog takes its ticked slot-1 clue D1, and owl takes O2. That makes three
    // writes and three undo steps, all labelled "Paste", and the empty-clue count drops to 0.
    QCOMPARE(clues->rows(),
             QList<ClueLists::Row>({{"cat", "A"}, {"dog", "D1"}, {"owl", "O2"}, {"emu", "Mine"}}));
    QCOMPARE(clues->uMgr().count(), 3);
    QCOMPARE(clues->uMgr().undoText(), QStringLiteral("Paste"));
    QVERIFY(Globals::app_needs_saved);
    QCOMPARE(clues->empty_clues->text(), QStringLiteral("0"));
    // The drawer keeps its rows.
    QCOMPARE(open_import_clues_window()->import_clues_listbox->ListCount(), 4);
}

void TestImportClues::importAllAfterAnAlternativesFill()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"cat", "A"}}, {{"cat", "B"}}}));
    CluesWindow *clues = openClues({"cat"}, {"Mine"});
    click(clues->Alternative_clues_button);
    QVERIFY(Globals::looking_at_alternatives);
    QVERIFY(!Globals::looking_at_clues);
    click(open_import_clues_window()->import_all_button);
    // In alternatives mode, Import All leaves the existing clue alone and adds no undo step, yet
    // still marks the file as needing a save.
    QCOMPARE(clues->clue_listbox->Cell(0, 1), QStringLiteral("Mine"));
    QCOMPARE(clues->uMgr().count(), 0);
    QVERIFY(Globals::app_needs_saved);
}

void TestImportClues::twoCheckedRowsOfOneWord()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"cat", "A"}}, {{"cat", "B"}}}));
    CluesWindow *clues = openClues({"cat"}, {""});
    click(clues->import_clues_button);
    ImportCluesWindow *drawer = open_import_clues_window();
    QVERIFY(QTest::qWaitForWindowExposed(drawer));
    ARListBox *list = drawer->import_clues_listbox;
    QVERIFY(!list->CellCheck(1, 0));
    // The click is aimed at the check indicator itself, because a click elsewhere in the cell
    // would not toggle it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, checkBoxCentre(list, 1, 0));
    QVERIFY(list->CellCheck(1, 0));
    click(drawer->import_all_button);
    QCOMPARE(clues->clue_listbox->Cell(0, 1), QStringLiteral("B"));
    // Both ticked rows are written in order, one undo step each. B ends up in the clue, and one
    // undo brings back A.
    QCOMPARE(clues->uMgr().count(), 2);
    clues->undoAction();
    QCOMPARE(clues->clue_listbox->Cell(0, 1), QStringLiteral("A"));
}

void TestImportClues::oneClueForAWordOfTwoSlots()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"cat", "A"}}}));
    CluesWindow *clues = openClues({"cat", "cat"}, {"", ""});
    click(clues->import_clues_button);
    click(open_import_clues_window()->import_all_button);
    // One library clue fills both clue slots of the repeated word.
    QCOMPARE(clues->rows(), QList<ClueLists::Row>({{"cat", "A"}, {"cat", "A"}}));
}

void TestImportClues::doubleClickWritesEveryRowOfTheWord()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"cat", "A"}}}));
    CluesWindow *clues = openClues({"cat", "dog", "Cat"}, {"", "", ""});
    click(clues->import_clues_button);
    ImportCluesWindow *drawer = open_import_clues_window();
    QVERIFY(QTest::qWaitForWindowExposed(drawer));
    ARListBox *list = drawer->import_clues_listbox;
    // "cat" and "Cat" share one drawer row, while "dog" has no library clue.
    QCOMPARE(list->ListCount(), 1);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(list, 0, 1));
    // The double-click writes A into every row whose word matches, ignoring case, and leaves dog
    // untouched.
    QCOMPARE(clues->rows(), QList<ClueLists::Row>({{"cat", "A"}, {"dog", ""}, {"Cat", "A"}}));
    QCOMPARE(clues->uMgr().count(), 2);
    QVERIFY(Globals::app_needs_saved);
    clues->undoAction();
    QCOMPARE(clues->clue_listbox->Cell(2, 0), QStringLiteral("Cat"));
    // The last write, to "Cat", is undone first.
    QCOMPARE(clues->clue_listbox->Cell(2, 1), QString());
}

void TestImportClues::doubleClickBelowTheLastRowDoesNothing()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"cat", "A"}}}));
    CluesWindow *clues = openClues({"cat"}, {""});
    click(clues->import_clues_button);
    ImportCluesWindow *drawer = open_import_clues_window();
    QVERIFY(QTest::qWaitForWindowExposed(drawer));
    QWidget *rows = drawer->import_clues_listbox->viewport();
    // A point 3 pixels above the viewport's bottom lies below the only row, so no row is hit.
    QTest::mouseDClick(rows, Qt::LeftButton, Qt::NoModifier, QPoint(10, rows->height() - 3));
    QCOMPARE(clues->clue_listbox->Cell(0, 1), QString());
    QVERIFY(!Globals::app_needs_saved);
}

void TestImportClues::clickSelectsTheWordInTheClueList()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"dog", "D"}, {"emu", "E"}}}));
    CluesWindow *clues = openClues({"cat", "dog", "emu", "dog"}, {"", "", "", ""});
    click(clues->import_clues_button);
    ImportCluesWindow *drawer = open_import_clues_window();
    QVERIFY(QTest::qWaitForWindowExposed(drawer));
    ARListBox *list = drawer->import_clues_listbox;
    QCOMPARE(list->Cell(0, 0), QStringLiteral("dog"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(list, 0, 1));
    // Of the two dog rows, only the first, at index 1, is selected; index 3 is not.
    QCOMPARE(clues->clue_listbox->ListIndex(), 1);
    QCOMPARE(clues->clue_listbox->Selected(3), false);
    // The handler lets the list go on with the click.
    QVERIFY(!drawer->import_clues_listbox_CellClick(0, 1));
}

void TestImportClues::aMissingLibraryFile()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({{{"cat", "A"}}}));
    QVERIFY(QFile::remove(ClueLibrary::file(3)));
    CluesWindow *clues = openClues({"cat"}, {""});
    click(clues->import_clues_button);
    // A missing slot file is reported by name through the prompts.
    QCOMPARE(m_prompts->messages(), QStringList({"Did not load the file clues3.plist"}));
    // The drawer still opens in clue mode, but with no rows, even though slot 1 holds cat.
    QCOMPARE(open_import_clues_window()->import_clues_listbox->ListCount(), 0);
    QVERIFY(Globals::looking_at_clues);
}

void TestImportClues::drawerFollowsTheClueWindowsHeight()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({}));
    CluesWindow *clues = openClues({"cat"}, {""});
    clues->resize(clues->width(), 700);
    click(clues->import_clues_button);
    // A 700-pixel-tall clue window gives a 660-pixel drawer.
    QCOMPARE(open_import_clues_window()->height(), 660);
}

void TestImportClues::closingClearsTheModeFlags()
{
    QVERIFY(ClueLibraryFiles::writeLibrary({}));
    CluesWindow *clues = openClues({"cat"}, {""});
    click(clues->Alternative_clues_button);
    // PushButton1 closes the drawer and clears both mode flags.
    click(open_import_clues_window()->PushButton1);
    QVERIFY(!open_import_clues_window());
    QVERIFY(!Globals::looking_at_clues);
    QVERIFY(!Globals::looking_at_alternatives);
}

WEB_VIEW_TEST_MAIN(TestImportClues)
#include "tst_import_clues.moc"
