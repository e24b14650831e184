#include "word_fill/WordSearch.h"

#include "framework/MemoryPages.h"
#include "framework/StepDelay.h"
#include "model/Globals.h"
#include "word_fill/LineIndex.h"
#include "word_fill/SearchPattern.h"

#include <QRegularExpression>
#include <algorithm>
#include <memory>

namespace {

// The main dictionary and the theme in use are searched in turn; two indexes keep both warm.
constexpr std::size_t cachedIndexes = 2;

std::array<std::shared_ptr<LineIndex>, cachedIndexes> &cache()
{
    static std::array<std::shared_ptr<LineIndex>, cachedIndexes> indexes;
    return indexes;
}

std::shared_ptr<const LineIndex> indexFor(const QString &text)
{
    auto &indexes = cache();
    // A text that was replaced (a dictionary read again) is let go at once with its index.
    for (auto &index : indexes)
        if (index && index->orphaned())
            index.reset();
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        if (indexes[i] && indexes[i]->describes(text)) {
            std::shared_ptr<LineIndex> found = indexes[i];
            // Most recently used first.
            for (std::size_t j = i; j > 0; --j)
                indexes[j] = indexes[j - 1];
            indexes[0] = found;
            return found;
        }
    }
    auto built = std::make_shared<LineIndex>(text);
    for (std::size_t j = indexes.size() - 1; j > 0; --j)
        indexes[j] = indexes[j - 1];
    indexes[0] = built;
    return built;
}

// One fixed cell of a pattern and the characters of the text it accepts: the letter itself, its
// other case and, for k and s, the one further character that shares their case folding.
struct FixedCell
{
    int position;
    char16_t a;
    char16_t b;
    char16_t c;
};

// The fixed cells of a pattern, or false when a cell is outside printable ASCII: such patterns go to
// the regular expression, whose case folding the index does not repeat.
bool fixedCells(const QString &cells, std::vector<FixedCell> &fixed)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const char16_t ch = cells.at(i).unicode();
        if (ch < 0x20 || ch > 0x7E)
            return false;
        if (ch == u'.')
            continue;
        FixedCell cell{int(i), ch, ch, ch};
        if (ch >= u'a' && ch <= u'z')
            cell.b = char16_t(ch - u'a' + u'A');
        else if (ch >= u'A' && ch <= u'Z')
            cell.b = char16_t(ch - u'A' + u'a');
        if (cell.a == u'k' || cell.a == u'K')
            cell.c = u'\u212A'; // Kelvin sign
        else if (cell.a == u's' || cell.a == u'S')
            cell.c = u'\u017F'; // long s
        fixed.push_back(cell);
    }
    return true;
}

void noteInitial(WordMatches &matches, QStringView word)
{
    if (const int index = WordSearch::initialIndex(word); index >= 0)
        matches.initials[std::size_t(index)] = true;
}

} // namespace

namespace WordSearch {

int initialIndex(QStringView word)
{
    if (word.isEmpty())
        return -1;
    const char16_t c = word.at(0).unicode();
    if (c >= u'a' && c <= u'z')
        return c - u'a';
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    return -1;
}

WordMatches scanWithRegex(const QString &text, const QString &pattern)
{
    WordMatches matches;
    std::vector<quint32> starts;
    std::vector<quint32> lengths;
    const QRegularExpression expression = SearchPattern::compile(pattern);
    QRegularExpressionMatchIterator it = expression.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        noteInitial(matches, match.capturedView(0));
        starts.push_back(quint32(match.capturedStart(0)));
        lengths.push_back(quint32(match.capturedLength(0)));
    }
    matches.words = TextLines(text, std::move(starts), std::move(lengths));
    return matches;
}

WordMatches find(const QString &text, const QString &pattern)
{
#ifdef TAVELIN_DELAY_WORD_SEARCH
    StepDelay::spin(TAVELIN_DELAY_WORD_SEARCH);
#endif
    const QString cells = SearchPattern::cells(pattern);
    const int length = int(cells.size());
    std::vector<FixedCell> fixed;
    if (length < 1 || length > LineIndex::maxLength || !fixedCells(cells, fixed))
        return scanWithRegex(text, pattern);
    const std::shared_ptr<const LineIndex> index = indexFor(text);
    if (!index->usable())
        return scanWithRegex(text, pattern);

    WordMatches matches;
    const char16_t *units = reinterpret_cast<const char16_t *>(index->text().constData());
    const std::vector<quint32> &starts = index->linesOfLength(length);
    std::vector<quint32> fitting;
    for (const quint32 start : starts) {
        const char16_t *line = units + start;
        bool fits = true;
        for (const FixedCell &cell : fixed) {
            const char16_t ch = line[cell.position];
            if (ch != cell.a && ch != cell.b && ch != cell.c) {
                fits = false;
                break;
            }
        }
        if (!fits)
            continue;
        fitting.push_back(start);
        const char16_t first = line[0];
        if (first >= u'a' && first <= u'z')
            matches.initials[first - u'a'] = true;
        else if (first >= u'A' && first <= u'Z')
            matches.initials[first - u'A'] = true;
    }
    matches.words = TextLines(index->text(), std::move(fitting), length);
    return matches;
}

void prepare(const QString &text)
{
    indexFor(text);
}

void prepareDictionaries()
{
    // The main dictionary last: it is the one searched first.
    if (!Globals::theme_list.isEmpty())
        prepare(Globals::theme_list);
    prepare(Globals::word_list);
}

// The kept index of exactly this text, made to let go of its copy of the text; null when none is kept.
static LineIndex *releasedIndexOf(const QString &text)
{
    for (const std::shared_ptr<LineIndex> &index : cache()) {
        if (index && index->describes(text)) {
            index->releaseText();
            return index.get();
        }
    }
    return nullptr;
}

void insertLine(QString &text, qsizetype at, const QString &line)
{
    LineIndex *index = releasedIndexOf(text);
    text.insert(at, line + QLatin1Char('\r'));
    if (index)
        index->lineInserted(text, at, line.size());
}

void removeLine(QString &text, qsizetype at, qsizetype length)
{
    LineIndex *index = releasedIndexOf(text);
    text.remove(at, length + 1);
    if (index)
        index->lineRemoved(text, at, length);
}

void prepareEdits(const QString &text)
{
    MemoryPages::prepareForWriting(text.constData(), text.capacity() * qsizetype(sizeof(QChar)));
    for (const std::shared_ptr<LineIndex> &index : cache())
        if (index && index->describes(text))
            index->prepareEdits();
}

bool isPrepared(const QString &text)
{
    const auto &indexes = cache();
    return std::any_of(indexes.begin(), indexes.end(),
                       [&text](const auto &index) { return index && index->describes(text); });
}

qsizetype indexMemory(const QString &text)
{
    for (const auto &index : cache())
        if (index && index->describes(text))
            return index->memoryUsed();
    return -1;
}

bool containsWord(const QString &text, const QString &word)
{
    if (word.isEmpty())
        return false;
    if (!word.contains(QLatin1Char('.')))
        return !find(text, QLatin1Char('^') + word + QLatin1Char('$')).words.isEmpty();
    return SearchPattern::compileLiteral(word).match(text).hasMatch();
}

} // namespace WordSearch
