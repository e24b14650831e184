/*
 * Reads and resets the print state kept in Globals and print_properties.
 */
#include "printing/PreviewState.h"

#include "model/Globals.h"
#include "printing/PrintProperties.h"

namespace pp = print_properties;

namespace PreviewState {

bool landscape()
{
    return Globals::pageSetup && Globals::pageSetup->orientation() == QPageLayout::Landscape;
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
    // Without the copies taken there is nothing to put back. Clearing the flag at the end makes
    // any repeat call stop here.
    if (!Globals::freeform || !pp::freeform_copies_taken)
        return;
    // Index 0 of both lists is an empty placeholder, so the copies go back at their own indexes.
    Globals::the_clues = QStringList{QString()};
    Globals::the_words = QStringList{QString()};
    for (int i = 1; i < pp::clues_temp_array.size(); ++i) {
        Globals::the_clues.append(pp::clues_temp_array.at(i));
        // The word copy may be shorter than the clue copy, and the padding keeps both lists the
        // same length.
        Globals::the_words.append(i < pp::words_temp_array.size() ? pp::words_temp_array.at(i) : QString());
    }
    pp::freeform_copies_taken = false;
}

} // namespace PreviewState
