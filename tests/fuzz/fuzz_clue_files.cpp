// libFuzzer target for the clue library: the input is cut into the four clue files (at each "\0\0"),
// which are read as the clue library reads them; a library that loads is listed and every word's
// clues are shown as the maintenance window shows them.
#include "FuzzFiles.h"
#include "clue_library/ClueStore.h"

#include <QDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzFiles::bytesOf(data, size);
    QList<QByteArray> files;
    for (qsizetype from = 0;;) {
        const qsizetype at = input.indexOf(QByteArrayView("\0\0", 2), from);
        files.append(input.mid(from, at < 0 ? -1 : at - from));
        if (at < 0)
            break;
        from = at + 2;
    }
    const QString folder = FuzzFiles::path(QStringLiteral("clues"));
    QDir().mkpath(folder);
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
        const QByteArray bytes =
            slot <= files.size() ? files[slot - 1] : QByteArray("<plist><dict/></plist>");
        FuzzFiles::write(folder + QLatin1Char('/') + ClueLibrary::fileName(slot), bytes);
    }
    ClueStore store;
    const ClueStore::Failure failure = store.load(folder);
    if (failure.failed()) {
        if (failure.explanation.isEmpty() || store.failedSlot() < 1)
            std::abort();
        return 0;
    }
    for (const QString &word : store.sortedWords())
        store.cluesOf(word);
    return 0;
}
