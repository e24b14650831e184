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
// The slot (word-list index) of each row that rowsFor gives, in the same order.
QList<int> slotsOf(const QStringList &words);

// The row's own slot while the word list still holds the row's word there (letter case ignored),
// else the first slot of the word; 0 when no slot holds it.
int slotOfRow(const QStringList &words, int slot, const QString &word);

// Brings the clue list to the word list's upper bound and stores each row's clue at the first slot
// of its word. Rows are handled top to bottom, so a word standing in two slots leaves the lower
// row's clue in the first slot. A row whose word is no longer in the word list is skipped.
void collect(const QList<Row> &rows, const QStringList &words, QStringList &clues);
// The same, but row r's clue goes to rowSlots[r] while that slot still holds the row's word (letter case
// ignored), so that a word standing in two slots keeps a clue in each; only a row without a slot, or
// whose slot holds another word now, goes to the first slot of its word. Where no word stands twice,
// the clue list ends exactly as with the collection by word.
void collect(const QList<Row> &rows, const QList<int> &rowSlots, const QStringList &words,
             QStringList &clues);

// Marks the document as changed, as every clue edit does.
void markDocumentChanged();

} // namespace ClueLists
