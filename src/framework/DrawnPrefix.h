#pragma once

#include <QString>

class QFont;
class QSize;

// What a list cell is given to draw of a long text. Qt's item drawing lays out the whole of a cell's
// first line to elide it to the cell, and does so on every paint: seconds for a text as long as a clue
// file holds (1,048,576 characters). A cell shows only the start of the lines it has room for, so each
// of those lines is cut to a start already far wider than the cell; elided, it draws as the whole line
// does. Only the drawing is cut: the cell's text stays whole.
namespace DrawnPrefix {

// A text up to this length is drawn whole, as is a line up to this length.
inline constexpr qsizetype wholeUpTo = 1024;
// The most of one line that is laid out, however little of the cell it fills (a line of characters
// without width, such as combining marks).
inline constexpr qsizetype longestStart = 16384;
// The most of one character with its combining marks that is drawn: the marks beyond are stacked far
// outside the cell, and Qt takes time that grows with the square of their number.
inline constexpr qsizetype longestCluster = 256;

// The text for a cell of that size in that font: the text itself up to wholeUpTo characters. A longer
// one keeps the lines the cell has room for and two more (lines end at U+2028, as the item view makes
// them); each line longer than wholeUpTo is cut to the first start of wholeUpTo, twice that, four
// times that … characters that is twice the cell's width and eight lines' height wide, never cutting a
// character of two UTF-16 units, followed by the bidirectional marks, embeddings and isolates of the
// rest of its line, which the elided text keeps too. A line whose first longestStart characters are
// narrower than that ends in "…" after them.
QString forCell(const QString &text, const QFont &font, const QSize &cell);

// How many characters from the start of a line its elided drawing shows: the whole line when it is
// drawn as it is, else those before the "…" (or "...", in a font without it) that elision put in.
qsizetype shownLength(QStringView line, QStringView elided);

} // namespace DrawnPrefix
