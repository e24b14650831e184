/*
 * Drives clicks on the fill page of the seven-by-seven corner grid and checks what each click
 * leaves behind. It checks the slot held in the main window's arrow_in and Globals::going_across,
 * the search pattern, the red arrow on the canvas, the mark count and which word-filling window is
 * open. Most rows click through MainWindowFixture::clickCell, while a few call
 * wordFill::fill_page_MouseDown, arrow_polygon and add_word_to_array directly, or send real mouse
 * events to the main window. Qt runs init before every test function and data row, so each row
 * starts on a freshly loaded grid with a four-word list. It runs cleanup after each row, so no
 * window is left over.
 */
#include "GridPicture.h"
#include "ListRows.h"
#include "MainWindowFixture.h"

#include "framework/Canvas.h"
#include "framework/KeyState.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/Globals.h"
#include "window_services/OpenWindows.h"
#include "word_fill/FillClick.h"
#include "word_fill/PhraseInputWindow.h"
#include "word_fill/SearchPattern.h"
#include "word_fill/SlotSelection.h"
#include "word_fill/WordInputWindow.h"
#include "word_fill/WordPlacement.h"
#include "word_fill/WordsWindow.h"

#include <QLineEdit>
#include <QtTest>

// The fill-page click: which slot it selects, the arrow and pattern it leaves, and where it hands the
// slot on.
class TestFillClick : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void slotChoice_data();
    void slotChoice();
    void clickOnTheMainWindow_data();
    void clickOnTheMainWindow();
    void clickThatSelectsNothing_data();
    void clickThatSelectsNothing();
    void pointsOnGridLines_data();
    void pointsOnGridLines();
    void arrowPolygon_data();
    void arrowPolygon();
    void arrowDrawnAndMoved();
    void patternAfterLettersPlaced();
    void routing_data();
    void routing();
    void completeSlotOfAPhrase();
    void phraseWithOpenWindowErasesNothing();
    void lowerPhraseEntryWins();
    void freeformAndDesignPage();
};

namespace {

// (1,1) starts both words, (1,3) only a down word, (3,1) only an across word, (1,2) none; (1,4) is a block.

struct Selection
{
    // Row and column are one-based, as the grid rows are numbered in the comment above.
    int row;
    int column;
    bool across;
};

// Reads back the choice the last click made: arrow_in[1] and arrow_in[2] are compared with the
// clicked row and column, and going_across gives the direction.
Selection selection()
{
    const MainWindow *window = main_window();
    return {window->arrow_in[1], window->arrow_in[2], Globals::going_across};
}

// Only an exact pure red counts; the arrow checks sample one pixel of the outline, so any other
// colour there means no arrow was drawn.
bool isRed(const QColor &colour)
{
    return colour == QColor(255, 0, 0);
}

} // namespace

void TestFillClick::initTestCase()
{
    // Runs once before all tests, so every later row runs with the preferences file the fixture
    // selects.
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void TestFillClick::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::closeAll());
}

void TestFillClick::init()
{
    ScriptedPrompts::install();
    MainWindowFixture::loadFillPage(GridPicture::threeLetterCorners());
    // Carriage returns separate and end each entry; all four words are three letters long, the
    // length of the corner slots.
    Globals::word_list = QStringLiteral("cat\rcot\rdog\rant\r");
}

void TestFillClick::cleanup()
{
    // Closing the extra windows after each row means a window opened by one row cannot satisfy the
    // openTitles checks of the next.
    MainWindowFixture::closeOtherWindows();
}

void TestFillClick::slotChoice_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("rightClick");
    QTest::addColumn<bool>("across");

    // The rows pin the direction rule. Where both words start, a plain or Shift click picks
    // across, while Control, Meta or a right click picks down. Where only one word starts, that
    // word is picked whatever the modifiers.
    QTest::newRow("both start: across") << 1 << 1 << int(Qt::NoModifier) << false << true;
    QTest::newRow("both start, Control: down") << 1 << 1 << int(Qt::ControlModifier) << false << false;
    QTest::newRow("both start, Meta: down") << 1 << 1 << int(Qt::MetaModifier) << false << false;
    QTest::newRow("both start, right click: down") << 1 << 1 << int(Qt::NoModifier) << true << false;
    QTest::newRow("both start, Shift: across") << 1 << 1 << int(Qt::ShiftModifier) << false << true;
    QTest::newRow("down only") << 1 << 3 << int(Qt::NoModifier) << false << false;
    QTest::newRow("down only, Control") << 1 << 3 << int(Qt::ControlModifier) << false << false;
    QTest::newRow("across only") << 3 << 1 << int(Qt::NoModifier) << false << true;
    QTest::newRow("across only, Control") << 3 << 1 << int(Qt::ControlModifier) << false << true;
    QTest::newRow("across only, right click") << 3 << 1 << int(Qt::NoModifier) << true << true;
}

void TestFillClick::slotChoice()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, modifiers);
    QFETCH(bool, rightClick);
    QFETCH(bool, across);

    QCOMPARE(MainWindowFixture::clickCell(row, column, Qt::KeyboardModifiers(modifiers), rightClick), false);
    const Selection selected = selection();
    QCOMPARE(selected.row, row);
    QCOMPARE(selected.column, column);
    QCOMPARE(selected.across, across);
    // The across word on row 3 spans all seven columns, so its pattern has seven dots. Every other
    // slot in these rows is three cells long; for example, a Control click on (1,1) gives the down
    // pattern '^...$'.
    QCOMPARE(Globals::search_pattern, across ? QString(row == 3 ? "^.......$" : "^...$") : QString("^...$"));
    // The arrow drawn is the one of the direction chosen.
    const Globals::ArrowPoints &drawn = across ? Globals::across_arrow_points : Globals::down_arrow_points;
    // Indices 1 and 2 hold the first point's x and y, so one pixel of the chosen arrow's outline
    // is sampled.
    QVERIFY(isRed(MainWindowFixture::canvas()->pixel(drawn[1], drawn[2])));
}

void TestFillClick::clickOnTheMainWindow_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("across");
    // The same both-start cell, reached by real events: only a left click without modifiers gives
    // across.
    QTest::newRow("left click") << int(Qt::LeftButton) << int(Qt::NoModifier) << true;
    QTest::newRow("right click") << int(Qt::RightButton) << int(Qt::NoModifier) << false;
    QTest::newRow("Control-click") << int(Qt::LeftButton) << int(Qt::ControlModifier) << false;
}

void TestFillClick::clickOnTheMainWindow()
{
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, across);
    // Real mouse events through the main window, its canvas and the key state's filter.
    KeyState::install();
    MainWindow *window = main_window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The cell centre is in canvas coordinates; it is mapped into the window's coordinates because
    // the click is sent to the window handle, not to the canvas.
    const QPoint at = MainWindowFixture::canvas()->mapTo(window, GridPicture::cellCentre(1, 1));
    QTest::mouseClick(window->windowHandle(), Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), at);
    KeyState::clear();
    QCOMPARE(selection().row, 1);
    QCOMPARE(selection().column, 1);
    QCOMPARE(selection().across, across);
}

void TestFillClick::clickThatSelectsNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("white cell where no word starts") << 1 << 2;
    QTest::newRow("block") << 1 << 4;
    QTest::newRow("block where a word would start") << 4 << 1;
}

void TestFillClick::clickThatSelectsNothing()
{
    QFETCH(int, row);
    QFETCH(int, column);
    // A known selection, the across word at (3,1), is made first, so the checks below can see that
    // the next click changed nothing.
    MainWindowFixture::clickCell(3, 1);
    words_window()->move(100, 100);
    const QImage before = MainWindowFixture::canvas()->image();
    const QString pattern = Globals::search_pattern;
    // The mark count is zeroed after the setup click, so only the click under test is counted.
    MainWindowFixture::marks() = 0;

    // Control is held, so a cell that starts any word would be taken as down. None of these cells
    // starts one, so the click must keep the selection, the pattern, every canvas pixel and the
    // Available Words window opened by the setup click.
    QCOMPARE(MainWindowFixture::clickCell(row, column, Qt::ControlModifier), false);
    QCOMPARE(main_window()->arrow_in[1], 3);
    QCOMPARE(main_window()->arrow_in[2], 1);
    QCOMPARE(Globals::search_pattern, pattern);
    QCOMPARE(MainWindowFixture::canvas()->image(), before);
    QVERIFY(OpenWindows::isOpen("Available Words"));
    QCOMPARE(MainWindowFixture::marks(), 0);
}

void TestFillClick::pointsOnGridLines_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("selects");
    // 30-pixel cells: the line to the left of and above a cell belongs to it.
    QTest::newRow("line left of column 1") << 1 << 15 << true;
    QTest::newRow("line above row 1") << 15 << 1 << true;
    QTest::newRow("first pixel column") << 0 << 15 << false;
    QTest::newRow("first pixel row") << 15 << 0 << false;
    QTest::newRow("right border line") << 7 * 30 + 1 << 15 << false;
    QTest::newRow("bottom border line") << 15 << 7 * 30 + 1 << false;
    // Together these rows place column c at x from (c-1)*30+1 through c*30. So x = 30 is the last
    // pixel of column 1, x = 61 the first of column 3 (61..90), and x = 211 lies past column 7. y
    // = 15 falls in row 1, where (1,1) and (1,3) both start words.
    QTest::newRow("x = 30 is column 1") << 30 << 15 << true;
    QTest::newRow("x = 61 is column 3") << 61 << 15 << true;
}

void TestFillClick::pointsOnGridLines()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, selects);
    // Calls the fill-page mouse handler directly with raw pixel coordinates. A non-zero
    // arrow_in[1] afterwards means a slot was chosen, so the rows expecting nothing rely on
    // arrow_in[1] being 0 after init.
    wordFill::fill_page_MouseDown(x, y, false);
    QCOMPARE(main_window()->arrow_in[1] != 0, selects);
}

void TestFillClick::arrowPolygon_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("across");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QPolygon>("expected");
    // Each expected outline is closed: its eighth point repeats the first.
    QTest::newRow("across, 22-pixel cells, (1, 1)")
        << 22 << true << 1 << 1
        << QPolygon({{3, 10}, {15, 10}, {15, 7}, {21, 14}, {15, 20}, {15, 17}, {3, 17}, {3, 10}});
    QTest::newRow("down, 30-pixel cells, (2, 3)")
        << 30 << false << 2 << 3
        << QPolygon({{73, 33}, {73, 50}, {67, 50}, {78, 59}, {87, 50}, {82, 50}, {82, 33}, {73, 33}});
}

void TestFillClick::arrowPolygon()
{
    QFETCH(int, cell);
    QFETCH(bool, across);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QPolygon, expected);
    Globals::CW_Grid_Size = cell;
    // Cell size 30 takes the full-size outline templates and 22 the small ones, matching the size
    // just put in CW_Grid_Size.
    const bool large = cell == 30;
    const Globals::ArrowPoints &outline =
        across ? (large ? Globals::across_points : Globals::small_across_points)
               : (large ? Globals::down_points : Globals::small_down_points);
    Globals::ArrowPoints points{};
    // Any point of the cell gives the cell's arrow.
    const int x = (column - 1) * cell + cell - 1;
    // With 22-pixel cells at (1,1) this gives x = 0 + 22 - 1 = 21 and y = 1; at (2,3) with
    // 30-pixel cells it gives x = 60 + 29 = 89 and y = 31. Both points are off the polygon's first
    // corner.
    const int y = (row - 1) * cell + 1;
    QCOMPARE(wordFill::arrow_polygon(outline, x, y, points), expected);
    // points is filled one-based, x then y, so the eighth point lands in [15] and [16]; the arrow
    // pixel checks read the first point from [1] and [2].
    QCOMPARE(points[15], expected.last().x());
    QCOMPARE(points[16], expected.last().y());
}

void TestFillClick::arrowDrawnAndMoved()
{
    MainWindowFixture::clickCell(1, 1);
    const Globals::ArrowPoints first = Globals::across_arrow_points;
    QVERIFY(isRed(MainWindowFixture::canvas()->pixel(first[1], first[2])));
    // arrow_x and arrow_y record the centre of the selected cell.
    QCOMPARE(main_window()->arrow_x, GridPicture::cellCentre(1, 1).x());
    QCOMPARE(main_window()->arrow_y, GridPicture::cellCentre(1, 1).y());

    // A second across selection, on row 3, must move the arrow there.
    MainWindowFixture::clickCell(3, 1);
    // One arrow at a time: the first one was painted over.
    QVERIFY(!isRed(MainWindowFixture::canvas()->pixel(first[1], first[2])));
    QVERIFY(isRed(MainWindowFixture::canvas()->pixel(Globals::across_arrow_points[1],
                                                     Globals::across_arrow_points[2])));
}

void TestFillClick::patternAfterLettersPlaced()
{
    MainWindowFixture::clickCell(1, 1);
    QCOMPARE(Globals::search_pattern, QString("^...$"));
    // The word is given with a capital; the pattern rebuilt by the next click holds it in lower
    // case.
    Globals::word_to_be_inserted = QStringLiteral("Cat");
    QVERIFY(wordFill::add_word_to_array());
    // A placement does not rebuild the pattern; the next click does.
    QCOMPARE(Globals::search_pattern, QString("^...$"));
    MainWindowFixture::clickCell(1, 1);
    QCOMPARE(Globals::search_pattern, QString("^cat$"));
    // Control picks the down word through the same cell, whose only placed letter is the shared
    // 'c'.
    MainWindowFixture::clickCell(1, 1, Qt::ControlModifier);
    QCOMPARE(Globals::search_pattern, QString("^c..$"));
    // (1,3) starts only a down word; its top cell holds the 't' of 'cat', and the click also turns
    // going_across off.
    MainWindowFixture::clickCell(1, 3);
    QCOMPARE(Globals::search_pattern, QString("^t..$"));
    QVERIFY(!Globals::going_across);
}

void TestFillClick::routing_data()
{
    QTest::addColumn<bool>("completeSlot");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("marked");
    // Option is Qt::AltModifier here. On an open slot, Option with Shift opens 'Input a Word' and
    // Option alone opens 'Input a Phrase', and neither adds a mark. A complete slot opens
    // 'Available Words' and adds one mark whatever the modifiers.
    QTest::newRow("open slot") << false << int(Qt::NoModifier) << "Available Words" << true;
    QTest::newRow("open slot, Option and Shift")
        << false << int(Qt::AltModifier | Qt::ShiftModifier) << "Input a Word" << false;
    QTest::newRow("open slot, Option") << false << int(Qt::AltModifier) << "Input a Phrase" << false;
    QTest::newRow("open slot, Shift") << false << int(Qt::ShiftModifier) << "Available Words" << true;
    QTest::newRow("complete slot, Option and Shift")
        << true << int(Qt::AltModifier | Qt::ShiftModifier) << "Available Words" << true;
    QTest::newRow("complete slot, Option") << true << int(Qt::AltModifier) << "Available Words" << true;
}

void TestFillClick::routing()
{
    QFETCH(bool, completeSlot);
    QFETCH(int, modifiers);
    QFETCH(QString, window);
    QFETCH(bool, marked);
    // For the complete-slot rows, 'dog' is first placed in the three-cell slot at (1,5), and the
    // windows left by that placement are closed. The click under test then starts with only the
    // main window.
    if (completeSlot) {
        MainWindowFixture::clickCell(1, 5);
        Globals::word_to_be_inserted = QStringLiteral("dog");
        QVERIFY(wordFill::add_word_to_array());
        MainWindowFixture::closeOtherWindows();
    }
    MainWindowFixture::marks() = 0;
    MainWindowFixture::clickCell(1, 5, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(MainWindowFixture::openTitles(), QStringList{window});
    QCOMPARE(MainWindowFixture::marks(), marked ? 1 : 0);
    // An empty three-cell field shows three underscores, and the phrase window's shadow_mask has a
    // '?' for each unfilled cell.
    if (window == "Input a Word")
        QCOMPARE(word_input_window()->input_word_field->shownText(), QString("___"));
    if (window == "Input a Phrase")
        QCOMPARE(phrase_input_window()->shadow_mask, QString("???"));
    // On a complete slot the list holds only the placed word, not the other three-letter words of
    // the word list.
    if (window == "Available Words" && completeSlot)
        QCOMPARE(listRows(*words_window()->words_window_listbox), QStringList{"dog"});
}

void TestFillClick::completeSlotOfAPhrase()
{
    // "ant" across (1,1) entered as the phrase "a nt"; the down word at (1,3) crosses its "t".
    MainWindowFixture::clickCell(1, 3);
    // 'tod' goes down from (1,3) first, so its 't' is shared with the across word and must survive
    // when that word is cleared.
    Globals::word_to_be_inserted = QStringLiteral("tod");
    QVERIFY(wordFill::add_word_to_array());
    MainWindowFixture::clickCell(1, 1);
    Globals::word_to_be_inserted = QStringLiteral("ant");
    QVERIFY(wordFill::add_word_to_array());
    // A clue is attached to 'ant' so that its removal can be checked.
    Globals::the_clues[Globals::the_words.indexOf("ant")] = QStringLiteral("Insect");
    Globals::in_wrd_lens entry;
    // The phrase record stores the word in capitals, while the grid holds 'ant' in lower case; the
    // click below must still find this record for the slot.
    entry.set_word("ANT");
    entry.set_length("1,2");
    entry.set_full_word("A nt");
    Globals::input_word_lengths.append(entry);

    // A plain click and an Option click on the complete phrase slot act alike. The slot's own
    // letters are erased but the crossing 't' stays, and the word and its clue are removed. 'Input
    // a Phrase' then opens with the stored phrase and a mask that keeps only the 't'.
    for (const int modifiers : {int(Qt::NoModifier), int(Qt::AltModifier)}) {
        MainWindowFixture::clickCell(1, 1, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(GridPicture::letters().first(), QString("..t#..."));
        QVERIFY(!MainWindowFixture::words().contains("ant"));
        QVERIFY(!Globals::the_clues.contains("Insect"));
        QCOMPARE(MainWindowFixture::openTitles(), QStringList{"Input a Phrase"});
        QCOMPARE(phrase_input_window()->input_word_field->text(), QString("A nt"));
        QCOMPARE(phrase_input_window()->shadow_mask, QString("??t"));
        // Put it back for the second round.
        MainWindowFixture::closeOtherWindows();
        MainWindowFixture::clickCell(1, 1);
        Globals::word_to_be_inserted = QStringLiteral("ant");
        QVERIFY(wordFill::add_word_to_array());
    }
}

void TestFillClick::phraseWithOpenWindowErasesNothing()
{
    MainWindowFixture::clickCell(1, 1);
    Globals::word_to_be_inserted = QStringLiteral("ant");
    QVERIFY(wordFill::add_word_to_array());
    Globals::in_wrd_lens entry;
    entry.set_word("ant");
    entry.set_full_word("a nt");
    Globals::input_word_lengths.append(entry);
    // Option on the still-empty across word at (3,1) opens 'Input a Phrase' before the phrase slot
    // is clicked.
    MainWindowFixture::clickCell(3, 1, Qt::AltModifier);
    QVERIFY(OpenWindows::isOpen("Input a Phrase"));

    // With that window already open, a click on the complete phrase slot erases nothing. It
    // refills the open window with the stored phrase and a mask in which every letter is fixed.
    MainWindowFixture::clickCell(1, 1);
    QCOMPARE(GridPicture::letters().first(), QString("ant#..."));
    QVERIFY(MainWindowFixture::words().contains("ant"));
    QCOMPARE(phrase_input_window()->input_word_field->text(), QString("a nt"));
    QCOMPARE(phrase_input_window()->shadow_mask, QString("ant"));
}

void TestFillClick::lowerPhraseEntryWins()
{
    MainWindowFixture::clickCell(1, 1);
    Globals::word_to_be_inserted = QStringLiteral("ant");
    QVERIFY(wordFill::add_word_to_array());
    for (const char *full : {"an t", "a nt"}) {
        Globals::in_wrd_lens entry;
        entry.set_word("ant");
        entry.set_full_word(full);
        Globals::input_word_lengths.append(entry);
    }
    // Two records exist for the same word, appended in the order above; the window shows the
    // phrase of the first one, at index 0.
    MainWindowFixture::clickCell(1, 1);
    QCOMPARE(phrase_input_window()->input_word_field->text(), QString("an t"));
}

void TestFillClick::freeformAndDesignPage()
{
    MainWindowFixture::clickCell(3, 1);
    const QImage before = MainWindowFixture::canvas()->image();
    // Both a freeform grid and grid design mode make the fill click do nothing: the selection
    // stays on (3,1) and the canvas is unchanged.
    for (const bool freeform : {true, false}) {
        Globals::freeform = freeform;
        Globals::editing_grid = !freeform;
        QCOMPARE(MainWindowFixture::clickCell(1, 1), false);
        QCOMPARE(main_window()->arrow_in[1], 3);
        QCOMPARE(MainWindowFixture::canvas()->image(), before);
    }
}

QTEST_MAIN(TestFillClick)
#include "tst_fillclick.moc"
