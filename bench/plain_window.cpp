// The floor for start-up: a Qt Widgets main window with a menu bar and nothing of the program, started
// and timed as bench_startup times the program. Prints the milliseconds from main to the window being
// exposed, then, 1.5 s later, the resident memory in kB.
//
// With --offer, the floor for opening a window from a command: Ctrl+Shift+D shows a window-modal message
// box with two buttons (Escape answers the second), then an empty window titled "Plain Maintenance" of
// the maintenance window's size.
#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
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
    QWidget second;
    second.setWindowTitle(QStringLiteral("Plain Maintenance"));
    second.resize(650, 729);
    // The command is typed after the window has settled, so this floor runs until it is ended.
    const bool offer = QCoreApplication::arguments().contains(QStringLiteral("--offer"));
    if (offer) {
        auto *command = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+D")), &window);
        QObject::connect(command, &QShortcut::activated, &window, [&window, &second] {
            QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("Back up first?"),
                            QMessageBox::NoButton, &window);
            box.setWindowModality(Qt::WindowModal);
            box.setDefaultButton(box.addButton(QStringLiteral("Backup"), QMessageBox::AcceptRole));
            box.setEscapeButton(box.addButton(QStringLiteral("Dont Backup"), QMessageBox::RejectRole));
            box.exec();
            second.show();
        });
    }
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("%.1f\n", double(timer.nsecsElapsed()) / 1e6);
    std::fflush(stdout);
    QTimer::singleShot(1500, &application, [offer] {
        std::printf("%ld\n", bench::residentKb());
        std::fflush(stdout);
        if (!offer)
            QCoreApplication::quit();
    });
    return QApplication::exec();
}
