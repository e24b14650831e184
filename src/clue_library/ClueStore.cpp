/*
 * Loads the four slot files into in-memory dictionaries and saves them back as one unit through
 * ClueFileSet. A read takes the shared folder lock and reads the files in slot order; when a save
 * cut short left a record or staged files, it lets that lock go and takes the exclusive one so
 * that recover() can finish or undo the save before anything is read. load() keeps which slot
 * failed, and save() then refuses to write. save() checks every clue against the reader's limit,
 * recovers, stages each slot through save_dictionaries() while m_saving points to the file set,
 * and commits.
 */
#include "clue_library/ClueStore.h"

#include "framework/BoundedFile.h"
#include "framework/MacFileCodes.h"
#include "storage/PlistLimits.h"
#include "storage/XMLDictionary.h"

#include <algorithm>

namespace {

const QString notSaved = QStringLiteral("The clues were not saved");

QStringList slotFiles(const QString &folder)
{
    QStringList files;
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        files.append(folder + QLatin1Char('/') + ClueLibrary::fileName(slot));
    return files;
}

// A function-local static, empty until setReadHook() sets it; readFiles() calls it after each slot
// that loaded.
std::function<void(int)> &readHook()
{
    static std::function<void(int)> hook;
    return hook;
}

// Every slot starts with an empty dictionary, so a failed read still hands back four dictionaries,
// and the slots after the failed one stay empty.
ClueStore::Library emptyLibrary()
{
    ClueStore::Library library;
    for (PlistDictRef &dict : library.dicts)
        dict = PlistDict::create();
    return library;
}

// Reads the slot files in order under the lock that the caller holds, up to the first that fails.
void readFiles(const QString &folder, ClueStore::Library &library)
{
    // Stops at the first failure and names it in failedSlot: with clues3.plist missing, slots 1
    // and 2 are loaded and failedSlot is 3.
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
        const QString name = ClueLibrary::fileName(slot);
        const BoundedFile::Result read =
            BoundedFile::read(folder + QLatin1Char('/') + name, BoundedFile::clueFileLimit);
        QString why;
        QString refusal;
        if (!read.ok())
            why = QStringLiteral("%1: %2.").arg(name, read.reason());
        else if (!XMLDictionary::LoadXMLData(library.dicts[slot], read.bytes, &refusal))
            why = refusal == XMLDictionary::notAPropertyList
                      ? QStringLiteral("%1 is not a property list.").arg(name)
                      : QStringLiteral("%1: %2.").arg(name, refusal);
        if (!why.isEmpty()) {
            library.failedSlot = slot;
            library.failure = {ClueStore::notLoadedMessage(slot), why};
            return;
        }
        if (readHook())
            readHook()(slot);
    }
}

} // namespace

ClueStore::ClueStore()
{
    for (PlistDictRef &dict : m_dicts)
        dict = PlistDict::create();
}

QString ClueStore::notLoadedMessage(int slot)
{
    return QStringLiteral("Did not load the file ") + ClueLibrary::fileName(slot);
}

ClueStore::Library ClueStore::read(const QString &folder)
{
    {
        // The shared lock lives only in this block, so it is let go before the exclusive one is
        // asked for; flock locks each open descriptor apart, so holding it would make this reader
        // wait against itself until the wait ran out.
        const ClueFolderLock lock(folder, ClueFolderLock::Mode::Shared);
        // A lock not had is reported at once: its wait is over.
        if (!lock.held())
            return read(lock);
        // The shared lock is enough only when nothing is pending; between letting it go and taking
        // the exclusive one, another program may already have recovered, and recover() then finds
        // nothing to do.
        if (!ClueFileSet::pending(folder, slotFiles(folder))) {
            Library library = emptyLibrary();
            readFiles(folder, library);
            return library;
        }
    }
    // What a save cut short left is dealt with first, and that needs the lock for this reader alone.
    const ClueFolderLock lock(folder, ClueFolderLock::Mode::Exclusive);
    return read(lock);
}

// Reads under a lock the caller holds: recovery first, then the files. A lock not held fails at
// slot 1, which makes save() refuse to write.
ClueStore::Library ClueStore::read(const ClueFolderLock &lock)
{
    Library library = emptyLibrary();
    const QString &folder = lock.folder();
    if (!lock.held()) {
        // A missing folder holds no file; any other folder is not read unlocked.
        library.failedSlot = 1;
        if (lock.folderMissing())
            library.failure = {notLoadedMessage(1),
                               QStringLiteral("%1: not found.").arg(ClueLibrary::fileName(1))};
        else
            library.failure = {notLoadedMessage(1), lock.problem() + QLatin1Char('.'), lock.problem()};
        return library;
    }
    ClueFileSet files(lock, slotFiles(folder));
    library.recovery = recoverIn(files, folder);
    if (library.recovery.failure.failed()) {
        library.failure = library.recovery.failure;
        library.failedSlot = library.recovery.failedSlot;
        return library;
    }
    readFiles(folder, library);
    return library;
}

void ClueStore::setReadHook(std::function<void(int slot)> hook)
{
    readHook() = std::move(hook);
}

ClueStore::Recovery ClueStore::recoverIn(ClueFileSet &files, const QString &folder)
{
    const ClueFileSet::Recovered recovered = files.recover();
    Recovery result;
    if (recovered.what == ClueFileSet::Recovery::Undone)
        result.undone = {undoneMessage, undoneExplanation};
    if (recovered.failure.failed()) {
        // The files are mixed until the save is finished: none of them is read.
        result.failedSlot = std::max(recovered.failure.index, 0) + 1;
        // Names the file that failed, or the commit record's path when the failure was not on a
        // file.
        const QString name = recovered.failure.index >= 0 ? ClueLibrary::fileName(result.failedSlot)
                                                          : ClueFileSet::recordPath(folder);
        result.failure = {notLoadedMessage(result.failedSlot),
                          QStringLiteral("The last save of the clues could not be finished: %1: %2.")
                              .arg(name, recovered.failure.reason)};
    }
    return result;
}

ClueStore::Failure ClueStore::load(const QString &folder)
{
    Library library = read(folder);
    // The dictionaries are kept even after a failure, so the slots read before it stay available
    // to the editor.
    m_dicts = library.dicts;
    m_folder = folder;
    // Where a file did not load, save() refuses to write any of them.
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        m_files[slot] = folder + QLatin1Char('/') + ClueLibrary::fileName(slot);
    // 0 when every slot loaded.
    m_failedSlot = library.failedSlot;
    m_undone = library.recovery.undone;
    return library.failure;
}

QStringList ClueStore::sortedWords() const
{
    // Slot 1 holds every word that has any clue, since a word has clue k only when it has every
    // clue before it.
    QStringList words = m_dicts[1]->keys();
    // Case-insensitive order, with ties broken by the plain comparison, so "Apple" always comes
    // before "apple".
    std::sort(words.begin(), words.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return words;
}

QString ClueStore::clue(int slot, const QString &word) const
{
    return m_dicts[slot]->value(word).toText();
}

ClueRules::Areas ClueStore::cluesOf(const QString &word) const
{
    ClueRules::Areas areas;
    // Slots without the word leave their area empty.
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        if (has(slot, word))
            areas[slot] = clue(slot, word);
    return areas;
}

// Slot 1 always takes area 1; later slots are filled in order up to the first empty area, which
// removes the word from that slot and every later one. With areas "a", "b", empty, "d", slots 1
// and 2 are set and slots 3 and 4 lose the word, so "d" is dropped.
void ClueStore::writeBack(const QString &word, const ClueRules::Areas &areas)
{
    m_dicts[1]->insert(word, areas[1]);
    for (int slot = 2; slot <= ClueLibrary::slotCount; ++slot) {
        if (areas[slot].isEmpty()) {
            removeFrom(word, slot);
            return;
        }
        m_dicts[slot]->insert(word, areas[slot]);
    }
}

void ClueStore::removeFrom(const QString &word, int slot)
{
    for (int i = slot; i <= ClueLibrary::slotCount; ++i)
        m_dicts[i]->remove(word);
}

void ClueStore::removeWord(const QString &word)
{
    removeFrom(word, 1);
}

ClueStore::Failure ClueStore::save()
{
    if (m_failedSlot != 0)
        return {notSaved, QStringLiteral("The file %1 did not load, so saving would replace the clue library "
                                         "with a part of it.")
                              .arg(ClueLibrary::fileName(m_failedSlot))};
    // A clue file is never written with what its reader refuses, which would lose the library at the
    // next load.
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
        const PlistDict &dict = *m_dicts[slot];
        for (qsizetype i = 0; i < dict.count(); ++i) {
            // A clue typed into the editor's areas has no other bound; the empty word is not written.
            const QString &word = dict.keyAt(i);
            const qsizetype length = dict.valueAt(i).toText().size();
            if (!word.isEmpty() && length > PlistLimits::textCharacters)
                return {notSaved,
                        QStringLiteral("Clue %1 of \"%2\" has %3 characters, more than the %4 a clue file "
                                       "can hold. No clue file was changed.")
                            .arg(slot)
                            .arg(word)
                            .arg(length)
                            .arg(PlistLimits::textCharacters)};
        }
    }

    // Leaves out element 0, which is not a slot, so index i of the file set is slot i + 1.
    ClueFileSet files(m_folder, QStringList(m_files.begin() + 1, m_files.end()));
    // Another program reading or saving the library kept its lock throughout the wait, or the folder
    // could not be locked at all.
    if (!files.lock().held())
        return {notSaved, files.lock().problem() + QStringLiteral(". No clue file was changed."),
                files.lock().problem()};
    // ClueFileSet stages only after a recovery; a record left behind is finished here, before new
    // staged files are written beside the old ones.
    if (const ClueFileSet::Recovered recovered = files.recover(); recovered.failure.failed())
        return {notSaved, QStringLiteral("A save cut short earlier could not be finished: %1. No clue file "
                                         "was changed.")
                              .arg(recovered.failure.reason)};
    // The empty word, let through by the length check above, is dropped from every slot before any
    // text is made.
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        m_dicts[slot]->remove(QString());
    // save_dictionaries() writes only while m_saving points to this set, which lives only in this
    // call; it is cleared again before any return below.
    m_saving = &files;
    Failure failure;
    // Stops at the first slot whose staging failed; that failure removes every staged file, so no
    // file has changed.
    for (int slot = 1; slot <= ClueLibrary::slotCount && !failure.failed(); ++slot)
        failure = save_dictionaries(m_files[slot], m_dicts[slot]);
    m_saving = nullptr;
    if (failure.failed())
        return failure;
    // commit() waits for the background writes, so a failure while making slot 3's text appears
    // here with index 2 and committed false.
    if (const ClueFileSet::Failure problem = files.commit(); problem.failed()) {
        if (!problem.committed && problem.index >= 0)
            return {notSaved,
                    QStringLiteral("Could not write a new copy of %1: %2. No clue file was changed.")
                        .arg(ClueLibrary::fileName(problem.index + 1), problem.reason)};
        // Nothing was committed and no file was named: the commit record could not be written, so
        // no staged file was renamed.
        if (!problem.committed)
            return {notSaved, QStringLiteral("Could not record the new copies of the clue files: %1. No clue "
                                             "file was changed.")
                                  .arg(problem.reason)};
        // Committed: the record stays, so the next read() finds the save pending and recover()
        // puts the remaining files in place.
        return {QStringLiteral("The clues were only partly saved"),
                QStringLiteral("Could not replace %1: %2. The files still to replace are put in place the "
                               "next time the clue library is opened.")
                    .arg(ClueLibrary::fileName(problem.index + 1), problem.reason)};
    }
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        MacFileCodes::set(m_files[slot], QStringLiteral("plist"), QString());
    return {};
}

ClueStore::Failure ClueStore::save_dictionaries(const QString &file, const PlistDictRef &dictionary)
{
    // Finds the slot by matching the path in m_files; a path that is not there gives an index past
    // the slots, which is refused below.
    const int slot = int(std::find(m_files.begin(), m_files.end(), file) - m_files.begin());
    if (!m_saving || slot < 1 || slot > ClueLibrary::slotCount)
        return {notSaved, QStringLiteral("%1 is no clue file of the library being saved.").arg(file)};
    // The text is made as it is written, a piece at a time: no copy of the whole file is held. It is
    // made on a thread of its own while save() goes on, and nothing changes the dictionary until the
    // save is over.
    const ClueFileSet::Failure failure = m_saving->stage(
        slot - 1,
        [dictionary](const ClueFileSet::Writer &write) {
            return XMLDictionary::ExportXMLTo(dictionary, true, write);
        },
        BoundedFile::clueFile);
    if (!failure.failed())
        return {};
    // This failure came while the staged file was being made; a failure in the background write is
    // reported later, by commit().
    return {notSaved, QStringLiteral("Could not write a new copy of %1: %2. No clue file was changed.")
                          .arg(ClueLibrary::fileName(slot), failure.reason)};
}
