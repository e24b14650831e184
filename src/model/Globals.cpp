#include "model/Globals.h"

#include <initializer_list>

namespace {

void setOutline(Globals::ArrowPoints &outline, std::initializer_list<int> points)
{
    outline.fill(0);
    std::size_t index = 1;
    for (const int value : points)
        outline[index++] = value;
}

} // namespace

namespace Globals {

// The values here are those of the definitions in Globals.h; the two lists are kept in step.
void reset()
{
    // The crossword.
    CW_Size = 15;
    filled = BlockGrid();
    numbers = IntegerGrid();
    direction = IntegerGrid();
    length_down_word_grid = IntegerGrid();
    length_across_word_grid = IntegerGrid();
    totals_down = LengthTotals{};
    totals_across = LengthTotals{};
    total_down_words = 0;
    total_across_words = 0;
    total_words_in_cw = 0;
    crossword_numbered = false;
    word_grid = TextGrid();
    the_words = QStringList{QString()};
    the_clues = QStringList{QString()};
    word_coord = QList<coordinates>{coordinates()};
    input_word_lengths = QList<in_wrd_lens>{in_wrd_lens()};
    filling = true;
    symmetric_design = true;

    // Main window.
    CW_Grid_Size = 30;
    editing_grid = true;
    freeform = false;
    temp_filled = BlockGrid();
    temp_direction = IntegerGrid();
    temp_the_words = QStringList{QString()};
    temp_the_clues = QStringList{QString()};

    // Preferences.
    grid_font = QStringLiteral("Helvetica");
    fill_colour = QColor(0, 0, 0);

    // Application and documents.
    word_list = QString();
    cr2 = QString();
    opened_file = FileReference();
    app_needs_saved = false;
    doc_has_been_saved = false;
    OSErr = 0;
    recentOpenedItems = QList<FileReference>();

    // Word filling and dictionaries.
    going_across = false;
    search_pattern = QString();
    word_to_be_inserted = QString();
    use_main_dictionary = true;
    theme_dictionaries = QList<FileReference>{FileReference(), FileReference()};
    theme_list = QString();
    theme_folder_item = FileReference();
    from_themes = false;
    across_points = ArrowPoints{};
    small_across_points = ArrowPoints{};
    down_points = ArrowPoints{};
    small_down_points = ArrowPoints{};
    across_arrow_points = ArrowPoints{};
    down_arrow_points = ArrowPoints{};

    // Clues.
    we_are_pasting = false;
    url_word = QString();
    looking_at_clues = false;
    looking_at_alternatives = false;
    looking_online = false;

    // Templates.
    prev_cw_Size = 19;
    prev_cw_grid_size = 10;
    preview_filled = BlockGrid();
    template_files = QList<FileReference>{FileReference(), FileReference()};
    count_of_templates = 0;
    templates_to_display = 0;
    current_template = 1;

    // Printing.
    printer_settings = QString();
    pageSetup.reset();
    print_title = QString();
    print_solution = false;
}

void set_arrow_outlines()
{
    setOutline(across_points, {1, 11, 18, 11, 18, 5, 27, 16, 18, 25, 18, 20, 1, 20, 1, 11});
    setOutline(small_across_points, {1, 8, 13, 8, 13, 5, 19, 12, 13, 18, 13, 15, 1, 15, 1, 8});
    setOutline(down_points, {11, 1, 11, 18, 5, 18, 16, 27, 25, 18, 20, 18, 20, 1, 11, 1});
    setOutline(small_down_points, {8, 1, 8, 13, 5, 13, 12, 19, 18, 13, 15, 13, 15, 1, 8, 1});
    across_arrow_points = ArrowPoints{};
    down_arrow_points = ArrowPoints{};
}

} // namespace Globals
