// Start-up of the built program (bin/tavelin) from launch to its main window being mapped on the X
// display, beside a plain Qt Widgets window with a menu bar (bench_plain_window), each run a fresh
// process, the program and the floor taken in turn. Two dictionaries: the shipped one, and Debian's
// 450,331-word list written over the main dictionary of a second account. Resident memory is read
// 1.5 s after the window is mapped, once the program has also built its word index.
//
// Needs an X display: xvfb-run -a bin/bench_startup
#include "BenchSupport.h"
#include "ProgramRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

constexpr int runs = 15;
constexpr int mapTimeoutMs = bench::MapWatch::timeoutMs;
constexpr double memoryGoalMb = 50;

struct Run
{
    double mappedMs = -1;
    double residentMb = -1;
    QByteArray title;
};

Run run(bench::MapWatch &watch, const QString &program, const QString &home)
{
    QProcess process;
    watch.drain();
    Run result;
    QElapsedTimer timer;
    timer.start();
    bench::startIn(process, program, {}, home);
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
    const QByteArray plainTitle("Plain");
    std::printf("program: %s\n", qPrintable(program));
    const Run first = run(watch, program, shippedHome.path());
    const Run bigFirst = run(watch, program, bigHome.path());
    if (first.mappedMs < 0 || bigFirst.mappedMs < 0) {
        std::printf("the program's first start failed\n");
        return 1;
    }
    std::printf("first start (support folder copied): %.1f ms\n", first.mappedMs);

    const bool big = bench::installInsaneDictionary(bigHome.path());
    QFile shipped(bench::supportOf(shippedHome.path()) + QStringLiteral("/dictionaries/full_dict"));
    std::printf("shipped dictionary: %lld bytes\n", static_cast<long long>(shipped.size()));

    bench::printLoad("at the start");
    Series tavelin;
    Series tavelinBig;
    Series floor;
    for (int i = 0; i < runs; ++i) {
        tavelin.add(run(watch, program, shippedHome.path()), programTitle);
        floor.add(run(watch, plain, shippedHome.path()), plainTitle);
        if (big) {
            tavelinBig.add(run(watch, program, bigHome.path()), programTitle);
            floor.add(run(watch, plain, bigHome.path()), plainTitle);
        }
    }
    if (tavelin.failed || floor.failed || tavelinBig.failed) {
        std::printf("a start-up failed: no window of the process was mapped with its title, or it quit\n");
        return 1;
    }
    std::printf("launch to main window mapped, %d runs of each program start, floor taken in turn:\n", runs);
    // Every start was checked for its window's title, or the benchmark stopped.
    const bool same = true;
    const char *const floorName = "floor: Qt Widgets window with a menu bar";
    bench::printBeside("program, shipped dictionary", floorName, {floor.mapped, tavelin.mapped}, same,
                       bench::Goal{1.3});
    if (big)
        bench::printBeside("program, 450,331-word dictionary", floorName, {floor.mapped, tavelinBig.mapped},
                           same, bench::Goal{1.5});
    std::printf("resident memory 1.5 s after mapped:\n");
    bench::printRow("floor", floor.resident, "MB");
    bench::printRow("program, shipped dictionary", tavelin.resident, "MB");
    if (big)
        bench::printRow("program, 450,331-word dictionary", tavelinBig.resident, "MB");
    const double memory = bench::spreadOf(tavelin.resident).median;
    bench::printVerdict("resident memory, shipped dictionary", memory < memoryGoalMb,
                        QByteArray::number(memory, 'f', 1) + " MB; goal under " +
                            QByteArray::number(memoryGoalMb) + " MB");
    return bench::finish();
}
