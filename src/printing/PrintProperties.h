#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The print settings, the clue column layout, the clue pagination state, the preview's navigation and
// the freeform copies: plain fields read and written by name on the event thread. Word filling's
// add-word switch shares the namespace (word_fill/AddWordSwitch.h). Nothing here is stored in the
// crossword document; six of the settings are preferences (printing/PrintPreferences.h).
namespace print_properties {

// One copy of the clue pagination state: for each list its next clue, where its scan resumes, and the
// lines of that next clue already printed (0 unless a clue taller than the room left goes on from an
// earlier page).
struct print_page_data
{
    qint32 down_clue_start_row = 0;
    qint32 down_clue_start_col = 0;
    qint32 next_down_clue = 0;
    qint32 across_clue_start_row = 0;
    qint32 across_clue_start_col = 0;
    qint32 next_across_clue = 0;
    qint32 across_lines_printed = 0;
    qint32 down_lines_printed = 0;

    bool operator==(const print_page_data &) const = default;
};

// The state at the start of each continuation page.
using PageDataList = std::array<print_page_data, 11>;

// Every field with its value at the start of the process, in one table: X(type, name, initial value).
// The definitions below, reset() and the tests all come from it, so a field is added in one place.
#define PRINT_PROPERTIES_STATE(X)                                                                            \
    /* Print settings. */                                                                                    \
    X(QString, title_font, QStringLiteral("Times New Roman"))                                                \
    X(qint32, title_font_size, 24)                                                                           \
    X(qint32, print_cell_width, 16)                                                                          \
    X(QString, numbers_font, QStringLiteral("Helvetica"))                                                    \
    X(qint32, numbers_font_size, 6)                                                                          \
    X(qint32, numbers_x_offset, 1)                                                                           \
    X(qint32, numbers_y_offset, 5)                                                                           \
    X(QString, initial_letter_font, QString()) /* no font until the window first opens */                    \
    X(qint32, letter_size_diff, 0)                                                                           \
    X(qint32, letter_x_offset, 0)                                                                            \
    X(qint32, letter_y_offset, 0)                                                                            \
    X(bool, first_letters, false)                                                                            \
    X(QString, clues_font, QStringLiteral("Times New Roman"))                                                \
    X(qint32, clues_font_size, 12)                                                                           \
    X(bool, single_column, false)                                                                            \
    X(qint32, left_blank, 40)                                                                                \
    X(qint32, space_width, 10)                                                                               \
    X(bool, include_word_lengths, true)                                                                      \
    /* Clue column layout, computed by every layout of page one and reused by the continuation pages. */     \
    X(qint32, space_start, 0)                                                                                \
    X(qint32, left_number_start, 0)                                                                          \
    X(qint32, left_number_width, 0)                                                                          \
    X(qint32, left_clue_start, 0)                                                                            \
    X(qint32, left_clue_width, 0)                                                                            \
    X(qint32, right_number_start, 0)                                                                         \
    X(qint32, right_number_width, 0)                                                                         \
    X(qint32, right_clue_start, 0)                                                                           \
    X(qint32, right_clue_width, 0)                                                                           \
    /* Clue pagination state: where each list resumes on the next page (start row 0: nothing left). */       \
    X(qint32, next_across_clue, 0)                                                                           \
    X(qint32, across_clue_start_row, 0)                                                                      \
    X(qint32, across_clue_start_col, 0)                                                                      \
    X(qint32, next_down_clue, 0)                                                                             \
    X(qint32, down_clue_start_row, 0)                                                                        \
    X(qint32, down_clue_start_col, 0)                                                                        \
    X(qint32, across_lines_printed, 0)                                                                       \
    X(qint32, down_lines_printed, 0)                                                                         \
    X(bool, another_page_needed, false)                                                                      \
    /* Preview navigation. page_data[p] (1 to 10) holds the state at the start of continuation page p; */    \
    /* page_data[0] is scratch. */                                                                           \
    X(qint32, current_page, 0)                                                                               \
    X(PageDataList, page_data, PageDataList{})                                                               \
    X(qint32, scroll_horiz_offset, 0)                                                                        \
    X(qint32, scroll_vert_offset, 0)                                                                         \
    X(qint32, np_horiz_scroll_offset, 0)                                                                     \
    X(qint32, np_vert_scroll_offset, 0)                                                                      \
    X(qint32, start_y_sofar, 0)                                                                              \
    /* Freeform copies of the clue and word lists (index 0 unused), taken by the first preview layout */     \
    /* of page one after the window opens; freeform_copies_taken says they hold the lists. Whoever */        \
    /* puts the lists back clears it. */                                                                     \
    X(QStringList, clues_temp_array, QStringList{QString()})                                                 \
    X(QStringList, words_temp_array, QStringList{QString()})                                                 \
    X(bool, freeform_copies_taken, false)

#define PRINT_PROPERTIES_DEFINE(type, name, ...) inline type name = __VA_ARGS__;
PRINT_PROPERTIES_STATE(PRINT_PROPERTIES_DEFINE)
#undef PRINT_PROPERTIES_DEFINE

// The live pagination state as one record, and back.
print_page_data current_page_data();
void set_page_data(const print_page_data &data);

// Every field above back to its value at the start of the process.
void reset();

} // namespace print_properties
