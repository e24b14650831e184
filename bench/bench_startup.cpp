// Start-up of the built program (bin/tavelin) from launch to its main window being mapped on the X
// display, each run a fresh process, beside its floor taken in turn: bench_plain_window --dictionary, a
// plain Qt Widgets window with a menu bar that first reads the same main dictionary whole and decodes it
// into one text with Qt's own calls, as the program reads its dictionary before its main window is made.
// The plain window alone (bench_plain_window) is timed as well and printed for information. Two
// dictionaries: the shipped one, and Debian's 450,331-word list written over the main dictionary of a
// second account. Resident memory is read 1.5 s after the window is mapped, once the program has also
// built its word index.
//
// Needs an X display: xvfb-run -a bin/bench_startup
#include "BenchSupport.h"
#include "ProgramRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

constexpr int runs = 15;
constexpr int mapTimeoutMs = bench::MapWatch::timeoutMs;
constexpr double memoryGoalMb = 50;
// 1.3 x the program's start-up against its floor at rest (8 CPUs, load below 1), the mean of four runs'
// medians: 1.15 x with the shipped dictionary, 1.14 x with the 450,331-word one. Both sides start a Qt
// Widgets process that reads and decodes the same dictionary before its window, taken in turn, so load
// stretches both alike; 30 % covers the wobble of 15 starts a side, and a start half as long again crosses
// it.
constexpr bench::Goal shippedGoal{1.50};
constexpr bench::Goal bigGoal{1.48};

struct Run
{
    double mappedMs = -1;
    double residentMb = -1;
    QByteArray title;
};

Run run(bench::MapWatch &watch, const QString &program, const QString &home,
        const QStringList &arguments = {})
{
    QProcess process;
    watch.drain();
    Run result;
    QElapsedTimer timer;
    timer.start();
    bench::startIn(process, program, arguments, home);
    if (!process.waitForStarted(mapTimeoutMs))
        return result;
    if (bench::MapWatch::Mapped mapped; watch.waitForMap(process.processId(), timer, mapped)) {
        result.title = mapped.title;
        result.mappedMs = double(timer.nsecsElapsed()) / 1e6;
        QThread::msleep(1500);
        if (process.state() == QProcess::Running)
            result.residentMb = double(bench::residentKb(process.processId())) / 1024;
    }
    bench::stop(process);
    return result;
}

struct Series
{
    QList<double> mapped;
    QList<double> resident;
    bool failed = false;

    void add(const Run &run, const QByteArray &title)
    {
        if (run.mappedMs < 0 || run.residentMb <= 0 || !run.title.startsWith(title)) {
            std::printf("failed start: mapped %.1f ms, %.1f MB, title \"%s\"\n", run.mappedMs, run.residentMb,
                        run.title.constData());
            failed = true;
        }
        mapped.append(run.mappedMs);
        resident.append(run.residentMb);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    bench::MapWatch watch;
    if (!bench::hasDisplay(watch, argv[0]))
        return 1;
    const QString program = bench::builtProgram("tavelin");
    const QString plain = bench::builtProgram("bench_plain_window");
    const QTemporaryDir shippedHome;
    const QTemporaryDir bigHome;

    const QByteArray programTitle("Untitled");
    std::printf("program: %s\n", qPrintable(program));
    const Run first = run(watch, program, shippedHome.path());
    const Run bigFirst = run(watch, program, bigHome.path());
    if (first.mappedMs < 0 || bigFirst.mappedMs < 0) {
        std::printf("the program's first start failed\n");
        return 1;
    }
    std::printf("first start (support folder copied): %.1f ms\n", first.mappedMs);

    const bool big = bench::installInsaneDictionary(bigHome.path());
    const auto dictionaryOf = [](const QTemporaryDir &home) {
        return bench::supportOf(home.path()) + QStringLiteral("/dictionaries/full_dict");
    };
    const QString shippedDictionary = dictionaryOf(shippedHome);
    const QString bigDictionary = dictionaryOf(bigHome);
    // The floor's title ends in the characters it decoded: one for each byte of the file, in MacRoman.
    const auto floorTitle = [](const QString &dictionary) {
        return "Plain " + QByteArray::number(QFileInfo(dictionary).size());
    };
    std::printf("shipped dictionary: %lld bytes\n",
                static_cast<long long>(QFileInfo(shippedDictionary).size()));

    bench::printLoad("at the start");
    Series tavelin;
    Series tavelinBig;
    Series floor;
    Series floorBig;
    Series plainWindow;
    const QStringList shippedFloor{QStringLiteral("--dictionary"), shippedDictionary};
    const QStringList bigFloor{QStringLiteral("--dictionary"), bigDictionary};
    for (int i = 0; i < runs; ++i) {
        // Which of the program and its floor starts first changes from run to run.
        const auto pair = [&](Series &ours, const QString &home, Series &floorSeries,
                              const QStringList &floorArguments, const QByteArray &title) {
            if (i % 2 == 0)
                ours.add(run(watch, program, home), programTitle);
            floorSeries.add(run(watch, plain, home, floorArguments), title);
            if (i % 2 == 1)
                ours.add(run(watch, program, home), programTitle);
        };
        pair(tavelin, shippedHome.path(), floor, shippedFloor, floorTitle(shippedDictionary));
        plainWindow.add(run(watch, plain, shippedHome.path()), "Plain");
        if (big)
            pair(tavelinBig, bigHome.path(), floorBig, bigFloor, floorTitle(bigDictionary));
    }
    if (tavelin.failed || floor.failed || tavelinBig.failed || floorBig.failed || plainWindow.failed) {
        std::printf("a start-up failed: no window of the process was mapped with its title, or it quit\n");
        return 1;
    }
    std::printf("launch to main window mapped, %d runs of each program start, floor taken in turn:\n", runs);
    // Every start was checked for its window's title, the floor's for the characters it decoded, or the
    // benchmark stopped.
    const bool same = true;
    bench::printBeside("program, shipped dictionary", "floor: plain window, dictionary decoded first",
                       {floor.mapped, tavelin.mapped}, same, shippedGoal);
    if (big)
        bench::printBeside("program, 450,331-word dictionary",
                           "floor: plain window, dictionary decoded first",
                           {floorBig.mapped, tavelinBig.mapped}, same, bigGoal);
    std::printf("for information, the plain window alone (no dictionary read):\n");
    bench::printRow("plain Qt Widgets window with a menu bar", plainWindow.mapped);
    const double plainMedian = bench::spreadOf(plainWindow.mapped).median;
    std::printf("  program, shipped dictionary: %.2f x the plain window\n",
                bench::spreadOf(tavelin.mapped).median / plainMedian);
    if (big)
        std::printf("  program, 450,331-word dictionary: %.2f x the plain window\n",
                    bench::spreadOf(tavelinBig.mapped).median / plainMedian);
    std::printf("resident memory 1.5 s after mapped:\n");
    bench::printRow("plain window", plainWindow.resident, "MB");
    bench::printRow("floor, shipped dictionary", floor.resident, "MB");
    bench::printRow("program, shipped dictionary", tavelin.resident, "MB");
    if (big)
        bench::printRow("program, 450,331-word dictionary", tavelinBig.resident, "MB");
    const double memory = bench::spreadOf(tavelin.resident).median;
    bench::printVerdict("resident memory, shipped dictionary", memory < memoryGoalMb,
                        QByteArray::number(memory, 'f', 1) + " MB; goal under " +
                            QByteArray::number(memoryGoalMb) + " MB");
    return bench::finishReporting();
}
