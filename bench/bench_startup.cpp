// Start-up to the main window shown, with the shipped dictionary, each run a fresh process from a
// clean account: the first start copies the support folder, later ones find it in place.
#include "main_window/MainWindow.h"
#include "shell/App.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdio>

namespace {

// One start-up, timed from before QApplication exists until the main window is exposed.
int child(int argc, char *argv[])
{
    QElapsedTimer timer;
    timer.start();
    QApplication application(argc, argv);
    const qint64 made = timer.nsecsElapsed();
    if (!App::startUp())
        return 1;
    const qint64 started = timer.nsecsElapsed();
    MainWindow *window = main_window();
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 shown = timer.nsecsElapsed();
    std::printf("%.1f\n", double(shown) / 1e6);
    if (qEnvironmentVariableIsSet("BENCH_DETAIL"))
        std::fprintf(stderr, "application %.1f ms, start-up %.1f ms, shown %.1f ms\n", double(made) / 1e6,
                     double(started - made) / 1e6, double(shown - started) / 1e6);
    app()->quit();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

struct Timing
{
    double launched = -1; // from starting the process, loading the libraries included
    double inMain = -1;   // from the first line of main
};

Timing run(const QString &program, const QString &home)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {QStringLiteral("--child")});
    Timing timing;
    if (process.waitForReadyRead(60000))
        timing.launched = double(timer.nsecsElapsed()) / 1e6;
    process.waitForFinished(60000);
    bool ok = false;
    const double ms = QString::fromLatin1(process.readAllStandardOutput()).trimmed().toDouble(&ok);
    if (!ok || process.exitCode() != 0)
        return Timing();
    timing.inMain = ms;
    return timing;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return child(argc, argv);

    QCoreApplication application(argc, argv);
    const QString program = QCoreApplication::applicationFilePath();
    const QTemporaryDir home;
    std::printf("platform: %s\n", qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
                                      ? "offscreen"
                                      : qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM")));
    const Timing first = run(program, home.path());
    std::printf("first start (support folder copied): %.1f ms from launch, %.1f ms from main\n",
                first.launched, first.inMain);
    QList<double> launched;
    QList<double> inMain;
    for (int i = 0; i < 9; ++i) {
        const Timing timing = run(program, home.path());
        launched.append(timing.launched);
        inMain.append(timing.inMain);
    }
    std::sort(launched.begin(), launched.end());
    std::sort(inMain.begin(), inMain.end());
    std::printf("later starts from launch: min %.1f ms, median %.1f ms, max %.1f ms\n", launched.first(),
                launched.at(4), launched.last());
    std::printf("later starts from main:   min %.1f ms, median %.1f ms, max %.1f ms\n", inMain.first(),
                inMain.at(4), inMain.last());
    return first.inMain < 0 || inMain.first() < 0 ? 1 : 0;
}
