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

} // namespace WordOrder
