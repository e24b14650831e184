// "Input a Word" in the built program (bin/tavelin) with Debian's 450,331-word list as the main dictionary,
// timed to what the user sees. Each process opens a crossword of empty five-letter slots from the command
// line (so it shows the fill page), settles, and then, five times over, Alt+Shift-clicks a slot's first
// cell, types a word into "Input a Word" and presses Return, all through the X server (XTEST). The slot's
// cells are grabbed from the screen about every millisecond; a Return counts as shown at the first grab
// that shows what the cells finally show, and as done when the window is unmapped.
//
// - Return to the word painted in the grid with "Add word to the dictionary" on, beside the same with the
//   box off (its floor: nothing is written), the first Return of a fresh process and the later ones in
//   rows of their own; goal: within one frame (16 ms) of the floor's median.
// - The add: Return to the window unmapped with the box on, less the median of the same with the box off
//   (what Return takes without the add), beside a read of full_dict and a safe replace of the same bytes
//   (taken after each Return); goal: at most 2 x the floor.
// Every Return checks that the file then holds the words expected: the old ones and, with the box on, the
// new one behind them.
//
// Needs an X display: xvfb-run -a bin/bench_word_input [runs] (no window manager, so that Alt-click reaches
// the program); 10 runs when none are given.
#include "BenchSupport.h"
#include "GridPicture.h"
#include "ProgramRuns.h"

#include "main_window/MainWindow.h"
#include "model/GridLayout.h"
#include "model/GridMethods.h"
#include "storage/CrosswordDocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

constexpr int defaultRuns = 10;
// Returns per process: the first, then the box switched for each later one.
constexpr int returnsPerProcess = 5;
constexpr double frameMs = 16;
constexpr double addGoal = 2.0;
constexpr qint64 watchMs = 600;

// A 25 x 25 crossword whose odd rows start with two empty five-letter across slots, and no down slots.
const QStringList &slotRows()
{
    static const QStringList rows = [] {
        QStringList picture;
        for (int row = 1; row <= 25; ++row)
            picture.append(row % 2 == 1 ? QStringLiteral(".....#.....") + QString(14, QLatin1Char('#'))
                                        : QString(25, QLatin1Char('#')));
        return picture;
    }();
    return rows;
}

// The slots typed into: in the grid's upper left, which the window, centred on the main window, leaves free.
struct Slot
{
    int row, column;
};
constexpr Slot typedSlots[returnsPerProcess] = {{1, 1}, {1, 7}, {3, 1}, {3, 7}, {5, 1}};
constexpr int slotLength = 5;

// The form's places in "Input a Word": the box and the start of the field.
constexpr QPoint boxPoint{80, 61};
constexpr QPoint fieldStart{103, 25};

constexpr quint32 altKey = 0xffe9;

struct Account
{
    QString home;
    QString dictionary;
    QString document;
    QByteArray original;
};

// One Return's figures.
struct Typed
{
    bool boxOn = true;
    double shownMs = -1;  // Return to the word painted in the grid
    double closedMs = -1; // Return to the window unmapped
    double floorMs = -1;  // read of full_dict and a safe replace of its bytes
    bool sameResult = false;
};

bool writeSynced(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
           file.flush() && ::fsync(file.handle()) == 0;
}

// Where the main window shows the grid's cells: as the main window places its grid canvas in the
// content, centred in its grid area.
struct GridPlace
{
    QPoint canvas; // the canvas's corner in the main window
    GridLayout layout;

    GridPlace(const QPoint &content, int cells)
        : layout(gridMethods::screen_layout(cells, Globals::CW_Grid_Size))
    {
        const int offset = (MainWindow::gridArea - layout.extent()) / 2;
        // As gridMethods::draw_the_grid places it.
        canvas = content + QPoint(offset + 20, offset);
    }
    QPoint centre(const Slot &slot) const { return canvas + layout.centre(slot.row, slot.column).toPoint(); }
    // The slot's cells.
    QRect area(const Slot &slot) const
    {
        return layout.cell(slot.row, slot.column)
            .united(layout.cell(slot.row, slot.column + slotLength - 1))
            .translated(canvas);
    }
};

// The word typed at the index; each process starts from the original file, so every process types the same.
QString wordFor(int index)
{
    return QStringLiteral("zqjx") + QChar(u'a' + index);
}

// The floor of an add: the file read whole, then its bytes written to a copy by safe replacement. False when
// the copy does not hold the program's bytes.
bool addFloor(const Account &account, double &ms)
{
    const QString copy = account.home + QStringLiteral("/floor_dict");
    QElapsedTimer timer;
    timer.start();
    const QByteArray bytes = bench::fileBytes(account.dictionary);
    const bool written = bench::safeReplace(copy, bytes);
    ms = double(timer.nsecsElapsed()) / 1e6;
    return written && bench::fileBytes(copy) == bytes;
}

// One process: five Returns, the box on for the first when `firstOn`, then switched before each later one.
bool processRun(bench::MapWatch &watch, bench::FakeInput &input, const Account &account, bool firstOn,
                QList<Typed> &typed)
{
    if (!writeSynced(account.dictionary, account.original))
        return false;
    QProcess program;
    watch.drain();
    QElapsedTimer timer;
    timer.start();
    bench::startIn(program, bench::builtProgram("tavelin"), {account.document}, account.home);
    bench::MapWatch::Mapped main;
    bool ok = program.waitForStarted(bench::MapWatch::timeoutMs) &&
              watch.waitForMap(program.processId(), timer, main);
    // Settled: the document shown on the fill page and the word index built.
    QThread::msleep(2000);
    const QRect mainPlace = ok ? watch.placeOf(main.window) : QRect();
    if (!ok || mainPlace.width() != MainWindow::contentWidth) {
        std::printf("no main window of the expected width\n");
        bench::stop(program);
        return false;
    }
    // The content lies below the menu bar and the toolbar.
    const GridPlace grid(QPoint(0, mainPlace.height() - MainWindow::contentHeight), slotRows().size());
    QByteArray expected = account.original;
    bool box = true;
    for (int k = 0; k < returnsPerProcess && ok; ++k) {
        Typed step;
        step.boxOn = firstOn != (k % 2 == 1);
        const Slot &slot = typedSlots[k];
        const QPoint start = grid.centre(slot);
        watch.focus(main.window);
        input.moveTo(main.window, start.x(), start.y());
        input.press(altKey);
        input.press(bench::FakeInput::shift);
        input.click();
        input.release(bench::FakeInput::shift);
        input.release(altKey);
        timer.start();
        bench::MapWatch::Mapped window;
        if (!watch.waitForMap(program.processId(), timer, window, "Input a Word")) {
            std::printf("no \"Input a Word\" after Alt+Shift-click\n");
            ok = false;
            break;
        }
        QThread::msleep(300);
        const QRect area = grid.area(slot);
        if (watch.placeOf(window.window).intersects(area.translated(mainPlace.topLeft()))) {
            const QRect place = watch.placeOf(window.window);
            std::printf("\"Input a Word\" (%d, %d, %d x %d) covers the slot (%d, %d, %d x %d)\n", place.x(),
                        place.y(), place.width(), place.height(), area.x() + mainPlace.x(),
                        area.y() + mainPlace.y(), area.width(), area.height());
            ok = false;
            break;
        }
        watch.focus(window.window);
        if (box != step.boxOn) {
            input.moveTo(window.window, boxPoint.x(), boxPoint.y());
            input.click();
            QThread::msleep(100);
            input.moveTo(window.window, fieldStart.x(), fieldStart.y());
            input.click();
            QThread::msleep(100);
            box = step.boxOn;
        }
        const QString word = wordFor(k);
        ok = input.type(word);
        QThread::msleep(150);
        const quint64 before = watch.grab(main.window, area);
        const xcb_window_t shown = window.window;
        qint64 closedNs = -1;
        timer.start();
        ok = ok && input.key(bench::FakeInput::returnKey);
        step.shownMs = bench::timeToFinal(
            watch, main.window, area, timer, watchMs, before, [&] { return !watch.viewable(shown); },
            &closedNs);
        step.closedMs = double(closedNs) / 1e6;
        if (step.boxOn)
            expected += word.toLatin1() + '\r';
        const bool fileRight = bench::fileBytes(account.dictionary) == expected;
        if (!fileRight)
            std::printf("after %s the file does not hold the words expected\n", qPrintable(word));
        step.sameResult = fileRight && step.shownMs >= 0 && closedNs >= 0;
        if (step.boxOn)
            step.sameResult = addFloor(account, step.floorMs) && step.sameResult;
        ok = ok && step.sameResult;
        typed.append(step);
    }
    bench::stop(program);
    return ok;
}

// One figure of the Returns with the box on, or off.
QList<double> samplesOf(const QList<Typed> &typed, bool boxOn,
                        const std::function<double(const Typed &)> &figure)
{
    QList<double> samples;
    for (const Typed &step : typed)
        if (step.boxOn == boxOn)
            samples.append(figure(step));
    return samples;
}

double shownMs(const Typed &step)
{
    return step.shownMs;
}

double closedMs(const Typed &step)
{
    return step.closedMs;
}

double floorMs(const Typed &step)
{
    return step.floorMs;
}

bool printShown(const char *what, const QList<Typed> &typed)
{
    const bench::InTurn samples{samplesOf(typed, false, shownMs), samplesOf(typed, true, shownMs)};
    bench::printPair(what, "floor: the box off", samples);
    const double floor = bench::spreadOf(samples.floor).median;
    const double median = bench::spreadOf(samples.ours).median;
    const QByteArray detail = QByteArray::number(median - floor, 'f', 3) + " ms over the floor, " +
                              QByteArray::number(median, 'f', 3) + " ms; goal median at most the floor's + " +
                              QByteArray::number(frameMs, 'f', 0) + " ms, same result";
    return bench::printVerdict(what, median <= floor + frameMs, detail);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : defaultRuns;
    bench::MapWatch watch;
    bench::FakeInput input;
    const QTemporaryDir home;
    Account account;
    account.home = home.path();
    account.dictionary = bench::insaneAccount(watch, input, argv[0], home.path());
    if (account.dictionary.isEmpty())
        return 1;
    account.original = bench::fileBytes(account.dictionary);
    const QStringList words = bench::insaneWords();
    for (int k = 0; k < returnsPerProcess; ++k)
        if (std::binary_search(words.begin(), words.end(), wordFor(k))) {
            std::printf("the word %s is in the list already\n", qPrintable(wordFor(k)));
            return 1;
        }
    GridPicture::loadCrossword(slotRows(), [](int) { return QString(); });
    account.document = home.filePath(QStringLiteral("slots.tvd"));
    if (!CrosswordDocument::write(CrosswordDocument::buildDocument(), account.document)) {
        std::printf("the crossword could not be written\n");
        return 1;
    }
    bench::printLoad("at the start");

    QList<Typed> first, later;
    for (int run = 0; run < runs; ++run) {
        // The process whose first Return has the box on goes first in every other run.
        for (int i = 0; i < 2; ++i) {
            const bool firstOn = (run % 2 == 0) == (i == 0);
            QList<Typed> typed;
            if (!processRun(watch, input, account, firstOn, typed)) {
                std::printf("run %d failed: a window was not mapped, the grid did not settle or the file did "
                            "not hold the words expected\n",
                            run + 1);
                return 1;
            }
            first.append(typed.first());
            later.append(typed.mid(1));
            std::printf("run %2d, first Return with the box %s: shown", run + 1, firstOn ? "on " : "off");
            for (const Typed &step : typed)
                std::printf(" %.1f%s", step.shownMs, step.boxOn ? "+" : "");
            std::printf(" ms; closed");
            for (const Typed &step : typed) {
                std::printf(" %.1f%s", step.closedMs, step.boxOn ? "+" : "");
                if (step.boxOn)
                    std::printf(" (floor %.1f)", step.floorMs);
            }
            std::printf(" ms\n");
            std::fflush(stdout);
        }
    }
    std::printf("%d runs of two processes, %d Returns each; + marks the box on\n", runs, returnsPerProcess);
    // Every Return checked the file and the grid, or stopped the benchmark.
    bool holds = printShown("first Return of a process to the word shown, box on", first);
    holds = printShown("later Returns to the word shown, box on", later) && holds;
    bench::printPair("first Return of a process to the window closed, box on", "box off",
                     {samplesOf(first, false, closedMs), samplesOf(first, true, closedMs)});
    bench::printPair("later Returns to the window closed, box on", "box off",
                     {samplesOf(later, false, closedMs), samplesOf(later, true, closedMs)});
    // The add: what Return takes with the box on, to the window gone, beyond what it takes with the box
    // off (the median of the same Returns).
    const char *floorName = "floor: read of full_dict + safe replace";
    for (const auto &[name, returns] : {std::pair{"the add, first Return of a process", &first},
                                        std::pair{"the add, later Returns", &later}}) {
        const double off = bench::spreadOf(samplesOf(*returns, false, closedMs)).median;
        const QList<double> adds =
            samplesOf(*returns, true, [off](const Typed &step) { return step.closedMs - off; });
        holds = bench::printBeside(name, floorName, {samplesOf(*returns, true, floorMs), adds}, true,
                                   bench::Goal{addGoal}) &&
                holds;
    }
    std::printf("verdict: %s\n", holds ? "all hold" : "MISSED");
    bench::printLoad("at the end");
    return 0;
}
