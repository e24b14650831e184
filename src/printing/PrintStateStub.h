/*
 * Declares the print_properties settings, clue column layout, pagination, navigation and freeform
 * list fields as plain inline variables, each with its initial value. Its print_page_data record
 * holds the six start-row, start-column and next-clue fields without line counts, and page_data is
 * a plain array of eleven such records. initial_letter_font starts as an empty string, and the two
 * temporary lists start with one empty entry at index 0.
 */
#pragma once
// Stand-in for the print state until the shared one is merged.
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace print_properties {
inline QString title_font = QStringLiteral("Times New Roman");
inline qint32 title_font_size = 24;
inline qint32 print_cell_width = 16;
inline QString numbers_font = QStringLiteral("Helvetica");
inline qint32 numbers_font_size = 6;
inline qint32 numbers_x_offset = 1;
inline qint32 numbers_y_offset = 5;
// Starts with no font; something must assign one before the letters are drawn with it.
inline QString initial_letter_font;
inline qint32 letter_size_diff = 0;
inline qint32 letter_x_offset = 0;
inline qint32 letter_y_offset = 0;
inline bool first_letters = false;
inline QString clues_font = QStringLiteral("Times New Roman");
inline qint32 clues_font_size = 12;
inline bool single_column = false;
inline qint32 left_blank = 40;
inline qint32 space_width = 10;
inline bool include_word_lengths = true;
inline qint32 space_start = 0, left_number_start = 0, left_number_width = 0, left_clue_start = 0,
              left_clue_width = 0, right_number_start = 0, right_number_width = 0, right_clue_start = 0,
              right_clue_width = 0;
inline qint32 next_across_clue = 0, across_clue_start_row = 0, across_clue_start_col = 0;
inline qint32 next_down_clue = 0, down_clue_start_row = 0, down_clue_start_col = 0;
inline bool another_page_needed = false;
// Six fields only, in down-then-across order, with no equality operator.
struct print_page_data
{
    qint32 down_clue_start_row = 0, down_clue_start_col = 0, next_down_clue = 0;
    qint32 across_clue_start_row = 0, across_clue_start_col = 0, next_across_clue = 0;
};
// Eleven records, so page indexes 0 to 10 are valid.
inline print_page_data page_data[11];
inline qint32 current_page = 0;
inline qint32 scroll_horiz_offset = 0, scroll_vert_offset = 0;
inline qint32 np_horiz_scroll_offset = 0, np_vert_scroll_offset = 0;
inline qint32 start_y_sofar = 0;
// The single empty string fills index 0.
inline QStringList clues_temp_array{QString()};
inline QStringList words_temp_array{QString()};
} // namespace print_properties
