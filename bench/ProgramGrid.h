#pragma once
// Where the built program's main window shows the grid's cells, for the benchmarks and desktop tests that
// click and grab them through the X server.

#include "main_window/MainWindow.h"
#include "model/GridLayout.h"
#include "model/GridMethods.h"

#include <QPoint>
#include <QRect>

namespace bench {

// The cells of a grid of `cells` a side, each `cellSize` pixels, in the main window of the given height
// (its menu bar and toolbar included): the content lies below those, unscrolled on a screen that holds the
// whole window, and the grid canvas is centred in the content's grid area.
class GridPlace
{
public:
    GridPlace(int mainHeight, int cells, int cellSize) : m_layout(gridMethods::screen_layout(cells, cellSize))
    {
        const int offset = (MainWindow::gridArea - m_layout.extent()) / 2;
        // As gridMethods::draw_the_grid places it.
        m_canvas = QPoint(offset + 20, mainHeight - MainWindow::contentHeight + offset);
    }

    // A cell's centre in the main window.
    QPoint centre(int row, int column) const { return m_canvas + m_layout.centre(row, column).toPoint(); }
    // The cells of the across slot of that length that starts in the cell.
    QRect across(int row, int column, int length) const
    {
        return m_layout.cell(row, column)
            .united(m_layout.cell(row, column + length - 1))
            .translated(m_canvas);
    }

private:
    GridLayout m_layout;
    QPoint m_canvas;
};

} // namespace bench
