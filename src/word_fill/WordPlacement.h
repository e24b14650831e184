#pragma once

#include <QString>

// Keeping the letter grid in step with the selected slot and with the word and clue lists.
namespace wordFill {

// The texts of a slot's cells from its start cell up to the first block, joined.
QString read_slot(int row, int column, bool across);

// Places Globals::word_to_be_inserted (lower-cased and stored back) in the selected slot, redraws the
// letters and the arrow, rebuilds the word list and marks the document changed. Nothing is written,
// and false is answered, unless the fill page still shows the selected slot with the word's length.
bool add_word_to_array();

// Blanks the word entry and the clue of the selected slot's word when the slot is complete: the slot's
// own entry when it holds the word, else the first entry that does.
void delete_word_and_clue(int row, int column);

// Whether the word list holds a word.
bool there_are_words();

} // namespace wordFill
