// The floor for start-up: a Qt Widgets main window with a menu bar and nothing of the program, started
// and timed as bench_startup times the program. Prints the milliseconds from main to the window being
// exposed, then, 1.5 s later, the resident memory in kB.
#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <cstdio>

int main(int argc, char *argv[])
{
    QElapsedTimer timer;
    timer.start();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plain"));
    QMainWindow window;
    for (const char *title : {"File", "Edit", "View", "Window", "Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    window.resize(800, 600);
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("%.1f\n", double(timer.nsecsElapsed()) / 1e6);
    std::fflush(stdout);
    QTimer::singleShot(1500, &application, [] {
        std::printf("%ld\n", bench::residentKb());
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
