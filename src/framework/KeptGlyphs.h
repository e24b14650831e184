#pragma once

#include <QtGlobal>

class QTextDocument;

// A text field left to itself keeps no glyphs: its document's layouts let them go after each paint, so
// every caret blink and every paint works out the character properties of the cursor's whole paragraph
// and shapes its line again, a second and more for a clue as long as a clue file holds. A document given
// here keeps them in each of its long paragraphs, now and after every change, from their first layout
// until their text changes (some tens of megabytes for a million characters). A short paragraph is
// shaped again in no time, and keeping the glyphs of each of a million short ones would take far more.
namespace KeptGlyphs {

// A paragraph of at least this many characters keeps its glyphs.
inline constexpr int keptFrom = 1024;

void keepIn(QTextDocument *document);

} // namespace KeptGlyphs
