// The fitting-word search on the 450,331 words of the large system word list: the first search of a
// length beside a warm search of the same pattern, the index's memory beside the text's, the indexed
// search beside the regular-expression scan and grep -E (same rows checked), and the "Available Words"
// fill of a slot right after the dictionary is read.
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
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int runs = 15;
constexpr int grepRuns = 7;
constexpr int grepRepeats = 20;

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

void firstAgainstWarm(const QString &text)
{
    std::printf("\nfirst search of a length (index built beforehand, as after start-up) against a warm\n"
                "search of the same pattern; goal: first median at most max(2 x warm median, 1 ms)\n");
    bool allHold = true;
    for (const char *p : patterns) {
        const QString pattern = QString::fromLatin1(p);
        QList<double> first;
        QList<double> warm;
        qsizetype rows = 0;
        for (int i = 0; i < runs; ++i) {
            const QString copy = freshCopy(text);
            WordSearch::prepare(copy);
            first.append(bench::samplesMs([&] { rows = WordSearch::find(copy, pattern).words.size(); }, 1));
            warm.append(bench::samplesMs([&] { WordSearch::find(copy, pattern); }, 1));
        }
        const bench::Figures f = bench::figures(first);
        const bench::Figures w = bench::figures(warm);
        const double goal = std::max(2 * w.median, 1.0);
        allHold &= f.median <= goal;
        std::printf("  %-26s %7lld rows  first min %7.3f median %7.3f ms | warm min %7.3f median %7.3f ms"
                    " | %s\n",
                    p, static_cast<long long>(rows), f.min, f.median, w.min, w.median,
                    f.median <= goal ? "holds" : "MISSED");
    }
    std::printf("  goal %s for every pattern\n", allHold ? "holds" : "MISSED");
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
        std::printf("\nindex memory: the searches did not use the index built for the text\n");
        return;
    }
    const double textMb = double(copy.size()) * 2 / 1e6;
    const double indexMb = double(built) / 1e6;
    std::printf("\nindex the searches use: %.2f MB beside %.2f MB of text\n", indexMb, textMb);
    std::printf("verdict: index %.2f x the text (goal under 1): %s\n", indexMb / textMb,
                indexMb < textMb ? "holds" : "MISSED");
    QList<double> build;
    for (int i = 0; i < runs; ++i) {
        const QString again = freshCopy(text);
        build.append(bench::samplesMs([&] { WordSearch::prepare(again); }, 1));
        if (WordSearch::indexMemory(again) != built) {
            std::printf("an index built again differs in size\n");
            return;
        }
    }
    bench::printSpread("index built once per text", build);
}

// grep's output lines, or an empty list with `failed` set.
QStringList grepRows(const QString &pattern, const QString &file, const QString &output, bool &failed)
{
    QProcess grep;
    grep.setStandardOutputFile(output);
    grep.start(QStringLiteral("grep"), {QStringLiteral("-E"), pattern, file});
    failed = !grep.waitForFinished(-1) || grep.exitStatus() != QProcess::NormalExit || grep.exitCode() > 1;
    QFile result(output);
    if (failed || !result.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(result.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void againstGrep(const QString &text, const QString &folder)
{
    const QString file = folder + QStringLiteral("/words.txt");
    const QString repeated = folder + QStringLiteral("/words20.txt");
    const QString output = folder + QStringLiteral("/grep.out");
    {
        QFile out(file);
        QFile many(repeated);
        const QByteArray bytes = text.toLatin1();
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
            !many.open(QIODevice::WriteOnly)) {
            std::printf("the word file for grep could not be written\n");
            return;
        }
        for (int i = 0; i < grepRepeats; ++i)
            if (many.write(bytes) != bytes.size()) {
                std::printf("the repeated word file for grep could not be written\n");
                return;
            }
    }
    std::printf("\nindexed search (warm) against the regular-expression scan and grep -E writing to a file;\n"
                "grep's scan alone = (time on the list %d times - time on the list once) / %d\n",
                grepRepeats, grepRepeats - 1);
    std::printf("  %-26s %7s %19s %19s %19s %19s\n", "pattern", "rows", "indexed min/med ms",
                "regex min/med ms", "grep min/med ms", "grep scan min/med");
    WordSearch::prepare(text);
    for (const char *p : patterns) {
        const QString pattern = QString::fromLatin1(p);
        WordMatches found;
        WordMatches scanned;
        const bench::Figures indexed = bench::timedMs([&] { found = WordSearch::find(text, pattern); }, runs);
        const bench::Figures regex =
            bench::timedMs([&] { scanned = WordSearch::scanWithRegex(text, pattern); }, 3);
        bool failed = false;
        const QStringList grepped = grepRows(pattern, file, output, failed);
        const QStringList rows = found.words.toStringList();
        if (failed || found.words != scanned.words || found.initials != scanned.initials || rows != grepped) {
            std::printf("  %s: ROWS DIFFER (indexed %lld, regex %lld, grep %lld%s)\n", p,
                        static_cast<long long>(rows.size()), static_cast<long long>(scanned.words.size()),
                        static_cast<long long>(grepped.size()), failed ? ", grep failed" : "");
            continue;
        }
        QList<double> once;
        QList<double> scans;
        for (int i = 0; i < grepRuns; ++i) {
            const double one = bench::samplesMs([&] { grepRows(pattern, file, output, failed); }, 1).first();
            const double all =
                bench::samplesMs([&] { grepRows(pattern, repeated, output, failed); }, 1).first();
            once.append(one);
            scans.append((all - one) / (grepRepeats - 1));
        }
        const bench::Figures grep = bench::figures(once);
        const bench::Figures scan = bench::figures(scans);
        std::printf("  %-26s %7lld %9.3f %9.3f %9.1f %9.1f %9.2f %9.2f %9.2f %9.2f\n", p,
                    static_cast<long long>(rows.size()), indexed.min, indexed.median, regex.min, regex.median,
                    grep.min, grep.median, scan.min, scan.median);
    }
}

void firstFill(const QString &text)
{
    std::printf("\n\"Available Words\" fill of a slot (search, list, letter buttons, label, paint) with the\n"
                "dictionary just read and indexed as after start-up, against later fills\n");
    Globals::search_pattern = QStringLiteral("^.....$");
    WordsWindow *window = words_window();
    QApplication::processEvents();
    QList<double> first;
    QList<double> later;
    for (int i = 0; i < runs; ++i) {
        Globals::word_list = freshCopy(text);
        WordSearch::prepareDictionaries();
        const auto fill = [window] {
            window->fill_with_words();
            window->repaint();
        };
        first.append(bench::samplesMs(fill, 1));
        later.append(bench::samplesMs(fill, 1));
    }
    bench::printFigures("first fill", bench::figures(first));
    bench::printFigures("later fill", bench::figures(later));
    std::printf("  %d rows\n", window->words_window_listbox->ListCount());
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
    std::printf("%lld words, %.1f MB of text, LF line ends; min and median of %d runs unless said\n",
                static_cast<long long>(words.size()), double(text.size()) * 2 / 1e6, runs);
    firstAgainstWarm(text);
    indexMemory(text);
    againstGrep(text, setUp.home());
    firstFill(text);
    return 0;
}
