/*
 * Draws the grid onto the engine's grid picture: the frame and lines, the block and white cells,
 * the letters and a highlighted word, all placed by screen_layout. Drawing only adds to the
 * picture, so repaint_grid wipes it by refilling every cell from Globals::filled, then draws
 * numbers and letters again. fill_with_blue relies on that repaint to clear an earlier highlight.
 */
#include "model/GridMethods.h"

#include "framework/Picture.h"
#include "model/GridLayout.h"
#include "model/GridView.h"

#include <algorithm>

namespace gridMethods {

namespace {

void fillGridRect(Picture &picture, const QRect &rect)
{
    picture.fillRect(rect.x(), rect.y(), rect.width(), rect.height());
}

} // namespace

GridLayout screen_layout(int count, int cell)
{
    // The grid's lines lie one pixel in from the picture's edge.
    const bool large = cell == 30;
    return GridLayout(count, {cell, QPoint(1, 1), large ? QPoint(3, 9) : QPoint(2, 8),
                              large ? QPoint(9, 23) : QPoint(7, 19)});
}

void fill_cell_square(Picture *picture, int row, int column, int cell)
{
    if (picture)
        fillGridRect(*picture, screen_layout(cells_per_side(), cell).square(row, column));
}

void draw_the_grid(GridView &view, int area, int count, int cell)
{
    const GridLayout layout = screen_layout(count, cell);
    // The picture is two pixels wider than the lines' extent so that the last line fits. For 15
    // cells of 30 the width is 450 + 2 = 452, and an area of 500 places the picture at (45, 25).
    const int width = layout.extent() + 2;
    const int offset = (area - layout.extent()) / 2;
    view.placeGrid(QRect(offset + 20, offset, width, width));
    Picture *picture = view.gridPicture();
    if (!picture)
        return;

    picture->setForeColor(Qt::black);
    picture->drawRect(1, 1, width - 1, width - 1);
    picture->setForeColor(Qt::white);
    picture->fillRect(2, 2, width - 3, width - 3);
    picture->setForeColor(Qt::black);
    // Without a positive cell size, only the white square inside its frame is drawn.
    if (cell <= 0)
        return;
    for (int k = 0; k <= layout.cells(); ++k) {
        picture->drawLine(layout.columnLine(k), 1, layout.columnLine(k), width - 1);
        picture->drawLine(1, layout.rowLine(k), width - 1, layout.rowLine(k));
    }
}

void fill_cells(Picture *picture, int count, int cell, const Globals::BlockGrid &grid)
{
    if (!picture)
        return;
    const GridLayout layout = screen_layout(count, cell);
    // Row and column 0 and cells + 1 form the border ring and are not filled. The colour goes back
    // to black after each cell so that later drawing starts in black.
    for (int i = 1; i <= layout.cells(); ++i)
        for (int j = 1; j <= layout.cells(); ++j) {
            picture->setForeColor(grid(i, j) ? Qt::black : Qt::white);
            fillGridRect(*picture, layout.square(i, j));
            picture->setForeColor(Qt::black);
        }
}

void draw_words_on_window()
{
    Picture *picture = grid_picture();
    if (!picture)
        return;
    const int cell = Globals::CW_Grid_Size;
    const GridLayout layout = screen_layout(cells_per_side(), cell);
    picture->setForeColor(Qt::black);
    picture->setTextFont(Globals::grid_font);
    picture->setTextSize(cell == 30 ? 18 : 14);
    for (int row = 1; row <= layout.cells(); ++row)
        for (int column = 1; column <= layout.cells(); ++column) {
            const QString &letter = Globals::word_grid(row, column);
            if (letter.isEmpty() || letter == QLatin1String(".") || letter == QLatin1String("@"))
                continue;
            const QPoint place = layout.letterPlace(row, column);
            picture->drawString(letter.toUpper(), place.x(), place.y());
        }
}

void fill_with_blue(int index)
{
    // An index outside the coordinate list (which only extraction rebuilds) highlights nothing.
    const bool known = index >= 1 && index < Globals::word_coord.size();
    const Globals::coordinates word = known ? Globals::word_coord.at(index) : Globals::coordinates();
    Picture *picture = grid_picture();
    const int cell = Globals::CW_Grid_Size;

    // The full repaint wipes any earlier highlight. The blue squares then cover the letters and
    // numbers it drew, which is why both are drawn again at the end.
    repaint_grid(RepaintOrder::LettersFirst);

    if (picture) {
        const GridLayout layout = screen_layout(cells_per_side(), cell);
        picture->setForeColor(Globals::fill_colour);
        for (int i = 0; i < word.length; ++i) {
            // Direction 2 runs along the row, so the column advances; any other direction is drawn
            // downward.
            if (word.direction == 2)
                fillGridRect(*picture, layout.square(word.row, word.col + i));
            else
                fillGridRect(*picture, layout.square(word.row + i, word.col));
        }
    }

    draw_words_on_window();
    number_the_grid();
}

void repaint_grid(RepaintOrder order)
{
    fill_cells(grid_picture(), cells_per_side(), Globals::CW_Grid_Size, Globals::filled);
    if (order == RepaintOrder::NumbersFirst) {
        number_the_grid();
        draw_words_on_window();
    } else {
        draw_words_on_window();
        number_the_grid();
    }
}

} // namespace gridMethods
