#pragma once
// Shared by the benchmarks: timing over repetitions, and the large word list they measure with.

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace bench {

inline constexpr const char *insanePath = "/usr/share/dict/american-english-insane";

struct Figures
{
    double min = -1;
    double median = -1;
};

inline Figures figures(QList<double> samples)
{
    if (samples.isEmpty())
        return {};
    std::sort(samples.begin(), samples.end());
    return {samples.first(), samples.at(samples.size() / 2)};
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

inline Figures timedMs(const std::function<void()> &step, int count)
{
    return figures(samplesMs(step, count));
}

inline void printFigures(const char *what, const Figures &f, const char *unit = "ms")
{
    std::printf("  %-58s min %10.3f %s, median %10.3f %s\n", what, f.min, unit, f.median, unit);
}

// Minimum, median and maximum of the samples on one line.
inline void printSpread(const char *what, QList<double> samples, const char *unit = "ms")
{
    if (samples.isEmpty())
        return;
    std::sort(samples.begin(), samples.end());
    std::printf("  %-58s min %10.3f, median %10.3f, max %10.3f %s\n", what, samples.first(),
                samples.at(samples.size() / 2), samples.last(), unit);
}

inline double maxOf(const QList<double> &samples)
{
    return samples.isEmpty() ? -1 : *std::max_element(samples.cbegin(), samples.cend());
}

// A row and its floor, taken in turn, each as min / median / max.
inline void printBeside(const char *what, const QList<double> &ours, const char *floorWhat,
                        const QList<double> &floor, const char *unit = "ms")
{
    printSpread(what, ours, unit);
    printSpread(floorWhat, floor, unit);
}

// The verdict on a row against a ratio of its floor's median: its median must stay within it; the
// slowest run is shown beside. True when the goal holds.
inline bool ratioVerdict(const char *what, const QList<double> &ours, const QList<double> &floor, double goal)
{
    const double base = figures(floor).median;
    const double ratio = figures(ours).median / base;
    const bool holds = ratio <= goal;
    std::printf("  VERDICT %s: median %.2fx the floor's median, slowest run %.2fx (goal: median at most "
                "%.1fx): %s\n",
                what, ratio, maxOf(ours) / base, goal, holds ? "holds" : "MISSED");
    return holds;
}

// The verdict on a row against a time: its median must stay under it. True when the goal holds.
inline bool timeVerdict(const char *what, const QList<double> &ours, double goalMs)
{
    const double median = figures(ours).median;
    const bool holds = median < goalMs;
    std::printf("  VERDICT %s: median %.1f ms, slowest run %.1f ms (goal: median under %.0f ms): %s\n", what,
                median, maxOf(ours), goalMs, holds ? "holds" : "MISSED");
    return holds;
}

// The standard safe replacement of a file, the floor of every save: a new file beside it, written and
// synced, renamed over the target, and the folder synced.
inline bool safeReplace(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".floor-tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    const bool written =
        ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (dir < 0)
        return false;
    const bool synced = ::fsync(dir) == 0;
    return ::close(dir) == 0 && synced;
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

// Made-up words and clues of letters a to z, for stores of a given size.
inline QString randomWord(QRandomGenerator &random, int minLength, int maxLength)
{
    QString word;
    const int length = random.bounded(minLength, maxLength + 1);
    for (int i = 0; i < length; ++i)
        word += QChar(u'a' + random.bounded(26));
    return word;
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

} // namespace bench
