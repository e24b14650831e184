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
#include <functional>

namespace {

constexpr int runs = 15;
constexpr int grepRuns = 15;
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

// Runs grep -E on the file, its output going to `output`; false when it failed.
bool grepInto(const QString &pattern, const QString &file, const QString &output)
{
    QProcess grep;
    grep.setStandardOutputFile(output);
    grep.start(QStringLiteral("grep"), {QStringLiteral("-E"), pattern, file});
    return grep.waitForFinished(-1) && grep.exitStatus() == QProcess::NormalExit && grep.exitCode() <= 1;
}

// grep's output lines, or an empty list with `failed` set.
QStringList grepRows(const QString &pattern, const QString &file, const QString &output, bool &failed)
{
    failed = !grepInto(pattern, file, output);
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
    std::printf(
        "\nindexed search (warm) against a grep -E process writing to a file, taken in turn, %d runs\n"
        "each; goal per pattern: indexed median at most the grep process's median, with the same rows.\n"
        "Beside it, grep's scan alone = (time on the list %d times - time on the list once) / %d, and\n"
        "the indexed search's ratio to it; the regular-expression scan is the same rows' check\n"
        "(ms, min/median/max)\n",
        grepRuns, grepRepeats, grepRepeats - 1);
    std::printf("  %-24s %7s %23s %9s %23s %6s %23s %6s\n", "pattern", "rows", "indexed", "regex med",
                "floor: grep process", "ratio", "grep scan alone", "ratio");
    WordSearch::prepare(text);
    QList<bench::Verdict> verdicts;
    for (const char *p : patterns) {
        const QString pattern = QString::fromLatin1(p);
        WordMatches found;
        WordMatches scanned;
        const bench::Spread regex =
            bench::spreadOf(bench::samplesMs([&] { scanned = WordSearch::scanWithRegex(text, pattern); }, 3));
        bool failed = false;
        const QStringList grepped = grepRows(pattern, file, output, failed);
        found = WordSearch::find(text, pattern);
        const QStringList rows = found.words.toStringList();
        if (failed || found.words != scanned.words || found.initials != scanned.initials || rows != grepped) {
            std::printf("  %s: ROWS DIFFER (indexed %lld, regex %lld, grep %lld%s)\n", p,
                        static_cast<long long>(rows.size()), static_cast<long long>(scanned.words.size()),
                        static_cast<long long>(grepped.size()), failed ? ", grep failed" : "");
            verdicts.append(bench::Verdict::Missed);
            continue;
        }
        // The timed runs leave grep's output in its file: reading a million lines back into this process
        // would leave its heap for the next search to tidy.
        const auto grepAgain = [&](const QString &words) {
            failed = !grepInto(pattern, words, output) || failed;
        };
        // Each run takes the three in turn, starting with a different one each time.
        QList<double> indexed;
        QList<double> once;
        QList<double> all;
        const std::function<void()> steps[] = {
            [&] { indexed += bench::samplesMs([&] { found = WordSearch::find(text, pattern); }, 1); },
            [&] { once += bench::samplesMs([&] { grepAgain(file); }, 1); },
            [&] { all += bench::samplesMs([&] { grepAgain(repeated); }, 1); },
        };
        for (int run = 0; run < grepRuns; ++run)
            for (int step = 0; step < 3; ++step)
                steps[(run + step) % 3]();
        QList<double> scans;
        for (int run = 0; run < grepRuns; ++run)
            scans.append((all.at(run) - once.at(run)) / (grepRepeats - 1));
        const double median = bench::spreadOf(indexed).median;
        const double ratio = median / bench::spreadOf(once).median;
        const bool same = !failed && found.words.toStringList() == rows;
        verdicts.append(bench::judge(1.0, ratio, same));
        const char *const verdict = verdictWord(verdicts.last(), same);
        std::printf("  %-24s %7lld %23s %9.2f %23s %6.3f %23s %6.3f %s\n", p,
                    static_cast<long long>(rows.size()), bench::spreadCell(indexed).constData(), regex.median,
                    bench::spreadCell(once, 2).constData(), ratio, bench::spreadCell(scans, 2).constData(),
                    median / bench::spreadOf(scans).median, verdict);
    }
    bench::printTogether("indexed search against a grep process", verdicts,
                         "every pattern's median at most the grep process's, same rows");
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
    againstGrep(text, setUp.home());
    firstFill(text);
    return bench::finishReporting();
}
