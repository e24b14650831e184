/*
 * Checks GridLayout's pixel arithmetic for the screen, export and print sizes, and how it lists
 * blocks, white cells and number places for a grid loaded through GridPicture. A layout is built
 * from a cell count and a GridSizes value. The data fill its four fields as the pitch, the first
 * cell's origin, and the number's and letter's offsets from a cell's top left. Cells are addressed
 * by 1-based row then column, so a QPoint that holds a cell keeps the row in x. white_cell_span,
 * compute_numbering and gridMethods::screen_layout are tested alongside, the last against the
 * ceiling formula the main window's form uses.
 */
#include "GridPicture.h"
#include "model/GridLayout.h"
#include "model/GridMethods.h"

#include <cmath>

#include <QtTest>

// Registered so that QTest data columns and QFETCH can carry these types.
Q_DECLARE_METATYPE(GridSizes)
Q_DECLARE_METATYPE(GridCellSpan)
Q_DECLARE_METATYPE(GridCell)

class tst_GridLayout : public QObject
{
    Q_OBJECT
private slots:
    void places_data();
    void places();
    void lines_data();
    void lines();
    void cellsOfAGrid_data();
    void cellsOfAGrid();
    void numberPlaces_data();
    void numberPlaces();
    void whiteCellSpan_data();
    void whiteCellSpan();
    void cellsHeldToTheGrid_data();
    void cellsHeldToTheGrid();
    void cellAtAPoint_data();
    void cellAtAPoint();
    void screenCellsAsTheFormGivesThem_data();
    void screenCellsAsTheFormGivesThem();
};

namespace {

// Of the three, only the printed grid starts away from the picture's corner, at (107, 52).
const GridSizes screenLarge{30, QPoint(1, 1), QPoint(3, 9), QPoint(9, 23)};
const GridSizes exported{22, QPoint(0, 0), QPoint(2, 9), QPoint(8, 20)};
const GridSizes printed{16, QPoint(107, 52), QPoint(2, 6), QPoint(4, 13)};

// The grid of the picture as the layout's cells, a cell of pitch 10 from the corner per letter.
QRect tenCell(int row, int column)
{
    // Row 2 column 3 gives (20, 10, 10, 10), the cell of a pitch-10 layout at origin (0, 0).
    return QRect((column - 1) * 10, (row - 1) * 10, 10, 10);
}

} // namespace

void tst_GridLayout::places_data()
{
    QTest::addColumn<GridSizes>("sizes");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("square");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<QPoint>("number");
    QTest::addColumn<QPoint>("letter");

    // The rect starts at origin + (column − 1, row − 1) × pitch. The square starts one pixel in,
    // and the centre is half a pitch in. The number and letter places are the rect's top left plus
    // their offsets: row 3 column 2 on screen gives 1 + 30 = 31 and 1 + 60 = 61, and the number
    // lands at (34, 70).
    QTest::newRow("screen, first cell")
        << screenLarge << QPoint(1, 1) << QRect(1, 1, 30, 30) << QRect(2, 2, 29, 29) << QPointF(16, 16)
        << QPoint(4, 10) << QPoint(10, 24);
    QTest::newRow("screen, row 3 column 2")
        << screenLarge << QPoint(3, 2) << QRect(31, 61, 30, 30) << QRect(32, 62, 29, 29) << QPointF(46, 76)
        << QPoint(34, 70) << QPoint(40, 84);
    QTest::newRow("export, last of 33")
        << exported << QPoint(33, 33) << QRect(704, 704, 22, 22) << QRect(705, 705, 21, 21)
        << QPointF(715, 715) << QPoint(706, 713) << QPoint(712, 724);
    QTest::newRow("print, row 2 column 5")
        << printed << QPoint(2, 5) << QRect(171, 68, 16, 16) << QRect(172, 69, 15, 15) << QPointF(179, 76)
        << QPoint(173, 74) << QPoint(175, 81);
    // With pitch 25 the centre falls on a half pixel, which is why centre is compared as a
    // QPointF.
    QTest::newRow("odd pitch, half-unit centre")
        << GridSizes{25, QPoint(0, 0), QPoint(5, 8), QPoint(14, 22)} << QPoint(1, 2) << QRect(25, 0, 25, 25)
        << QRect(26, 1, 24, 24) << QPointF(37.5, 12.5) << QPoint(30, 8) << QPoint(39, 22);
}

void tst_GridLayout::places()
{
    QFETCH(GridSizes, sizes);
    QFETCH(QPoint, cell);
    const GridLayout layout(33, sizes);
    // The data point carries the row in x and the column in y.
    const int row = cell.x();
    const int column = cell.y();
    QTEST(layout.cell(row, column), "rect");
    QTEST(layout.square(row, column), "square");
    QTEST(layout.centre(row, column), "centre");
    QTEST(layout.numberPlace(row, column), "number");
    QTEST(layout.letterPlace(row, column), "letter");
}

void tst_GridLayout::lines_data()
{
    QTest::addColumn<int>("cells");
    QTest::addColumn<GridSizes>("sizes");
    QTest::addColumn<int>("extent");
    QTest::addColumn<QList<int>>("columnLines");
    QTest::addColumn<QList<int>>("rowLines");

    // Line k lies at origin + k × pitch, so n cells give n + 1 lines and an extent of n × pitch;
    // the printed lines start at 107 and 52.
    QTest::newRow("3 on screen") << 3 << screenLarge << 90 << QList<int>{1, 31, 61, 91}
                                 << QList<int>{1, 31, 61, 91};
    QTest::newRow("2 printed") << 2 << printed << 32 << QList<int>{107, 123, 139} << QList<int>{52, 68, 84};
    QTest::newRow("1 cell") << 1 << exported << 22 << QList<int>{0, 22} << QList<int>{0, 22};
}

void tst_GridLayout::lines()
{
    QFETCH(int, cells);
    QFETCH(GridSizes, sizes);
    const GridLayout layout(cells, sizes);
    QTEST(layout.extent(), "extent");
    QList<int> columnLines;
    QList<int> rowLines;
    // k runs up to cells() inclusive to collect the closing line on the far side.
    for (int k = 0; k <= layout.cells(); ++k) {
        columnLines.append(layout.columnLine(k));
        rowLines.append(layout.rowLine(k));
    }
    QTEST(columnLines, "columnLines");
    QTEST(rowLines, "rowLines");
}

void tst_GridLayout::cellsOfAGrid_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<QRect>>("blocks");
    QTest::addColumn<QList<QRect>>("whiteCells");

    // Both lists come back in row-major order, as the expected rectangles are listed.
    QTest::newRow("diagonal") << QStringList{"#..", ".#.", "..#"}
                              << QList<QRect>{tenCell(1, 1), tenCell(2, 2), tenCell(3, 3)}
                              << QList<QRect>{tenCell(1, 2), tenCell(1, 3), tenCell(2, 1),
                                              tenCell(2, 3), tenCell(3, 1), tenCell(3, 2)};
    QTest::newRow("no blocks") << QStringList{"ab", "cd"} << QList<QRect>{}
                               << QList<QRect>{tenCell(1, 1), tenCell(1, 2), tenCell(2, 1), tenCell(2, 2)};
    QTest::newRow("all blocks") << QStringList{"##", "##"}
                                << QList<QRect>{tenCell(1, 1), tenCell(1, 2), tenCell(2, 1), tenCell(2, 2)}
                                << QList<QRect>{};
    // The grid's frame of blocks around the cells is never a cell of the layout.
    QTest::newRow("last row and column")
        << QStringList{"...", "...", "..#"} << QList<QRect>{tenCell(3, 3)}
        << QList<QRect>{tenCell(1, 1), tenCell(1, 2), tenCell(1, 3), tenCell(2, 1),
                        tenCell(2, 2), tenCell(2, 3), tenCell(3, 1), tenCell(3, 2)};
}

void tst_GridLayout::cellsOfAGrid()
{
    QFETCH(QStringList, rows);
    GridPicture::load(rows);
    // CW_Size was set by load. The number and letter offsets play no part here, so they are left
    // as null points.
    const GridLayout layout(Globals::CW_Size, {10, QPoint(0, 0), QPoint(), QPoint()});
    QTEST(layout.blocks(Globals::filled), "blocks");
    QTEST(layout.whiteCells(Globals::filled), "whiteCells");
}

void tst_GridLayout::numberPlaces_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<QPoint>>("places");
    QTest::addColumn<QList<int>>("numbers");

    // The numbers sit in (1, 2), (1, 3), (2, 1) and (3, 1). (1, 2) at pitch 10 is (10, 0), and
    // adding the offset (2, 3) gives (12, 3).
    QTest::newRow("corner block") << QStringList{"#..", "...", "..."}
                                  << QList<QPoint>{QPoint(12, 3), QPoint(22, 3), QPoint(2, 13), QPoint(2, 23)}
                                  << QList<int>{1, 2, 3, 4};
    // Two lone white cells start no word, so no number is placed.
    QTest::newRow("no words") << QStringList{".#", "#."} << QList<QPoint>{} << QList<int>{};
}

void tst_GridLayout::numberPlaces()
{
    QFETCH(QStringList, rows);
    GridPicture::load(rows);
    // compute_numbering returns the numbering without storing it; GridLayout places each number at
    // its cell's top left plus the (2, 3) offset.
    const GridNumbering numbering = gridMethods::compute_numbering(Globals::filled, Globals::CW_Size);
    const GridLayout layout(Globals::CW_Size, {10, QPoint(0, 0), QPoint(2, 3), QPoint()});
    QList<QPoint> places;
    QList<int> numbers;
    for (const GridNumberPlace &number : layout.numberPlaces(numbering.numbers)) {
        places.append(number.place);
        numbers.append(number.number);
    }
    QTEST(places, "places");
    QTEST(numbers, "numbers");
}

void tst_GridLayout::whiteCellSpan_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<GridCellSpan>("span");

    QTest::newRow("every cell white")
        << GridPicture::uniform(5, QLatin1Char('.')) << GridCellSpan{1, 5, 1, 5};
    // An all-block grid gives the default span.
    QTest::newRow("no white cell") << GridPicture::uniform(5, QLatin1Char('#')) << GridCellSpan{};
    // The white cells (2, 3), (3, 2) and (3, 3) bound the span to rows 2 to 3 and columns 2 to 3.
    QTest::newRow("island") << QStringList{"#####", "##.##", "#..##", "#####", "#####"}
                            << GridCellSpan{2, 3, 2, 3};
    QStringList lastCell = GridPicture::uniform(33, QLatin1Char('#'));
    // Index 32 is cell 33, and a letter counts as a white cell just as '.' does.
    lastCell[32][32] = QLatin1Char('a');
    QTest::newRow("only the last cell of 33") << lastCell << GridCellSpan{33, 33, 33, 33};
}

void tst_GridLayout::whiteCellSpan()
{
    QFETCH(QStringList, rows);
    GridPicture::load(rows);
    const GridCellSpan span = white_cell_span(Globals::filled, Globals::CW_Size);
    QTEST(span, "span");
    // A span is empty exactly when its last row is 0.
    QCOMPARE(span.empty(), span.lastRow == 0);
}

void tst_GridLayout::cellsHeldToTheGrid_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("cells");

    // The requested count is held to the range 0 to 33: negatives become 0 and anything above 33
    // becomes 33.
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("below none") << -3 << 0;
    QTest::newRow("33") << 33 << 33;
    QTest::newRow("beyond 33") << 40 << 33;
}

void tst_GridLayout::cellsHeldToTheGrid()
{
    QFETCH(int, asked);
    // Every cell is white, so the white cells number cells() squared and the span reaches the held
    // count.
    Globals::filled.fill(false);
    const GridLayout layout(asked, exported);
    QTEST(layout.cells(), "cells");
    QCOMPARE(layout.whiteCells(Globals::filled).size(), layout.cells() * layout.cells());
    // white_cell_span holds its count the same way, since its last row matches cells() for 40 and
    // −3 as well.
    QCOMPARE(white_cell_span(Globals::filled, asked).lastRow, layout.cells());
}

void tst_GridLayout::cellAtAPoint_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<GridCell>("found");

    // The screen's lines lie at 1, 1 + cell, 1 + 2 x cell, ...; a line belongs to the cell below it
    // and to the cell right of it.
    QTest::newRow("first pixel of the picture") << 30 << QPoint(0, 0) << GridCell{0, 0};
    QTest::newRow("first lines") << 30 << QPoint(1, 1) << GridCell{1, 1};
    QTest::newRow("inside the first cell") << 30 << QPoint(16, 15) << GridCell{1, 1};
    QTest::newRow("last pixel before the next lines") << 30 << QPoint(30, 30) << GridCell{1, 1};
    QTest::newRow("line above row 2") << 30 << QPoint(30, 31) << GridCell{2, 1};
    QTest::newRow("line left of column 2") << 30 << QPoint(31, 1) << GridCell{1, 2};
    QTest::newRow("crossing of lines") << 30 << QPoint(61, 91) << GridCell{4, 3};
    QTest::newRow("inside row 3, column 2") << 30 << QPoint(45, 75) << GridCell{3, 2};
    // Points past the last cell are not held to the grid: 451 / 30 rounds up to 16.
    QTest::newRow("last lines of 15") << 30 << QPoint(451, 451) << GridCell{16, 16};
    QTest::newRow("last cell of 15") << 30 << QPoint(450, 421) << GridCell{15, 15};
    QTest::newRow("small cells, line above row 2") << 22 << QPoint(22, 23) << GridCell{2, 1};
    QTest::newRow("small cells, inside") << 22 << QPoint(45, 44) << GridCell{2, 3};
    QTest::newRow("small cells, last lines of 33") << 22 << QPoint(727, 727) << GridCell{34, 34};
    // Negative points are not clamped either: ceil(−40 / 30) is −1, giving column −1.
    QTest::newRow("left of the picture") << 30 << QPoint(-40, 10) << GridCell{1, -1};
    // A zero cell size yields the cell (0, 0).
    QTest::newRow("no cell size") << 0 << QPoint(40, 40) << GridCell{0, 0};
}

void tst_GridLayout::cellAtAPoint()
{
    QFETCH(int, cell);
    QFETCH(QPoint, point);
    QTEST(gridMethods::screen_layout(15, cell).cellAt(point), "found");
}

void tst_GridLayout::screenCellsAsTheFormGivesThem_data()
{
    QTest::addColumn<int>("cell");

    QTest::newRow("30 pixels") << 30;
    QTest::newRow("22 pixels") << 22;
}

// The screen's cells as the main window's form computes them: a point's row Ceil(y / cell) and
// column Ceil(x / cell), and the square inside cell (r, c) at ((c - 1) x cell + 2, (r - 1) x cell + 2)
// with sides cell - 1, where the length highlight, the word highlight and the arrow go.
void tst_GridLayout::screenCellsAsTheFormGivesThem()
{
    QFETCH(int, cell);
    const GridLayout layout = gridMethods::screen_layout(33, cell);
    // Integer division would round toward zero; the ceiling taken in double gives −1 for v = −cell
    // and 0 for v = 0, as the form does.
    const auto ceilOf = [cell](int v) { return int(std::ceil(double(v) / cell)); };
    for (int v = -cell; v <= 34 * cell + 2; ++v) {
        const GridCell found = layout.cellAt(QPoint(v, 7));
        QCOMPARE(found.column, ceilOf(v));
        QCOMPARE(layout.cellAt(QPoint(7, v)).row, ceilOf(v));
    }
    for (int row = 1; row <= 33; ++row)
        for (int column = 1; column <= 33; ++column)
            QCOMPARE(layout.square(row, column),
                     QRect((column - 1) * cell + 2, (row - 1) * cell + 2, cell - 1, cell - 1));
}

QTEST_GUILESS_MAIN(tst_GridLayout)
#include "tst_gridlayout.moc"
