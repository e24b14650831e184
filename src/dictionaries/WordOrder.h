#pragma once

#include "framework/TextLines.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// The order of the word lists: ascending by the program's text comparison, which ignores letter case.
// The lookups take a list that is in that order and read only O(log n) of its rows.
namespace WordOrder {

// The text of row i, counted from 0.
using RowText = std::function<QString(int row)>;

// Negative, zero or positive as a sorts before, with or after b.
int compare(const QString &a, const QString &b);
// Sorts the words, equal ones keeping their order.
void sort(QStringList &words);
// The lines of a word-list text (CR, LF and CR LF each end one; the end after the last line opens no
// other) sorted as sort() sorts them, as views into the text. *textIsRows (when given) tells whether the
// text is exactly these lines in this order, each followed by a CR, as the lists' saves write it, and
// *ordered (when given) is what orderedPrefix() answers for the text, found on the same walk.
TextLines sortedLines(const QString &text, bool *textIsRows = nullptr, qsizetype *ordered = nullptr);

// The first row that does not sort before the word: where it goes to keep the list in order.
int lowerBound(const QString &word, int count, const RowText &row);
// The row at which the word keeps the list in order; 0 for a word equal to a row, which the adds never
// ask for since they refuse duplicates first.
int insertIndex(const QString &word, int count, const RowText &row);
// Whether a row equals the word.
bool contains(const QString &word, int count, const RowText &row);
// The first row that begins with the text; -1 when none does. An empty text finds row 0 of a list
// that has rows.
int firstBeginning(const QString &text, int count, const RowText &row);

// The same lookups in a text that holds the rows in order, each followed by a CR: the offset of the
// first line that does not sort before the word (the text's size when none); the offset of the first
// line that equals the word exactly, letter case included (-1 when none does).
qsizetype lineLowerBound(QStringView text, const QString &word);
qsizetype lineOf(QStringView text, const QString &word);
// The length of the text's longest beginning that holds whole lines in order, each followed by a CR
// alone: the part those lookups can search.
qsizetype orderedPrefix(QStringView text);

} // namespace WordOrder
