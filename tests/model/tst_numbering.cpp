/*
 * Checks the grid numbering: where numbers go, which directions each start cell opens, word
 * lengths, per-length totals, and the statistics text shown on the view. number_the_grid writes
 * all of these into Globals and hands the statistics to the view. compute_numbering and
 * statistics_of give the same results without touching Globals, and the tests compare the two
 * paths. Other tests pin edge rules: counts held to 33, totals for longer lengths surviving a
 * smaller grid, clearing of all 33 × 33 entries whatever CW_Size says, and grid changes when no
 * view exists.
 */
#include "GridPicture.h"
#include "TestGridView.h"

#include <QtTest>

class tst_Numbering : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void statistics_data();
    void statistics();
    void numbersAndDirections();
    void emptyGridNumbers();
    void repeatedNumberingIsStable();
    void shrinkingKeepsLongerTotals();
    void clearingResetsWholeGrid();
    void computingChangesNothing();
    void computingStopsAtTheGridsEdge();
    void sizesBeyondTheGrids_data();
    void sizesBeyondTheGrids();
    void engineWithoutAView();
    void lengthTextIsAContract();

private:
    // A view without a picture: these tests draw nothing, so they need no font.
    std::unique_ptr<TestGridView> m_view;
};

namespace {

// Seven by seven, with starts of every kind and white cells that start nothing.
const QStringList mixedGrid{
    QStringLiteral("...#..."), QStringLiteral(".#...#."), QStringLiteral("......."),
    QStringLiteral("#.#.#.#"), QStringLiteral("......."), QStringLiteral(".#...#."),
    QStringLiteral("...#..."),
};

// Seven by seven with the down word "car" and the across word "cat" in the top left corner.
QStringList letteredGrid()
{
    QStringList rows = GridPicture::uniform(7, '.');
    rows[0].replace(0, 4, QStringLiteral("cat#"));
    rows[1].replace(0, 2, QStringLiteral("a#"));
    rows[2].replace(0, 2, QStringLiteral("r#"));
    rows[3].replace(0, 4, QStringLiteral("####"));
    return rows;
}

} // namespace

void tst_Numbering::init()
{
    Globals::reset();
    // A fresh view per test means statisticsShown starts at zero in each test.
    m_view = std::make_unique<TestGridView>(false);
}

void tst_Numbering::statistics_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("down");
    QTest::addColumn<QString>("across");
    QTest::addColumn<QStringList>("downRows");
    QTest::addColumn<QStringList>("acrossRows");

    // An n × n all-white grid has n words each way, all n letters long.
    QTest::newRow("empty 15 x 15") << GridPicture::uniform(15, '.')
                                   << "There are 30 words in this 15 x 15 crossword"
                                   << "There are 15 down words"
                                   << "There are 15 across words" << QStringList{"15 words of 15 characters"}
                                   << QStringList{"15 words of 15 characters"};
    QTest::newRow("all blocks") << GridPicture::uniform(7, '#') << "There are 0 words in this 7 x 7 crossword"
                                << "There are 0 down words"
                                << "There are 0 across words" << QStringList() << QStringList();
    QTest::newRow("mixed") << mixedGrid << "There are 19 words in this 7 x 7 crossword"
                           << "There are 11 down words"
                           << "There are 8 across words"
                           << QStringList{"10 words of 3 characters", "1 words of 5 characters"}
                           << QStringList{"6 words of 3 characters", "2 words of 7 characters"};
    // A single word still reads "1 words"; lone white cells are never words.
    QTest::newRow("one word") << QStringList{"#######", "#.#####", "#######", "##.....",
                                             "#######", "######.", "#######"}
                              << "There are 1 words in this 7 x 7 crossword"
                              << "There are 0 down words"
                              << "There are 1 across words" << QStringList()
                              << QStringList{"1 words of 5 characters"};
    QTest::newRow("33 x 33") << GridPicture::uniform(33, '.')
                             << "There are 66 words in this 33 x 33 crossword"
                             << "There are 33 down words"
                             << "There are 33 across words" << QStringList{"33 words of 33 characters"}
                             << QStringList{"33 words of 33 characters"};
}

void tst_Numbering::statistics()
{
    QFETCH(QStringList, picture);
    QFETCH(QString, total);
    QFETCH(QString, down);
    QFETCH(QString, across);
    QFETCH(QStringList, downRows);
    QFETCH(QStringList, acrossRows);

    GridPicture::load(picture);
    gridMethods::number_the_grid();

    // A single number_the_grid call shows the statistics exactly once.
    QCOMPARE(m_view->statisticsShown, 1);
    QCOMPARE(m_view->statistics.total_words_text, total);
    QCOMPARE(m_view->statistics.down_words_text, down);
    QCOMPARE(m_view->statistics.across_words_text, across);
    QCOMPARE(m_view->statistics.down_rows, downRows);
    QCOMPARE(m_view->statistics.across_rows, acrossRows);
    // The totals split exactly into down and across, and no length-1 run is ever counted.
    QCOMPARE(Globals::total_down_words + Globals::total_across_words, Globals::total_words_in_cw);
    QCOMPARE(Globals::totals_down[1], 0);
    QCOMPARE(Globals::totals_across[1], 0);
    QVERIFY(Globals::crossword_numbered);
}

void tst_Numbering::numbersAndDirections()
{
    GridPicture::load(mixedGrid);
    gridMethods::number_the_grid();

    // Numbers run in row-major order over the start cells. With true, white cells that start
    // nothing show as '.'; with false, as in the grids below, they show as 0. Blocks show as '#'.
    const QStringList numbers{
        "1 . 2 # 3 . 4",     ". # 5 6 . # .",  "7 8 . . . 9 .",   "# . # . # . #",
        "10 . 11 . 12 . 13", ". # 14 . . # .", "15 . . # 16 . .",
    };
    // 1 marks a down start, 2 an across start and 3 both. (2, 3) has a block on its left at (2, 2)
    // and white above, so it starts only across and shows 2.
    const QStringList directions{
        "3 0 1 # 3 0 1", "0 # 2 1 0 # 0", "2 1 0 0 0 1 0", "# 0 # 0 # 0 #",
        "3 0 1 0 1 0 1", "0 # 2 0 0 # 0", "2 0 0 # 2 0 0",
    };
    // A length is stored only in a word's start cell and is 0 elsewhere. Column 4's down word runs
    // from (2, 4) to (6, 4), five cells, up to the block at (7, 4).
    const QStringList downLengths{
        "3 0 3 # 3 0 3", "0 # 0 5 0 # 0", "0 3 0 0 0 3 0", "# 0 # 0 # 0 #",
        "3 0 3 0 3 0 3", "0 # 0 0 0 # 0", "0 0 0 # 0 0 0",
    };
    const QStringList acrossLengths{
        "3 0 0 # 3 0 0", "0 # 3 0 0 # 0", "7 0 0 0 0 0 0", "# 0 # 0 # 0 #",
        "7 0 0 0 0 0 0", "0 # 3 0 0 # 0", "3 0 0 # 3 0 0",
    };
    QCOMPARE(GridPicture::values(Globals::numbers, true), numbers);
    QCOMPARE(GridPicture::values(Globals::direction, false), directions);
    QCOMPARE(GridPicture::values(Globals::length_down_word_grid, false), downLengths);
    QCOMPARE(GridPicture::values(Globals::length_across_word_grid, false), acrossLengths);
    // Ten down words of 3 and one of 5, as the start cells above add up.
    QCOMPARE(Globals::totals_down[3], 10);
    QCOMPARE(Globals::totals_down[5], 1);
    QCOMPARE(Globals::totals_across[7], 2);
}

void tst_Numbering::emptyGridNumbers()
{
    GridPicture::load(GridPicture::uniform(15, '.'));
    gridMethods::number_the_grid();

    // Row 1 starts every down word, column 1 every across word; (1, 1) starts both under one number.
    QCOMPARE(Globals::numbers(1, 1), 1);
    QCOMPARE(Globals::direction(1, 1), 3);
    QCOMPARE(Globals::numbers(1, 15), 15);
    // (1, 15) lies on the last column, so it starts only a down word.
    QCOMPARE(Globals::direction(1, 15), 1);
    // Numbering goes row by row, so (2, 1) follows row 1's 15 numbers, and (15, 1) reaches 15 + 14
    // = 29.
    QCOMPARE(Globals::numbers(2, 1), 16);
    QCOMPARE(Globals::direction(2, 1), 2);
    QCOMPARE(Globals::numbers(15, 1), 29);
    QCOMPARE(Globals::numbers(2, 2), 0);
    QCOMPARE(Globals::totals_down[15], 15);
    QCOMPARE(Globals::totals_across[15], 15);
}

void tst_Numbering::repeatedNumberingIsStable()
{
    GridPicture::load(mixedGrid);
    gridMethods::number_the_grid();
    const auto numbers = Globals::numbers;
    const auto direction = Globals::direction;
    const auto down = Globals::length_down_word_grid;
    const auto across = Globals::length_across_word_grid;
    // A second run over the same grid gives identical grids and 19 words, not 38, so the totals
    // are rebuilt rather than added to.
    gridMethods::number_the_grid();
    QVERIFY(Globals::numbers == numbers);
    QVERIFY(Globals::direction == direction);
    QVERIFY(Globals::length_down_word_grid == down);
    QVERIFY(Globals::length_across_word_grid == across);
    QCOMPARE(Globals::total_words_in_cw, 19);
}

void tst_Numbering::shrinkingKeepsLongerTotals()
{
    GridPicture::load(GridPicture::uniform(21, '.'));
    gridMethods::number_the_grid();
    QCOMPARE(Globals::totals_down[21], 21);

    GridPicture::load(GridPicture::uniform(15, '.'));
    // Numbering the 15 grid leaves the length-21 totals of the earlier grid in place, yet the
    // statistics list only the 15-letter row.
    gridMethods::number_the_grid();
    QCOMPARE(Globals::totals_down[15], 15);
    QCOMPARE(Globals::totals_down[21], 21);
    QCOMPARE(Globals::totals_across[21], 21);
    QCOMPARE(Globals::total_words_in_cw, 30);
    QCOMPARE(m_view->statistics.down_rows, QStringList{"15 words of 15 characters"});
}

void tst_Numbering::clearingResetsWholeGrid()
{
    GridPicture::load(GridPicture::uniform(21, '.'));
    gridMethods::number_the_grid();
    // CW_Size shrinks to 7 before clearing, yet the loops below find all 33 × 33 entries zero.
    // Clearing also unnumbers the grid but keeps totals_down.
    Globals::CW_Size = 7;
    gridMethods::clear_numbers();
    gridMethods::clear_lengths();
    for (int i = 1; i <= 33; ++i)
        for (int j = 1; j <= 33; ++j) {
            QCOMPARE(Globals::numbers(i, j), 0);
            QCOMPARE(Globals::direction(i, j), 0);
            QCOMPARE(Globals::length_down_word_grid(i, j), 0);
            QCOMPARE(Globals::length_across_word_grid(i, j), 0);
        }
    QVERIFY(!Globals::crossword_numbered);
    QCOMPARE(Globals::totals_down[21], 21);
}

void tst_Numbering::computingChangesNothing()
{
    GridPicture::load(mixedGrid);
    // Globals are primed with 99 so that any write by compute_numbering would show up.
    Globals::numbers.fill(99);
    Globals::totals_down.fill(99);
    Globals::total_words_in_cw = 99;
    const GridNumbering numbering = gridMethods::compute_numbering(Globals::filled, 7);

    QCOMPARE(Globals::numbers(1, 1), 99);
    QCOMPARE(Globals::totals_down[3], 99);
    QCOMPARE(Globals::total_words_in_cw, 99);
    QVERIFY(!Globals::crossword_numbered);
    QCOMPARE(m_view->statisticsShown, 0);

    // The numbering is the one the grid takes.
    gridMethods::number_the_grid();
    QCOMPARE(GridPicture::values(numbering.numbers, false), GridPicture::values(Globals::numbers, false));
    QCOMPARE(GridPicture::values(numbering.direction, false), GridPicture::values(Globals::direction, false));
    QCOMPARE(GridPicture::values(numbering.length_down_word_grid, false),
             GridPicture::values(Globals::length_down_word_grid, false));
    QCOMPARE(GridPicture::values(numbering.length_across_word_grid, false),
             GridPicture::values(Globals::length_across_word_grid, false));
    QCOMPARE(numbering.total_words_in_cw, 19);
    // statistics_of on the same numbering and size produces exactly what number_the_grid showed.
    QCOMPARE(m_view->statistics, gridMethods::statistics_of(numbering, 7));
}

void tst_Numbering::computingStopsAtTheGridsEdge()
{
    // Three by three, with the border ring above and to the left only: words end at the grid's edge,
    // not at the next block beyond it.
    Globals::BlockGrid blocks;
    // upper is an inclusive index, so row 0 and column 0 are blocked along their whole length.
    for (int i = 0; i <= Globals::BlockGrid::upper; ++i)
        blocks(0, i) = blocks(i, 0) = true;
    const GridNumbering numbering = gridMethods::compute_numbering(blocks, 3);

    QCOMPARE(numbering.length_down_word_grid(1, 1), 3);
    // (1, 3) starts only a down word, so its across length stays 0.
    QCOMPARE(numbering.length_across_word_grid(1, 3), 0);
    QCOMPARE(numbering.length_across_word_grid(3, 1), 3);
    // Row 1 takes 1 to 3, (2, 1) takes 4 and (3, 1) takes 5; nothing past the count of 3 is
    // numbered.
    QCOMPARE(numbering.numbers(3, 1), 5);
    QCOMPARE(numbering.numbers(1, 4), 0);
    QCOMPARE(numbering.numbers(4, 1), 0);
    QCOMPARE(numbering.totals_down[3], 3);
    QCOMPARE(numbering.totals_across[3], 3);
    QCOMPARE(numbering.total_words_in_cw, 6);
}

void tst_Numbering::sizesBeyondTheGrids_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("words");
    QTest::newRow("larger than the grids") << 40 << 66;
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("negative") << -3 << 0;
}

void tst_Numbering::sizesBeyondTheGrids()
{
    QFETCH(int, count);
    // With CW_Size 33, clear_cells leaves the grid all white, as the 66 expected words show when a
    // count of 40 is held to 33.
    Globals::CW_Size = 33;
    gridMethods::clear_cells();
    const GridNumbering numbering = gridMethods::compute_numbering(Globals::filled, count);
    QTEST(numbering.total_words_in_cw, "words");
    const GridStatistics statistics = gridMethods::statistics_of(numbering, count);
    // One statistics row when any down word exists and none otherwise; counts of 0 and −3 give no
    // words at all.
    QCOMPARE(statistics.down_rows, QStringList(numbering.total_down_words > 0 ? 1 : 0,
                                               QStringLiteral("33 words of 33 characters")));
}

void tst_Numbering::engineWithoutAView()
{
    // Nothing is drawn or shown, and the grid still changes; a test without a QGuiApplication would
    // abort on any text drawn.
    m_view.reset();
    // Destroying the view leaves both view() and grid_picture() null, so every call below runs
    // without them.
    QVERIFY(!gridMethods::view());
    QVERIFY(!gridMethods::grid_picture());
    GridPicture::load(letteredGrid());
    Globals::symmetric_design = false;
    // Positions come from GridPicture::cellCentre: the toggle at (4, 6) and the drag at (4, 7)
    // turn both into blocks, which row index 3 checks.
    gridMethods::toggle_cell(GridPicture::cellCentre(4, 6).x(), GridPicture::cellCentre(4, 6).y());
    gridMethods::draw_drag_cells(GridPicture::cellCentre(4, 7).x(), GridPicture::cellCentre(4, 7).y());
    gridMethods::redraw_with_diagonal();
    gridMethods::number_the_grid();
    gridMethods::draw_words_on_window();
    gridMethods::get_words();
    gridMethods::fill_with_blue(1);
    QCOMPARE(GridPicture::blocks().at(3), QStringLiteral("####.##"));
    QCOMPARE(GridPicture::blocks().at(6), QStringLiteral("...#..."));
    QVERIFY(Globals::crossword_numbered);
    // Position 1 of the word list holds car, the down word at (1, 1).
    QCOMPARE(Globals::the_words.at(1), QStringLiteral("car"));
    gridMethods::fill_alternate(1);
    QCOMPARE(GridPicture::blocks().at(0), QStringLiteral("#.#.#.#"));
}

void tst_Numbering::lengthTextIsAContract()
{
    // The wording is fixed, including "words" for a count of 1 as the statistics rows show.
    QCOMPARE(gridMethods::length_row_text(12, 5), QStringLiteral("12 words of 5 characters"));
    QCOMPARE(gridMethods::length_row_text(3, 12), QStringLiteral("3 words of 12 characters"));
}

QTEST_GUILESS_MAIN(tst_Numbering)
#include "tst_numbering.moc"
