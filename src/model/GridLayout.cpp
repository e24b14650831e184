/*
 * Turns row and column numbers into pixel rectangles and points for one set of grid sizes, and
 * turns a pixel back into a cell. Every placement starts from the two lines before a cell, so
 * cell, square, centre and the text places all agree. Cell counts are clamped to 0..33 so that
 * loops stay inside the grids.
 */
#include "model/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace {

int heldLayoutCells(int cells)
{
    return std::clamp(cells, 0, Globals::IntegerGrid::upper);
}

} // namespace

GridLayout::GridLayout(int cells, const GridSizes &sizes) : m_cells(heldLayoutCells(cells)), m_sizes(sizes) {}

// With pitch 30 and origin (1, 1), cell (1, 1) is the 30-pixel square from (1, 1). Square (1, 1)
// starts at (2, 2) with size 29, leaving the lines visible, and centre (1, 1) is (16, 16).
QRect GridLayout::cell(int row, int column) const
{
    return QRect(columnLine(column - 1), rowLine(row - 1), m_sizes.pitch, m_sizes.pitch);
}

QRect GridLayout::square(int row, int column) const
{
    return QRect(columnLine(column - 1) + 1, rowLine(row - 1) + 1, m_sizes.pitch - 1, m_sizes.pitch - 1);
}

QPointF GridLayout::centre(int row, int column) const
{
    return QPointF(columnLine(column - 1) + m_sizes.pitch / 2.0, rowLine(row - 1) + m_sizes.pitch / 2.0);
}

QPoint GridLayout::numberPlace(int row, int column) const
{
    return cell(row, column).topLeft() + m_sizes.number;
}

QPoint GridLayout::letterPlace(int row, int column) const
{
    return cell(row, column).topLeft() + m_sizes.letter;
}

GridCell GridLayout::cellAt(const QPoint &point) const
{
    const int pitch = m_sizes.pitch;
    // A pitch of zero or less gives cell (0, 0) instead of dividing by it.
    if (pitch <= 0)
        return {};
    // With pitch 30 and origin (1, 1), y = 1 (the first line) gives ceil(1 / 30) = row 1, y = 30
    // gives row 1, y = 31 (the next line) gives row 2, and y = 0 gives row 0, the frame.
    const auto index = [pitch](int fromLine) { return int(std::ceil(double(fromLine) / pitch)); };
    return {index(point.y() - m_sizes.origin.y() + 1), index(point.x() - m_sizes.origin.x() + 1)};
}

QList<QRect> GridLayout::cellsWhere(const Globals::BlockGrid &grid, bool block) const
{
    QList<QRect> found;
    for (int row = 1; row <= m_cells; ++row)
        for (int column = 1; column <= m_cells; ++column)
            if (grid(row, column) == block)
                found.append(cell(row, column));
    return found;
}

QList<QRect> GridLayout::blocks(const Globals::BlockGrid &grid) const
{
    return cellsWhere(grid, true);
}

QList<QRect> GridLayout::whiteCells(const Globals::BlockGrid &grid) const
{
    return cellsWhere(grid, false);
}

QList<GridNumberPlace> GridLayout::numberPlaces(const Globals::IntegerGrid &numbers) const
{
    QList<GridNumberPlace> places;
    for (int row = 1; row <= m_cells; ++row)
        for (int column = 1; column <= m_cells; ++column)
            if (const int number = numbers(row, column); number > 0)
                places.append({numberPlace(row, column), number});
    return places;
}

GridCellSpan white_cell_span(const Globals::BlockGrid &grid, int cells)
{
    cells = heldLayoutCells(cells);
    // The first row and column start past the last cell and the last ones start at 0, so any white
    // cell replaces them. If there is none, lastRow stays 0 and the all-zero span is returned. A
    // single white cell at (3, 4) gives rows 3..3 and columns 4..4.
    GridCellSpan span{cells + 1, 0, cells + 1, 0};
    for (int row = 1; row <= cells; ++row)
        for (int column = 1; column <= cells; ++column)
            if (!grid(row, column)) {
                span.firstRow = std::min(span.firstRow, row);
                span.lastRow = std::max(span.lastRow, row);
                span.firstColumn = std::min(span.firstColumn, column);
                span.lastColumn = std::max(span.lastColumn, column);
            }
    return span.lastRow == 0 ? GridCellSpan() : span;
}
