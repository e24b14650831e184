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

} // namespace ShownText
