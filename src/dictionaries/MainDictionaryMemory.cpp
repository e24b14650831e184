#include "dictionaries/MainDictionaryMemory.h"

#include "dictionaries/WordListFile.h"
#include "dictionaries/WordOrder.h"
#include "framework/MacRomanText.h"

#include <limits>
#include <vector>

namespace MainDictionaryMemory {

namespace {

struct Note
{
    QString path;
    // A shallow copy: the same buffer as the text it was noted with, while that text is unchanged.
    QString text;
    QStringList sortedRows;
    bool sorted = false;
    WordListStore::Stamp stamp;
};

Note &note()
{
    static Note kept;
    return kept;
}

// The text's lines as views into it, in text order, or false when they are not in the lists' order.
bool sortedLines(const QString &text, TextLines &lines)
{
    std::vector<quint32> starts;
    std::vector<quint32> lengths;
    const qsizetype size = text.size();
    if (size >= qsizetype(std::numeric_limits<quint32>::max()))
        return false;
    starts.reserve(std::size_t(size / 8 + 1));
    lengths.reserve(std::size_t(size / 8 + 1));
    QStringView previous;
    bool sorted = true;
    qsizetype start = 0;
    const auto add = [&](qsizetype end) {
        const QStringView line = QStringView(text).sliced(start, end - start);
        if (!starts.empty() && line.compare(previous, Qt::CaseInsensitive) < 0)
            sorted = false;
        previous = line;
        starts.push_back(quint32(start));
        lengths.push_back(quint32(end - start));
    };
    // Line ends as MacRomanText::splitLines reads them.
    for (qsizetype i = 0; i < size && sorted; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        add(i);
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (sorted && start < size)
        add(size);
    if (!sorted)
        return false;
    lines = TextLines(text, std::move(starts), std::move(lengths));
    return true;
}

} // namespace

bool read(const QString &path, QString &text, QString *reason)
{
    forget();
    const WordListStore::Stamp before = WordListStore::stampOf(path);
    if (!WordListFile::readText(path, text, reason))
        return false;
    if (WordListStore::stampOf(path) == before)
        keep(path, text);
    return true;
}

void keep(const QString &path, const QString &text, const QStringList &sortedRows)
{
    Note &kept = note();
    kept.stamp = WordListStore::stampOf(path);
    kept.path = kept.stamp.inode >= 0 ? path : QString();
    kept.text = text;
    kept.sortedRows = sortedRows;
    kept.sorted = !sortedRows.isEmpty() || text.isEmpty();
}

bool take(const QString &path, const QString &text, Rows &rows, WordListStore::Stamp &stamp)
{
    Note kept = std::move(note());
    forget();
    if (kept.path.isEmpty() || kept.path != path || kept.text.constData() != text.constData() ||
        kept.text.size() != text.size() || WordListStore::stampOf(path) != kept.stamp)
        return false;
    rows = Rows();
    if (kept.sorted) {
        rows.texts = std::move(kept.sortedRows);
    } else if (sortedLines(text, rows.lines)) {
        rows.fromLines = true;
    } else {
        rows.texts = MacRomanText::splitLines(text);
        WordOrder::sort(rows.texts);
    }
    stamp = kept.stamp;
    return true;
}

void forget()
{
    note() = Note();
}

} // namespace MainDictionaryMemory
