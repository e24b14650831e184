#pragma once

#include <QString>
#include <array>

// The rules that keep the clues of the word on show in order while they are edited: no gaps among
// clues 2 to 4, the Delete Clue steps, and clue 1 never empty.
namespace ClueRules {

// What area 1 shows when clue 1 is missing.
inline const QString placeholder = QStringLiteral("THERE MUST BE A CLUE IN THIS EDIT FIELD");

// The texts of the four clue areas, indexes 1 to 4 (element 0 unused).
using Areas = std::array<QString, 5>;

// Clue 1 is invalid when a word is shown and area 1 is empty, or when area 1 holds the placeholder
// (any letter case), shown word or not. Spaces and line breaks count as text.
bool clue1Invalid(bool wordShown, const QString &area1);

// Moves the non-empty areas among 2 to 4 to the front, keeping their order; area 1 is not touched.
void consolidate(Areas &areas);

// The Delete Clue button of area k: area k is emptied and the areas after it move up until the first
// empty one. Areas 2 to 4 change only when they hold text. Gives the area that takes the focus, 0 for
// none.
int deleteClue(Areas &areas, int k);

} // namespace ClueRules
