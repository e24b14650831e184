#include "clues/ClueExport.h"

#include "clue_library/ClueFolderLock.h"
#include "clue_library/ClueLibrary.h"
#include "clue_library/ClueStore.h"
#include "framework/Prompts.h"
#include "storage/PlistLimits.h"
#include "storage/XMLDictionary.h"

#include <QFileInfo>

int ClueExport::export_clues(const QStringList &words, const QStringList &clues)
{
    int count = 0;
    // Another program's save waits for the export, which neither reads nor writes beside one. A save
    // of the library cut short is finished or undone before a file is read or written.
    const ClueFolderLock lock(ClueLibrary::folder(), ClueFolderLock::Mode::Exclusive);
    const ClueStore::Library library = ClueStore::read(lock);
    if (library.recovery.undone.failed())
        Prompts::current().alert(m_parent, library.recovery.undone.message,
                                 library.recovery.undone.explanation, Prompts::NoteIcon);
    if (library.recovery.failure.failed()) {
        m_loadFailureShown = true;
        Prompts::current().message(m_parent, notLoadedMessage);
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
                loadFailed();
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
    const ClueFolderLock lock(QFileInfo(file).absolutePath(), ClueFolderLock::Mode::Exclusive);
    const PlistDictRef dict = PlistDict::create();
    if (!lock.held() || !XMLDictionary::LoadXML(dict, file, BoundedFile::clueFileLimit)) {
        loadFailed();
        return true;
    }
    return offer(file, dict, word, clue, count);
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

void ClueExport::loadFailed()
{
    if (!m_loadFailureShown) {
        m_loadFailureShown = true;
        Prompts::current().message(m_parent, notLoadedMessage);
    }
}

void ClueExport::saveFailed(const QString &file, const QString &reason)
{
    if (!m_saveFailureShown) {
        m_saveFailureShown = true;
        Prompts::current().alert(m_parent, notSavedMessage,
                                 file + QStringLiteral(": ") + reason + QLatin1Char('.'),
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
