/*
 * Remembers which text came from which file, between reading the main dictionary and using it.
 * read notes the text only when the file's stamp did not change during the read. take succeeds
 * once, for the very same text buffer and an unchanged file, and then sorts the text into rows.
 * read and take both clear the note first.
 */
#include "dictionaries/MainDictionaryMemory.h"

#include "dictionaries/WordListFile.h"
#include "dictionaries/WordOrder.h"

namespace MainDictionaryMemory {

namespace {

struct Note
{
    QString path;
    // A shallow copy: the same buffer as the text it was noted with, while that text is unchanged.
    QString text;
    WordListStore::Stamp stamp;
};

Note &note()
{
    static Note kept;
    return kept;
}

} // namespace

bool read(const QString &path, QString &text, QString *reason)
{
    forget();
    const WordListStore::Stamp before = WordListStore::stampOf(path);
    if (!WordListFile::readText(path, text, reason, spareCharacters))
        return false;
    if (WordListStore::stampOf(path) == before)
        keep(path, text);
    return true;
}

void keep(const QString &path, const QString &text)
{
    Note &kept = note();
    kept.stamp = WordListStore::stampOf(path);
    // A note holds only when the file has a stamp (an inode of 0 or more) and its size equals the
    // text's length, e.g. 1000 bytes read as 1000 characters; otherwise the path and text are
    // emptied.
    const bool holds = kept.stamp.inode >= 0 && kept.stamp.size == text.size();
    kept.path = holds ? path : QString();
    kept.text = holds ? text : QString();
}

bool take(const QString &path, const QString &text, Rows &rows, WordListStore::Stamp &stamp)
{
    // The note is moved out and forgotten first, so it serves at most one take, whether or not it
    // matches.
    Note kept = std::move(note());
    forget();
    if (kept.path.isEmpty() || kept.path != path || kept.text.constData() != text.constData() ||
        kept.text.size() != text.size() || WordListStore::stampOf(path) != kept.stamp)
        return false;
    rows.lines = WordOrder::sortedLines(text, &rows.textIsRows, &rows.ordered);
    stamp = kept.stamp;
    return true;
}

void forget()
{
    note() = Note();
}

} // namespace MainDictionaryMemory
