// libFuzzer target for word lists and themes: the input is the main dictionary or a theme file, read
// as the program reads them (the bounded read, MacRoman, any line ends) and sorted as the maintenance
// window sorts them; the words written back must read again as the same words.
#include "FuzzFiles.h"
#include "dictionaries/WordListFile.h"
#include "dictionaries/WordListStore.h"
#include "word_fill/ThemeFiles.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString theme = FuzzFiles::input(QStringLiteral("Input_dict.thm"), data, size);
    QString text;
    QString reason;
    if (!WordListFile::readText(theme, text, &reason))
        std::abort(); // a regular file inside the limit is always read
    if (ThemeFiles::extract_theme_name(theme).isEmpty())
        std::abort();

    WordListStore store;
    TextLines lines;
    if (!store.load(theme, lines, &reason))
        std::abort();
    const QStringList sorted = lines.toStringList();
    QStringList added;
    if (!store.additions(added, &reason) || !added.isEmpty())
        std::abort(); // nothing changed since the load

    // Words MacRoman can hold are written and read back unchanged; others are refused, never replaced.
    const QString copy = FuzzFiles::path(QStringLiteral("copy_dict.thm"));
    QString written;
    if (WordListFile::writeWords(copy, sorted, &written, &reason)) {
        QStringList back;
        if (!WordListFile::readWords(copy, back, &reason))
            std::abort();
        if (!sorted.contains(QString()) && back != sorted)
            std::abort();
    }
    return 0;
}
