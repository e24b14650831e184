#pragma once

#include "printing/DrawingList.h"
#include "printing/PrintedClueLists.h"

#include <QPageLayout>
#include <optional>

class TextMeasure;

// The layout of the printed pages, done once for the printer and the preview alike. It reads the
// crossword (Globals) and the print settings (print_properties), takes the state that the page starts
// from and returns the page as drawing operations in page coordinates with the state after it.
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

// What one page hands to the next: the clue column layout, where each list resumes, whether another
// page is needed, and where the preview's grid started.
struct PageState
{
    ClueColumns columns;
    print_properties::print_page_data resume;
    bool another_page_needed = false;
    int start_y_sofar = 0;

    bool operator==(const PageState &) const = default;
};

// One laid-out page, what the preview shows beside it, and the state after it.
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
    PageState state;
};

// The printable area of a page setup.
PageArea page_area(const QPageLayout &layout);
// The printable area of Globals::pageSetup; an empty area while there is none.
PageArea current_page_area();

// Page one from a state: title, grid, numbers, letters, then its clue columns. Recomputes the clue column
// layout; a list that stops leaves its resume point and another_page_needed set, a list laid out to its
// end gets start row 0. The preview also sets start_y_sofar.
[[nodiscard]] LaidOutPage lay_out_page_one(const PageArea &page, TextMeasure &measure,
                                           const Destination &destination, const PageState &from);

// Page one in its two steps, as the preview draws it: the title and the grid with its numbers and letters
// (clue_top says where the clue columns start), then the clue columns from that height, which recompute
// the clue column layout and set the resume points as lay_out_page_one does. Page one is the two
// together.
[[nodiscard]] LaidOutPage lay_out_page_one_grid(const PageArea &page, TextMeasure &measure,
                                                const Destination &destination, const PageState &from);
[[nodiscard]] LaidOutPage lay_out_page_one_clues(const PageArea &page, TextMeasure &measure,
                                                 const Destination &destination, int clueTop,
                                                 const PageState &from);

// One continuation page from the resume points of a state; the state after it holds the start of the
// next page, and another_page_needed says whether one follows.
[[nodiscard]] LaidOutPage lay_out_continuation_page(const PageArea &page, TextMeasure &measure,
                                                    const Destination &destination, const PageState &from);

// The state kept in print_properties between pages, and back.
[[nodiscard]] PageState stored_state();
void store_state(const PageState &state);

// The printer and the preview lay out their pages through these two: from the state kept in
// print_properties, which then keeps the state after the page. Page one of a freeform grid in the
// preview first compacts the lists (taking the freeform copies when they are not taken).
LaidOutPage lay_out_page_one(const PageArea &page, TextMeasure &measure, const Destination &destination);
LaidOutPage lay_out_continuation_page(const PageArea &page, TextMeasure &measure,
                                      const Destination &destination);
// The two steps of page one, the same way.
LaidOutPage lay_out_page_one_grid(const PageArea &page, TextMeasure &measure, const Destination &destination);
LaidOutPage lay_out_page_one_clues(const PageArea &page, TextMeasure &measure, const Destination &destination,
                                   int clueTop);

// The letter size that the table gives for a cell side.
int letter_size_for_cell(int cellSide);

// The one conversion of a real to whole points used throughout printing: towards zero.
int whole(double value);

} // namespace print_layout
