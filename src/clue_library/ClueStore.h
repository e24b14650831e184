#pragma once

#include "clue_library/ClueFileSet.h"
#include "clue_library/ClueFolderLock.h"
#include "clue_library/ClueLibrary.h"
#include "clue_library/ClueRules.h"
#include "storage/PlistDict.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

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
        // When the clue folder could not be locked (ClueFolderLock::problem()): the folder and why, as a
        // line of its own, which the explanation also gives. Empty otherwise, and for a missing folder.
        QString lockProblem;
        bool failed() const { return !message.isEmpty(); }
    };

    // What was done about a save of the library cut short, before the files were read: a save that had
    // written all four files is finished, one that had not is undone. The notice says what was undone;
    // the failure (message and explanation) what could not be finished.
    struct Recovery
    {
        Failure undone;
        Failure failure;
        int failedSlot = 0;
    };

    // The four slot files as one save left them.
    struct Library
    {
        // Slots 1 to 4 (element 0 unused): fresh dictionaries, empty where a file was not read.
        std::array<PlistDictRef, ClueLibrary::slotCount + 1> dicts;
        // When its failure is set, no file was read.
        Recovery recovery;
        // The first file that could not be read ("Did not load the file clues2.plist" and why) and its
        // slot; the files after it are not read. 0 when all four were read.
        Failure failure;
        int failedSlot = 0;
    };

    // The one way every reader reads the library: the four files are read in slot order under the
    // clue folder's lock, shared with other readers, so that no save changes them meanwhile. A save
    // cut short is first finished or undone under the exclusive lock, and the files are then read under
    // that one. A lock that another program keeps (ClueFolderLock) fails the read at slot 1.
    [[nodiscard]] static Library read(const QString &folder = ClueLibrary::folder());
    // The same under the exclusive lock the caller holds, for a caller that goes on to change files.
    [[nodiscard]] static Library read(const ClueFolderLock &lock);
    // Called after each file of a read, with the lock still held. Only tests set it: they start
    // another program's save of the library at that moment, which the lock has to hold off until the
    // read is over. Null removes it.
    static void setReadHook(std::function<void(int slot)> hook);

    ClueStore();

    // Reads the library from the folder (see read()) into this store's dictionaries; gives the message
    // of the first file that could not be read.
    [[nodiscard]] Failure load(const QString &folder = ClueLibrary::folder());
    // What the load had to undo: a save of the library cut short before it was complete, whose new
    // files were dropped. Empty when nothing was undone.
    const Failure &undoneSave() const { return m_undone; }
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

    // Rewrites the four slot files from the dictionaries, without entries under the empty word, as one
    // unit: all four new files are written and flushed to disk, in slot order, before the first one
    // replaces its file, and a save cut short at any point leaves the four files all old or all new
    // (the next load finishes or undoes it). Refused after a load that failed, so that a partial
    // library never replaces the files, when a clue is longer than the reader takes
    // (PlistLimits::textCharacters), and when a file would be larger than the reader takes
    // (BoundedFile::clueFile, the file named with its size), so that the files written always load again.
    [[nodiscard]] Failure save();
    // Writes the new copy of one slot file from its dictionary, within the save in progress: the file is
    // made here and its text written beside the other files' while the save goes on; the save waits
    // for it before anything is put in place. The dictionary must not change until the save is over.
    [[nodiscard]] Failure save_dictionaries(const QString &file, const PlistDictRef &dictionary);

    static QString notLoadedMessage(int slot);
    static inline const QString undoneMessage = QStringLiteral("The last save of the clues did not finish");
    static inline const QString undoneExplanation =
        QStringLiteral("The clue library is as it was before that save; the edits it was saving are lost.");

private:
    static Recovery recoverIn(ClueFileSet &files, const QString &folder);

    std::array<PlistDictRef, ClueLibrary::slotCount + 1> m_dicts;
    std::array<QString, ClueLibrary::slotCount + 1> m_files;
    QString m_folder;
    int m_failedSlot = 0;
    Failure m_undone;
    // The unit of files being written while save() runs.
    ClueFileSet *m_saving = nullptr;
};
