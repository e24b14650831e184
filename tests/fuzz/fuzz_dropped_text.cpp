// libFuzzer target for drops on the word lists: the input is the list's rows (one a line) up to the first
// NUL byte, then what is dropped. The drop comes as a text, as a plain-text file the list reads, and as
// a list of addresses; each text's words are harvested into the rows as the maintenance window harvests
// them. The rows stay in the lists' order, keep every row they had, gain each harvested word once and
// nothing else.
#include "FuzzFiles.h"
#include "dictionaries/DroppedText.h"
#include "dictionaries/WordHarvest.h"
#include "dictionaries/WordOrder.h"
#include "framework/MacRomanText.h"
#include "storage/FileTypes1.h"

#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

bool isWord(const QString &word)
{
    return word.size() >= 3 &&
           std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c >= u'a' && c <= u'z'; });
}

void harvest(const QStringList &rows, const QString &text)
{
    QStringList after = rows;
    const int added = WordHarvest::addTo(after, text);
    const auto less = [](const QString &a, const QString &b) { return WordOrder::compare(a, b) < 0; };
    if (added < 0 || after.size() != rows.size() + added ||
        !std::is_sorted(after.cbegin(), after.cend(), less))
        std::abort();
    QStringList sortedRows = rows;
    WordOrder::sort(sortedRows);
    if (!std::includes(after.cbegin(), after.cend(), sortedRows.cbegin(), sortedRows.cend(), less))
        std::abort(); // every row kept
    QStringList gained;
    std::set_difference(after.cbegin(), after.cend(), sortedRows.cbegin(), sortedRows.cend(),
                        std::back_inserter(gained), less);
    if (gained.size() != added)
        std::abort();
    const QStringList pieces = WordHarvest::pieces(text);
    for (const QString &word : gained)
        if (!pieces.contains(word))
            std::abort(); // nothing but the text's words
    for (const QString &word : pieces)
        if (!isWord(word) || !std::binary_search(after.cbegin(), after.cend(), word, less))
            std::abort(); // every word of the text is in the list
}

void drop(const QStringList &rows, const QMimeData &data, const FileType &type)
{
    DroppedText::accepts(data, type);
    for (const DroppedText::Item &item : DroppedText::items(data)) {
        if (item.kind == DroppedText::Item::Kind::Text) {
            harvest(rows, item.value);
            continue;
        }
        // Only the file this target wrote is read: an address list may name any file of the machine.
        if (!DroppedText::isOfType(item.value, type) ||
            item.value != FuzzFiles::path(QStringLiteral("drop.txt")))
            continue;
        QString text;
        QString reason;
        if (!DroppedText::readFile(item.value, text, &reason))
            std::abort(); // a regular file inside the limit is read
        harvest(rows, text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FileTypes1::_Initialize();
    const FileType &type = *FileTypes1::pTextPlain;
    const QByteArray input = FuzzFiles::bytesOf(data, size);
    const qsizetype cut = input.indexOf('\0');
    const QStringList rows =
        cut < 0 ? QStringList() : MacRomanText::splitLines(QString::fromUtf8(input.first(cut)));
    const QByteArray dropped = cut < 0 ? input : input.sliced(cut + 1);

    QMimeData text;
    text.setText(QString::fromUtf8(dropped));
    drop(rows, text, type);

    const QString file = FuzzFiles::path(QStringLiteral("drop.txt"));
    FuzzFiles::write(file, dropped);
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(file)});
    files.setText(file);
    drop(rows, files, type);

    QMimeData addresses;
    addresses.setData(QStringLiteral("text/uri-list"), dropped);
    drop(rows, addresses, type);
    return 0;
}
