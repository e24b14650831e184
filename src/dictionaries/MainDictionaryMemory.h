#pragma once

#include "dictionaries/WordListStore.h"
#include "framework/TextLines.h"

#include <QString>

// The main dictionary as read at start-up, as the maintenance window last left it or as a typed word's
// add left it, so that the window opens from the text in memory instead of reading and decoding the file
// again. What is noted holds while the file, told by its stamp, is unchanged and the text is still the
// one noted.
namespace MainDictionaryMemory {

// Room the text read keeps for words added later, so that adding one changes it in place.
inline constexpr qsizetype spareCharacters = 32 * 1024;

// Reads the file into the text and notes the two together when the file did not change meanwhile.
[[nodiscard]] bool read(const QString &path, QString &text, QString *reason = nullptr);
// Notes that the text is what the file at path holds now; nothing is noted when the file's size is not
// the text's (one byte a character).
void keep(const QString &path, const QString &text);
// The text's lines in the lists' order, read from the text itself so that nothing is made per line.
struct Rows
{
    TextLines lines;
    // Whether the text is exactly those lines in that order, each followed by a CR.
    bool textIsRows = false;
    // The length of the text's beginning that holds whole lines in order, each followed by a CR alone
    // (WordOrder::orderedPrefix).
    qsizetype ordered = 0;
};
// The sorted lines of the text and the stamp of the file, when what is noted still holds for this
// text; false otherwise. The note is used up either way: its owner edits the text from now on.
[[nodiscard]] bool take(const QString &path, const QString &text, Rows &rows, WordListStore::Stamp &stamp);
// Drops what is noted.
void forget();

} // namespace MainDictionaryMemory
