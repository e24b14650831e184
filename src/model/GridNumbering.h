#pragma once

#include "model/Globals.h"
#include "model/GridView.h"

// The numbering of a block grid: clue numbers, where words start, how long they are and how many there
// are of each length. Cells and lengths outside 1..count stay 0.
struct GridNumbering
{
    Globals::IntegerGrid numbers;
    Globals::IntegerGrid direction; // 0 none, 1 down starts, 2 across starts, 3 both
    Globals::IntegerGrid length_down_word_grid;
    Globals::IntegerGrid length_across_word_grid;
    Globals::LengthTotals totals_down{};
    Globals::LengthTotals totals_across{};
    int total_down_words = 0;
    int total_across_words = 0;
    int total_words_in_cw = 0;
};

namespace gridMethods {

// Numbers the count x count grid of blocks; touches no state. A white cell starts a word where a block
// (or the border ring) lies before it and a white cell after it; a word runs to the next block, and to
// the grid's edge should the border ring be missing.
GridNumbering compute_numbering(const Globals::BlockGrid &filled, int count);
// The statistics texts of a count x count grid's numbering.
GridStatistics statistics_of(const GridNumbering &numbering, int count);
// Draws the numbers on the view's picture and shows the statistics in the view.
void show_numbering(const GridNumbering &numbering, int count);

} // namespace gridMethods
