#pragma once

#include "model/Globals.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>

// Where the parts of a grid go for one output: the screen, the exported pictures and the printed page
// each give their own sizes and draw with their own fonts, but cells, blocks, numbers and letters are
// placed by this one layout.
struct GridSizes
{
    int pitch = 0; // from one grid line to the next
    QPoint origin; // where the first vertical and the first horizontal line lie
    QPoint number; // a clue number's baseline start from its cell's corner
    QPoint letter; // a letter's baseline start from its cell's corner
};

struct GridNumberPlace
{
    QPoint place;
    int number = 0;

    bool operator==(const GridNumberPlace &) const = default;
};

// A cell by its row and column, counted from 1.
struct GridCell
{
    int row = 0;
    int column = 0;

    bool operator==(const GridCell &) const = default;
};

// The rows and columns that hold a white cell; all 0 when none does.
struct GridCellSpan
{
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;

    bool empty() const { return lastRow == 0; }
    bool operator==(const GridCellSpan &) const = default;
};

class GridLayout
{
public:
    // cells per side, held to what the grids can take.
    GridLayout(int cells, const GridSizes &sizes);

    int cells() const { return m_cells; }
    int pitch() const { return m_sizes.pitch; }
    QPoint origin() const { return m_sizes.origin; }
    // From the first grid line to the last.
    int extent() const { return m_cells * m_sizes.pitch; }
    // Line k (0 to cells) of the columns and of the rows.
    int columnLine(int k) const { return m_sizes.origin.x() + k * m_sizes.pitch; }
    int rowLine(int k) const { return m_sizes.origin.y() + k * m_sizes.pitch; }

    // A pitch-wide square whose corner lies where the cell's lines cross.
    QRect cell(int row, int column) const;
    // The inside of a cell, between its lines.
    QRect square(int row, int column) const;
    QPointF centre(int row, int column) const;
    QPoint numberPlace(int row, int column) const;
    QPoint letterPlace(int row, int column) const;
    // The cell a point lies in: row Ceil(y / pitch), column Ceil(x / pitch), counted from one pixel
    // before the first lines, so that the line above a cell and the line left of it belong to it. Row
    // or column 0 or cells + 1 is the frame around the grid, and further out the point lies beside it.
    // Row and column 0 without a pitch.
    GridCell cellAt(const QPoint &point) const;

    // Row by row, the cells of the grid's blocks and of its white cells.
    QList<QRect> blocks(const Globals::BlockGrid &grid) const;
    QList<QRect> whiteCells(const Globals::BlockGrid &grid) const;
    // Row by row, every cell with a number above 0.
    QList<GridNumberPlace> numberPlaces(const Globals::IntegerGrid &numbers) const;

private:
    QList<QRect> cellsWhere(const Globals::BlockGrid &grid, bool block) const;

    int m_cells = 0;
    GridSizes m_sizes;
};

// The span of the white cells among the first cells x cells of the grid.
GridCellSpan white_cell_span(const Globals::BlockGrid &grid, int cells);
