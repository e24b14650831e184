// The floor for start-up: a Qt Widgets main window with a menu bar and nothing of the program, started
// and timed as bench_startup times the program. Prints the milliseconds from main to the window being
// exposed, then, 1.5 s later, the resident memory in kB.
//
// With --offer <word list>, the floor for opening a window from a command: Ctrl+Shift+D shows a
// window-modal message box with two buttons (Escape answers the second), then a window titled "Plain
// Maintenance" of the maintenance window's size, with a QListView of the list's words where the
// maintenance window has its dictionary list. The words are read and decoded at start-up, as the program
// reads its dictionary; with --read as well, only after the answer. The file's words are ASCII, on
// which MacRoman and Latin-1 agree.
#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStringListModel>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

QStringList wordsOf(const QString &path)
{
    QStringList words = QString::fromLatin1(bench::fileBytes(path)).split(QLatin1Char('\r'));
    // The line end after the last word opens no other line.
    if (!words.isEmpty() && words.constLast().isEmpty())
        words.removeLast();
    return words;
}

} // namespace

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
    QStringListModel model;
    // The command is typed after the window has settled, so this floor runs until it is ended.
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype offerAt = arguments.indexOf(QStringLiteral("--offer"));
    const bool offer = offerAt >= 0;
    if (offer) {
        const QString path = arguments.value(offerAt + 1);
        const bool readAfter = arguments.contains(QStringLiteral("--read"));
        const QStringList words = readAfter ? QStringList() : wordsOf(path);
        auto *command = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+D")), &window);
        QObject::connect(command, &QShortcut::activated, &window, [&, path, readAfter, words] {
            QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("Back up first?"),
                            QMessageBox::NoButton, &window);
            box.setWindowModality(Qt::WindowModal);
            box.setDefaultButton(box.addButton(QStringLiteral("Backup"), QMessageBox::AcceptRole));
            box.setEscapeButton(box.addButton(QStringLiteral("Dont Backup"), QMessageBox::RejectRole));
            box.exec();
            model.setStringList(readAfter ? wordsOf(path) : words);
            auto *list = new QListView(&second);
            list->setUniformItemSizes(true);
            list->setModel(&model);
            list->setGeometry(20, 68, 210, 499);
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
