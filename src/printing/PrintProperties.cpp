#include "printing/PrintProperties.h"

namespace print_properties {

print_page_data current_page_data()
{
    return print_page_data{down_clue_start_row,   down_clue_start_col,   next_down_clue,
                           across_clue_start_row, across_clue_start_col, next_across_clue};
}

void set_page_data(const print_page_data &data)
{
    down_clue_start_row = data.down_clue_start_row;
    down_clue_start_col = data.down_clue_start_col;
    next_down_clue = data.next_down_clue;
    across_clue_start_row = data.across_clue_start_row;
    across_clue_start_col = data.across_clue_start_col;
    next_across_clue = data.next_across_clue;
}

void reset()
{
    title_font = QStringLiteral("Times New Roman");
    title_font_size = 24;
    print_cell_width = 16;
    numbers_font = QStringLiteral("Helvetica");
    numbers_font_size = 6;
    numbers_x_offset = 1;
    numbers_y_offset = 5;
    initial_letter_font = QString();
    letter_size_diff = 0;
    letter_x_offset = 0;
    letter_y_offset = 0;
    first_letters = false;
    clues_font = QStringLiteral("Times New Roman");
    clues_font_size = 12;
    single_column = false;
    left_blank = 40;
    space_width = 10;
    include_word_lengths = true;

    space_start = 0;
    left_number_start = 0;
    left_number_width = 0;
    left_clue_start = 0;
    left_clue_width = 0;
    right_number_start = 0;
    right_number_width = 0;
    right_clue_start = 0;
    right_clue_width = 0;

    set_page_data(print_page_data());
    another_page_needed = false;

    current_page = 0;
    page_data = {};
    scroll_horiz_offset = 0;
    scroll_vert_offset = 0;
    np_horiz_scroll_offset = 0;
    np_vert_scroll_offset = 0;
    start_y_sofar = 0;

    clues_temp_array = QStringList{QString()};
    words_temp_array = QStringList{QString()};
    freeform_copies_taken = false;
}

} // namespace print_properties
