#pragma once

#include "clue_library/ClueLibrary.h"
#include "clue_library/ClueRules.h"
#include "storage/PlistDict.h"

#include <QString>
#include <QStringList>
#include <array>

// The whole clue library held in memory while it is edited: the four slot files read into
// dictionaries, the clues of one word written back at a time, words deleted, and the four files
// rewritten together.
class ClueStore
{
public:
    // A failure in words for the user: the message and why.
    struct Failure
    {
        QString message;
        QString explanation;
        bool failed() const { return !message.isEmpty(); }
    };

    ClueStore();

    // Reads slot files 1 to 4 from the folder in order, into fresh dictionaries; stops at the first file
    // that cannot be read, whose message it gives ("Did not load the file clues2.plist"). The files
    // after it are not read.
    Failure load(const QString &folder = ClueLibrary::folder());
    // The slot whose file did not load, 0 when all four did.
    int failedSlot() const { return m_failedSlot; }

    // The words of slot 1, sorted ascending with letter case ignored.
    QStringList sortedWords() const;

    bool has(int slot, const QString &word) const { return m_dicts[slot]->contains(word); }
    // Clue k of the word, empty when it has none.
    QString clue(int slot, const QString &word) const;
    // The word's clues as the areas show them: clue 1, and clues 2 to 4 where the word has them.
    ClueRules::Areas cluesOf(const QString &word) const;
    const PlistDictRef &dictionary(int slot) const { return m_dicts[slot]; }

    // Writes the areas back under the word: clue 1 whatever it is, then clues 2 to 4 up to the first
    // empty area, whose clue and every later one the word loses.
    void writeBack(const QString &word, const ClueRules::Areas &areas);
    // Removes the word's clues k to 4.
    void removeFrom(const QString &word, int slot);
    // Removes the word from all four dictionaries.
    void removeWord(const QString &word);

    // Rewrites the four slot files from the dictionaries, without entries under the empty word. All
    // four new files are written and flushed to disk before the first one replaces its file, so a
    // failure up to then changes no file. Refused after a load that failed, so that a partial library
    // never replaces the files.
    Failure save();

    static QString notLoadedMessage(int slot);

private:
    std::array<PlistDictRef, ClueLibrary::slotCount + 1> m_dicts;
    std::array<QString, ClueLibrary::slotCount + 1> m_files;
    int m_failedSlot = 0;
};
