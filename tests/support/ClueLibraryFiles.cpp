/*
 * Writes and reads the clue library's slot files through the program's plist dictionary and XML
 * storage, so tests can lay out a library on disk and check what was saved. Slots run from 1 to
 * ClueLibrary::slotCount, and list index i stands for slot i+1.
 */
#include "ClueLibraryFiles.h"

#include "clue_library/ClueLibrary.h"
#include "storage/PlistDict.h"
#include "storage/XMLDictionary.h"

#include <QDir>

namespace ClueLibraryFiles {

bool writeSlot(int slot, const Entries &entries)
{
    // The folder is made first, since the slot file is written into it; if it cannot be made the
    // write fails.
    if (!QDir().mkpath(ClueLibrary::folder()))
        return false;
    const PlistDictRef dict = PlistDict::create();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        dict->insert(it.key(), it.value());
    return XMLDictionary::SaveXML(dict, ClueLibrary::file(slot), true, BoundedFile::clueFile);
}

bool writeLibrary(const QList<Entries> &slotEntries)
{
    // value() gives an empty map past the list's end, so a short list leaves the remaining slots
    // empty.
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        if (!writeSlot(slot, slotEntries.value(slot - 1)))
            return false;
    return true;
}

Entries readSlot(int slot)
{
    Entries entries;
    const PlistDictRef dict = PlistDict::create();
    // A missing or unreadable file yields an empty map.
    if (!XMLDictionary::LoadXML(dict, ClueLibrary::file(slot)))
        return entries;
    for (qsizetype i = 0; i < dict->count(); ++i)
        entries.insert(dict->keyAt(i), dict->valueAt(i).toText());
    return entries;
}

QList<Entries> readLibrary()
{
    QList<Entries> library;
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        library.append(readSlot(slot));
    return library;
}

void removeLibrary()
{
    QDir(ClueLibrary::folder()).removeRecursively();
}

} // namespace ClueLibraryFiles
