#pragma once

#include "printing/DrawingList.h"

#include <QPageLayout>
#include <optional>

class TextMeasure;

// The layout of the printed pages, done once for the printer and the preview alike. It reads the
// crossword (Globals) and the print settings (print_properties), advances the clue column layout and
// the clue pagination state, and returns the page as drawing operations in page coordinates.
namespace print_layout {

// Where the page goes: the differences between the preview and the printer are this switch.
enum class Target { Preview, Printer };

struct Destination
{
    Target target = Target::Printer;
    // Preview only: the scroll offsets subtracted from every x and y (page one: scroll_horiz_offset and
    // scroll_vert_offset; continuation pages: np_horiz_scroll_offset and np_vert_scroll_offset).
    int horizontal_scroll = 0;
    int vertical_scroll = 0;
};

// The printable area of the page setup, in whole points.
struct PageArea
{
    int width = 0;
    int height = 0;

    bool operator==(const PageArea &) const = default;
};

// One laid-out page and what the preview shows beside it.
struct LaidOutPage
{
    DrawingList operations;
    int y_sofar = 0;                   // the running height after the page (page one: after its clue columns)
    int clue_top = 0;                  // page one: where the clue columns started (40 below the grid)
    int grid_start_x = 0;              // page one: the grid's left edge, scroll included
    std::optional<int> freeform_width; // page one of a freeform grid: the width in cells of its box
    int grid_size_text = 0;            // page one: the cell side, for the preview's label
    std::optional<int> letter_size;    // page one with letters: their size, for the preview's label
    bool list_stopped = false;         // a clue list stopped on this page: "Next Page" is enabled
};

// The printable area of a page setup.
PageArea page_area(const QPageLayout &layout);
// The printable area of Globals::pageSetup; an empty area while there is none.
PageArea current_page_area();

// Page one: title, grid, numbers, letters, then its clue columns. Recomputes the clue column layout;
// a list that stops writes its half of the pagination state and sets another_page_needed, a list laid
// out to its end gets start row 0. The preview also stores start_y_sofar and compacts the lists of a
// freeform grid (taking the freeform copies first when they are not taken).
LaidOutPage lay_out_page_one(const PageArea &page, TextMeasure &measure, const Destination &destination);

// One continuation page from the pagination state, which it leaves at the start of the next page;
// another_page_needed says whether one follows.
LaidOutPage lay_out_continuation_page(const PageArea &page, TextMeasure &measure,
                                      const Destination &destination);

// The letter size that the table gives for a cell side.
int letter_size_for_cell(int cellSide);

// The one conversion of a real to whole points used throughout printing: towards zero.
int whole(double value);

} // namespace print_layout
