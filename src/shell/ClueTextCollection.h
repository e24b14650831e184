#pragma once

#include <functional>

class QWidget;

// Save first copies the clue texts typed in an open clue window back into the clue list. The clue
// window registers how that is done; every open window titled "Clues" (ignoring letter case) is then
// asked in turn.
namespace ClueTextCollection {

using Extractor = std::function<void(QWidget *cluesWindow)>;

// Set by the clue window; an empty extractor collects nothing.
void setExtractor(Extractor extractor);
// Runs the extractor for each open window titled "Clues".
void collect();

} // namespace ClueTextCollection
