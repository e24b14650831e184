#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The print settings, the clue column layout, the clue pagination state, the preview's navigation and
// the freeform copies: plain fields read and written by name on the event thread. Word filling's
// add-word switch shares the namespace (word_fill/AddWordSwitch.h). Nothing here is stored in the
// crossword document; six of the settings are preferences (printing/PrintPreferences.h).
namespace print_properties {

// Print settings.
inline QString title_font = QStringLiteral("Times New Roman");
inline qint32 title_font_size = 24;
inline qint32 print_cell_width = 16;
inline QString numbers_font = QStringLiteral("Helvetica");
inline qint32 numbers_font_size = 6;
inline qint32 numbers_x_offset = 1;
inline qint32 numbers_y_offset = 5;
inline QString initial_letter_font; // no font until the window first opens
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

// Clue column layout, computed by every layout of page one and reused by the continuation pages.
inline qint32 space_start = 0;
inline qint32 left_number_start = 0;
inline qint32 left_number_width = 0;
inline qint32 left_clue_start = 0;
inline qint32 left_clue_width = 0;
inline qint32 right_number_start = 0;
inline qint32 right_number_width = 0;
inline qint32 right_clue_start = 0;
inline qint32 right_clue_width = 0;

// Clue pagination state: where each list resumes on the next page (start row 0: nothing left).
inline qint32 next_across_clue = 0;
inline qint32 across_clue_start_row = 0;
inline qint32 across_clue_start_col = 0;
inline qint32 next_down_clue = 0;
inline qint32 down_clue_start_row = 0;
inline qint32 down_clue_start_col = 0;
inline bool another_page_needed = false;

// One copy of the six integers of the clue pagination state.
struct print_page_data
{
    qint32 down_clue_start_row = 0;
    qint32 down_clue_start_col = 0;
    qint32 next_down_clue = 0;
    qint32 across_clue_start_row = 0;
    qint32 across_clue_start_col = 0;
    qint32 next_across_clue = 0;

    bool operator==(const print_page_data &) const = default;
};

// Preview navigation. page_data[p] (1 to 10) holds the state at the start of continuation page p;
// page_data[0] is scratch.
inline qint32 current_page = 0;
inline std::array<print_page_data, 11> page_data{};
inline qint32 scroll_horiz_offset = 0;
inline qint32 scroll_vert_offset = 0;
inline qint32 np_horiz_scroll_offset = 0;
inline qint32 np_vert_scroll_offset = 0;
inline qint32 start_y_sofar = 0;

// Freeform copies of the clue and word lists (index 0 unused), taken by the first preview layout of
// page one after the window opens; freeform_copies_taken says they hold the lists. Whoever puts the
// lists back clears it.
inline QStringList clues_temp_array{QString()};
inline QStringList words_temp_array{QString()};
inline bool freeform_copies_taken = false;

// The live pagination state as one record, and back.
print_page_data current_page_data();
void set_page_data(const print_page_data &data);

// Every field above back to its value at the start of the process.
void reset();

} // namespace print_properties
