#include "clues/ClueLists.h"

#include "model/Globals.h"
#include "window_services/AppOperations.h"

#include <QHash>

namespace ClueLists {

QStringList &words()
{
    return Globals::freeform ? Globals::temp_the_words : Globals::the_words;
}

QStringList &clues()
{
    return Globals::freeform ? Globals::temp_the_clues : Globals::the_clues;
}

int indexOfWord(const QStringList &words, const QString &word)
{
    for (qsizetype i = 1; i < words.size(); ++i)
        if (words.at(i).compare(word, Qt::CaseInsensitive) == 0)
            return int(i);
    return 0;
}

QList<Row> rowsFor(const QStringList &words, const QStringList &clues)
{
    QList<Row> rows;
    for (qsizetype i = 1; i < words.size(); ++i)
        if (!words.at(i).isEmpty())
            rows.append({words.at(i), clues.value(i)});
    return rows;
}

void collect(const QList<Row> &rows, const QStringList &words, QStringList &clues)
{
    const qsizetype upper = qMax<qsizetype>(words.size(), 1);
    clues.resize(upper);
    // First slot of each word, so that a long list is collected in one pass.
    QHash<QString, qsizetype> first;
    for (qsizetype i = upper - 1; i >= 1; --i)
        first.insert(words.at(i).toLower(), i);
    for (const Row &row : rows) {
        const auto it = first.constFind(row.word.toLower());
        if (it != first.cend())
            clues[*it] = row.clue;
    }
}

void markDocumentChanged()
{
    Globals::app_needs_saved = true;
    if (AppOperations *application = app_operations())
        application->set_gumdrop(1);
}

} // namespace ClueLists
