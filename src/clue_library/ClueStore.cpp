#include "clue_library/ClueStore.h"

#include "framework/BoundedFile.h"
#include "framework/MacFileCodes.h"
#include "framework/SafeFile.h"
#include "storage/XMLDictionary.h"

#include <algorithm>
#include <future>
#include <memory>

namespace {

QString fileError(int error)
{
    return qt_error_string(error);
}

const QString notSaved = QStringLiteral("The clues were not saved");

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

ClueStore::Failure ClueStore::load(const QString &folder)
{
    for (PlistDictRef &dict : m_dicts)
        dict = PlistDict::create();
    m_files.fill(QString());
    m_failedSlot = 0;
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
        m_files[slot] = folder + QLatin1Char('/') + ClueLibrary::fileName(slot);
        const BoundedFile::Result read = BoundedFile::read(m_files[slot], BoundedFile::clueFileLimit);
        QString why;
        if (!read.ok())
            why = QStringLiteral("%1: %2.").arg(ClueLibrary::fileName(slot), read.reason());
        else if (!XMLDictionary::LoadXMLData(m_dicts[slot], read.bytes))
            why = QStringLiteral("%1 is not a property list.").arg(ClueLibrary::fileName(slot));
        if (!why.isEmpty()) {
            m_failedSlot = slot;
            return {notLoadedMessage(slot), why};
        }
    }
    return {};
}

QStringList ClueStore::sortedWords() const
{
    QStringList words = m_dicts[1]->keys();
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
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        if (has(slot, word))
            areas[slot] = clue(slot, word);
    return areas;
}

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

    // The four texts are made side by side: each reads only its own dictionary.
    std::array<std::future<QByteArray>, ClueLibrary::slotCount + 1> texts;
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
        m_dicts[slot]->remove(QString());
        texts[slot] = std::async(std::launch::async, [dict = std::as_const(m_dicts[slot])] {
            return XMLDictionary::ExportXMLString(dict, true);
        });
    }
    std::array<QByteArray, ClueLibrary::slotCount + 1> bytes;
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        bytes[slot] = texts[slot].get();

    std::array<std::unique_ptr<SafeFile>, ClueLibrary::slotCount + 1> files;
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
        files[slot] = std::make_unique<SafeFile>(m_files[slot]);
        SafeFile &file = *files[slot];
        if (!file.open() || !file.write(bytes[slot]) || !file.sync())
            // The files written so far are discarded with their SafeFile objects.
            return {notSaved,
                    QStringLiteral("Could not write a new copy of %1: %2. No clue file was changed.")
                        .arg(ClueLibrary::fileName(slot), fileError(file.error()))};
    }

    QStringList replaced;
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
        if (!files[slot]->commit()) {
            const QString done =
                replaced.isEmpty()
                    ? QStringLiteral("No clue file was changed.")
                    : QStringLiteral("Already replaced: %1.").arg(replaced.join(QStringLiteral(", ")));
            return {QStringLiteral("The clues were only partly saved"),
                    QStringLiteral("Could not replace %1: %2. %3")
                        .arg(ClueLibrary::fileName(slot), fileError(files[slot]->error()), done)};
        }
        MacFileCodes::set(m_files[slot], QStringLiteral("plist"), QString());
        replaced.append(ClueLibrary::fileName(slot));
    }
    return {};
}
