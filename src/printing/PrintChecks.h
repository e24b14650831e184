#pragma once

// What the print command checks before it prints.
namespace print_checks {

// The clues of words 1 to the number of words that have a text: of the clue list saved when the grid was
// made freeform while it is freeform, else of the live clue list.
int count_clues();

} // namespace print_checks
