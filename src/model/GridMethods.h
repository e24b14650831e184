#pragma once

#include "model/Globals.h"
#include "model/GridLayout.h"
#include "model/GridNumbering.h"

class GridView;
class Picture;

// The grid engine: numbering, word extraction, block editing and drawing, all working on Globals.
// Drawing goes straight onto the picture of the engine's view (see GridView); the view's own repaint
// draws only the empty grid, so every operation that changes what is shown draws it at once.
namespace gridMethods {

// Cells per side the engine works with: Globals::CW_Size held to the 1..33 that the grids can take.
int cells_per_side();

using ::GridCell;
// The cell under a grid-picture point for the cell size Globals::CW_Grid_Size (the screen layout's
// cellAt); row or column 0 or N + 1 is the picture's frame, anything further out lies beside the picture.
GridCell cell_from_point(int x, int y);
// Fills the inside of a cell, between its grid lines, in the picture's drawing colour.
void fill_cell_square(Picture *picture, int row, int column, int cell);

// Numbering and word statistics: compute_numbering of the block grid into Globals, then show_numbering.
void number_the_grid();
void clear_numbers();
void clear_lengths();
// Row text of a word-length list; its length is read back between "of" and "char".
QString length_row_text(int count, int length);

// Word extraction: the_words and word_coord from the letter grid, and back.
void get_words();
void fill_word_grid();
// The index get_words gives the slot that starts at the cell in the direction (1 down, 2 across), read
// from the start directions; 0 when no such slot starts there.
int slot_index(int row, int column, int slotDirection);

// Letter grid: "@" everywhere, then "." on every white cell of the grid; the two empty it.
void clear_words_array();
void set_word_array();
// Draws every letter of the letter grid on the grid picture in upper case; erases nothing.
void draw_words_on_window();

// Block editing. x and y are grid-picture pixels.
void toggle_cell(int x, int y);
void draw_drag_cells(int x, int y);
void fill_alternate(int type);
void redraw_with_diagonal();
void set_edges_filled();
void clear_cells();

// Drawing. draw_the_grid places the view's picture, centred in an area that wide, and draws the empty
// grid on it.
void draw_the_grid(GridView &view, int area, int count, int cell);
// The grid picture's layout for count cells of that size.
GridLayout screen_layout(int count, int cell);
void fill_cells(Picture *picture, int count, int cell, const Globals::BlockGrid &grid);
void fill_with_blue(int index);

// Whether a full repaint draws the numbers or the letters first; each caller keeps its own order.
enum class RepaintOrder { NumbersFirst, LettersFirst };
// Repaints the grid picture: every cell from Globals::filled, which wipes letters, numbers, highlights
// and the arrow, then number_the_grid (which draws the numbers) and draw_words_on_window, in that order
// or the other way round.
void repaint_grid(RepaintOrder order);

} // namespace gridMethods
