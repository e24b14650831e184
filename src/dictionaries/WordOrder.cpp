#include "dictionaries/WordOrder.h"

#include <algorithm>

namespace WordOrder {

int compare(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

void sort(QStringList &words)
{
    const auto less = [](const QString &a, const QString &b) { return compare(a, b) < 0; };
    // Files the program wrote are in order already; checking is far cheaper than sorting.
    if (!std::is_sorted(words.cbegin(), words.cend(), less))
        std::stable_sort(words.begin(), words.end(), less);
}

int lowerBound(const QString &word, int count, const RowText &row)
{
    int first = 0;
    int size = count;
    while (size > 0) {
        const int half = size / 2;
        if (compare(row(first + half), word) < 0) {
            first += half + 1;
            size -= half + 1;
        } else {
            size = half;
        }
    }
    return first;
}

int insertIndex(const QString &word, int count, const RowText &row)
{
    const int at = lowerBound(word, count, row);
    return at < count && compare(row(at), word) == 0 ? 0 : at;
}

bool contains(const QString &word, int count, const RowText &row)
{
    const int at = lowerBound(word, count, row);
    return at < count && compare(row(at), word) == 0;
}

int firstBeginning(const QString &text, int count, const RowText &row)
{
    // Rows that begin with the text follow each other in this order, the first at the text's own place.
    const int at = lowerBound(text, count, row);
    return at < count && row(at).startsWith(text, Qt::CaseInsensitive) ? at : -1;
}

qsizetype lineLowerBound(QStringView text, const QString &word)
{
    // Both bounds are line starts: the lines before `low` sort before the word, those from `high` on
    // do not.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        qsizetype start = middle;
        while (start > low && text.at(start - 1) != QLatin1Char('\r'))
            --start;
        qsizetype end = text.indexOf(QLatin1Char('\r'), start);
        if (end < 0)
            end = text.size();
        if (text.sliced(start, end - start).compare(word, Qt::CaseInsensitive) < 0)
            low = end + 1;
        else
            high = start;
    }
    return std::min(low, text.size());
}

qsizetype lineOf(QStringView text, const QString &word)
{
    // Lines equal to the word but for letter case follow each other from its own place.
    for (qsizetype start = lineLowerBound(text, word); start < text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('\r'), start);
        if (end < 0)
            end = text.size();
        const QStringView line = text.sliced(start, end - start);
        if (line == word)
            return start;
        if (line.compare(word, Qt::CaseInsensitive) != 0)
            break;
        start = end + 1;
    }
    return -1;
}

} // namespace WordOrder
