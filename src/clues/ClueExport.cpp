#include "clues/ClueExport.h"

#include "clue_library/ClueFolderLock.h"
#include "clue_library/ClueLibrary.h"
#include "clue_library/ClueStore.h"
#include "framework/Prompts.h"
#include "storage/PlistLimits.h"
#include "storage/XMLDictionary.h"

#include <QFileInfo>

#include <utility>

int ClueExport::export_clues(const QStringList &words, const QStringList &clues)
{
    const int count = exportLocked(words, clues);
    showCollected();
    return count;
}

int ClueExport::exportLocked(const QStringList &words, const QStringList &clues)
{
    int count = 0;
    // Another program's read or save is kept out for the whole export, which neither reads nor writes
    // beside one; a program that keeps the lock past the wait ends the export before a file is read.
    // A save of the library cut short is finished or undone before a file is read or written.
    const ClueFolderLock lock(ClueLibrary::folder(), ClueFolderLock::Mode::Exclusive);
    const ClueStore::Library library = ClueStore::read(lock);
    if (library.recovery.undone.failed())
        collect(library.recovery.undone.message, library.recovery.undone.explanation);
    if (library.recovery.failure.failed()) {
        loadFailed();
        return count;
    }
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString word = words.at(i);
        const QString clue = clues.value(i);
        // An incomplete slot may still hold an earlier clue: it has no word to file it under.
        if (clue.isEmpty() || word.isEmpty())
            continue;
        for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
            // A file that did not load ends every word that reaches it; the files after it were not read.
            if (library.failedSlot != 0 && slot >= library.failedSlot) {
                loadFailed(library.failure.lockProblem);
                break;
            }
            if (offer(ClueLibrary::file(slot), library.dicts[slot], word, clue, count))
                break;
        }
    }
    return count;
}

bool ClueExport::lookup_clues(const QString &file, const QString &word, const QString &clue, int &count)
{
    if (file.isEmpty())
        return false;
    bool done = true;
    {
        const ClueFolderLock lock(QFileInfo(file).absolutePath(), ClueFolderLock::Mode::Exclusive);
        const PlistDictRef dict = PlistDict::create();
        if (!lock.held())
            loadFailed(lock.folderMissing() ? QString() : lock.problem());
        else if (!XMLDictionary::LoadXML(dict, file, BoundedFile::clueFileLimit))
            loadFailed();
        else
            done = offer(file, dict, word, clue, count);
    }
    showCollected();
    return done;
}

bool ClueExport::offer(const QString &file, const PlistDictRef &dict, const QString &word,
                       const QString &clue, int &count)
{
    if (dict->contains(word))
        return dict->value(word).toText().compare(clue, Qt::CaseInsensitive) == 0;
    // A word or a clue longer than the file's reader takes would leave the file unreadable, and with it
    // the library: it is not saved, as when the write fails.
    QString reason;
    if (word.size() > PlistLimits::keyCharacters)
        reason = QStringLiteral("a word of %1 characters, more than the %2 a clue file can hold")
                     .arg(word.size())
                     .arg(PlistLimits::keyCharacters);
    else if (clue.size() > PlistLimits::textCharacters)
        reason = QStringLiteral("a clue of %1 characters, more than the %2 a clue file can hold")
                     .arg(clue.size())
                     .arg(PlistLimits::textCharacters);
    else
        dict->insert(word, clue);
    if (reason.isEmpty() && save_clues_dictionary(file, dict, &reason)) {
        ++count;
    } else {
        // The file kept what it held, and so does what later words find in it.
        dict->remove(word);
        saveFailed(file, reason);
    }
    // Done either way: a later slot must not get the clue while this one lacks the word.
    return true;
}

void ClueExport::loadFailed(const QString &lockProblem)
{
    if (!m_loadFailureShown) {
        m_loadFailureShown = true;
        collect(lockProblem.isEmpty() ? notLoadedMessage
                                      : notLoadedMessage + QLatin1Char('\r') + lockProblem);
    }
}

void ClueExport::collect(const QString &message, const QString &explanation, int icon)
{
    m_collected.append({message, explanation, icon});
}

void ClueExport::showCollected()
{
    // Shown only once the lock is let go: another program's read or save need not wait for the user.
    const QList<Collected> collected = std::exchange(m_collected, {});
    for (const Collected &note : collected) {
        if (note.explanation.isEmpty())
            Prompts::current().message(m_parent, note.message);
        else
            Prompts::current().alert(m_parent, note.message, note.explanation, note.icon);
    }
}

void ClueExport::saveFailed(const QString &file, const QString &reason)
{
    if (!m_saveFailureShown) {
        m_saveFailureShown = true;
        collect(notSavedMessage, file + QStringLiteral(": ") + reason + QLatin1Char('.'),
                Prompts::CautionIcon);
    }
}

bool ClueExport::save_clues_dictionary(const QString &file, const PlistDictRef &dict, QString *reason)
{
    return XMLDictionary::SaveXML(dict, file, true, BoundedFile::clueFile, reason);
}

QString ClueExport::countMessage(int count)
{
    if (count == 1)
        return QStringLiteral("1 clue was exported to the library");
    return QString::number(count) + QStringLiteral(" clues were exported to the library");
}
