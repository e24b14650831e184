#include "model/GridMethods.h"

#include "framework/Picture.h"
#include "model/GridView.h"

#include <algorithm>

namespace gridMethods {

void fill_cell_square(Picture *picture, int row, int column, int cell)
{
    if (picture)
        picture->fillRect((column - 1) * cell + 2, (row - 1) * cell + 2, cell - 1, cell - 1);
}

void draw_the_grid(GridView &view, int area, int count, int cell)
{
    const int width = count * cell + 2;
    const int offset = (area - count * cell) / 2;
    view.placeGrid(QRect(offset + 20, offset, width, width));
    Picture *picture = view.gridPicture();
    if (!picture)
        return;

    picture->setForeColor(Qt::black);
    picture->drawRect(1, 1, width - 1, width - 1);
    picture->setForeColor(Qt::white);
    picture->fillRect(2, 2, width - 3, width - 3);
    picture->setForeColor(Qt::black);
    if (cell <= 0)
        return;
    for (int a = 1; a <= width; a += cell) {
        picture->drawLine(a, 1, a, width - 1);
        picture->drawLine(1, a, width - 1, a);
    }
}

void fill_cells(Picture *picture, int count, int cell, const Globals::BlockGrid &grid)
{
    if (!picture)
        return;
    count = std::min(count, Globals::BlockGrid::upper - 1);
    for (int i = 1; i <= count; ++i)
        for (int j = 1; j <= count; ++j) {
            picture->setForeColor(grid(i, j) ? Qt::black : Qt::white);
            fill_cell_square(picture, i, j, cell);
            picture->setForeColor(Qt::black);
        }
}

void draw_words_on_window()
{
    Picture *picture = grid_picture();
    if (!picture)
        return;
    const int cell = Globals::CW_Grid_Size;
    const bool large = cell == 30;
    const int textSize = large ? 18 : 14;
    const int x = large ? 10 : 8;
    const int y = large ? 24 : 20;
    picture->setForeColor(Qt::black);
    picture->setTextFont(Globals::grid_font);
    picture->setTextSize(textSize);
    const int n = cells_per_side();
    for (int row = 1; row <= n; ++row)
        for (int column = 1; column <= n; ++column) {
            const QString &letter = Globals::word_grid(row, column);
            if (letter.isEmpty() || letter == QLatin1String(".") || letter == QLatin1String("@"))
                continue;
            picture->drawString(letter.toUpper(), x + (column - 1) * cell, y + (row - 1) * cell);
        }
}

void fill_with_blue(int index)
{
    // An index outside the coordinate list (which only extraction rebuilds) highlights nothing.
    const bool known = index >= 1 && index < Globals::word_coord.size();
    const Globals::coordinates word = known ? Globals::word_coord.at(index) : Globals::coordinates();
    Picture *picture = grid_picture();
    const int cell = Globals::CW_Grid_Size;

    fill_cells(picture, cells_per_side(), cell, Globals::filled);
    draw_words_on_window();
    number_the_grid();

    if (picture) {
        picture->setForeColor(Globals::fill_colour);
        for (int i = 0; i < word.length; ++i) {
            if (word.direction == 2)
                fill_cell_square(picture, word.row, word.col + i, cell);
            else
                fill_cell_square(picture, word.row + i, word.col, cell);
        }
    }

    draw_words_on_window();
    number_the_grid();
}

} // namespace gridMethods
