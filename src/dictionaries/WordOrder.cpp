#include "dictionaries/WordOrder.h"

#include "dictionaries/WordListLines.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>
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

// Whether a few lines behind a part in order (words appended to a sorted list) are each put into that part
// by a binary search sooner than the part is merged with them.
bool isFewBehind(quint32 behind, quint32 sorted)
{
    return quint64(behind) * 32 < sorted;
}

// Sorts the lines stably, those before `sortedEnd` being in order already: the others are sorted and, from
// the last, each put in behind the lines of that part that do not sort after it, which move up in runs into
// the room the others leave. Nothing the size of all the lines is made.
template <typename Line>
void mergeFewBehind(std::vector<quint32> &starts, std::vector<quint32> &lengths, quint32 sortedEnd, Line line)
{
    std::vector<quint32> behind(starts.size() - sortedEnd);
    std::iota(behind.begin(), behind.end(), sortedEnd);
    std::stable_sort(behind.begin(), behind.end(),
                     [&line](quint32 a, quint32 b) { return compareViews(line(a), line(b)) < 0; });
    std::vector<QStringView> lines;
    std::vector<std::pair<quint32, quint32>> places;
    for (const quint32 i : behind) {
        lines.push_back(line(i));
        places.emplace_back(starts[i], lengths[i]);
    }
    quint32 end = quint32(starts.size());
    quint32 unmoved = sortedEnd;
    for (std::size_t j = behind.size(); j-- > 0;) {
        quint32 low = 0;
        quint32 high = unmoved;
        while (low < high) {
            const quint32 middle = low + (high - low) / 2;
            if (compareViews(lines[j], line(middle)) < 0)
                high = middle;
            else
                low = middle + 1;
        }
        std::move_backward(starts.begin() + low, starts.begin() + unmoved, starts.begin() + end);
        std::move_backward(lengths.begin() + low, lengths.begin() + unmoved, lengths.begin() + end);
        end -= unmoved - low;
        unmoved = low;
        --end;
        starts[end] = places[j].first;
        lengths[end] = places[j].second;
    }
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

TextLines sortedLines(const QString &text, bool *textIsRows, qsizetype *ordered)
{
    std::vector<quint32> starts;
    std::vector<quint32> lengths;
    const qsizetype size = text.size();
    // Offsets are kept in 32 bits; word lists are read up to a far smaller limit.
    Q_ASSERT(size < qsizetype(std::numeric_limits<quint32>::max()));
    starts.reserve(std::size_t(size / 8 + 1));
    lengths.reserve(std::size_t(size / 8 + 1));
    bool crOnly = true;
    // The lines from the first that each end in a CR alone.
    quint32 crAloneLines = 0;
    WordListLines::forEach(text, [&](qsizetype start, qsizetype length, bool crAlone) {
        starts.push_back(quint32(start));
        lengths.push_back(quint32(length));
        crOnly = crOnly && crAlone;
        crAloneLines += crOnly ? 1 : 0;
        return true;
    });
    const auto line = [&](quint32 i) { return QStringView(text).sliced(starts[i], lengths[i]); };
    const auto less = [&line](quint32 a, quint32 b) { return compareViews(line(a), line(b)) < 0; };
    // Most texts are in order: that is checked line by line before anything is made to sort them.
    const quint32 count = quint32(starts.size());
    quint32 sortedEnd = std::min(count, quint32(1));
    while (sortedEnd < count && !less(sortedEnd, sortedEnd - 1))
        ++sortedEnd;
    const bool inOrder = sortedEnd == count;
    if (ordered) {
        const quint32 lines = std::min(sortedEnd, crAloneLines);
        *ordered = lines == 0 ? 0 : qsizetype(starts[lines - 1]) + lengths[lines - 1] + 1;
    }
    if (!inOrder && isFewBehind(count - sortedEnd, sortedEnd)) {
        mergeFewBehind(starts, lengths, sortedEnd, line);
    } else if (!inOrder) {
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

qsizetype orderedPrefix(QStringView text)
{
    qsizetype ordered = 0;
    QStringView previous;
    WordListLines::forEach(text, [&](qsizetype start, qsizetype length, bool crAlone) {
        const QStringView line = text.sliced(start, length);
        if (!crAlone || (start > 0 && compareViews(line, previous) < 0))
            return false;
        previous = line;
        ordered = start + length + 1;
        return true;
    });
    return ordered;
}

} // namespace WordOrder
