#pragma once
// Shared by the benchmarks: timing over repetitions, and the large word list they measure with.

#include "framework/HeapKeeping.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QXmlStreamReader>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <utility>

namespace bench {

inline constexpr const char *insanePath = "/usr/share/dict/american-english-insane";

// Minimum, median and maximum of a side's samples; -1 for no samples.
struct Spread
{
    double min = -1;
    double median = -1;
    double max = -1;
};

inline Spread spreadOf(QList<double> samples)
{
    if (samples.isEmpty())
        return {};
    std::sort(samples.begin(), samples.end());
    return {samples.first(), samples.at(samples.size() / 2), samples.last()};
}

// Milliseconds of each of `count` runs of a step.
inline QList<double> samplesMs(const std::function<void()> &step, int count)
{
    QList<double> samples;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        samples.append(double(timer.nsecsElapsed()) / 1e6);
    }
    return samples;
}

// The whole of a file; empty when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A memory figure in kB ("VmRSS:", "VmHWM:") of this process, or of the process with that id; -1 when
// it cannot be read.
inline long statusKb(const QByteArray &field, qint64 pid = -1)
{
    QFile status(pid < 0 ? QStringLiteral("/proc/self/status") : QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.read(1 << 16).split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLong();
    return -1;
}

// The resident memory in kB of this process, or of the process with that id; -1 when it cannot be read.
inline long residentKb(qint64 pid = -1)
{
    return statusKb("VmRSS:", pid);
}

// Keeps the memory that one repetition frees for the next: left alone, glibc hands the heap's top back to
// the system after a large free and whichever side runs next faults it in again, which moved a floor of a
// few milliseconds by half from one process to the next. Both sides of an in-process benchmark then run
// on the same warm heap. Called first thing in main(), as the program keeps its own heap.
inline void steadyHeap()
{
    if (!HeapKeeping::keepFreedMemory())
        std::printf("%s\n", HeapKeeping::refused);
}

// The words of Debian's wamerican-insane list: apostrophes dropped, lines of the letters a to z only,
// unique, sorted (450,331 words in the 2020 list). Empty when the list is not installed.
inline QStringList insaneWords()
{
    QFile file(QString::fromLatin1(insanePath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList words;
    // The 2020 list is 6.9 MB; 64 MB is ample.
    const QList<QByteArray> lines = file.read(qint64(64) << 20).split('\n');
    QSet<QByteArray> seen;
    for (QByteArray line : lines) {
        line.replace("'", "");
        if (line.isEmpty() ||
            !std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            continue;
        if (seen.contains(line))
            continue;
        seen.insert(line);
        words.append(QString::fromLatin1(line));
    }
    std::sort(words.begin(), words.end());
    return words;
}

// A theme of 300 words of the list, every 1,500th, for the steps that need one beside the main dictionary.
inline QStringList themeOf(const QStringList &words)
{
    QStringList theme;
    for (qsizetype i = 0; i < words.size() && theme.size() < 300; i += 1500)
        theme.append(words.at(i));
    return theme;
}

// Made-up words and clues of letters a to z, for stores of a given size.
inline QString randomWord(QRandomGenerator &random, int minLength, int maxLength)
{
    QString word;
    const int length = random.bounded(minLength, maxLength + 1);
    for (int i = 0; i < length; ++i)
        word += QChar(u'a' + random.bounded(26));
    return word;
}

// Words of 2 to 9 letters a to z, one space apart, `length` UTF-16 units in all, made the same way every
// run; with `accents`, each letter followed by a combining accent (U+0300 to U+0308).
inline QString randomWords(qsizetype length, bool accents = false)
{
    QRandomGenerator random(2024);
    QString words;
    words.reserve(length + 32);
    while (words.size() < length) {
        if (!words.isEmpty())
            words += QLatin1Char(' ');
        for (const QChar letter : randomWord(random, 2, 9)) {
            words += letter;
            if (accents)
                words += QChar(char16_t(0x0300 + random.bounded(9)));
        }
    }
    words.truncate(length);
    return words;
}

// The letter a followed by 65,536 combining acute accents: one character, as the clue library takes it.
inline QString accentsClue()
{
    return QLatin1Char('a') + QString(65536, QChar(u'\u0301'));
}

// `length` CJK ideographs, made the same way every run.
inline QString ideographsClue(qsizetype length)
{
    QRandomGenerator random(2024);
    QString clue;
    clue.reserve(length);
    while (clue.size() < length)
        clue += QChar(char16_t(0x4e00 + random.bounded(0x5000)));
    return clue;
}

inline QString randomClue(QRandomGenerator &random)
{
    QString clue;
    const int words = random.bounded(3, 9);
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            clue += QLatin1Char(' ');
        clue += randomWord(random, 2, 9);
    }
    return clue;
}

inline void sayInsaneMissing()
{
    std::printf("MISSING: %s is not installed (apt-get install wamerican-insane); the figures on the "
                "450,331-word list are left out\n",
                insanePath);
}

// The samples of a measured step and of its floor, taken in turn.
struct InTurn
{
    QList<double> floor;
    QList<double> ours;
};

// Runs the floor and the measured step alternately, `runs` times each, in milliseconds; which of the two
// goes first changes from run to run, so that both meet the same machine.
inline InTurn inTurn(const std::function<void()> &floor, const std::function<void()> &ours, int runs)
{
    InTurn samples;
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            samples.floor += samplesMs(floor, 1);
            samples.ours += samplesMs(ours, 1);
        } else {
            samples.ours += samplesMs(ours, 1);
            samples.floor += samplesMs(floor, 1);
        }
    }
    return samples;
}

// The machine's load averages and core count, to print beside figures: a busy machine stretches both
// sides, but not always alike.
inline void printLoad(const char *when)
{
    QFile file(QStringLiteral("/proc/loadavg"));
    const QList<QByteArray> fields =
        file.open(QIODevice::ReadOnly) ? file.read(256).split(' ') : QList<QByteArray>();
    if (fields.size() < 3) {
        std::printf("load %s: unknown\n", when);
        return;
    }
    std::printf("load %s: %s %s %s (1, 5, 15 min) on %d cores\n", when, fields[0].constData(),
                fields[1].constData(), fields[2].constData(), QThread::idealThreadCount());
}

// A goal for a measured step: its median at most `ratio` times its floor's median, or at most
// `allowanceMs` where that is larger. A goal with no ratio is the allowance alone.
struct Goal
{
    double ratio = 0;
    double allowanceMs = 0;

    double limit(double floorMedian) const { return std::max(ratio * floorMedian, allowanceMs); }
    QByteArray text() const
    {
        if (ratio > 0 && allowanceMs > 0)
            return "median at most max(" + QByteArray::number(ratio, 'g', 3) + " x the floor, " +
                   QByteArray::number(allowanceMs, 'g', 4) + " ms)";
        if (ratio > 0)
            return "median at most " + QByteArray::number(ratio, 'g', 3) + " x the floor";
        return "median at most " + QByteArray::number(allowanceMs, 'g', 4) + " ms";
    }
};

// One row of figures: min, median and max of the samples.
inline void printRow(const char *what, const QList<double> &samples, const char *unit = "ms")
{
    const Spread s = spreadOf(samples);
    std::printf("  %-52s min %9.3f  median %9.3f  max %9.3f %s\n", what, s.min, s.median, s.max, unit);
}

// Min, median and max as one table cell, "min/median/max", each with the given decimals.
inline QByteArray spreadCell(const QList<double> &samples, int decimals = 3)
{
    const Spread s = spreadOf(samples);
    return QByteArray::number(s.min, 'f', decimals) + '/' + QByteArray::number(s.median, 'f', decimals) +
           '/' + QByteArray::number(s.max, 'f', decimals);
}

// The least a safe replacement of a file does, the floor of every save: the bytes to a new file in the
// target's folder, synced, renamed over the target, and the folder synced. False when a step failed.
inline bool safeReplace(const QString &target, const QByteArray &bytes)
{
    const QFileInfo info(target);
    const QByteArray temporary = QFile::encodeName(info.dir().filePath(QStringLiteral(".floor.tmp")));
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool written = true;
    for (qsizetype done = 0; written && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        done += written ? n : 0;
    }
    written = written && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written ||
        ::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    const int folder =
        ::open(QFile::encodeName(info.dir().path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    return ::close(folder) == 0 && synced;
}

// The floor of reading a property list: Qt's stream reader taking every key and the text of its value
// element; empty when the text is not well-formed XML.
inline QHash<QString, QString> streamRead(const QByteArray &text)
{
    QHash<QString, QString> entries;
    QXmlStreamReader reader(text);
    QString key;
    bool inDict = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("dict")) {
            inDict = true;
        } else if (inDict && reader.name() == QLatin1String("key")) {
            key = reader.readElementText();
        } else if (inDict) {
            const bool isTrue = reader.name() == QLatin1String("true");
            const QString value = reader.readElementText();
            entries.insert(key, isTrue ? QStringLiteral("true") : value);
        }
    }
    return reader.hasError() ? QHash<QString, QString>() : entries;
}

// ---- The judging rule, and the lines that print verdicts ----
// Every bound on a measured figure is decided by judge(), whichever printer prints it. A figure over its
// bound, a figure not measured, or two sides that gave different results is a miss, always. A bound that
// the figure stays within is judged when the step half as long again would cross it; a bound it would not
// cross (one frame of 16 ms over a step of 2 ms, say) cannot see a slowdown, so "holds" on it would say
// nothing: it is reported with its figures, and counts as no verdict. The test is made in the run on its
// own figures, so it means the same on any machine.

enum class Verdict { Holds, Missed, Reported };

// Whether a step of this median, half as long again, would be over `limit`.
inline bool seesHalfAgain(double limit, double median)
{
    return 1.5 * median > limit;
}

// The verdict of a bound: `median`, the measured figure (ms, or a ratio), against `limit`, on the same
// scale; `same`, whether the step and its floor (or whatever it is checked against) gave the same result.
inline Verdict judge(double limit, double median, bool same)
{
    if (!same || !(median >= 0) || !(median <= limit))
        return Verdict::Missed;
    return seesHalfAgain(limit, median) ? Verdict::Holds : Verdict::Reported;
}

// The counts of this run: a benchmark that ends with finishReporting() exits non-zero after one miss.
inline int missedVerdicts = 0;
inline int heldVerdicts = 0;
inline int reportedBounds = 0;

// The verdict line of a condition that is not a bound on a measured figure (a file written, memory below
// a size), counted; answers whether it holds. A bound on a figure goes through printBound.
inline bool printVerdict(const char *what, bool holds, const QByteArray &detail)
{
    std::printf("  verdict, %s: %s (%s)\n", what, holds ? "holds" : "MISSED", detail.constData());
    (holds ? heldVerdicts : missedVerdicts) += 1;
    return holds;
}

// A step that could not be measured (a file not written, a window not shown) counts as a miss.
inline void printFailed(const char *what, const QByteArray &why)
{
    (void)printVerdict(what, false, "not measured: " + why);
}

// The line of a bound, decided by judge() and counted. `detail` gives the figures; `why`, when given, adds
// to a reported bound what else keeps it from being judged.
inline Verdict printBound(const char *what, double limit, double median, bool same, const QByteArray &detail,
                          const char *why = nullptr)
{
    const Verdict verdict = judge(limit, median, same);
    if (verdict != Verdict::Reported) {
        printVerdict(what, verdict == Verdict::Holds, detail);
        return verdict;
    }
    std::printf("  reported, %s: within the bound, not judged: the step half as long again (%.3f) would "
                "still be within it%s%s (%s)\n",
                what, 1.5 * median, why ? "; " : "", why ? why : "", detail.constData());
    ++reportedBounds;
    return verdict;
}

// The verdict of several bounds taken together, the rows of a table: a miss when one missed, judged when
// one is judged, reported when every one is.
inline Verdict judgeTogether(const QList<Verdict> &verdicts)
{
    if (verdicts.contains(Verdict::Missed) || verdicts.isEmpty())
        return Verdict::Missed;
    return verdicts.contains(Verdict::Holds) ? Verdict::Holds : Verdict::Reported;
}

// The one line of several bounds judged together (each by judge()), counted.
inline Verdict printTogether(const char *what, const QList<Verdict> &verdicts, const QByteArray &detail)
{
    const Verdict verdict = judgeTogether(verdicts);
    if (verdict != Verdict::Reported) {
        printVerdict(what, verdict == Verdict::Holds, detail);
        return verdict;
    }
    std::printf("  reported, %s: within the bounds, not judged: every row half as long again would still be "
                "within its bound (%s)\n",
                what, detail.constData());
    ++reportedBounds;
    return verdict;
}

// The closing lines of a benchmark: the counts, the overall verdict and the load, and its exit status, 1
// when a verdict missed, so that whoever runs it need not read the figures to see it.
inline int finishReporting()
{
    std::printf("\n%d verdict(s) judged and held, %d missed; %d bound(s) reported, not judged: the step half "
                "as long again would still be within them\n",
                heldVerdicts, missedVerdicts, reportedBounds);
    if (missedVerdicts == 0)
        std::printf("verdict: all hold\n");
    else
        std::printf("verdict: MISSED (%d missed)\n", missedVerdicts);
    printLoad("at the end");
    return missedVerdicts == 0 ? 0 : 1;
}

// A measured step and its floor, taken in turn, as two rows under a heading.
inline void printPair(const char *what, const char *floorName, const InTurn &samples, const char *unit = "ms")
{
    std::printf("%s\n", what);
    printRow(floorName, samples.floor, unit);
    printRow("measured", samples.ours, unit);
}

// The limit of a measured step in ms and its headroom, the limit less the median: what a slowdown of the
// step may add before the verdict turns (negative once it has).
inline QByteArray limitText(double limitMs, double median)
{
    return "limit " + QByteArray::number(limitMs, 'f', 3) + " ms, headroom " +
           QByteArray::number(limitMs - median, 'f', 3) + " ms";
}

// A measured step beside its floor: both rows, the ratio of the medians, the median, the goal with its
// limit and headroom, whether both sides gave the same result, and the bound's line. `why`, when given,
// adds to a reported bound what else keeps it from being judged (a floor whose own spread is wide, say).
inline Verdict printBeside(const char *what, const char *floorName, const InTurn &samples, bool same,
                           const Goal &goal, const char *why = nullptr)
{
    printPair(what, floorName, samples);
    const double floorMedian = spreadOf(samples.floor).median;
    const double median = spreadOf(samples.ours).median;
    const double limit = goal.limit(floorMedian);
    const QByteArray detail = QByteArray::number(median / floorMedian, 'f', 2) + " x the floor, " +
                              QByteArray::number(median, 'f', 3) + " ms; goal " + goal.text() + "; " +
                              limitText(limit, median) + (same ? ", same result" : ", RESULTS DIFFER");
    return printBound(what, limit, median, same, detail, why);
}

// The ratio of each pair of samples, the measured step's to its floor's, taken in the same process.
inline QList<double> ratiosOf(const QList<double> &ours, const QList<double> &floor)
{
    QList<double> ratios;
    for (qsizetype i = 0; i < std::min(ours.size(), floor.size()); ++i)
        ratios.append(ours.at(i) / floor.at(i));
    return ratios;
}

// The bound of a step judged on ratios paired inside each process: `ratio` (a median of such ratios, or a
// combination of them) at most `limit`. The limit and headroom are shown in ms on the floor's scale,
// `floorMs` (its median), which a slowdown of the step adds to as a ratio.
inline Verdict printPairedVerdict(const char *what, double ratio, double floorMs, bool same, double limit,
                                  const char *why = nullptr)
{
    const QByteArray detail =
        "paired ratio " + QByteArray::number(ratio, 'f', 2) + " x the floor (" +
        QByteArray::number(ratio * floorMs, 'f', 3) + " ms on the floor's " +
        QByteArray::number(floorMs, 'f', 3) + " ms); goal at most " + QByteArray::number(limit, 'g', 3) +
        " x; " + limitText(limit * floorMs, ratio * floorMs) + (same ? ", same result" : ", RESULTS DIFFER");
    return printBound(what, limit, ratio, same, detail, why);
}

} // namespace bench
