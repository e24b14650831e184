/*
 * Checks the grid-editing operations of gridMethods against the shared Globals state and the
 * picture a TestGridView draws. Each case starts from a reset of Globals and a fresh view, then
 * loads a design through GridPicture. It calls operations with pixel points made by cellCentre, so
 * cases name cells by (row, column) while the operations turn pixels back into cells. Results are
 * read back as block lists through blockCells or GridPicture::blocks, and as drawn colours through
 * cellColour. With symmetry on, cell (r, c) is paired with (N + 1 - r, N + 1 - c), e.g. (2, 3)
 * with (14, 13) on a 15 grid.
 */
#include "GridPicture.h"
#include "TestGridView.h"

#include <QtTest>

using GridPicture::cellCentre;

class tst_BlockEditing : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cellFromPoint_data();
    void cellFromPoint();
    void toggle_data();
    void toggle();
    void toggleBlockBackToWhite();
    void frameTogglesNothing_data();
    void frameTogglesNothing();
    void dragPainting_data();
    void dragPainting();
    void dragOutsideTheCanvas();
    void patterns_data();
    void patterns();
    void diagonalRedraw();
    void clearingAfterShrinking();
    void edgesOfLargestGrid();
    void sizeOutsideRange_data();
    void sizeOutsideRange();

private:
    QColor cellColour(int row, int column) const;
    std::unique_ptr<TestGridView> m_view;
};

namespace {

using Cells = QList<QPoint>; // (row, column) pairs

// Scans rows and columns 1 to CW_Size in row-major order, leaving out the border ring at 0 and
// CW_Size + 1. Expected lists must follow that order, e.g. {2, 3} before {14, 13}.
Cells blockCells()
{
    Cells cells;
    for (int r = 1; r <= Globals::CW_Size; ++r)
        for (int c = 1; c <= Globals::CW_Size; ++c)
            if (Globals::filled(r, c))
                cells.append(QPoint(r, c));
    return cells;
}

} // namespace

void tst_BlockEditing::init()
{
    // Every case begins from the initial values: a 15 grid, 30-pixel cells, symmetry on and
    // filling on.
    Globals::reset();
    m_view = std::make_unique<TestGridView>();
}

// Samples the pixel at the cell's centre, so a cell's colour is judged by its inside and not by
// the grid lines around it.
QColor tst_BlockEditing::cellColour(int row, int column) const
{
    return m_view->picture.pixel(GridPicture::cellCentre(row, column).x(),
                                 GridPicture::cellCentre(row, column).y());
}

void tst_BlockEditing::cellFromPoint_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    // The expected values are the pixel divided by the cell size and rounded up, x giving the
    // column and y the row. (30, 31) gives column 30/30 = 1 and row 31/30 rounded up = 2, so a
    // pixel on a line belongs to the cell before it.
    QTest::newRow("on a line") << 30 << QPoint(30, 31) << 2 << 1;
    QTest::newRow("origin") << 30 << QPoint(0, 0) << 0 << 0;
    QTest::newRow("first pixel of a cell") << 30 << QPoint(31, 1) << 1 << 2;
    // 451/30 rounded up is 16, the border ring of a 15 grid, so the canvas edge maps to a border
    // cell rather than being clamped into the grid.
    QTest::newRow("far edge") << 30 << QPoint(451, 451) << 16 << 16;
    QTest::newRow("small cells") << 22 << QPoint(45, 44) << 2 << 3;
    // Negative pixels round up towards zero: -40/30 gives column -1, outside the grid.
    QTest::newRow("left of the canvas") << 30 << QPoint(-40, 10) << 1 << -1;
}

void tst_BlockEditing::cellFromPoint()
{
    QFETCH(int, cell);
    QFETCH(QPoint, point);
    Globals::CW_Grid_Size = cell;
    const gridMethods::GridCell found = gridMethods::cell_from_point(point.x(), point.y());
    QTEST(found.row, "row");
    QTEST(found.column, "column");
}

void tst_BlockEditing::toggle_data()
{
    QTest::addColumn<bool>("symmetric");
    QTest::addColumn<QPoint>("pressed");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<Cells>("blocks");

    const QStringList empty = GridPicture::uniform(15, '.');
    QStringList middleRow = empty;
    middleRow[7][13] = QLatin1Char('#');

    // pressed holds (row, column). On a 15 grid the partner of (2, 3) is (16 - 2, 16 - 3) = (14,
    // 13).
    QTest::newRow("symmetric") << true << QPoint(2, 3) << empty << Cells{{2, 3}, {14, 13}};
    QTest::newRow("symmetric, other cell") << true << QPoint(3, 4) << empty << Cells{{3, 4}, {13, 12}};
    QTest::newRow("centre cell") << true << QPoint(8, 8) << empty << Cells{{8, 8}};
    QTest::newRow("without symmetry") << false << QPoint(2, 3) << empty << Cells{{2, 3}};
    // The partner takes the new state, it is not flipped.
    QTest::newRow("partner already a block") << true << QPoint(8, 2) << middleRow << Cells{{8, 2}, {8, 14}};
}

void tst_BlockEditing::toggle()
{
    QFETCH(bool, symmetric);
    QFETCH(QPoint, pressed);
    QFETCH(QStringList, before);
    QFETCH(Cells, blocks);

    GridPicture::load(before);
    Globals::symmetric_design = symmetric;
    // Filling starts false so the later check shows that turning a white cell into a block sets it
    // to true.
    Globals::filling = false;
    const QPoint point = cellCentre(pressed.x(), pressed.y());
    gridMethods::toggle_cell(point.x(), point.y());

    QCOMPARE(blockCells(), blocks);
    QVERIFY(Globals::filling);
    for (const QPoint &cell : blocks)
        if (cell != QPoint(8, 14))
            QCOMPARE(cellColour(cell.x(), cell.y()), QColor(Qt::black));
    QCOMPARE(m_view->picture.foreColor(), QColor(Qt::black));
}

void tst_BlockEditing::toggleBlockBackToWhite()
{
    GridPicture::load(GridPicture::uniform(15, '.'));
    // The first press makes (3, 4) and its partner (13, 12) blocks. Pressing the partner then
    // turns both white again, so the pressed cell's new state is copied to its partner.
    gridMethods::toggle_cell(cellCentre(3, 4).x(), cellCentre(3, 4).y());
    gridMethods::toggle_cell(cellCentre(13, 12).x(), cellCentre(13, 12).y());
    QCOMPARE(blockCells(), Cells());
    // Turning a block white leaves filling false, the state a following drag paints with.
    QVERIFY(!Globals::filling);
    QCOMPARE(cellColour(3, 4), QColor(Qt::white));
    QCOMPARE(cellColour(13, 12), QColor(Qt::white));
    QCOMPARE(m_view->picture.foreColor(), QColor(Qt::black));
}

void tst_BlockEditing::frameTogglesNothing_data()
{
    QTest::addColumn<QPoint>("point");
    // With 30-pixel cells, (0, 0) falls in cell (0, 0) and x = 451 in column 16, both on the
    // border ring.
    QTest::newRow("top left pixel") << QPoint(0, 0);
    QTest::newRow("top row") << QPoint(100, 0);
    QTest::newRow("beyond the last column") << QPoint(451, 100);
    QTest::newRow("beyond the last row") << QPoint(100, 451);
}

void tst_BlockEditing::frameTogglesNothing()
{
    QFETCH(QPoint, point);
    GridPicture::load(GridPicture::uniform(15, '.'));
    Globals::filling = false;
    gridMethods::toggle_cell(point.x(), point.y());
    gridMethods::draw_drag_cells(point.x(), point.y());
    QCOMPARE(blockCells(), Cells());
    QVERIFY(!Globals::filling);
    for (int i = 0; i <= 16; ++i)
        QVERIFY(Globals::filled(0, i) && Globals::filled(16, i) && Globals::filled(i, 0) &&
                Globals::filled(i, 16));
}

void tst_BlockEditing::dragPainting_data()
{
    QTest::addColumn<bool>("symmetric");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QPoint>("pressed");
    QTest::addColumn<QStringList>("after");

    const QStringList empty = GridPicture::uniform(7, '.');
    // The press on white sets filling, and the drag paints (2, 2) to (2, 5) black. On a 7 grid
    // their partners (8 - r, 8 - c) are (6, 6) to (6, 3).
    QTest::newRow("press on white paints blocks")
        << true << empty << QPoint(2, 2)
        << QStringList{".......", ".####..", ".......", ".......", ".......", "..####.", "......."};
    QTest::newRow("without symmetry")
        << false << empty << QPoint(2, 2)
        << QStringList{".......", ".####..", ".......", ".......", ".......", ".......", "......."};
    // On an all-block grid the press sets filling false, so the same drag paints white cells
    // instead.
    QTest::newRow("press on a block paints white")
        << true << GridPicture::uniform(7, '#') << QPoint(2, 2)
        << QStringList{"#######", "#....##", "#######", "#######", "#######", "##....#", "#######"};
}

void tst_BlockEditing::dragPainting()
{
    QFETCH(bool, symmetric);
    QFETCH(QStringList, before);
    QFETCH(QPoint, pressed);
    QFETCH(QStringList, after);

    GridPicture::load(before);
    Globals::symmetric_design = symmetric;
    gridMethods::toggle_cell(cellCentre(pressed.x(), pressed.y()).x(),
                             cellCentre(pressed.x(), pressed.y()).y());
    // Along row 2 to column 5, passing over some cells twice.
    for (const int column : {2, 3, 3, 4, 5}) {
        // Column 3 is visited twice and stays painted, because a drag sets cells to the filling
        // state rather than flipping them.
        const QPoint point = cellCentre(2, column);
        gridMethods::draw_drag_cells(point.x(), point.y());
    }
    QCOMPARE(GridPicture::blocks(), after);
    const bool block = after.at(1).at(4) == QLatin1Char('#');
    QCOMPARE(cellColour(2, 5), QColor(block ? Qt::black : Qt::white));
    QCOMPARE(m_view->picture.foreColor(), QColor(Qt::black));
}

void tst_BlockEditing::dragOutsideTheCanvas()
{
    GridPicture::load(GridPicture::uniform(15, '.'));
    Globals::filling = true;
    for (const QPoint &point : {QPoint(-5, -5), QPoint(-40, 100), QPoint(100, -40), QPoint(1000, 1000),
                                QPoint(0, 200), QPoint(452, 200)})
        gridMethods::draw_drag_cells(point.x(), point.y());
    // None of these points adds a block, whether at negative pixels, far past the canvas, or on
    // border columns 0 and 16 (452/30 rounded up).
    QCOMPARE(blockCells(), Cells());
    gridMethods::draw_drag_cells(cellCentre(5, 5).x(), cellCentre(5, 5).y());
    QCOMPARE(blockCells(), (Cells{{5, 5}, {11, 11}}));
}

void tst_BlockEditing::patterns_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<QPoint>("block");
    QTest::addColumn<QPoint>("white");

    // Odd rows and columns of 1 to 15 give 8 x 8 = 64 blocks, even ones 7 x 7 = 49, and mixed
    // parity 8 x 7 = 56.
    QTest::newRow("odd rows, odd columns") << 1 << 64 << QPoint(15, 15) << QPoint(1, 2);
    QTest::newRow("even rows, even columns") << 2 << 49 << QPoint(2, 14) << QPoint(1, 1);
    QTest::newRow("odd rows, even columns") << 3 << 56 << QPoint(1, 2) << QPoint(2, 1);
    QTest::newRow("even rows, odd columns") << 4 << 56 << QPoint(2, 1) << QPoint(1, 2);
    // No pattern is drawn for an unknown type, yet the count of 0 shows the block loaded at (1, 2)
    // is cleared as well.
    QTest::newRow("unknown type") << 5 << 0 << QPoint() << QPoint(1, 1);
}

void tst_BlockEditing::patterns()
{
    QFETCH(int, type);
    QFETCH(int, count);
    QFETCH(QPoint, block);
    QFETCH(QPoint, white);

    QStringList before = GridPicture::uniform(15, '.');
    // Row 1, column 2 starts as a block. Types 1 and 4 expect it white afterwards, so the design
    // is cleared before the pattern is drawn.
    before[0][1] = QLatin1Char('#');
    GridPicture::load(before);
    Globals::crossword_numbered = true;
    gridMethods::fill_alternate(type);

    const Cells blocks = blockCells();
    QCOMPARE(blocks.size(), count);
    QVERIFY(!Globals::crossword_numbered);
    if (!block.isNull()) {
        QVERIFY(Globals::filled(block.x(), block.y()));
        QCOMPARE(cellColour(block.x(), block.y()), QColor(Qt::black));
    }
    QVERIFY(!Globals::filled(white.x(), white.y()));
    QCOMPARE(cellColour(white.x(), white.y()), QColor(Qt::white));
    // Each pattern is point symmetric: every block's partner at (16 - r, 16 - c) is a block too.
    for (const QPoint &cell : blocks)
        QVERIFY(Globals::filled(16 - cell.x(), 16 - cell.y()));
}

void tst_BlockEditing::diagonalRedraw()
{
    QStringList before = GridPicture::uniform(15, '.');
    before[0] = QStringLiteral("#.#............");
    before[6] = QStringLiteral("...#...........");
    before[7] = QStringLiteral("..#............"); // the middle row
    before[14] = QStringLiteral("..............#");
    GridPicture::load(before);
    // The rows below the middle become the point mirror of the rows above: (1, 1) to (15, 15), (1,
    // 3) to (15, 13), (7, 4) to (9, 12). The middle row is kept as loaded, so (8, 3) gets no
    // partner at (8, 13).
    gridMethods::redraw_with_diagonal();

    QStringList after = GridPicture::uniform(15, '.');
    after[0] = QStringLiteral("#.#............");
    after[6] = QStringLiteral("...#...........");
    after[7] = QStringLiteral("..#............");
    after[8] = QStringLiteral("...........#...");
    after[14] = QStringLiteral("............#.#");
    QCOMPARE(GridPicture::blocks(), after);
    QCOMPARE(cellColour(15, 13), QColor(Qt::black));
    QCOMPARE(cellColour(15, 14), QColor(Qt::white));
    QCOMPARE(cellColour(15, 15), QColor(Qt::black));
    QCOMPARE(cellColour(8, 13), QColor(Qt::white));
}

void tst_BlockEditing::clearingAfterShrinking()
{
    Globals::CW_Size = 21;
    gridMethods::clear_cells();
    QVERIFY(Globals::filled(22, 5));
    // Shrinking and clearing again must remove the old ring at 22 as well as draw the new one at
    // 16.
    Globals::CW_Size = 15;
    gridMethods::clear_cells();
    for (int i = 1; i <= 21; ++i) {
        QVERIFY(!Globals::filled(22, i));
        QVERIFY(!Globals::filled(i, 22));
    }
    for (int i = 0; i <= 16; ++i) {
        QVERIFY(Globals::filled(16, i));
        QVERIFY(Globals::filled(i, 16));
    }
    QVERIFY(!Globals::filled(17, 17));
}

void tst_BlockEditing::edgesOfLargestGrid()
{
    Globals::CW_Size = 33;
    gridMethods::clear_cells();
    for (int i = 0; i <= 34; ++i) {
        QVERIFY(Globals::filled(34, i));
        QVERIFY(Globals::filled(i, 34));
        QVERIFY(Globals::filled(0, i));
    }
    QVERIFY(!Globals::filled(33, 33));
}

void tst_BlockEditing::sizeOutsideRange_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("35") << 35;
    QTest::newRow("1000") << 1000;
    QTest::newRow("0") << 0;
    QTest::newRow("negative") << -7;
}

void tst_BlockEditing::sizeOutsideRange()
{
    // No operation reaches past the grids, whatever size a hand-edited setting gives.
    QFETCH(int, size);
    Globals::CW_Size = size;
    // With 7-pixel cells, pixel 200 lies in cell 29 (200/7 rounded up), a cell that exists only if
    // the operations ignore the clamp.
    Globals::CW_Grid_Size = 7;
    gridMethods::clear_cells();
    gridMethods::fill_alternate(1);
    gridMethods::redraw_with_diagonal();
    gridMethods::toggle_cell(200, 200);
    gridMethods::draw_drag_cells(230, 230);
    gridMethods::clear_words_array();
    gridMethods::set_word_array();
    gridMethods::number_the_grid();
    gridMethods::get_words();
    Globals::the_words.fill(QString(50, QLatin1Char('q')));
    gridMethods::fill_word_grid();
    gridMethods::fill_with_blue(1);
    // cells_per_side must bring any stored size into 1 to 33. The ring just past that size must
    // still be a block in the block grid and "@" in the letter grid.
    const int n = gridMethods::cells_per_side();
    QVERIFY(n >= 1 && n <= 33);
    QVERIFY(Globals::filled(n + 1, 1));
    QCOMPARE(Globals::word_grid(n + 1, 1), QStringLiteral("@"));
}

GRID_TEXT_TEST_MAIN(tst_BlockEditing)
#include "tst_blockediting.moc"
