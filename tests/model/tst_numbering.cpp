#include "GridPicture.h"
#include "GridWidgets.h"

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
    void drawsNumbersInStartCells_data();
    void drawsNumbersInStartCells();
    void lengthTextIsAContract();

private:
    std::unique_ptr<GridWidgets> m_widgets;
};

namespace {

// Seven by seven, with starts of every kind and white cells that start nothing.
const QStringList mixedGrid{
    QStringLiteral("...#..."), QStringLiteral(".#...#."), QStringLiteral("......."),
    QStringLiteral("#.#.#.#"), QStringLiteral("......."), QStringLiteral(".#...#."),
    QStringLiteral("...#..."),
};

bool anyDark(const Canvas &canvas, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (canvas.pixel(x, y).lightness() < 128)
                return true;
    return false;
}

} // namespace

void tst_Numbering::init()
{
    GridPicture::resetModel();
    m_widgets = std::make_unique<GridWidgets>();
}

void tst_Numbering::statistics_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("down");
    QTest::addColumn<QString>("across");
    QTest::addColumn<QStringList>("downRows");
    QTest::addColumn<QStringList>("acrossRows");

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
    m_widgets->downList->AddRow(QStringLiteral("stale row"));
    gridMethods::number_the_grid();

    QCOMPARE(m_widgets->total->text(), total);
    QCOMPARE(m_widgets->down->text(), down);
    QCOMPARE(m_widgets->across->text(), across);
    QCOMPARE(GridWidgets::rows(*m_widgets->downList), downRows);
    QCOMPARE(GridWidgets::rows(*m_widgets->acrossList), acrossRows);
    QCOMPARE(Globals::total_down_words + Globals::total_across_words, Globals::total_words_in_cw);
    QCOMPARE(Globals::totals_down[1], 0);
    QCOMPARE(Globals::totals_across[1], 0);
    QVERIFY(Globals::crossword_numbered);
}

void tst_Numbering::numbersAndDirections()
{
    GridPicture::load(mixedGrid);
    gridMethods::number_the_grid();

    const QStringList numbers{
        "1 . 2 # 3 . 4",     ". # 5 6 . # .",  "7 8 . . . 9 .",   "# . # . # . #",
        "10 . 11 . 12 . 13", ". # 14 . . # .", "15 . . # 16 . .",
    };
    const QStringList directions{
        "3 0 1 # 3 0 1", "0 # 2 1 0 # 0", "2 1 0 0 0 1 0", "# 0 # 0 # 0 #",
        "3 0 1 0 1 0 1", "0 # 2 0 0 # 0", "2 0 0 # 2 0 0",
    };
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
    QCOMPARE(Globals::direction(1, 15), 1);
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
    gridMethods::number_the_grid();
    QCOMPARE(Globals::totals_down[15], 15);
    QCOMPARE(Globals::totals_down[21], 21);
    QCOMPARE(Globals::totals_across[21], 21);
    QCOMPARE(Globals::total_words_in_cw, 30);
    QCOMPARE(GridWidgets::rows(*m_widgets->downList), QStringList{"15 words of 15 characters"});
}

void tst_Numbering::clearingResetsWholeGrid()
{
    GridPicture::load(GridPicture::uniform(21, '.'));
    gridMethods::number_the_grid();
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

void tst_Numbering::drawsNumbersInStartCells_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("30-pixel cells") << 15;
    QTest::newRow("22-pixel cells") << 25;
}

void tst_Numbering::drawsNumbersInStartCells()
{
    QFETCH(int, size);
    GridPicture::load(GridPicture::uniform(size, '.'));
    Canvas &canvas = *m_widgets->canvas;
    gridMethods::draw_the_grid(&canvas, 750, size, Globals::CW_Grid_Size);
    gridMethods::number_the_grid();

    const int cell = Globals::CW_Grid_Size;
    // The number sits in the top left of its cell, on the baseline given by the cell size.
    const int baseline = cell == 30 ? 10 : 9;
    const auto numberArea = [&](int row, int column) {
        return QRect((column - 1) * cell + 2, (row - 1) * cell + 2, cell / 2, baseline);
    };
    QVERIFY(anyDark(canvas, numberArea(1, 1)));
    QVERIFY(anyDark(canvas, numberArea(1, size)));
    QVERIFY(anyDark(canvas, numberArea(size, 1)));
    QVERIFY(!anyDark(canvas, numberArea(2, 2)));
    // Nothing below the number's baseline in its cell.
    QVERIFY(!anyDark(canvas, QRect(2, baseline + 2, cell - 1, cell - baseline - 2)));
}

void tst_Numbering::lengthTextIsAContract()
{
    QCOMPARE(gridMethods::length_row_text(12, 5), QStringLiteral("12 words of 5 characters"));
    QCOMPARE(gridMethods::length_row_text(3, 12), QStringLiteral("3 words of 12 characters"));
}

QTEST_MAIN(tst_Numbering)
#include "tst_numbering.moc"
