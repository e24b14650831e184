/*
 * Edits the block layout in Globals::filled and repaints the grid picture to match. Mouse editing
 * takes two steps: toggle_cell on the press picks the new state from the clicked cell and keeps it
 * in Globals::filling, then draw_drag_cells gives each cell dragged over that same state. With
 * Globals::symmetric_design on, every change also reaches the cell's half-turn partner.
 */
#include "model/GridMethods.h"

#include "framework/Picture.h"
#include "model/GridView.h"

namespace gridMethods {

namespace {

bool insideGrid(const GridCell &cell)
{
    // Callers drop any position outside rows and columns 1 to n.
    const int n = cells_per_side();
    return cell.row >= 1 && cell.row <= n && cell.column >= 1 && cell.column <= n;
}

// Gives one cell its state and paints it; the drawing colour ends black.
void setCell(int row, int column, bool block)
{
    // The state is stored even when there is no grid picture to paint.
    Globals::filled(row, column) = block;
    Picture *picture = grid_picture();
    if (!picture)
        return;
    picture->setForeColor(block ? Qt::black : Qt::white);
    fill_cell_square(picture, row, column, Globals::CW_Grid_Size);
    picture->setForeColor(Qt::black);
}

// The cell and, with symmetry on, its partner under a half turn take the state.
void setCellAndPartner(const GridCell &cell, bool block)
{
    setCell(cell.row, cell.column, block);
    if (Globals::symmetric_design) {
        const int n = cells_per_side();
        // With n = 15, cell (2, 3) pairs with (14, 13); the centre cell (8, 8) pairs with itself.
        setCell(n + 1 - cell.row, n + 1 - cell.column, block);
    }
}

void repaintAllCells()
{
    fill_cells(grid_picture(), cells_per_side(), Globals::CW_Grid_Size, Globals::filled);
}

} // namespace

GridCell cell_from_point(int x, int y)
{
    return screen_layout(cells_per_side(), Globals::CW_Grid_Size).cellAt(QPoint(x, y));
}

void toggle_cell(int x, int y)
{
    const GridCell cell = cell_from_point(x, y);
    if (!insideGrid(cell))
        return;
    // The new state is the opposite of the pressed cell's, so a press on a block starts clearing
    // and a press on an empty cell starts filling.
    const bool block = !Globals::filled(cell.row, cell.column);
    Globals::filling = block;
    setCellAndPartner(cell, block);
}

void draw_drag_cells(int x, int y)
{
    const GridCell cell = cell_from_point(x, y);
    if (!insideGrid(cell))
        return;
    // Relies on toggle_cell having set Globals::filling for this drag.
    setCellAndPartner(cell, Globals::filling);
}

void fill_alternate(int type)
{
    clear_cells();
    const int n = cells_per_side();
    // Parity of the rows and of the columns that get a block, by pattern.
    static constexpr struct
    {
        int row;
        int column;
    } parities[] = {{1, 1}, {0, 0}, {1, 0}, {0, 1}};
    // Any other type leaves the grid cleared. Type 1 blocks cells whose row and column are both
    // odd: with n = 5, nine cells from (1, 1) to (5, 5).
    if (type >= 1 && type <= 4) {
        const auto parity = parities[type - 1];
        for (int row = 1; row <= n; ++row)
            for (int column = 1; column <= n; ++column)
                if (row % 2 == parity.row && column % 2 == parity.column)
                    Globals::filled(row, column) = true;
    }
    repaintAllCells();
}

void redraw_with_diagonal()
{
    const int n = cells_per_side();
    // Each of the top (n - 1) / 2 rows is copied, reversed, into the row facing it under a half
    // turn; with n = 15, rows 1 to 7 go to rows 15 to 9 and middle row 8 stays as it is.
    for (int a = 1; a <= (n - 1) / 2.0; ++a)
        for (int i = 1; i <= n; ++i)
            Globals::filled(n + 1 - a, n + 1 - i) = Globals::filled(a, i);
    repaintAllCells();
}

void set_edges_filled()
{
    const int n = cells_per_side();
    for (int i = 0; i <= n + 1; ++i) {
        Globals::filled(0, i) = true;
        Globals::filled(n + 1, i) = true;
        Globals::filled(i, 0) = true;
        Globals::filled(i, n + 1) = true;
    }
}

void clear_cells()
{
    // Clears the whole array up to its upper bound, not only the n x n grid; the border must be
    // set afterwards, since clearing later would wipe its row and column at n + 1.
    for (int i = 1; i <= Globals::IntegerGrid::upper; ++i)
        for (int j = 1; j <= Globals::IntegerGrid::upper; ++j)
            Globals::filled(i, j) = false;
    set_edges_filled();
    // The cleared grid counts as unnumbered.
    Globals::crossword_numbered = false;
}

} // namespace gridMethods
