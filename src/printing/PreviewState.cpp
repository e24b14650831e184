#include "printing/PreviewState.h"

#include "model/Globals.h"

namespace pp = print_properties;

namespace PreviewState {

QSizeF pagePoints()
{
    if (!Globals::pageSetup)
        return QSizeF();
    return Globals::pageSetup->paintRectPoints().size();
}

bool landscape()
{
    return Globals::pageSetup && Globals::pageSetup->orientation() == QPageLayout::Landscape;
}

pp::print_page_data pagination()
{
    pp::print_page_data start;
    start.down_clue_start_row = pp::down_clue_start_row;
    start.down_clue_start_col = pp::down_clue_start_col;
    start.next_down_clue = pp::next_down_clue;
    start.across_clue_start_row = pp::across_clue_start_row;
    start.across_clue_start_col = pp::across_clue_start_col;
    start.next_across_clue = pp::next_across_clue;
    return start;
}

void setPagination(const pp::print_page_data &start)
{
    pp::down_clue_start_row = start.down_clue_start_row;
    pp::down_clue_start_col = start.down_clue_start_col;
    pp::next_down_clue = start.next_down_clue;
    pp::across_clue_start_row = start.across_clue_start_row;
    pp::across_clue_start_col = start.across_clue_start_col;
    pp::next_across_clue = start.next_across_clue;
}

void resetCluesVariables()
{
    pp::left_clue_start = 0;
    pp::left_clue_width = 0;
    pp::next_down_clue = 0;
    pp::down_clue_start_col = 0;
    pp::down_clue_start_row = 0;
    pp::left_number_start = 0;
    pp::left_number_width = 0;
    pp::another_page_needed = false;
}

void putBackFreeformLists()
{
    if (!Globals::freeform)
        return;
    Globals::the_clues = QStringList{QString()};
    Globals::the_words = QStringList{QString()};
    for (int i = 1; i < pp::clues_temp_array.size(); ++i) {
        Globals::the_clues.append(pp::clues_temp_array.at(i));
        Globals::the_words.append(i < pp::words_temp_array.size() ? pp::words_temp_array.at(i) : QString());
    }
}

} // namespace PreviewState
