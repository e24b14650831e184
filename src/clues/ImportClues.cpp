/*
 * Builds the rows the import drawer offers from a four-slot clue library and the crossword's word
 * and clue lists, and writes a chosen clue back into the clue list. loadLibrary fills the library
 * that importRows and alternativeRows read; each word is looked up slot by slot through
 * ClueLibrary::clueOf, and the no-clue marker skips a slot. writeClue records each row's old text
 * so the write can be undone.
 */
#include "clues/ImportClues.h"

#include "clues/ClueListBox.h"
#include "framework/ChangeAction.h"
#include "framework/UndoableList.h"
#include "model/Globals.h"

namespace ImportClues {

namespace {

bool hasClue(const QString &clue)
{
    return clue != ClueLibrary::noClue;
}

} // namespace

int loadLibrary(Library &library, ClueStore::Failure *undone, ClueStore::Failure *failure)
{
    const ClueStore::Library read = ClueStore::read();
    library = read.dicts;
    if (undone)
        *undone = read.recovery.undone;
    if (failure)
        *failure = read.failure;
    return read.failedSlot;
}

QString notLoadedMessage(int slot)
{
    return QStringLiteral("Did not load the file ") + ClueLibrary::fileName(slot);
}

QString notLoadedMessage(int slot, const ClueStore::Failure &failure)
{
    if (failure.lockProblem.isEmpty())
        return notLoadedMessage(slot);
    // The CR puts the lock problem on a line of its own below the first message.
    return notLoadedMessage(slot) + QLatin1Char('\r') + failure.lockProblem;
}

QList<Row> importRows(const QStringList &words, const QStringList &clues, const Library &library)
{
    QList<Row> rows;
    // Index 0 is skipped since both lists count from 1; an empty word, or one whose clue is
    // already filled in, gets no rows.
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString &word = words.at(i);
        if (word.isEmpty() || !clues.value(i).isEmpty())
            continue;
        bool first = true;
        for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
            const QString clue = ClueLibrary::clueOf(library[slot], word);
            if (!hasClue(clue))
                continue;
            // Slots are tried in order, so the first clue found is black and clues from later
            // slots are red.
            rows.append({word, clue, !first});
            first = false;
        }
    }
    // Check boxes on every run of two or more rows of one word, the run's first row checked.
    for (qsizetype start = 0; start < rows.size();) {
        qsizetype end = start + 1;
        // A run is consecutive rows whose words match ignoring case; e.g. CAT, CAT, DOG gives a
        // run of two CAT rows with boxes, the first checked, and a DOG row with none.
        while (end < rows.size() && rows.at(end).word.compare(rows.at(start).word, Qt::CaseInsensitive) == 0)
            ++end;
        if (end - start >= 2) {
            for (qsizetype r = start; r < end; ++r) {
                rows[r].checkBox = true;
                rows[r].checked = r == start;
            }
        }
        start = end;
    }
    return rows;
}

QList<Row> alternativeRows(const QStringList &words, const Library &library)
{
    QList<Row> rows;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString &word = words.at(i);
        if (word.isEmpty())
            continue;
        const QString first = ClueLibrary::clueOf(library[1], word);
        const QString second = ClueLibrary::clueOf(library[2], word);
        // A word needs clues in both slots 1 and 2; slot 4 is looked at only when slot 3 has a
        // clue.
        if (!hasClue(first) || !hasClue(second))
            continue;
        // Fields in Row order: word, clue, red, checkBox, checked; every row gets an unchecked
        // box.
        rows.append({word, first, false, true, false});
        rows.append({word, second, true, true, false});
        const QString third = ClueLibrary::clueOf(library[3], word);
        if (!hasClue(third))
            continue;
        rows.append({word, third, true, true, false});
        const QString fourth = ClueLibrary::clueOf(library[4], word);
        if (hasClue(fourth))
            rows.append({word, fourth, true, true, false});
    }
    return rows;
}

int writeClue(ClueListBox *list, const QString &word, const QString &clue)
{
    if (!list)
        return 0;
    UndoableList *undo = UndoableList::of(list);
    int written = 0;
    // Every row whose word matches is written, not just the first.
    for (int j = 0; j < list->ListCount(); ++j) {
        if (list->Cell(j, 0).compare(word, Qt::CaseInsensitive) != 0)
            continue;
        // The flag is set around this single write and its undo report, and cleared before the
        // next row.
        Globals::we_are_pasting = true;
        // The undo step keeps the row's word and old clue joined by a tab.
        const QString old = list->Cell(j, 0) + QLatin1Char('\t') + list->Cell(j, 1);
        list->setCell(j, 1, clue);
        undo->fireModifiedEvent(std::make_unique<ChangeAction>(undo, j, old, clue));
        Globals::we_are_pasting = false;
        ++written;
    }
    return written;
}

} // namespace ImportClues
