#pragma once

#include "printing/PrintStateStub.h"

#include <QSizeF>

// The window-free steps of "Printing Details" on the print state: the page it previews, the start of
// each continuation page the preview reaches, the reset before a print and the freeform lists put back.
namespace PreviewState {

// The printable page of the page setup in force, in points, and its orientation.
QSizeF pagePoints();
bool landscape();

// The six fields of the clue pagination state, and putting them back.
print_properties::print_page_data pagination();
void setPagination(const print_properties::print_page_data &start);

// Clears the clue column layout and the pagination state that a printer job starts from.
void resetCluesVariables();

// In a freeform grid, the live word and clue lists become the copies again (from index 1; a word the
// word copy lacks is empty). Nothing happens to a grid that is not freeform.
void putBackFreeformLists();

} // namespace PreviewState
