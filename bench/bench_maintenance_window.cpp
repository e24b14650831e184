// The first opening of the dictionary maintenance window in the built program (bin/tavelin), with
// Debian's 450,331-word list as the main dictionary: each run a fresh process, its main window mapped
// and settled, then Ctrl+Shift+D typed (the command offers a backup first), and Escape typed on the
// offer (" Dont Backup"), timed to the window "Dictionary Maintenance" being mapped on the X display.
// The floor is bench_plain_window --offer doing the same with an empty window, taken in turn.
//
// Needs an X display and xdotool: xvfb-run -a bin/bench_maintenance_window
#include "BenchSupport.h"
#include "ProgramRuns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

constexpr int runs = 11;
constexpr double goalMs = 200;

struct Run
{
    double offerMs = -1;  // Ctrl+Shift+D to the offer mapped
    double windowMs = -1; // Escape on the offer to the window mapped
};

// Types the keys with the XTest extension, as a keyboard would, to the window that has the focus.
bool type(const QString &keys)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}) == 0;
}

Run run(bench::MapWatch &watch, const QString &program, const QStringList &arguments, const QString &home,
        const QByteArray &mainTitle, const QByteArray &windowTitle)
{
    QProcess process;
    watch.drain();
    Run result;
    QElapsedTimer timer;
    timer.start();
    bench::startIn(process, program, arguments, home);
    bench::MapWatch::Mapped main;
    if (process.waitForStarted(bench::MapWatch::timeoutMs) &&
        watch.waitForMap(process.processId(), timer, main, mainTitle)) {
        // Settled: the program has built its word index.
        QThread::msleep(1500);
        watch.focus(main.window);
        watch.drain();
        timer.start();
        bench::MapWatch::Mapped offer;
        if (type(QStringLiteral("ctrl+shift+d")) && watch.waitForMap(process.processId(), timer, offer)) {
            result.offerMs = double(timer.nsecsElapsed()) / 1e6;
            QThread::msleep(300);
            watch.focus(offer.window);
            watch.drain();
            timer.start();
            bench::MapWatch::Mapped shown;
            if (type(QStringLiteral("Escape")) &&
                watch.waitForMap(process.processId(), timer, shown, windowTitle) &&
                shown.title == windowTitle)
                result.windowMs = double(timer.nsecsElapsed()) / 1e6;
        }
    }
    bench::stop(process);
    return result;
}

struct Series
{
    QList<double> offer;
    QList<double> window;
    bool failed = false;

    void add(const Run &run)
    {
        if (run.offerMs < 0 || run.windowMs < 0) {
            std::printf("failed run: offer %.1f ms, window %.1f ms\n", run.offerMs, run.windowMs);
            failed = true;
        }
        offer.append(run.offerMs);
        window.append(run.windowMs);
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
    const QTemporaryDir home;

    // One start makes the account's support folder; then the large list becomes its main dictionary.
    if (!bench::makeAccount(watch, program, home.path())) {
        std::printf("the program's first start failed\n");
        return 1;
    }
    if (!bench::installInsaneDictionary(home.path()))
        return 1;

    Series tavelin;
    Series floor;
    for (int i = 0; i < runs; ++i) {
        tavelin.add(run(watch, program, {}, home.path(), "Untitled", "Dictionary Maintenance"));
        floor.add(run(watch, plain, {QStringLiteral("--offer")}, home.path(), "Plain", "Plain Maintenance"));
    }
    if (tavelin.failed || floor.failed) {
        std::printf("a run failed: a window was not mapped with its title\n");
        return 1;
    }
    std::printf("first opening, %d runs of each, a fresh process each, floor taken in turn:\n", runs);
    bench::printSpread("floor: command to the offer mapped", floor.offer, "ms");
    bench::printSpread("program: command to the offer mapped", tavelin.offer, "ms");
    bench::printSpread("floor: answer to the window mapped", floor.window, "ms");
    bench::printSpread("program: answer to Dictionary Maintenance mapped", tavelin.window, "ms");
    const double window = bench::figures(tavelin.window).median;
    const double offer = bench::figures(tavelin.offer).median;
    std::printf(
        "verdict: the window maps %.1f ms after the answer (median; floor %.1f ms), the offer %.1f ms "
        "after the command; goal under %.0f ms: %s\n",
        window, bench::figures(floor.window).median, offer, goalMs,
        window < goalMs && offer < goalMs ? "holds" : "MISSED");
    return 0;
}
