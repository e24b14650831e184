/*
 * Chooses the slot a clicked cell starts and draws its red arrow on the grid picture. It reads the
 * slot's pattern into Globals::search_pattern and snapshots the grid size and block layout.
 * selection_is_current later uses that snapshot to tell whether the selected slot still stands,
 * unchanged, before a word is placed.
 */
#include "word_fill/SlotSelection.h"

#include "framework/Picture.h"
#include "model/GridLayout.h"
#include "model/GridMethods.h"
#include "model/GridView.h"
#include "window_services/GridWindow.h"
#include "word_fill/SearchPattern.h"
#include "word_fill/WordPlacement.h"

namespace {

struct SelectedGrid
{
    // Stays false until the first selection, so no slot counts as current before one is made.
    bool made = false;
    int size = 0;
    Globals::BlockGrid blocks;
};

SelectedGrid &selectedGrid()
{
    static SelectedGrid grid;
    return grid;
}

void drawArrow(bool across, int x, int y)
{
    // Grid size 30 picks the large arrow outlines; any other size uses the small ones.
    const bool large = Globals::CW_Grid_Size == 30;
    const Globals::ArrowPoints &outline =
        across ? (large ? Globals::across_points : Globals::small_across_points)
               : (large ? Globals::down_points : Globals::small_down_points);
    Globals::ArrowPoints &points = across ? Globals::across_arrow_points : Globals::down_arrow_points;
    const QPolygon polygon = wordFill::arrow_polygon(outline, x, y, points);

    // The grid is repainted before drawing, so the arrow lies on top of it; the colour then
    // returns to black for later drawing.
    gridMethods::repaint_grid(gridMethods::RepaintOrder::NumbersFirst);
    if (Picture *picture = gridMethods::grid_picture()) {
        picture->setForeColor(QColor(255, 0, 0));
        picture->drawPolygon(polygon);
        picture->setForeColor(QColor(0, 0, 0));
    }
    GridWindow *window = GridWindows::get();
    window->arrow_x = x;
    window->arrow_y = y;
}

} // namespace

namespace wordFill {

Slot choose_slot(int direction, bool control)
{
    switch (direction) {
    case 1:
        return Slot::Down;
    case 2:
        return Slot::Across;
    // Code 3 means both slots start here: Control picks down, otherwise across. Codes other than 1
    // to 3 start no slot.
    case 3:
        return control ? Slot::Down : Slot::Across;
    default:
        return Slot::None;
    }
}

QPolygon arrow_polygon(const Globals::ArrowPoints &outline, int x, int y, Globals::ArrowPoints &into)
{
    // The outline counts from the corner of the cell's square, the inside between its lines.
    const gridMethods::GridCell cell = gridMethods::cell_from_point(x, y);
    const QPoint corner = gridMethods::screen_layout(gridMethods::cells_per_side(), Globals::CW_Grid_Size)
                              .square(cell.row, cell.column)
                              .topLeft();
    QPolygon polygon;
    // Reads 8 points as x,y pairs at indices 1 to 16, shifts each by the square's top-left corner
    // and stores the result in `into`.
    for (std::size_t i = 1; i <= 16; i += 2) {
        into[i] = outline[i] + corner.x();
        into[i + 1] = outline[i + 1] + corner.y();
        polygon << QPoint(into[i], into[i + 1]);
    }
    return polygon;
}

void draw_across_arrow(int x, int y)
{
    drawArrow(true, x, y);
}

void draw_down_arrow(int x, int y)
{
    drawArrow(false, x, y);
}

void get_across_pattern(int row, int column)
{
    Globals::search_pattern = SearchPattern::across(row, column);
}

void get_down_patttern(int row, int column)
{
    Globals::search_pattern = SearchPattern::down(row, column);
}

void remember_selected_grid()
{
    SelectedGrid &grid = selectedGrid();
    grid.made = true;
    grid.size = Globals::CW_Size;
    grid.blocks = Globals::filled;
}

bool selection_is_current(int length)
{
    const SelectedGrid &grid = selectedGrid();
    // A grid edit since the click, a size change, different blocks or a switch of mode makes the
    // selection stale.
    if (!grid.made || Globals::editing_grid || Globals::freeform || grid.size != Globals::CW_Size ||
        !(grid.blocks == Globals::filled))
        return false;
    const GridWindow *window = GridWindows::get();
    const int row = window->arrow_in[1];
    const int column = window->arrow_in[2];
    const int n = gridMethods::cells_per_side();
    if (row < 1 || row > n || column < 1 || column > n)
        return false;
    const int starts = Globals::direction(row, column);
    const bool startsHere =
        Globals::going_across ? (starts == 2 || starts == 3) : (starts == 1 || starts == 3);
    // The slot must still start at the arrow's cell in the chosen direction and be as long as the
    // word: a 5-letter word needs a 5-cell slot.
    return startsHere && read_slot(row, column, Globals::going_across).size() == length;
}

} // namespace wordFill
