/*
 * Copies the eight live pagination fields into one print_page_data record and back, and resets
 * every print_properties field from the PRINT_PROPERTIES_STATE table.
 */
#include "printing/PrintProperties.h"

namespace print_properties {

print_page_data current_page_data()
{
    return print_page_data{down_clue_start_row,   down_clue_start_col,   next_down_clue,
                           across_clue_start_row, across_clue_start_col, next_across_clue,
                           across_lines_printed,  down_lines_printed};
}

void set_page_data(const print_page_data &data)
{
    down_clue_start_row = data.down_clue_start_row;
    down_clue_start_col = data.down_clue_start_col;
    next_down_clue = data.next_down_clue;
    across_clue_start_row = data.across_clue_start_row;
    across_clue_start_col = data.across_clue_start_col;
    next_across_clue = data.next_across_clue;
    across_lines_printed = data.across_lines_printed;
    down_lines_printed = data.down_lines_printed;
}

void reset()
{
// Each table row expands to an assignment of its initial value; the variadic parameter keeps an
// initial value that contains commas as one argument.
#define PRINT_PROPERTIES_RESET(type, name, ...) name = __VA_ARGS__;
    PRINT_PROPERTIES_STATE(PRINT_PROPERTIES_RESET)
#undef PRINT_PROPERTIES_RESET
}

} // namespace print_properties
