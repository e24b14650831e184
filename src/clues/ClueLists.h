#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The word and clue lists that the clue window and its drawers work on: the live lists, or on a
// freeform grid the saved copies of the designed crossword. Both count from 1.
namespace ClueLists {

QStringList &words();
QStringList &clues();

// Index of the first word equal to the text (letter case ignored) from 1 up; 0 when there is none.
int indexOfWord(const QStringList &words, const QString &word);

// One row of the clue list: the word and its clue.
struct Row
{
    QString word;
    QString clue;
    bool operator==(const Row &) const = default;
};

// The rows of the complete words in word-list order; a missing clue reads as empty.
QList<Row> rowsFor(const QStringList &words, const QStringList &clues);

// Brings the clue list to the word list's upper bound and stores each row's clue at the first slot
// of its word. Rows are handled top to bottom, so a word standing in two slots leaves the lower
// row's clue in the first slot. A row whose word is no longer in the word list is skipped.
void collect(const QList<Row> &rows, const QStringList &words, QStringList &clues);

// Marks the document as changed, as every clue edit does.
void markDocumentChanged();

} // namespace ClueLists
