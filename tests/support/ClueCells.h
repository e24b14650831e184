#pragma once

#include <QString>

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
