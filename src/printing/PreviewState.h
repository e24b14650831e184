#pragma once

// The window-free steps of "Printing Details" on the print state: the orientation the grid size
// settings look at, the reset before a print and the freeform lists put back.
namespace PreviewState {

// Whether the page setup in force is landscape.
bool landscape();

// Clears the clue column layout and the pagination state that a printer job starts from.
void resetCluesVariables();

// When the preview took the freeform copies, the live word and clue lists become the copies again (from
// index 1, at the clue copy's indexes; a word the word copy lacks is empty) and the copies count as not
// taken. Nothing happens otherwise, so a second call changes nothing.
void putBackFreeformLists();

} // namespace PreviewState
