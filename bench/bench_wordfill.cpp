// The fitting-word search on the 450,331 words of the large system word list: the first search of a
// length beside a warm search of the same pattern, the index's memory beside the text's, the indexed
// search beside a plain search of the same lines in process and the regular-expression scan (same rows
// checked), and the "Available Words" fill of a slot right after the dictionary is read.
#include "BenchWindows.h"
#include "framework/ARListBox.h"
#include "model/Globals.h"
#include "storage/XMLPreferences.h"
#include "word_fill/LineIndex.h"
#include "word_fill/WordSearch.h"
#include "word_fill/WordsWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int runs = 15;
constexpr int searchRuns = 31;
constexpr int sweepRuns = 101;
// The median of the paired ratios of the sweep below was 1.08 to 1.26 x the plain search in 13 runs on two
// CPUs beside other builds (load 13 to 25); the limit is 1.15 x the largest, which the step half as long
// again crosses in any of them.
constexpr double sweepLimit = 1.45;

const char *const patterns[] = {"^.$",
                                "^...$",
                                "^c.t$",
                                "^.....$",
                                "^..a.e$",
                                "^.......$",
                                "^a.....$",
                                "^....e..$",
                                "^s.......$",
                                "^...........$",
                                "^q........z$",
                                "^...............$",
                                "^.....................$"};

// A text of its own, as a dictionary read again would be: it has no index yet.
QString freshCopy(const QString &text)
{
    return QString(text.constData(), text.size());
}

// A table row's verdict, as the row shows it.
const char *verdictWord(bench::Verdict verdict, bool same)
{
    if (!same)
        return "ROWS DIFFER";
    return verdict == bench::Verdict::Missed  ? "MISSED"
           : verdict == bench::Verdict::Holds ? "holds"
                                              : "reported";
}

void firstAgainstWarm(const QString &text)
{
    std::printf("\nfirst search of a length (index built beforehand, as after start-up) against a warm\n"
                "search of the same pattern, taken in turn; goal: first median at most max(2 x warm median,\n"
                "1 ms) (ms, min/median/max)\n");
    QList<bench::Verdict> verdicts;
    for (const char *p : patterns) {
        const QString pattern = QString::fromLatin1(p);
        QList<double> first;
        QList<double> warm;
        qsizetype rows = 0;
        bool same = true;
        for (int i = 0; i < runs; ++i) {
            const QString copy = freshCopy(text);
            WordSearch::prepare(copy);
            WordMatches firstFound;
            first.append(bench::samplesMs([&] { firstFound = WordSearch::find(copy, pattern); }, 1));
            WordMatches warmFound;
            warm.append(bench::samplesMs([&] { warmFound = WordSearch::find(copy, pattern); }, 1));
            rows = firstFound.words.size();
            same = same && firstFound.words == warmFound.words;
        }
        const bench::Goal goal{2.0, 1.0};
        const double limit = goal.limit(bench::spreadOf(warm).median);
        const double median = bench::spreadOf(first).median;
        verdicts.append(bench::judge(limit, median, same));
        std::printf("  %-26s %7lld rows  first %23s | warm %23s | %s\n", p, static_cast<long long>(rows),
                    bench::spreadCell(first).constData(), bench::spreadCell(warm).constData(),
                    verdictWord(verdicts.last(), same));
    }
    bench::printTogether("first search of a length", verdicts,
                         "every pattern's first median at most max(2 x warm, 1 ms), same rows");
}

// The index that the searches use, built as after start-up and then searched at every length, beside
// the text it indexes.
void indexMemory(const QString &text)
{
    const QString copy = freshCopy(text);
    WordSearch::prepare(copy);
    const qsizetype built = WordSearch::indexMemory(copy);
    for (int length = 1; length <= LineIndex::maxLength; ++length)
        WordSearch::find(copy, QLatin1Char('^') + QString(length, QLatin1Char('.')) + QLatin1Char('$'));
    // The searches went through that index and left it as it was.
    if (built < 0 || WordSearch::indexMemory(copy) != built) {
        bench::printFailed("index memory", "the searches did not use the index built for the text");
        return;
    }
    const double textMb = double(copy.size()) * 2 / 1e6;
    const double indexMb = double(built) / 1e6;
    std::printf("\nindex the searches use: %.2f MB beside %.2f MB of text\n", indexMb, textMb);
    bench::printVerdict("index memory", indexMb < textMb,
                        QByteArray::number(indexMb / textMb, 'f', 2) + " x the text; goal under 1");
    QList<double> build;
    for (int i = 0; i < runs; ++i) {
        const QString again = freshCopy(text);
        build.append(bench::samplesMs([&] { WordSearch::prepare(again); }, 1));
        if (WordSearch::indexMemory(again) != built) {
            std::printf("an index built again differs in size\n");
            return;
        }
    }
    bench::printRow("index built once per text", build);
}

// The floor's own view of the text: its lines grouped by length, in text order, made once beforehand as the
// program's index is.
using LinesByLength = std::vector<std::vector<QStringView>>;

LinesByLength linesByLength(const QString &text)
{
    LinesByLength lines(LineIndex::maxLength + 1);
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), at);
        if (end < 0)
            end = text.size();
        if (end - at >= 1 && end - at <= LineIndex::maxLength)
            lines[end - at].push_back(QStringView(text).mid(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The floor of a search: every line of the pattern's length looked at in text order by plain code, each
// letter of the pattern compared with the line's in either case; the lines that fit.
std::vector<QStringView> plainSearch(const LinesByLength &lines, const QString &pattern)
{
    const QString cells = pattern.mid(1, pattern.size() - 2);
    struct Letter
    {
        qsizetype at;
        QChar lower;
        QChar upper;
    };
    std::vector<Letter> letters;
    for (qsizetype k = 0; k < cells.size(); ++k)
        if (cells.at(k) != QLatin1Char('.'))
            letters.push_back({k, cells.at(k).toLower(), cells.at(k).toUpper()});
    std::vector<QStringView> fitting;
    for (const QStringView line : lines.at(cells.size())) {
        bool fits = true;
        for (const Letter &letter : letters)
            fits = fits && (line.at(letter.at) == letter.lower || line.at(letter.at) == letter.upper);
        if (fits)
            fitting.push_back(line);
    }
    return fitting;
}

bool sameRows(const WordMatches &found, const std::vector<QStringView> &rows)
{
    if (found.words.size() != qsizetype(rows.size()))
        return false;
    for (qsizetype i = 0; i < found.words.size(); ++i)
        if (found.words.viewAt(i) != rows.at(std::size_t(i)))
            return false;
    return true;
}

void againstPlainSearch(const QString &text)
{
    std::printf(
        "\nindexed search (warm) beside a plain search of the same lines in this process: every line of\n"
        "the pattern's length, in text order, its letters compared by plain code; and beside the\n"
        "regular-expression scan of the whole text (same rows in the same order checked), %d runs\n"
        "(ms, min/median/max)\n",
        searchRuns);
    std::printf("  %-24s %7s %23s %23s %6s %23s\n", "pattern", "rows", "indexed", "floor: plain search",
                "ratio", "regular expression");
    WordSearch::prepare(text);
    const LinesByLength lines = linesByLength(text);
    bool allSame = true;
    for (const char *p : patterns) {
        const QString pattern = QString::fromLatin1(p);
        WordMatches found;
        WordMatches scanned;
        std::vector<QStringView> plain;
        const bench::InTurn samples =
            bench::inTurn([&] { plain = plainSearch(lines, pattern); },
                          [&] { found = WordSearch::find(text, pattern); }, searchRuns);
        const QList<double> regex =
            bench::samplesMs([&] { scanned = WordSearch::scanWithRegex(text, pattern); }, 3);
        const bool same =
            sameRows(found, plain) && found.words == scanned.words && found.initials == scanned.initials;
        allSame = allSame && same;
        std::printf("  %-24s %7lld %23s %23s %6.3f %23s%s\n", p, static_cast<long long>(found.words.size()),
                    bench::spreadCell(samples.ours).constData(), bench::spreadCell(samples.floor).constData(),
                    bench::spreadOf(samples.ours).median / bench::spreadOf(samples.floor).median,
                    bench::spreadCell(regex, 2).constData(), same ? "" : "  ROWS DIFFER");
    }
    // The judged step: the patterns searched one after the other, as the slots of a grid are. Each run's two
    // sides meet the machine at the same moment, so the ratio of each pair holds stiller than the ratio of
    // the medians, and the patterns together more than any one of them.
    qsizetype rows = 0;
    qsizetype floorRows = 0;
    const bench::InTurn sweep = bench::inTurn(
        [&] {
            floorRows = 0;
            for (const char *p : patterns)
                floorRows += qsizetype(plainSearch(lines, QString::fromLatin1(p)).size());
        },
        [&] {
            rows = 0;
            for (const char *p : patterns)
                rows += WordSearch::find(text, QString::fromLatin1(p)).words.size();
        },
        sweepRuns);
    const char *what = "every pattern above searched in turn, beside the plain search";
    bench::printPair(what, "floor: the plain search of every pattern", sweep);
    const QList<double> ratios = bench::ratiosOf(sweep.ours, sweep.floor);
    bench::printRow("ratio in each run", ratios, "x");
    bench::printPairedVerdict(what, bench::spreadOf(ratios).median, bench::spreadOf(sweep.floor).median,
                              allSame && rows == floorRows && rows > 0, sweepLimit);
}

void firstFill(const QString &text)
{
    std::printf(
        "\n\"Available Words\" fill of a slot (search, list, letter buttons, label, paint) with the\n"
        "dictionary just read and indexed as after start-up, against the next fill of the same slot\n");
    Globals::search_pattern = QStringLiteral("^.....$");
    WordsWindow *window = words_window();
    QApplication::processEvents();
    bench::InTurn fills;
    bool same = true;
    for (int i = 0; i < runs; ++i) {
        Globals::word_list = freshCopy(text);
        WordSearch::prepareDictionaries();
        const auto fill = [window] {
            window->fill_with_words();
            window->repaint();
        };
        fills.ours += bench::samplesMs(fill, 1);
        const int firstRows = window->words_window_listbox->ListCount();
        fills.floor += bench::samplesMs(fill, 1);
        same = same && firstRows == window->words_window_listbox->ListCount() && firstRows > 0;
    }
    std::printf("  %d rows\n", window->words_window_listbox->ListCount());
    bench::printBeside("first fill after the dictionary is read", "floor: the next fill of the same slot",
                       fills, same, bench::Goal{2.0, 16.0});
    window->close();
}

} // namespace

int main(int argc, char *argv[])
{
    const bench::WindowBench setUp(argc, argv);
    if (!setUp.ready())
        return 1;
    const QStringList &words = setUp.words();
    const QString text = words.join(QLatin1Char('\n')) + QLatin1Char('\n');
    std::printf("%lld words, %.1f MB of text, LF line ends; %d runs of each unless said\n",
                static_cast<long long>(words.size()), double(text.size()) * 2 / 1e6, runs);
    bench::printLoad("at the start");
    firstAgainstWarm(text);
    indexMemory(text);
    againstPlainSearch(text);
    firstFill(text);
    return bench::finishReporting();
}
