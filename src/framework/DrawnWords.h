#pragma once

#include "framework/ShownText.h"

#include <QList>

// What a double-click on a list cell and a move after it select, by where the cell drew its words. An editor
// opened over the cell cannot always lay the line out as the cell did: a run that the cell's "…" cut goes the
// other way from the line, and the editor, which has all of it, lays its first words out at the run's far
// end, so what it shows under the pointer need not be what the cell drew there. Horizontal extents are
// where the cell drew the characters, in pixels.
namespace DrawnWords {

// Characters [start, end) of the text.
struct Range
{
    qsizetype start = 0;
    qsizetype end = 0;
    friend bool operator==(const Range &, const Range &) = default;
};

// What a move with the button held, at x across the cell, selects after the double-click selected
// `selected`, a word the cell drew whole: that word and, word by word, the words the cell drew toward the
// pointer, up to the farthest one the pointer has reached that the characters between join to it, each
// drawn between the two (ShownText::extendsToward); the word alone where none does. `characters` holds where
// the cell drew each character it drew, from the text's start; `words` the words it drew whole.
Range extended(const QList<ShownText::Span> &characters, const QList<Range> &words, Range selected, qreal x);

} // namespace DrawnWords
