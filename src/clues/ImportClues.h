#pragma once

#include "clue_library/ClueLibrary.h"
#include "clue_library/ClueStore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class ClueListBox;

// The rows that the "Import Clues" drawer offers, worked out from the clue library and the
// crossword's word and clue lists (both counting from 1).
namespace ImportClues {

struct Row
{
    QString word;
    QString clue;
    bool red = false;      // not the first clue listed for its word
    bool checkBox = false; // column 0 is a check box
    bool checked = false;
    bool operator==(const Row &) const = default;
};

// The four slot files read into dictionaries 1 to 4 (element 0 unused).
using Library = std::array<PlistDictRef, ClueLibrary::slotCount + 1>;

// Reads the library (ClueStore::read); gives 0 when all four files were read, else the slot of the
// first file that could not be read (the files after it are not read). *undone tells of a save cut
// short that had to be undone first, *failure what the failed read said.
[[nodiscard]] int loadLibrary(Library &library, ClueStore::Failure *undone = nullptr,
                              ClueStore::Failure *failure = nullptr);
// The message for a slot file that could not be read.
QString notLoadedMessage(int slot);
// The message for a read that failed: notLoadedMessage, and a line that names the clue folder and why,
// when the folder could not be locked.
QString notLoadedMessage(int slot, const ClueStore::Failure &failure);

// Import mode: every word without a clue with each of its library clues, the first black and the
// others red; every run of rows of one word gets check boxes, its first row checked.
QList<Row> importRows(const QStringList &words, const QStringList &clues, const Library &library);
// Alternatives mode: every word with library clues in slotCount 1 and 2, with its clues 1, 2, then 3 and
// 4 while those slotCount follow on; all unchecked, all but the first of each word red.
QList<Row> alternativeRows(const QStringList &words, const Library &library);

// Writes the clue into every row of the clue list whose word equals the word (letter case ignored),
// each write reported as an undoable "Paste" step. Gives the number of rows written.
int writeClue(ClueListBox *list, const QString &word, const QString &clue);

} // namespace ImportClues
