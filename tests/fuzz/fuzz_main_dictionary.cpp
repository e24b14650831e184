// libFuzzer target for the start-up read of the main dictionary: the input is "full_dict", read and noted
// as at start-up, then taken as the maintenance window takes it when it opens. The rows it gets, by
// whichever way, are the file's lines in the lists' order, as sorting them afresh gives.
#include "FuzzFiles.h"
#include "dictionaries/MainDictionaryMemory.h"
#include "dictionaries/WordOrder.h"
#include "framework/MacRomanText.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The rows, and whether the text is exactly them, each followed by a CR, when the rows say so: no rows
// are the empty text.
bool rowsAre(const MainDictionaryMemory::Rows &rows, const QStringList &expected, const QString &text)
{
    QString rowsText;
    for (const QString &row : expected)
        rowsText += row + QLatin1Char('\r');
    return rows.lines.toStringList() == expected && (!rows.textIsRows || text == rowsText);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = FuzzFiles::input(QStringLiteral("full_dict"), data, size);
    QString text;
    QString reason;
    if (!MainDictionaryMemory::read(file, text, &reason))
        std::abort(); // a regular file inside the limit is read
    QStringList expected = MacRomanText::splitLines(text);
    WordOrder::sort(expected);

    MainDictionaryMemory::Rows rows;
    WordListStore::Stamp stamp;
    if (!MainDictionaryMemory::take(file, text, rows, stamp) || !rowsAre(rows, expected, text) ||
        stamp != WordListStore::stampOf(file))
        std::abort();
    // Used up: the window edits the text from now on.
    if (MainDictionaryMemory::take(file, text, rows, stamp))
        std::abort();

    // As the window leaves it: noted again, the same text gives the same rows.
    MainDictionaryMemory::keep(file, text);
    if (!MainDictionaryMemory::take(file, text, rows, stamp) || !rowsAre(rows, expected, text))
        std::abort();

    // Another text than the one noted is not taken for it.
    MainDictionaryMemory::keep(file, text);
    const QString other = text + QLatin1Char('\r');
    if (MainDictionaryMemory::take(file, other, rows, stamp))
        std::abort();
    return 0;
}
