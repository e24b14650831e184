#pragma once

class KeyPoll;

// Erasing the selected word with Delete or forward Delete, polled by the main window's key-watch timer.
namespace wordFill {

// Erases the selected slot: every letter with allLetters, otherwise the letters no crossing word shares;
// blanks the word's entries first, then redraws with the arrow, rebuilds the pattern and refills the
// "Available Words" list. Does nothing while the selection belongs to a grid that has changed since.
// Answers whether the crossword changed.
bool erase_selected_word(bool allLetters);

// One tick of the key-watch timer: erases when Delete or forward Delete was pressed (or repeated by the
// desktop) since the last tick, on the fill page of a grid that is not freeform, with the
// "Available Words" window open and neither "Clues" nor "Input a Phrase". Every letter goes when Control
// was held at the press or is held now. Answers whether the tick erased.
bool Timer2_Action(KeyPoll &keys);

// The erase without Control, run when a slot entered as a phrase is clicked again.
void delete_a_word();

} // namespace wordFill
