#pragma once

#include <QList>
#include <QString>
#include <utility>

class ClueListBox;

// Clues that fill a list cell many times over, and how much of one a cell draws.

// Words of four letters and three figures ("word000 word001 …"), cut to the length.
QString wordsClue(qsizetype length, const QString &letters = QStringLiteral("word"));
// Hebrew words of four letters and three figures, cut to the length.
QString hebrewClue(qsizetype length);
// How many characters of a clue, from its start, the cell of row 0, column 1 draws: of its first line,
// those before the "…" that Qt's elision puts where the line, or a line with more below it, is too wide
// for the cell.
qsizetype drawnByCell(ClueListBox *list, const QString &clue);

// A word its cell drew whole: its characters [start, end) in the clue and where it lies across the list's
// viewport.
struct CellWord
{
    qsizetype start = 0;
    qsizetype end = 0;
    qreal left = 0;
    qreal right = 0;
};

// The words of a clue of one line that the cell of row 0, column 1 drew whole, where it drew them: the
// characters before its "…" and the "…", laid out from the cell's left in the list's direction, as the
// list draws a line.
QList<CellWord> wordsDrawnByCell(ClueListBox *list, const QString &clue);
// Where that cell drew each of the characters it drew: the x in the list's viewport of the edge each
// starts at, its left in a left-to-right run, its right in a right-to-left one.
QList<qreal> charactersDrawnByCell(ClueListBox *list, const QString &clue);
// Of the words a cell drew, the one whose middle it drew nearest x across the list's viewport; the first
// of equals. There must be one.
CellWord wordDrawnNearest(const QList<CellWord> &words, qreal x);
// The characters [start, end) from the word through the words the cell drew right of it: what a move right
// along the row after a double-click on the word selects, where the row's words from the word on are
// written one after another toward its right or toward its left.
std::pair<qsizetype, qsizetype> wordsRightFrom(const QList<CellWord> &words, const CellWord &word);
