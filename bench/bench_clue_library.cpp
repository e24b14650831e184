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
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int wordCount = 100000;
// The save waits mostly on the disk, which the floor waits on too.
constexpr bench::Goal saveGoal{2.0, 0};
constexpr bench::Goal openingGoal{1.5, 0};
constexpr bench::Goal showingGoal{1.0, 0};

// The processor time of this process, all its threads, user and system, in milliseconds.
double cpuMs()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// A step timed on the clock and on the processor: how much of the wait is work and how much is waiting
// (for the disk, mostly).
struct Clocked
{
    QList<double> wallMs;
    QList<double> cpuMs;
};

std::function<void()> clocked(const std::function<void()> &step, Clocked &into)
{
    return [&step, &into] {
        const double cpuBefore = cpuMs();
        QElapsedTimer timer;
        timer.start();
        step();
        into.wallMs.append(double(timer.nsecsElapsed()) / 1e6);
        into.cpuMs.append(cpuMs() - cpuBefore);
    };
}

void printBreakdown(const char *what, const Clocked &clocked)
{
    QList<double> waiting;
    for (qsizetype i = 0; i < clocked.wallMs.size(); ++i)
        waiting.append(clocked.wallMs.at(i) - clocked.cpuMs.at(i));
    const QByteArray onCpu = QByteArray(what) + ": on the processor";
    const QByteArray offCpu = QByteArray(what) + ": waiting (clock less processor)";
    bench::printRow(onCpu.constData(), clocked.cpuMs);
    bench::printRow(offCpu.constData(), waiting);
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
        if (!XMLDictionary::SaveXML(library[slot], dir.filePath(ClueLibrary::fileName(slot)), true,
                                    BoundedFile::clueFile))
            return 1;
    }
    const int runs = argc > 1 ? std::max(3, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    std::printf("clue library: %d words, four clues each, %.1f MB in four files; %d runs of each side\n",
                wordCount,
                double(bytes[1].size() + bytes[2].size() + bytes[3].size() + bytes[4].size()) / 1e6, runs);
    bench::printLoad("at the start");

    // Opening: the four files read, the words sorted into the list.
    qsizetype floorCount = 0;
    ARListBox list;
    list.setColumnCount(1);
    ClueStore store;
    qsizetype ourCount = 0;
    const bench::InTurn opening = bench::inTurn(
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
    bench::printBeside("Opening (four files read, words sorted into the list)",
                       "floor: the four files read by the property-list reader", opening,
                       ourCount == floorCount && list.ListCount() == wordCount, openingGoal);

    // Saving: the four files written and synced, against writing and syncing the same bytes. Both
    // sides' files are compared with the expected bytes after the runs, and after two more saves.
    bool sameBytes = true;
    const auto filesHold = [&bytes](const QTemporaryDir &folder) {
        bool same = true;
        for (int slot = 1; slot <= 4; ++slot) {
            QFile file(folder.filePath(ClueLibrary::fileName(slot)));
            same = same && file.open(QIODevice::ReadOnly) && file.readAll() == bytes[slot];
        }
        return same;
    };
    Clocked floorClock;
    Clocked saveClock;
    const std::function<void()> floorSave = [&] {
        for (int slot = 1; slot <= 4; ++slot)
            if (!writeAndSync(floorDir.filePath(ClueLibrary::fileName(slot)), bytes[slot]))
                std::fprintf(stderr, "write failed\n");
    };
    const std::function<void()> ourSave = [&] {
        if (store.save().failed())
            std::fprintf(stderr, "save failed\n");
    };
    const bench::InTurn save =
        bench::inTurn(clocked(floorSave, floorClock), clocked(ourSave, saveClock), runs);
    sameBytes = filesHold(dir) && filesHold(floorDir);
    for (int run = 0; run < 2 && sameBytes; ++run)
        sameBytes = !store.save().failed() && filesHold(dir);
    bench::printBeside("Save (four files written and synced as one unit)",
                       "floor: each file rewritten in place, fsynced, in turn", save, sameBytes, saveGoal);
    printBreakdown("floor", floorClock);
    printBreakdown("save", saveClock);
    // The processor time adds up every thread's, so a save whose files are made side by side can spend
    // more of it than the clock shows.
    std::printf("  (processor time is every thread's together: waiting below zero means threads ran side by "
                "side)\n");

    // Showing 100 words' clues: by lookup, and by finding each row reading the list row by row.
    QStringList picked;
    for (int i = 0; i < 100; ++i)
        picked.append(list.Cell(random.bounded(wordCount), 0));
    QString lastByRows;
    QString lastByLookup;
    const bench::InTurn showing = bench::inTurn(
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
    bench::printBeside("Showing 100 words' clues", "floor: each row found reading the list row by row",
                       showing, lastByRows == lastByLookup, showingGoal);
    return bench::finishReporting();
}
