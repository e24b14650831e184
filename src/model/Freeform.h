#pragma once

#include <QString>

// Freeform: the crossword shown by its lettered cells alone. While it is freeform the designed grid,
// its directions, words and clues wait in the saved copies (Globals::temp_filled, temp_direction,
// temp_the_words, temp_the_clues) and the live ones describe the freeform grid.
namespace gridMethods {

// Whether a letter-grid cell holds no letter: empty, the empty-cell marker "." or the block marker
// "@". Any other text is a letter, a digit or punctuation from a phrase too.
bool is_freeform_block(const QString &cell);

// Copies the designed grid, directions, words and clues into the saved copies. With sizeLiveClues, a
// clue list whose length differs from the word list's is brought to it first.
void copy_to_saved(bool sizeLiveClues);
// Makes every cell without a letter a block; the letter grid is left as it is.
void make_freeform_blocks();
// copy_to_saved, then make_freeform_blocks.
void make_freeform(bool sizeLiveClues);
// The designed grid, directions, words and clues back from the saved copies.
void restore_from_saved();

} // namespace gridMethods
