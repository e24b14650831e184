#pragma once

#include "model/Coordinates.h"
#include "model/Grid.h"
#include "model/InWrdLens.h"

#include <QColor>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The crossword being edited and the state the windows share. Every part of the program reads and
// writes these directly, on the event thread. Lists that count from 1 keep an unused element 0.
namespace Globals {

// Block grid: rows and columns 0..34, so the border ring of a 33 x 33 grid fits.
using BlockGrid = Grid<bool, 34>;
// Numbers, start directions and word lengths: 0..33.
using IntegerGrid = Grid<int, 33>;
// Letter grid: "@" block or outside, "." empty white cell, else one lower-case letter.
using TextGrid = Grid<QString, 34>;
// Counts per word length 1..33 (element 0 unused).
using LengthTotals = std::array<int, 34>;
// Outline of a selection arrow: x1, y1, ..., x8, y8 in elements 1..16.
using ArrowPoints = std::array<int, 17>;
// A file or folder, as an absolute path; empty for none.
using FileReference = QString;

// Every variable with its value at the start of the process, in one table: X(type, name, initial value).
// The definitions below, reset() and the tests all come from it, so a variable is added in one place.
#define GLOBALS_STATE(X)                                                                                     \
    /* The crossword. */                                                                                     \
    X(int, CW_Size, 15)                                                                                      \
    X(BlockGrid, filled, BlockGrid())                                                                        \
    X(IntegerGrid, numbers, IntegerGrid())                                                                   \
    X(IntegerGrid, direction, IntegerGrid()) /* 0 none, 1 down starts, 2 across starts, 3 both */            \
    X(IntegerGrid, length_down_word_grid, IntegerGrid())                                                     \
    X(IntegerGrid, length_across_word_grid, IntegerGrid())                                                   \
    X(LengthTotals, totals_down, LengthTotals{})                                                             \
    X(LengthTotals, totals_across, LengthTotals{})                                                           \
    X(int, total_down_words, 0)                                                                              \
    X(int, total_across_words, 0)                                                                            \
    X(int, total_words_in_cw, 0)                                                                             \
    X(bool, crossword_numbered, false)                                                                       \
    X(TextGrid, word_grid, TextGrid())                                                                       \
    X(QStringList, the_words, QStringList{QString()})                                                        \
    X(QStringList, the_clues, QStringList{QString()})                                                        \
    X(QList<coordinates>, word_coord, QList<coordinates>{coordinates()})                                     \
    X(QList<in_wrd_lens>, input_word_lengths, QList<in_wrd_lens>{in_wrd_lens()})                             \
    X(bool, filling, true)                                                                                   \
    X(bool, symmetric_design, true)                                                                          \
    /* Main window. */                                                                                       \
    X(int, CW_Grid_Size, 30)                                                                                 \
    X(bool, editing_grid, true)                                                                              \
    X(bool, freeform, false)                                                                                 \
    X(BlockGrid, temp_filled, BlockGrid())                                                                   \
    X(IntegerGrid, temp_direction, IntegerGrid())                                                            \
    X(QStringList, temp_the_words, QStringList{QString()})                                                   \
    X(QStringList, temp_the_clues, QStringList{QString()})                                                   \
    /* Preferences. */                                                                                       \
    X(QString, grid_font, QStringLiteral("Helvetica"))                                                       \
    X(QColor, fill_colour, QColor(0, 0, 0))                                                                  \
    /* Application and documents. */                                                                         \
    X(QString, word_list, QString())                                                                         \
    X(QString, cr2, QString())                                                                               \
    X(FileReference, opened_file, FileReference())                                                           \
    X(bool, app_needs_saved, false)                                                                          \
    X(bool, doc_has_been_saved, false)                                                                       \
    X(int, OSErr, 0)                                                                                         \
    X(QList<FileReference>, recentOpenedItems, QList<FileReference>())                                       \
    /* Word filling and dictionaries. */                                                                     \
    X(bool, going_across, false)                                                                             \
    X(QString, search_pattern, QString())                                                                    \
    X(QString, word_to_be_inserted, QString())                                                               \
    X(bool, use_main_dictionary, true)                                                                       \
    X(QList<FileReference>, theme_dictionaries, QList<FileReference>{FileReference(), FileReference()})      \
    X(QString, theme_list, QString())                                                                        \
    X(FileReference, theme_folder_item, FileReference())                                                     \
    X(bool, from_themes, false)                                                                              \
    X(ArrowPoints, across_points, ArrowPoints{})                                                             \
    X(ArrowPoints, small_across_points, ArrowPoints{})                                                       \
    X(ArrowPoints, down_points, ArrowPoints{})                                                               \
    X(ArrowPoints, small_down_points, ArrowPoints{})                                                         \
    X(ArrowPoints, across_arrow_points, ArrowPoints{})                                                       \
    X(ArrowPoints, down_arrow_points, ArrowPoints{})                                                         \
    /* Clues. */                                                                                             \
    X(bool, we_are_pasting, false)                                                                           \
    X(QString, url_word, QString())                                                                          \
    X(bool, looking_at_clues, false)                                                                         \
    X(bool, looking_at_alternatives, false)                                                                  \
    X(bool, looking_online, false)                                                                           \
    /* Templates. */                                                                                         \
    X(int, prev_cw_Size, 19)                                                                                 \
    X(int, prev_cw_grid_size, 10)                                                                            \
    X(BlockGrid, preview_filled, BlockGrid())                                                                \
    X(QList<FileReference>, template_files, QList<FileReference>{FileReference(), FileReference()})          \
    X(int, count_of_templates, 0)                                                                            \
    X(int, templates_to_display, 0)                                                                          \
    X(int, current_template, 1)                                                                              \
    /* Printing. */                                                                                          \
    X(QString, printer_settings, QString())                                                                  \
    X(std::optional<QPageLayout>, pageSetup, std::optional<QPageLayout>())                                   \
    X(QString, print_title, QString())                                                                       \
    X(bool, print_solution, false)

#define GLOBALS_DEFINE(type, name, ...) inline type name = __VA_ARGS__;
GLOBALS_STATE(GLOBALS_DEFINE)
#undef GLOBALS_DEFINE

// A fixed empty position, never changed.
inline const coordinates temp_coord;

// Every variable above back to its value at the start of the process.
void reset();

// The outlines of the large and small selection arrows, as start-up sets them; no arrow drawn yet.
void set_arrow_outlines();

} // namespace Globals
