#include "model/GridMethods.h"

#include "framework/Canvas.h"
#include "model/GridControls.h"

#include <algorithm>

namespace gridMethods {

void fill_cell_square(Canvas *canvas, int row, int column, int cell)
{
    if (canvas)
        canvas->fillRect((column - 1) * cell + 2, (row - 1) * cell + 2, cell - 1, cell - 1);
}

void draw_the_grid(Canvas *canvas, int area, int count, int cell)
{
    if (!canvas)
        return;
    const int width = count * cell + 2;
    canvas->resize(width, width);
    const int offset = (area - count * cell) / 2;
    canvas->move(offset + 20, offset);

    canvas->setForeColor(Qt::black);
    canvas->drawRect(1, 1, width - 1, width - 1);
    canvas->setForeColor(Qt::white);
    canvas->fillRect(2, 2, width - 3, width - 3);
    canvas->setForeColor(Qt::black);
    if (cell <= 0)
        return;
    for (int a = 1; a <= width; a += cell) {
        canvas->drawLine(a, 1, a, width - 1);
        canvas->drawLine(1, a, width - 1, a);
    }
}

void fill_cells(Canvas *canvas, int count, int cell, const Globals::BlockGrid &grid)
{
    if (!canvas)
        return;
    count = std::min(count, Globals::BlockGrid::upper - 1);
    for (int i = 1; i <= count; ++i)
        for (int j = 1; j <= count; ++j) {
            canvas->setForeColor(grid(i, j) ? Qt::black : Qt::white);
            fill_cell_square(canvas, i, j, cell);
            canvas->setForeColor(Qt::black);
        }
}

void draw_words_on_window()
{
    Canvas *canvas = controls().edit_grid_canvas;
    if (!canvas)
        return;
    const int cell = Globals::CW_Grid_Size;
    const bool large = cell == 30;
    const int textSize = large ? 18 : 14;
    const int x = large ? 10 : 8;
    const int y = large ? 24 : 20;
    canvas->setForeColor(Qt::black);
    canvas->setTextFont(Globals::grid_font);
    canvas->setTextSize(textSize);
    const int n = cells_per_side();
    for (int row = 1; row <= n; ++row)
        for (int column = 1; column <= n; ++column) {
            const QString &letter = Globals::word_grid(row, column);
            if (letter.isEmpty() || letter == QLatin1String(".") || letter == QLatin1String("@"))
                continue;
            canvas->drawString(letter.toUpper(), x + (column - 1) * cell, y + (row - 1) * cell);
        }
}

void fill_with_blue(int index)
{
    // An index outside the coordinate list (which only extraction rebuilds) highlights nothing.
    const bool known = index >= 1 && index < Globals::word_coord.size();
    const Globals::coordinates word = known ? Globals::word_coord.at(index) : Globals::coordinates();
    Canvas *canvas = controls().edit_grid_canvas;
    const int cell = Globals::CW_Grid_Size;

    fill_cells(canvas, cells_per_side(), cell, Globals::filled);
    draw_words_on_window();
    number_the_grid();

    if (canvas) {
        canvas->setForeColor(Globals::fill_colour);
        for (int i = 0; i < word.length; ++i) {
            if (word.direction == 2)
                fill_cell_square(canvas, word.row, word.col + i, cell);
            else
                fill_cell_square(canvas, word.row + i, word.col, cell);
        }
    }

    draw_words_on_window();
    number_the_grid();
}

} // namespace gridMethods
