#pragma once

// What the print command counts before it prints: the clues that have a text, in the clue list saved
// when the grid was made freeform while it is freeform, else in the live clue list.
namespace print_checks {

// Every clue of the list, also those beyond the number of words.
int count_clues();
// The clues of words 1 to the number of words only: what the question about missing clues compares.
int count_word_clues();

} // namespace print_checks
