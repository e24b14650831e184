#pragma once

#include "model/Globals.h"

#include <QPolygon>

// The selected word slot of the fill page and its selection arrow. A fill-page click on a start cell
// selects a slot; placing and erasing work on the last slot selected. The selection itself is the main
// window's: arrow_in (start cell), arrow_x and arrow_y (the point the arrow is drawn from).
namespace wordFill {

enum class Slot { None, Down, Across };
// The slot a click selects on a cell with the given start direction (0 none, 1 down, 2 across, 3 both):
// where both start, Control (or a right click) chooses down.
Slot choose_slot(int direction, bool control);

// The arrow polygon for the cell under a canvas point, written into `into` as start-up's layout has it.
QPolygon arrow_polygon(const Globals::ArrowPoints &outline, int x, int y, Globals::ArrowPoints &into);

// Repaint every cell with its number and letter, draw the arrow in the cell under the point and
// remember the point.
void draw_across_arrow(int x, int y);
void draw_down_arrow(int x, int y);

// Globals::search_pattern for the slot that starts at (row, column).
void get_across_pattern(int row, int column);
void get_down_patttern(int row, int column);

// Records the block grid the selection was made in. A placement is allowed only while the fill page
// shows the same grid and the slot still starts there with the word's length.
void remember_selected_grid();
bool selection_is_current(int length);

} // namespace wordFill
