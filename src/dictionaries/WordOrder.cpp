#include "dictionaries/WordOrder.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace WordOrder {

namespace {

// compare() on views, quicker on the ASCII words that make up most lists: ASCII letters fold to small
// ones, which is all Qt's case folding does to ASCII; any other character leaves it to Qt.
int compareViews(QStringView a, QStringView b)
{
    const char16_t *x = a.utf16();
    const char16_t *y = b.utf16();
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        char16_t c = x[i];
        char16_t d = y[i];
        if ((c | d) >= 0x80)
            return a.compare(b, Qt::CaseInsensitive);
        if (c >= u'A' && c <= u'Z')
            c += u'a' - u'A';
        if (d >= u'A' && d <= u'Z')
            d += u'a' - u'A';
        if (c != d)
            return c < d ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Sorts items stably by `less`; false when they were in order already. Lists read from files are in
// order or nearly so (a word appended at the end): only what follows their longest sorted beginning is
// sorted, then merged in.
template <typename Iterator, typename Less> bool sortStably(Iterator first, Iterator last, Less less)
{
    const Iterator middle = std::is_sorted_until(first, last, less);
    if (middle == last)
        return false;
    std::stable_sort(middle, last, less);
    std::inplace_merge(first, middle, last, less);
    return true;
}

} // namespace

int compare(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

void sort(QStringList &words)
{
    const auto less = [](const QString &a, const QString &b) { return compareViews(a, b) < 0; };
    // Files the program wrote are in order already: a list shared with its reader stays shared.
    if (std::is_sorted(words.cbegin(), words.cend(), less))
        return;
    (void)sortStably(words.begin(), words.end(), less);
}

TextLines sortedLines(const QString &text, bool *textIsRows)
{
    std::vector<quint32> starts;
    std::vector<quint32> lengths;
    const qsizetype size = text.size();
    // Offsets are kept in 32 bits; word lists are read up to a far smaller limit.
    Q_ASSERT(size < qsizetype(std::numeric_limits<quint32>::max()));
    starts.reserve(std::size_t(size / 8 + 1));
    lengths.reserve(std::size_t(size / 8 + 1));
    const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
    bool crOnly = true;
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        if (c != u'\r' && c != u'\n')
            continue;
        starts.push_back(quint32(start));
        lengths.push_back(quint32(i - start));
        if (c == u'\n') {
            crOnly = false;
        } else if (i + 1 < size && units[i + 1] == u'\n') {
            crOnly = false;
            ++i;
        }
        start = i + 1;
    }
    if (start < size) {
        starts.push_back(quint32(start));
        lengths.push_back(quint32(size - start));
        crOnly = false;
    }
    const auto line = [&](quint32 i) { return QStringView(text).sliced(starts[i], lengths[i]); };
    const auto less = [&line](quint32 a, quint32 b) { return compareViews(line(a), line(b)) < 0; };
    // Most texts are in order: that is checked line by line before anything is made to sort them.
    bool inOrder = true;
    for (quint32 i = 1; i < quint32(starts.size()) && inOrder; ++i)
        inOrder = !less(i, i - 1);
    if (!inOrder) {
        std::vector<quint32> order(starts.size());
        std::iota(order.begin(), order.end(), quint32(0));
        (void)sortStably(order.begin(), order.end(), less);
        std::vector<quint32> sortedStarts(order.size());
        std::vector<quint32> sortedLengths(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            sortedStarts[i] = starts[order[i]];
            sortedLengths[i] = lengths[order[i]];
        }
        starts = std::move(sortedStarts);
        lengths = std::move(sortedLengths);
    }
    if (textIsRows)
        *textIsRows = crOnly && inOrder;
    return TextLines(text, std::move(starts), std::move(lengths));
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
