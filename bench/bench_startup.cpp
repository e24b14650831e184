// Start-up of the program to its main window being exposed, with the shipped dictionary, beside a plain
// Qt Widgets window with a menu bar (bench_plain_window), each run a fresh process from a clean account,
// the two taken in turn. The program's run does what main() does: the web-view set-up, QApplication,
// the application name, start-up. Resident memory is read 1.5 s after the window is exposed.
#include "BenchSupport.h"
#include "clues/WebViewSetup.h"
#include "main_window/MainWindow.h"
#include "shell/App.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

constexpr int runs = 9;

// One start-up of the program, timed from the first line of main until the main window is exposed.
int child(int argc, char *argv[])
{
    QElapsedTimer timer;
    timer.start();
    prepare_web_view();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelin"));
    const qint64 made = timer.nsecsElapsed();
    if (!App::startUp())
        return 1;
    const qint64 started = timer.nsecsElapsed();
    MainWindow *window = main_window();
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 shown = timer.nsecsElapsed();
    std::printf("%.1f\n", double(shown) / 1e6);
    std::fflush(stdout);
    if (qEnvironmentVariableIsSet("BENCH_DETAIL"))
        std::fprintf(stderr, "application %.1f ms, start-up %.1f ms, shown %.1f ms\n", double(made) / 1e6,
                     double(started - made) / 1e6, double(shown - started) / 1e6);
    QTimer::singleShot(1500, &application, [] {
        std::printf("%ld\n", bench::residentKb());
        std::fflush(stdout);
        app()->quit();
    });
    QApplication::exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

struct Timing
{
    double launched = -1; // from starting the process, loading the libraries included
    double inMain = -1;   // from the first line of main
    double residentMb = -1;
};

Timing run(const QString &program, const QStringList &arguments, const QString &home)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    Timing timing;
    if (process.waitForReadyRead(60000))
        timing.launched = double(timer.nsecsElapsed()) / 1e6;
    process.waitForFinished(60000);
    const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
    bool timeOk = false;
    bool memoryOk = false;
    const double ms = lines.value(0).trimmed().toDouble(&timeOk);
    const double kb = lines.value(1).trimmed().toDouble(&memoryOk);
    if (!timeOk || !memoryOk || kb < 0 || process.exitCode() != 0)
        return Timing();
    timing.inMain = ms;
    timing.residentMb = kb / 1024;
    return timing;
}

struct Series
{
    QList<double> launched;
    QList<double> inMain;
    QList<double> resident;

    void add(const Timing &timing)
    {
        launched.append(timing.launched);
        inMain.append(timing.inMain);
        resident.append(timing.residentMb);
    }
    bool failed() const { return launched.contains(-1) || inMain.contains(-1) || resident.contains(-1); }
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return child(argc, argv);

    QCoreApplication application(argc, argv);
    const QString program = QCoreApplication::applicationFilePath();
    const QString plain = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_plain_window");
    const QTemporaryDir home;
    std::printf("platform: %s\n", qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
                                      ? "offscreen"
                                      : qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM")));
    const Timing first = run(program, {QStringLiteral("--child")}, home.path());
    std::printf("first start (support folder copied): %.1f ms from launch, %.1f ms from main\n",
                first.launched, first.inMain);
    Series tavelin;
    Series floor;
    for (int i = 0; i < runs; ++i) {
        tavelin.add(run(program, {QStringLiteral("--child")}, home.path()));
        floor.add(run(plain, {}, home.path()));
    }
    if (first.inMain < 0 || tavelin.failed() || floor.failed()) {
        std::printf("a start-up failed\n");
        return 1;
    }
    std::printf("later starts, %d of each, taken in turn:\n", runs);
    const bench::Figures launched = bench::figures(tavelin.launched);
    const bench::Figures floorLaunched = bench::figures(floor.launched);
    bench::printFigures("program, launch to window exposed", launched);
    bench::printFigures("floor (plain window with menu bar), launch to exposed", floorLaunched);
    bench::printFigures("program, main to window exposed", bench::figures(tavelin.inMain));
    bench::printFigures("floor, main to window exposed", bench::figures(floor.inMain));
    const double ratio = launched.median / floorLaunched.median;
    std::printf("  ratio of launch medians %.2f (goal: at most 1.5): %s\n", ratio,
                ratio <= 1.5 ? "holds" : "MISSED");
    const bench::Figures resident = bench::figures(tavelin.resident);
    bench::printFigures("program, resident 1.5 s after exposed", resident, "MB");
    bench::printFigures("floor, resident 1.5 s after exposed", bench::figures(floor.resident), "MB");
    std::printf("  program's median resident %.1f MB (goal: under 60 MB): %s\n", resident.median,
                resident.median < 60 ? "holds" : "MISSED");
    return 0;
}
