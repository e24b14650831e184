#pragma once

#include "printing/DrawingList.h"
#include "printing/PrintProperties.h"

class TextMeasure;

// The Across and Down clue lists as the printed pages lay them out, from a resume point of the clue
// pagination state to the page bottom or the list's end.
namespace print_layout {

enum class ListOutcome {
    Complete, // laid out to its end: its start row is 0
    Stopped,  // the next clue did not fit: its resume point is written and another page is needed
    Deferred, // its heading and first clue did not fit: nothing drawn, the list starts on the next page
};

// The clue column layout of a page: where the numbers and the clues of each list start, and how wide.
struct ClueColumns
{
    int space_start = 0;
    int left_number_start = 0;
    int left_number_width = 0;
    int left_clue_start = 0;
    int left_clue_width = 0;
    int right_number_start = 0;
    int right_number_width = 0;
    int right_clue_start = 0;
    int right_clue_width = 0;

    bool operator==(const ClueColumns &) const = default;
};

struct ClueListPass
{
    bool across = true;
    int bottom = 0; // the page bottom in the page's own (scrolled) coordinates
    int horizontal_scroll = 0;
    bool draw_heading = true;
    bool guard_first = false; // the heading and the first clue must both fit, or the list waits
};

// The clue text of an index: the clue, an empty text beyond the list's end, and its word length suffix.
QString clue_text(int index);

// The first index of a list: 1 for Down; for Across the one after the last Down index.
int first_clue_index(bool across);
// The last index of a list: the upper bound of the word list for Across, the number of Down words
// for Down. In a freeform grid the lists are the designed grid's, saved while it is shown freeform.
int last_clue_index(bool across);

// Lays out one list in the given columns from its resume point in pagination, advancing y and the resume
// point; a list that does not end here needs another page.
ListOutcome lay_out_clue_list(const ClueListPass &pass, const ClueColumns &columns,
                              print_properties::print_page_data &pagination, int &y, TextMeasure &measure,
                              DrawingList &operations);

// The clue column layout of the page width and the numbering.
ClueColumns compute_clue_columns(int pageWidth, TextMeasure &measure);

// Freeform compaction of the live word and clue lists from the freeform copies (taken first when they
// are not held): an index is kept in both lists when the word copy holds a word there.
void compact_freeform_lists();

} // namespace print_layout
