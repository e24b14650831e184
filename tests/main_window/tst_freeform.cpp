/*
 * Checks the switch between a designed crossword and its freeform form on the main window. Before
 * each test, init loads the same partly filled 7 x 7 design. It numbers it, gathers its words and
 * gives each word a clue. convert_to_freeform turns every cell without a letter into a block and
 * renumbers. It keeps the designed layout, directions, words and clues in the temp_ globals, and
 * revert_from_freeform puts them back. Because all of this lives in Globals, the order of calls
 * within a test matters. Checks cover the blocks, the saved copies, the button caption, canvas
 * pixels, the save pair and a round trip through a saved file.
 */
#include "GridPicture.h"
#include "MainWindowFixture.h"
#include "framework/Canvas.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "shell/App.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A partly filled 7 x 7 crossword: CAT across and CAR down from the corner, the rest empty.
const QStringList designed{"cat#...", "a.#....", "r......", "#..#...", ".......", "....#..", "...#..."};
// The design's layout without its letters: '#' wherever designed has '#', '.' everywhere else.
const QStringList designedBlocks{"...#...", "..#....", ".......", "#..#...", ".......", "....#..", "...#..."};
// What freeform makes of the design: only the five letter cells stay open, and both the designed
// blocks and the empty cells become '#'.
const QStringList freeformBlocks{"...####", ".######", ".######", "#######", "#######", "#######", "#######"};

// Loads the blocks, numbers them and returns a copy of the direction grid. It leaves the globals
// holding this layout, so a caller must load the grid it wants afterwards.
Globals::IntegerGrid directionsOf(const QStringList &blocks)
{
    GridPicture::load(blocks);
    gridMethods::number_the_grid();
    return Globals::direction;
}

} // namespace

// Every slot works on the same global crossword state, which init rebuilds before each one.
class TestFreeform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Sets the caption before loading, because a click on the button converts or reverts according
    // to its caption (see buttonFollowsItsCaption).
    void init();

    void convertKeepsTheDesignAndShowsTheLetterCells();
    void onlyMarkersBecomeBlocks_data();
    void onlyMarkersBecomeBlocks();
    void convertWithoutLetters();
    void convertBringsTheClueListToTheWordList_data();
    void convertBringsTheClueListToTheWordList();
    void revertRestoresTheDesignAndTheEditedClues();
    void buttonFollowsItsCaption_data();
    void buttonFollowsItsCaption();
    void savePairKeepsTheFreeformState();
    void savedFreeformCrosswordOpensFreeform();

private:
    void loadDesigned();
    QColor cellPixel(int row, int column) const;
    QColor outlinePixel(int row, int column) const;
    MainWindow *m_window = nullptr;
    // Directions of the designed layout, worked out from its blocks alone, to compare with what
    // revert restores.
    Globals::IntegerGrid m_designedDirections;
};

void TestFreeform::initTestCase()
{
    ScriptedPrompts::install();
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void TestFreeform::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::closeAll());
}

void TestFreeform::init()
{
    m_window = MainWindowFixture::open();
    QVERIFY(m_window);
    m_window->freeform_button->setText(QStringLiteral("Convert to Freeform"));
    loadDesigned();
}

void TestFreeform::loadDesigned()
{
    // Runs first: directionsOf overwrites the grid globals, which the next line then replaces with
    // the lettered design.
    m_designedDirections = directionsOf(designedBlocks);
    GridPicture::load(designed);
    m_window->edit_grid_canvas->refresh();
    // Paints 7 cells per side at 30 pixels each, taking block or white from the filled grid.
    gridMethods::fill_cells(m_window->gridPicture(), 7, 30, Globals::filled);
    gridMethods::number_the_grid();
    gridMethods::get_words();
    // One clue slot per word slot. Slot 0 and any empty word keep an empty clue; each other word
    // gets "clue of <word>", so the word cat gets "clue of cat".
    Globals::the_clues = QStringList(Globals::the_words.size());
    for (int i = 1; i < Globals::the_words.size(); ++i)
        if (!Globals::the_words.at(i).isEmpty())
            Globals::the_clues[i] = QStringLiteral("clue of ") + Globals::the_words.at(i);
}

QColor TestFreeform::cellPixel(int row, int column) const
{
    // Near the bottom-right corner of the cell's inside, clear of numbers and letters.
    const int cell = Globals::CW_Grid_Size;
    // Rows and columns are 1-based, so column * cell - 2 lies two pixels inside the cell's right
    // edge. For cell (1, 1) at 30 pixels this reads (28, 28).
    return m_window->edit_grid_canvas->pixel(column * cell - 2, row * cell - 2);
}

QColor TestFreeform::outlinePixel(int row, int column) const
{
    const int cell = Globals::CW_Grid_Size;
    // One pixel right of the cell's left edge and halfway down it. With 30-pixel cells, (1, 1)
    // reads (1, 15) and (1, 3) reads (61, 15).
    return m_window->edit_grid_canvas->pixel((column - 1) * cell + 1, (row - 1) * cell + cell / 2);
}

void TestFreeform::convertKeepsTheDesignAndShowsTheLetterCells()
{
    // Copied before converting, so that the temp_ copies can be checked against the designed words
    // and clues.
    const QStringList words = Globals::the_words;
    const QStringList clues = Globals::the_clues;
    m_window->convert_to_freeform();

    QVERIFY(Globals::freeform);
    QCOMPARE(m_window->freeform_button->text(), QStringLiteral("Revert from Freeform"));
    QCOMPARE(GridPicture::blocks(), freeformBlocks);
    QCOMPARE(Globals::temp_the_words, words);
    QCOMPARE(Globals::temp_the_clues, clues);
    for (int r = 1; r <= 7; ++r)
        for (int c = 1; c <= 7; ++c) {
            // The grids are 1-based and the strings 0-based, hence r - 1 and c - 1. temp_filled
            // must be true exactly where the design has '#'.
            QCOMPARE(Globals::temp_filled(r, c), designedBlocks.at(r - 1).at(c - 1) == QLatin1Char('#'));
            QCOMPARE(Globals::temp_direction(r, c), m_designedDirections(r, c));
        }
    // The letter grid is left alone: cells that became blocks still hold the empty marker.
    QCOMPARE(Globals::word_grid(2, 2), QStringLiteral("."));
    // The freeform grid is numbered: CAT across and CAR down.
    QCOMPARE(Globals::total_words_in_cw, 2);
    // Both CAT and CAR start in the corner cell, so it carries number 1.
    QCOMPARE(Globals::numbers(1, 1), 1);

    // Letter cells white with a black outline; the rest in the window's background.
    const QColor background = m_window->palette().color(m_window->backgroundRole());
    QCOMPARE(cellPixel(1, 1), QColor(Qt::white));
    // Cell (3, 1) holds the r of CAR, so it is a letter cell.
    QCOMPARE(cellPixel(3, 1), QColor(Qt::white));
    QCOMPARE(outlinePixel(1, 1), QColor(Qt::black));
    QCOMPARE(outlinePixel(1, 3), QColor(Qt::black));
    // Cell (2, 2) was empty in the design and is now a freeform block.
    QCOMPARE(cellPixel(2, 2), background);
    QCOMPARE(cellPixel(1, 4), background); // a designed block is not drawn either
    QCOMPARE(outlinePixel(5, 5), background);
}

void TestFreeform::onlyMarkersBecomeBlocks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("block");
    // Only the empty-cell and block markers count as "no letter". Any other single character keeps
    // its cell open.
    QTest::newRow("empty-cell marker") << "." << true;
    QTest::newRow("block marker") << "@" << true;
    QTest::newRow("letter") << "e" << false;
    QTest::newRow("digit") << "3" << false;
    QTest::newRow("punctuation") << "-" << false;
    QTest::newRow("capital letter") << "Q" << false;
}

void TestFreeform::onlyMarkersBecomeBlocks()
{
    QFETCH(QString, text);
    QFETCH(bool, block);
    // Cell (5, 5) is empty in the design, so the fetched text decides alone whether it becomes a
    // block.
    Globals::word_grid(5, 5) = text;
    m_window->convert_to_freeform();
    QCOMPARE(Globals::filled(5, 5), block);
}

void TestFreeform::convertWithoutLetters()
{
    // The layout without letters, so conversion has no open cell left: the whole grid turns to
    // blocks and no word is numbered.
    GridPicture::load(designedBlocks);
    gridMethods::number_the_grid();
    gridMethods::get_words();
    m_window->convert_to_freeform();
    QCOMPARE(GridPicture::blocks(), GridPicture::uniform(7, QLatin1Char('#')));
    QCOMPARE(Globals::total_words_in_cw, 0);
    const QColor background = m_window->palette().color(m_window->backgroundRole());
    for (int r = 1; r <= 7; ++r)
        for (int c = 1; c <= 7; ++c)
            QCOMPARE(cellPixel(r, c), background);

    // Even from an all-block freeform grid, revert must bring back the designed layout and its
    // directions.
    m_window->revert_from_freeform();
    QCOMPARE(GridPicture::blocks(), designedBlocks);
    QCOMPARE(Globals::direction, m_designedDirections);
    QVERIFY(!Globals::freeform);
}

void TestFreeform::convertBringsTheClueListToTheWordList_data()
{
    QTest::addColumn<int>("clueBound");
    QTest::newRow("shorter clue list") << 2;
    QTest::newRow("longer clue list") << 30;
}

void TestFreeform::convertBringsTheClueListToTheWordList()
{
    QFETCH(int, clueBound);
    // the_words has an unused slot 0, so its last index is the word count. The guard makes the
    // bound of 2 fall short of it and 30 go past it.
    const int wordBound = int(Globals::the_words.size()) - 1;
    QVERIFY(wordBound > 2 && wordBound < 30);
    // Cuts the clue list short or pads it, so that conversion must resize it to the word list in
    // both directions.
    Globals::the_clues.resize(clueBound + 1);
    m_window->convert_to_freeform();
    QCOMPARE(Globals::the_clues.size(), wordBound + 1);
    QCOMPARE(Globals::temp_the_clues.size(), wordBound + 1);
    QCOMPARE(Globals::temp_the_words.size(), wordBound + 1);
    QCOMPARE(Globals::temp_the_clues.at(1), Globals::the_clues.at(1));
}

void TestFreeform::revertRestoresTheDesignAndTheEditedClues()
{
    const QStringList words = Globals::the_words;
    m_window->convert_to_freeform();
    // While freeform, the clue window writes its edits into the saved clue list.
    Globals::temp_the_clues[1] = QStringLiteral("Feline");
    m_window->revert_from_freeform();

    QVERIFY(!Globals::freeform);
    QCOMPARE(m_window->freeform_button->text(), QStringLiteral("Convert to Freeform"));
    QCOMPARE(GridPicture::blocks(), designedBlocks);
    QCOMPARE(Globals::direction, m_designedDirections);
    QCOMPARE(Globals::the_words, words);
    QCOMPARE(Globals::the_clues.at(1), QStringLiteral("Feline"));
    // Drawn again with black blocks and white cells.
    QCOMPARE(cellPixel(1, 4), QColor(Qt::black));
    QCOMPARE(cellPixel(5, 5), QColor(Qt::white));
}

void TestFreeform::buttonFollowsItsCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("converts");
    QTest::newRow("Convert to Freeform") << "Convert to Freeform" << true;
    // A caption that differs from the usual one only in the case of "freeform" must still convert.
    QTest::newRow("after opening a document") << "Convert to freeform" << true;
    QTest::newRow("Revert from Freeform") << "Revert from Freeform" << false;
}

void TestFreeform::buttonFollowsItsCaption()
{
    QFETCH(QString, caption);
    QFETCH(bool, converts);
    // For the revert row, converts first so that a freeform state exists for the click to revert.
    if (!converts)
        m_window->convert_to_freeform();
    m_window->freeform_button->setText(caption);
    QTest::mouseClick(m_window->freeform_button, Qt::LeftButton);
    QCOMPARE(Globals::freeform, converts);
    QCOMPARE(GridPicture::blocks(), converts ? freeformBlocks : designedBlocks);
    QCOMPARE(m_window->freeform_button->text(),
             converts ? QStringLiteral("Revert from Freeform") : QStringLiteral("Convert to Freeform"));
}

void TestFreeform::savePairKeepsTheFreeformState()
{
    const QStringList words = Globals::the_words;
    const QStringList clues = Globals::the_clues;
    m_window->convert_to_freeform();

    // Before the document is built: the live crossword is the designed one.
    m_window->save_revert_from_freeform();
    QCOMPARE(GridPicture::blocks(), designedBlocks);
    QCOMPARE(Globals::direction, m_designedDirections);
    QCOMPARE(Globals::the_words, words);
    QCOMPARE(Globals::the_clues, clues);
    QVERIFY(Globals::freeform);
    QCOMPARE(m_window->freeform_button->text(), QStringLiteral("Revert from Freeform"));

    // After: freeform again, with the designed crossword still in the saved copies.
    m_window->save_convert_to_freeform();
    QCOMPARE(GridPicture::blocks(), freeformBlocks);
    QCOMPARE(Globals::total_words_in_cw, 2);
    QVERIFY(Globals::freeform);
    QCOMPARE(m_window->freeform_button->text(), QStringLiteral("Revert from Freeform"));
    QCOMPARE(Globals::temp_the_words, words);
    QCOMPARE(Globals::temp_the_clues, clues);

    m_window->revert_from_freeform();
    QCOMPARE(GridPicture::blocks(), designedBlocks);
    QCOMPARE(Globals::direction, m_designedDirections);
    QCOMPARE(Globals::the_clues, clues);
}

void TestFreeform::savedFreeformCrosswordOpensFreeform()
{
    // A local App drives saving and opening; the document is built from the live globals.
    App application;
    const QStringList words = Globals::the_words;
    const QStringList clues = Globals::the_clues;
    m_window->convert_to_freeform();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("freeform.tvd"));
    // Written into a temporary directory that is removed with dir at the end of the test.
    QVERIFY(application.save_general_cw(file));
    QVERIFY(QFileInfo::exists(file));
    // Saving keeps the crossword freeform.
    QVERIFY(Globals::freeform);
    QCOMPARE(GridPicture::blocks(), freeformBlocks);
    QCOMPARE(m_window->freeform_button->text(), QStringLiteral("Revert from Freeform"));

    // Another crossword in between, so that nothing of the first one is left in memory.
    m_window->revert_from_freeform();
    Globals::reset();
    GridPicture::load(GridPicture::uniform(9, QLatin1Char('.')));

    QVERIFY(application.open_general_cw(file));
    // Both opening steps must succeed. Afterwards the crossword must be freeform, with the
    // designed words and clues in the temp_ copies.
    QVERIFY(application.newDoOpen(file));
    QVERIFY(Globals::freeform);
    QCOMPARE(m_window->freeform_button->text(), QStringLiteral("Revert from Freeform"));
    QCOMPARE(GridPicture::blocks(), freeformBlocks);
    QCOMPARE(Globals::temp_the_words, words);
    QCOMPARE(Globals::temp_the_clues, clues);

    // Reverting the reopened crossword must give back the same layout, directions, words and clues
    // as the one that was saved.
    m_window->revert_from_freeform();
    QCOMPARE(GridPicture::blocks(), designedBlocks);
    QCOMPARE(Globals::direction, m_designedDirections);
    QCOMPARE(Globals::the_words, words);
    QCOMPARE(Globals::the_clues, clues);
}

QTEST_MAIN(TestFreeform)
#include "tst_freeform.moc"
