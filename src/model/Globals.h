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

// The crossword.
inline int CW_Size = 15;
inline BlockGrid filled;
inline IntegerGrid numbers;
inline IntegerGrid direction; // 0 none, 1 down starts, 2 across starts, 3 both
inline IntegerGrid length_down_word_grid;
inline IntegerGrid length_across_word_grid;
inline LengthTotals totals_down{};
inline LengthTotals totals_across{};
inline int total_down_words = 0;
inline int total_across_words = 0;
inline int total_words_in_cw = 0;
inline bool crossword_numbered = false;
inline TextGrid word_grid;
inline QStringList the_words{QString()};
inline QStringList the_clues{QString()};
inline QList<coordinates> word_coord{coordinates()};
inline const coordinates temp_coord;
inline QList<in_wrd_lens> input_word_lengths{in_wrd_lens()};
inline bool filling = true;
inline bool symmetric_design = true;

// Main window.
inline int CW_Grid_Size = 30;
inline bool editing_grid = true;
inline bool freeform = false;
inline BlockGrid temp_filled;
inline IntegerGrid temp_direction;
inline QStringList temp_the_words{QString()};
inline QStringList temp_the_clues{QString()};

// Preferences.
inline QString grid_font = QStringLiteral("Helvetica");
inline QColor fill_colour = QColor(0, 0, 0);

// Application and documents.
inline QString word_list;
inline QString cr2;
inline FileReference opened_file;
inline bool app_needs_saved = false;
inline bool doc_has_been_saved = false;
inline int OSErr = 0;
inline QList<FileReference> recentOpenedItems;

// Word filling and dictionaries.
inline bool going_across = false;
inline QString search_pattern;
inline QString word_to_be_inserted;
inline bool use_main_dictionary = true;
inline QList<FileReference> theme_dictionaries{FileReference(), FileReference()};
inline QString theme_list;
inline FileReference theme_folder_item;
inline bool from_themes = false;
inline ArrowPoints across_points{};
inline ArrowPoints small_across_points{};
inline ArrowPoints down_points{};
inline ArrowPoints small_down_points{};
inline ArrowPoints across_arrow_points{};
inline ArrowPoints down_arrow_points{};

// Clues.
inline bool we_are_pasting = false;
inline QString url_word;
inline bool looking_at_clues = false;
inline bool looking_at_alternatives = false;
inline bool looking_online = false;

// Templates.
inline int prev_cw_Size = 19;
inline int prev_cw_grid_size = 10;
inline BlockGrid preview_filled;
inline QList<FileReference> template_files{FileReference(), FileReference()};
inline int count_of_templates = 0;
inline int templates_to_display = 0;
inline int current_template = 1;

// Printing.
inline QString printer_settings;
inline std::optional<QPageLayout> pageSetup;
inline QString print_title;
inline bool print_solution = false;

// Every variable above back to its value at the start of the process.
void reset();

// The outlines of the large and small selection arrows, as start-up sets them; no arrow drawn yet.
void set_arrow_outlines();

} // namespace Globals
