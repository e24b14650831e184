/*
 * Picks the live or the freeform copies of the word and clue lists, turns a word list into list
 * rows and their slots, and collects edited rows back into a clue list. Slot 0 is never used:
 * every loop starts at 1, so 0 can stand for no slot.
 */
#include "clues/ClueLists.h"

#include "model/Globals.h"
#include "window_services/AppOperations.h"

#include <QHash>

namespace ClueLists {

QStringList &words()
{
    return Globals::freeform ? Globals::temp_the_words : Globals::the_words;
}

QStringList &clues()
{
    return Globals::freeform ? Globals::temp_the_clues : Globals::the_clues;
}

int indexOfWord(const QStringList &words, const QString &word)
{
    for (qsizetype i = 1; i < words.size(); ++i)
        if (words.at(i).compare(word, Qt::CaseInsensitive) == 0)
            return int(i);
    return 0;
}

QList<Row> rowsFor(const QStringList &words, const QStringList &clues)
{
    QList<Row> rows;
    for (qsizetype i = 1; i < words.size(); ++i)
        if (!words.at(i).isEmpty())
            rows.append({words.at(i), clues.value(i)});
    return rows;
}

QList<int> slotsOf(const QStringList &words)
{
    QList<int> rowSlots;
    // Skips exactly the empty words that rowsFor skips, so the r-th slot here belongs to the r-th
    // row there.
    for (qsizetype i = 1; i < words.size(); ++i)
        if (!words.at(i).isEmpty())
            rowSlots.append(int(i));
    return rowSlots;
}

int slotOfRow(const QStringList &words, int slot, const QString &word)
{
    if (slot >= 1 && slot < words.size() && words.at(slot).compare(word, Qt::CaseInsensitive) == 0)
        return slot;
    return indexOfWord(words, word);
}

void collect(const QList<Row> &rows, const QStringList &words, QStringList &clues)
{
    collect(rows, QList<int>(), words, clues);
}

void collect(const QList<Row> &rows, const QList<int> &rowSlots, const QStringList &words, QStringList &clues)
{
    // At least 1, so slot 0 exists even for an empty word list; the clue list grows or shrinks to
    // this size.
    const qsizetype upper = qMax<qsizetype>(words.size(), 1);
    clues.resize(upper);
    // First slot of each word, so that a long list is collected in one pass.
    QHash<QString, qsizetype> first;
    // Walking down, a lower slot overwrites a higher one, so each key ends at its word's first
    // slot: "Cat" at 2 and "cat" at 5 both give "cat" slot 2.
    for (qsizetype i = upper - 1; i >= 1; --i)
        first.insert(words.at(i).toLower(), i);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const Row &row = rows.at(r);
        const QString key = row.word.toLower();
        // Compared as the first slots are, so that a slot of a word standing once is that word's first.
        if (const qsizetype slot = rowSlots.value(r);
            slot >= 1 && slot < upper && words.at(slot).toLower() == key) {
            clues[slot] = row.clue;
            continue;
        }
        const auto it = first.constFind(key);
        if (it != first.cend())
            clues[*it] = row.clue;
    }
}

void markDocumentChanged()
{
    Globals::app_needs_saved = true;
    if (AppOperations *application = app_operations())
        application->set_gumdrop(1);
}

} // namespace ClueLists
