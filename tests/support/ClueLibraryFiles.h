#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The clue library's four slot files, written and read back by tests.
namespace ClueLibraryFiles {

using Entries = QMap<QString, QString>;

// A slot file holding the entries; an empty map writes an empty dictionary.
[[nodiscard]] bool writeSlot(int slot, const Entries &entries);
// Every slot file, each from its entries; slots without entries get empty files.
[[nodiscard]] bool writeLibrary(const QList<Entries> &slotEntries);
// A slot file read back; empty when it cannot be read.
Entries readSlot(int slot);
// Every slot file read back, in slot order.
QList<Entries> readLibrary();
// The library folder gone.
void removeLibrary();

} // namespace ClueLibraryFiles
