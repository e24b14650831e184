// The clue library of 100,000 words with four clues each: opening it against reading the four files
// with the property-list reader alone, saving it against writing and syncing the same bytes, and
// showing a word's clues by lookup against finding its row by reading the list row by row. Each floor
// is timed in the same loop as the side it is the floor of, run for run, so that both meet the same
// machine; prints the minimum, median and maximum of each, whether both sides gave the same result,
// and a verdict against the goal. The goal of the save holds on two cores: run it under
// `taskset -c 0,1`.
#include "BenchSupport.h"
#include "clue_library/ClueStore.h"
#include "framework/ARListBox.h"
#include "storage/XMLDictionary.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <utility>

namespace {

constexpr int wordCount = 100000;

struct Spread
{
    double min = 0;
    double median = 0;
    double max = 0;
};

Spread spread(QList<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return {samples.first(), samples.at(samples.size() / 2), samples.last()};
}

// Runs the floor and the measured step alternately, `runs` times each, the first one of each pair
// switching from run to run.
std::pair<Spread, Spread> interleaved(const std::function<void()> &floor, const std::function<void()> &ours,
                                      int runs)
{
    QList<double> floorMs;
    QList<double> oursMs;
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            floorMs.append(bench::samplesMs(floor, 1).first());
            oursMs.append(bench::samplesMs(ours, 1).first());
        } else {
            oursMs.append(bench::samplesMs(ours, 1).first());
            floorMs.append(bench::samplesMs(floor, 1).first());
        }
    }
    return {spread(floorMs), spread(oursMs)};
}

// goal: the largest ratio of medians that passes; 0 for a row without a goal.
void report(const char *name, const std::pair<Spread, Spread> &figures, const char *floorName, bool same,
            double goal)
{
    const auto &[floor, ours] = figures;
    std::printf("%s\n", name);
    std::printf("  %-34s min %9.2f ms  median %9.2f ms  max %9.2f ms\n", floorName, floor.min, floor.median,
                floor.max);
    std::printf("  %-34s min %9.2f ms  median %9.2f ms  max %9.2f ms\n", "clue library", ours.min,
                ours.median, ours.max);
    const double ratio = ours.median / floor.median;
    std::printf("  ratio of medians %.2f, same result: %s\n", ratio, same ? "yes" : "NO");
    if (goal > 0)
        std::printf("  VERDICT: %s (goal: at most %.1fx the floor, same result)\n",
                    same && ratio <= goal ? "PASS" : "FAIL", goal);
}

bool writeAndSync(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        return false;
    return ::fsync(file.handle()) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QTemporaryDir floorDir;
    if (!dir.isValid() || !floorDir.isValid())
        return 1;

    QRandomGenerator random(4);
    std::array<PlistDictRef, 5> library;
    for (PlistDictRef &slot : library)
        slot = PlistDict::create();
    while (library[1]->count() < wordCount) {
        const QString word = bench::randomWord(random, 3, 15);
        if (library[1]->contains(word))
            continue;
        for (int slot = 1; slot <= 4; ++slot)
            library[slot]->insert(word, PlistValue(bench::randomClue(random)));
    }
    std::array<QByteArray, 5> bytes;
    for (int slot = 1; slot <= 4; ++slot) {
        bytes[slot] = XMLDictionary::ExportXMLString(library[slot], true);
        if (!XMLDictionary::SaveXML(library[slot], dir.filePath(ClueLibrary::fileName(slot)), true))
            return 1;
    }
    const int runs = argc > 1 ? std::max(3, QString::fromLocal8Bit(argv[1]).toInt()) : 15;

    // Opening: the four files read, the words sorted into the list.
    qsizetype floorCount = 0;
    ARListBox list;
    list.setColumnCount(1);
    ClueStore store;
    qsizetype ourCount = 0;
    const auto opening = interleaved(
        [&] {
            floorCount = 0;
            for (int slot = 1; slot <= 4; ++slot) {
                const PlistDictRef dict = PlistDict::create();
                if (XMLDictionary::LoadXML(dict, dir.filePath(ClueLibrary::fileName(slot))))
                    floorCount += dict->count();
            }
        },
        [&] {
            if (store.load(dir.path()).failed())
                std::fprintf(stderr, "load failed\n");
            list.setRows(store.sortedWords());
            ourCount = 0;
            for (int slot = 1; slot <= 4; ++slot)
                ourCount += store.dictionary(slot)->count();
        },
        runs);
    report("Opening (four files, 100,000 words each)", opening, "property-list reader alone",
           ourCount == floorCount && list.ListCount() == wordCount, 0);

    // Saving: the four files written and synced, against writing and syncing the same bytes. Both
    // sides' files are compared with the expected bytes after every run.
    bool sameBytes = true;
    const auto filesHold = [&bytes](const QTemporaryDir &folder) {
        bool same = true;
        for (int slot = 1; slot <= 4; ++slot) {
            QFile file(folder.filePath(ClueLibrary::fileName(slot)));
            same = same && file.open(QIODevice::ReadOnly) && file.readAll() == bytes[slot];
        }
        return same;
    };
    const auto save = interleaved(
        [&] {
            for (int slot = 1; slot <= 4; ++slot)
                if (!writeAndSync(floorDir.filePath(ClueLibrary::fileName(slot)), bytes[slot]))
                    std::fprintf(stderr, "write failed\n");
        },
        [&] {
            if (store.save().failed())
                std::fprintf(stderr, "save failed\n");
        },
        runs);
    sameBytes = filesHold(dir) && filesHold(floorDir);
    for (int run = 0; run < 2 && sameBytes; ++run)
        sameBytes = !store.save().failed() && filesHold(dir);
    report("Save (four files)", save, "write and sync the same bytes", sameBytes, 2.0);

    // Showing 100 words' clues: by lookup, and by finding each row reading the list row by row.
    QStringList picked;
    for (int i = 0; i < 100; ++i)
        picked.append(list.Cell(random.bounded(wordCount), 0));
    QString lastByRows;
    QString lastByLookup;
    const auto showing = interleaved(
        [&] {
            for (const QString &word : std::as_const(picked))
                for (int row = 0; row < list.ListCount(); ++row)
                    if (list.Cell(row, 0) == word) {
                        lastByRows = library[1]->value(word).toText();
                        break;
                    }
        },
        [&] {
            for (const QString &word : std::as_const(picked))
                lastByLookup = store.cluesOf(word)[1];
        },
        runs);
    report("Showing 100 words' clues", showing, "reading the list row by row", lastByRows == lastByLookup, 0);
    return 0;
}
