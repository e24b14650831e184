#pragma once
// Shared by the benchmarks: timing over repetitions, and the large word list they measure with.

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>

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

// This process's resident memory in kB, -1 when it cannot be read.
inline long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.read(1 << 16).split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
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

inline void sayInsaneMissing()
{
    std::printf("MISSING: %s is not installed (apt-get install wamerican-insane); the figures on the "
                "450,331-word list are left out\n",
                insanePath);
}

} // namespace bench
