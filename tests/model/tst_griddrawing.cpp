/*
 * Checks the pixels that the grid drawing routines leave on the test view's picture. Each test
 * resets the shared Globals, loads a grid picture and draws the grid first. Then, as the test
 * needs, it numbers the grid, gathers words, fills cells or highlights a word, and samples canvas
 * pixels at computed spots. The helpers in the anonymous namespace turn a 1-based row and column
 * into pixel positions for the two cell sizes the tests use, 30 and 22 pixels. They also count
 * dark pixels in a rectangle, so letters and numbers can be found without matching glyph shapes.
 * Highlighting tests number the grid and call get_words before fill_with_blue.
 */
#include "GridPicture.h"
#include "TestGridView.h"

#include <QtTest>

class tst_GridDrawing : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void canvasGeometry_data();
    void canvasGeometry();
    void frameAndLines_data();
    void frameAndLines();
    void blocks_data();
    void blocks();
    void highlight_data();
    void highlight();
    void highlightReplacesEarlierOne();
    void highlightWithoutAWord_data();
    void highlightWithoutAWord();
    void lettersInUpperCase();
    void numbersInStartCells_data();
    void numbersInStartCells();

private:
    // Every test draws on and reads from the picture owned by m_view.
    Picture &canvas() const { return m_view->picture; }
    // init rebuilds this before every test, so no view or picture state carries from one test to
    // the next.
    std::unique_ptr<TestGridView> m_view;
};

namespace {

// The last pixel inside a cell's square, clear of its letter and number.
QPoint cellCorner(int row, int column)
{
    const int cell = Globals::CW_Grid_Size;
    // Row and column are 1-based and x comes from the column: for cell 30, row 3 column 1 gives
    // (29, 89).
    return QPoint((column - 1) * cell + cell - 1, (row - 1) * cell + cell - 1);
}

bool nearBlack(const QColor &colour)
{
    // The blue limit is looser than red and green, so dark pixels tinted by the blue highlight
    // still count. The fill colour (0, 0, 255) itself fails on blue, so a highlighted background
    // is never counted.
    return colour.red() < 90 && colour.green() < 90 && colour.blue() < 160;
}

int nearBlackPixels(const Picture &canvas, const QRect &area)
{
    // Both edges are inclusive, since QRect's right() and bottom() are the last column and row
    // inside it.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += nearBlack(canvas.pixel(x, y)) ? 1 : 0;
    return count;
}

bool anyDark(const Picture &canvas, const QRect &area)
{
    // Looser than nearBlack: any pixel with lightness below 128 counts, and the scan stops at the
    // first one found.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (canvas.pixel(x, y).lightness() < 128)
                return true;
    return false;
}

// Where the letter of a cell is drawn, and where its number is.
QRect letterArea(int row, int column)
{
    const int cell = Globals::CW_Grid_Size;
    // Only a 30-pixel cell gets the first rectangle; every other size, 22 in these tests, takes
    // the second. For cell 30, row 1 column 1 gives (10, 11) with size 14 × 13.
    return cell == 30 ? QRect((column - 1) * cell + 10, (row - 1) * cell + 11, 14, 13)
                      : QRect((column - 1) * cell + 8, (row - 1) * cell + 10, 11, 10);
}

QRect numberArea(int row, int column)
{
    const int cell = Globals::CW_Grid_Size;
    // Split the same way as letterArea: for cell 30, the number of (1, 1) is looked for in (4, 3)
    // with size 6 × 7, above and left of the letter's rectangle.
    return cell == 30 ? QRect((column - 1) * cell + 4, (row - 1) * cell + 3, 6, 7)
                      : QRect((column - 1) * cell + 3, (row - 1) * cell + 3, 5, 6);
}

// A grid of the given size whose top left corner holds the down word "car" and the across word "cat".
QStringList letteredGrid(int size)
{
    // Starts all white. Blocks at (1, 4), (2, 2), (3, 2) and the first four cells of row 4 end
    // both words after three letters, while (2, 3) and (3, 3) stay empty white cells.
    QStringList rows = GridPicture::uniform(size, '.');
    rows[0].replace(0, 4, QStringLiteral("cat#"));
    rows[1].replace(0, 2, QStringLiteral("a#"));
    rows[2].replace(0, 2, QStringLiteral("r#"));
    rows[3].replace(0, 4, QStringLiteral("####"));
    return rows;
}

} // namespace

void tst_GridDrawing::init()
{
    // State left by the previous test is cleared before the new view is made. The fill colour is
    // then pinned to pure blue, so highlight checks can compare pixels with it exactly.
    Globals::reset();
    m_view = std::make_unique<TestGridView>();
    Globals::fill_colour = QColor(0, 0, 255);
}

void tst_GridDrawing::canvasGeometry_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QRect>("geometry");

    // Each expected rectangle is count × cell + 2 wide and high, with left (area − width) / 2 + 21
    // and top (area − width) / 2 + 1. For 15 × 30, width 452 and (750 − 452) / 2 = 149 give (170,
    // 150).
    QTest::newRow("15 x 15, 30 pixels") << 750 << 15 << 30 << QRect(170, 150, 452, 452);
    QTest::newRow("33 x 33, 22 pixels") << 750 << 33 << 22 << QRect(32, 12, 728, 728);
    QTest::newRow("7 x 7, 30 pixels") << 750 << 7 << 30 << QRect(290, 270, 212, 212);
    // A 233-pixel grid in a 230 area: (230 − 233) / 2 truncates to −1, giving left 20 and top 0,
    // and the placed size stays 233 rather than shrinking.
    QTest::newRow("preview wider than its area") << 230 << 33 << 7 << QRect(20, 0, 233, 233);
}

void tst_GridDrawing::canvasGeometry()
{
    QFETCH(int, area);
    QFETCH(int, count);
    QFETCH(int, cell);
    gridMethods::draw_the_grid(*m_view, area, count, cell);
    QTEST(m_view->placed, "geometry");
    // The picture takes the placed rectangle's size, so the pixel positions used by the other
    // tests are in picture coordinates.
    QCOMPARE(canvas().size(), m_view->placed.size());
}

void tst_GridDrawing::frameAndLines_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("cell");
    QTest::newRow("30-pixel cells") << 15 << 30;
    QTest::newRow("22-pixel cells") << 33 << 22;
}

void tst_GridDrawing::frameAndLines()
{
    QFETCH(int, count);
    QFETCH(int, cell);
    gridMethods::draw_the_grid(*m_view, 750, count, cell);
    // Frame included: 15 cells of 30 give width 452, so pixels 0 through 451.
    const int width = count * cell + 2;
    const QColor black(Qt::black);
    const QColor white(Qt::white);

    // Row and column 0 stay the canvas's background; the frame and lines are on 1, 1 + cell, ... W - 1.
    QVERIFY(canvas().pixel(0, 0) != black);
    QVERIFY(canvas().pixel(0, 100) != black);
    QVERIFY(canvas().pixel(100, 0) != black);
    // Line k lies at 1 + k × cell, from 1 up to width − 1, and is sampled near both ends and in
    // the middle, both as a column and as a row.
    for (int k = 0; k <= count; ++k) {
        const int line = 1 + k * cell;
        for (const int along : {1, 2, cell / 2, width / 2, width - 1}) {
            QCOMPARE(canvas().pixel(line, along), black);
            QCOMPARE(canvas().pixel(along, line), black);
        }
    }
    QCOMPARE(canvas().pixel(width - 1, width - 1), black);
    // One pixel past the right edge lies outside the picture, and the test expects it to read as
    // an invalid colour.
    QVERIFY(!canvas().pixel(width, 5).isValid());
    // The inside of every cell is white from its first to its last pixel.
    for (const int offset : {2, cell / 2, cell}) {
        // Offset cell is the last pixel before the next line at 1 + cell, so white there shows the
        // lines are one pixel wide. The second check repeats this in the last cell of the grid.
        QCOMPARE(canvas().pixel(offset, offset), white);
        QCOMPARE(canvas().pixel((count - 1) * cell + offset, (count - 1) * cell + offset), white);
    }
}

void tst_GridDrawing::blocks_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("30-pixel cells") << 15;
    QTest::newRow("22-pixel cells") << 25;
}

void tst_GridDrawing::blocks()
{
    QFETCH(int, size);
    // rows[1][2] is 0-based, so the block is at (2, 3), and a second block fills the last cell.
    // CW_Grid_Size is read only after load; the row names pair size 15 with 30-pixel cells and 25
    // with 22-pixel cells.
    QStringList rows = GridPicture::uniform(size, '.');
    rows[1][2] = QLatin1Char('#');
    rows[size - 1][size - 1] = QLatin1Char('#');
    GridPicture::load(rows);
    const int cell = Globals::CW_Grid_Size;
    gridMethods::draw_the_grid(*m_view, 750, size, cell);
    canvas().setForeColor(Qt::red); // painted white cells must not leave it red
    // A 4 × 4 red patch inside the white cell (4, 4); fill_cells has to cover it with white, which
    // is checked at (3 × cell + 6, 3 × cell + 6).
    canvas().fillRect(3 * cell + 5, 3 * cell + 5, 4, 4);
    gridMethods::fill_cells(&canvas(), size, cell, Globals::filled);

    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // Block (2, 3): its square runs from 2 * cell + 2 to 3 * cell, rows cell + 2 to 2 * cell.
    QCOMPARE(canvas().pixel(2 * cell + 2, cell + 2), black);
    QCOMPARE(canvas().pixel(3 * cell, 2 * cell), black);
    // The block ends at 3 × cell, 3 × cell + 1 is the line, and 3 × cell + 2 already belongs to
    // the white cell on its right.
    QCOMPARE(canvas().pixel(3 * cell + 2, cell + 2), white);
    QCOMPARE(canvas().pixel(3 * cell + 1, cell + 5), black); // the line beside it
    // The cell below the block, (3, 3), is white from its first pixel.
    QCOMPARE(canvas().pixel(2 * cell + 5, 2 * cell + 2), white);
    // The last pixel of the bottom right block's square.
    QCOMPARE(canvas().pixel(size * cell, size * cell), black);
    QCOMPARE(canvas().pixel(3 * cell + 6, 3 * cell + 6), white);
    QCOMPARE(canvas().foreColor(), black);
}

void tst_GridDrawing::highlight_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<QPoint>>("lit");
    QTest::addColumn<QList<QPoint>>("unlit");

    // Points are (row, column), not (x, y): down covers rows 1 to 3 of column 1, and across covers
    // columns 1 to 3 of row 1.
    const QList<QPoint> down{{1, 1}, {2, 1}, {3, 1}};
    const QList<QPoint> across{{1, 1}, {1, 2}, {1, 3}};
    // Each row lists the other word's cells as unlit, plus a cell away from both words. Cell (1,
    // 1) is shared, so it is lit either way.
    QTest::newRow("down, 30 pixels") << 15 << "car" << down << QList<QPoint>{{1, 2}, {1, 3}, {1, 5}};
    QTest::newRow("across, 30 pixels") << 15 << "cat" << across << QList<QPoint>{{2, 1}, {3, 1}, {5, 1}};
    QTest::newRow("down, 22 pixels") << 25 << "car" << down << QList<QPoint>{{1, 2}, {1, 3}, {1, 5}};
    QTest::newRow("across, 22 pixels") << 25 << "cat" << across << QList<QPoint>{{2, 1}, {3, 1}, {5, 1}};
}

void tst_GridDrawing::highlight()
{
    QFETCH(int, size);
    QFETCH(QString, word);
    QFETCH(QList<QPoint>, lit);
    QFETCH(QList<QPoint>, unlit);

    GridPicture::load(letteredGrid(size));
    gridMethods::draw_the_grid(*m_view, 750, size, Globals::CW_Grid_Size);
    gridMethods::number_the_grid();
    gridMethods::get_words();
    const int index = int(Globals::the_words.indexOf(word));
    // index > 0 rejects a word that was not found (−1) and position 0, which highlightWithoutAWord
    // checks as lighting nothing.
    QVERIFY(index > 0);
    gridMethods::fill_with_blue(index);

    for (const QPoint &cell : lit) {
        const QPoint corner = cellCorner(cell.x(), cell.y());
        // The corner pixel lies clear of letter and number, so it shows the bare fill colour.
        QCOMPARE(canvas().pixel(corner.x(), corner.y()), Globals::fill_colour);
        // The letters stand on the highlight.
        QVERIFY(nearBlackPixels(canvas(), letterArea(cell.x(), cell.y())) > 10);
    }
    for (const QPoint &cell : unlit) {
        const QPoint corner = cellCorner(cell.x(), cell.y());
        QCOMPARE(canvas().pixel(corner.x(), corner.y()), QColor(Qt::white));
    }
    // So does the number of the start cell.
    QVERIFY(nearBlackPixels(canvas(), numberArea(1, 1)) > 3);
    // This text was set when the grid was numbered; only its fixed opening is checked.
    QCOMPARE(m_view->statistics.total_words_text.left(10), QStringLiteral("There are "));
}

void tst_GridDrawing::highlightReplacesEarlierOne()
{
    GridPicture::load(letteredGrid(15));
    gridMethods::draw_the_grid(*m_view, 750, 15, 30);
    gridMethods::number_the_grid();
    gridMethods::get_words();
    gridMethods::fill_with_blue(int(Globals::the_words.indexOf(QStringLiteral("car"))));
    // Lighting cat after car removes car's highlight: (3, 1) turns white again, while (1, 3),
    // which belongs only to cat, takes the fill colour.
    gridMethods::fill_with_blue(int(Globals::the_words.indexOf(QStringLiteral("cat"))));
    QCOMPARE(canvas().pixel(cellCorner(3, 1).x(), cellCorner(3, 1).y()), QColor(Qt::white));
    QCOMPARE(canvas().pixel(cellCorner(1, 3).x(), cellCorner(1, 3).y()), Globals::fill_colour);
}

void tst_GridDrawing::highlightWithoutAWord_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("index 0") << 0;
    QTest::newRow("one past the end") << -1; // stands for the coordinate list's size
    QTest::newRow("far past the end") << 1000;
    QTest::newRow("negative") << -5;
    // Checked the same way as the out-of-range rows: no cell may stay lit.
    QTest::newRow("incomplete slot") << 2;
}

void tst_GridDrawing::highlightWithoutAWord()
{
    QFETCH(int, index);
    GridPicture::load(letteredGrid(15));
    gridMethods::draw_the_grid(*m_view, 750, 15, 30);
    gridMethods::number_the_grid();
    gridMethods::get_words();
    // A word is lit first, so the checks below show that the bad index also removes the earlier
    // highlight, not merely that it adds none.
    gridMethods::fill_with_blue(1);
    if (index == -1)
        index = int(Globals::word_coord.size());
    gridMethods::fill_with_blue(index);

    // Every corner must be black for a block and white otherwise, leaving no trace of the fill
    // anywhere in the 15 × 15 grid.
    for (int row = 1; row <= 15; ++row)
        for (int column = 1; column <= 15; ++column) {
            const QPoint corner = cellCorner(row, column);
            QCOMPARE(canvas().pixel(corner.x(), corner.y()),
                     QColor(Globals::filled(row, column) ? Qt::black : Qt::white));
        }
    // Letters and numbers survive, and the grid stays numbered. (1, 5) follows the block at (1,
    // 4), so it starts a word and carries a number.
    QVERIFY(nearBlackPixels(canvas(), letterArea(1, 1)) > 10);
    QVERIFY(nearBlackPixels(canvas(), numberArea(1, 5)) > 3);
    QVERIFY(Globals::crossword_numbered);
}

void tst_GridDrawing::lettersInUpperCase()
{
    // An upper-case I is a bar; a lower-case one would have a dot apart from its stem.
    GridPicture::load(GridPicture::uniform(15, '.'));
    Globals::word_grid(2, 2) = QStringLiteral("i");
    gridMethods::draw_the_grid(*m_view, 750, 15, 30);
    gridMethods::draw_words_on_window();
    const QRect area = letterArea(2, 2);
    QVERIFY(nearBlackPixels(canvas(), area) > 10);
    // From the letter rectangle's second pixel row downwards, each row must hold a dark pixel; a
    // gap between a dot and a stem would leave an empty row.
    for (int y = area.top() + 1; y <= area.bottom(); ++y) {
        bool row = false;
        for (int x = area.left(); x <= area.right(); ++x)
            row = row || nearBlack(canvas().pixel(x, y));
        QVERIFY2(row, qPrintable(QStringLiteral("gap at y = %1").arg(y)));
    }
    // (2, 3) holds no letter, so its letter rectangle has no dark pixel at all.
    QCOMPARE(nearBlackPixels(canvas(), letterArea(2, 3)), 0);
}

void tst_GridDrawing::numbersInStartCells_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("30-pixel cells") << 15;
    QTest::newRow("22-pixel cells") << 25;
}

void tst_GridDrawing::numbersInStartCells()
{
    QFETCH(int, size);
    GridPicture::load(GridPicture::uniform(size, '.'));
    gridMethods::draw_the_grid(*m_view, 750, size, Globals::CW_Grid_Size);
    gridMethods::number_the_grid();

    const int cell = Globals::CW_Grid_Size;
    // The number sits in the top left of its cell, on the baseline given by the cell size.
    const int baseline = cell == 30 ? 10 : 9;
    // Shadows the namespace helper. It starts two pixels inside the cell and is half a cell wide
    // and baseline high: (2, 2, 15, 10) for cell (1, 1) at 30 pixels.
    const auto numberArea = [&](int row, int column) {
        return QRect((column - 1) * cell + 2, (row - 1) * cell + 2, cell / 2, baseline);
    };
    // In an all-white grid, (1, 1), (1, size) and (size, 1) start words, while (2, 2) starts none
    // and must stay light.
    QVERIFY(anyDark(canvas(), numberArea(1, 1)));
    QVERIFY(anyDark(canvas(), numberArea(1, size)));
    QVERIFY(anyDark(canvas(), numberArea(size, 1)));
    QVERIFY(!anyDark(canvas(), numberArea(2, 2)));
    // Nothing below the number's baseline in its cell.
    QVERIFY(!anyDark(canvas(), QRect(2, baseline + 2, cell - 1, cell - baseline - 2)));
}

GRID_TEXT_TEST_MAIN(tst_GridDrawing)
#include "tst_griddrawing.moc"
