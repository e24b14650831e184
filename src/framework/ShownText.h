#pragma once

#include <QList>

// What of a text an editor opened over a list cell shows where the cell drew the text's first
// characters, and what the second click of the double-click that opened it may act on: only characters
// the cell drew that the editor shows whole. Horizontal extents are in the editor's line, in pixels.
namespace ShownText {

struct Span
{
    qreal left = 0;
    qreal right = 0;
};

// Whether the click may select the characters [start, end), drawn by the glyph runs `runs`, of a text
// whose first `drawn` characters the cell drew: each of them one of those, each run within `visible`.
// An empty range selects nothing and may stand.
bool maySelect(qsizetype start, qsizetype end, qsizetype drawn, const QList<Span> &runs, Span visible);

// The parts of a line `used` pixels long that an editor showing `width` of it may show, for the glyph runs
// of the characters the cell drew: from the line's start, up to its end, and from the start or up to the
// end of each run; each within the line, the first ones first.
QList<Span> windows(int used, int width, const QList<Span> &drawnRuns);

// Of the windows, the one that shows most of the glyph runs of the characters the cell drew, by width;
// the first of equals.
Span widestShown(const QList<Span> &drawnRuns, const QList<Span> &windows);

// A character the cell drew: where the cell drew it and where the editor's line has it, each the edge it
// starts at, in the editor's coordinates as it shows its line from the start.
struct Placed
{
    qreal drawn = 0;
    qreal line = 0;
};

// How far the editor's line is to be scrolled for the characters of the window to lie where the cell drew
// them: the scroll that places most of them within a pixel, of equals the one that places the earliest;
// the window's left where it has none. A run that the cell cut lies elsewhere in the editor's line, which
// has all of it, so one scroll rarely places every character.
int placingScroll(const QList<Placed> &characters, Span window);

// How an editor that shows `width` pixels of a line whose text ends `end` pixels from its start shows it
// scrolled by `scroll`: a line edit scrolls neither before its line's start nor so far that blank shows
// after its end, so a margin takes up the rest, on the left before the start, on the right after the end
// (and the spaces at the text's end, which the cell did not draw there).
struct Placement
{
    int scroll = 0;
    int leftMargin = 0;
    int rightMargin = 0;
};
Placement placement(int scroll, int end, int width);

// Whether what a move adds to a selection, drawn by the glyph runs `added`, lies between the selected word,
// drawn in view by `word`, and the word under the pointer, drawn by `pointed`: together with the word one
// stretch, nothing of it beyond either. In a line of two directions the characters next to a word in the
// text may lie far from it.
bool extendsToward(const QList<Span> &added, const QList<Span> &word, const QList<Span> &pointed);

} // namespace ShownText
