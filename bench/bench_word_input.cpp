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
// - "Dictionary Maintenance" opened after a typed word: in processes of their own, one word typed and
//   Return pressed, the box on (the word added) beside the box off (nothing added, the floor), then
//   Ctrl+Shift+D and Escape on the backup offer, timed from Escape to the list's rows painted; goal: the
//   median within 200 ms, as a first opening, and within one frame of the floor's. Both sides must show
//   the same rows, and "Close" must then leave the file holding the words the list shows. The same again
//   in an account with a theme of 300 words, which the window shows and checks against the main
//   dictionary as it opens.
//
// Exits with 1 when a verdict missed. Needs an X display: xvfb-run -a bin/bench_word_input [runs] (no window
// manager, so that Alt-click reaches the program); 10 runs when none are given.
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
constexpr double openGoalMs = 200;
constexpr qint64 openWatchMs = 1500;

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
    QStringList words;
    QByteArray original;
    // The theme of the processes that have one, and its bytes.
    QString theme;
    QByteArray themeBytes;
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

// A fresh process of the program on the original dictionary, showing the crossword, settled: its main
// window and where it lies. False (the process stopped) when the dictionary could not be put back or the
// main window was not mapped at the expected width.
struct Running
{
    bench::MapWatch::Mapped main;
    QRect place;
    // What the dictionary file must hold, and whether "Add word to the dictionary" is on.
    QByteArray expected;
    bool box = true;
};

bool startSettled(bench::MapWatch &watch, QProcess &program, const Account &account, Running &running)
{
    if (!bench::writeSynced(account.dictionary, account.original))
        return false;
    watch.drain();
    QElapsedTimer timer;
    timer.start();
    bench::startIn(program, bench::builtProgram("tavelin"), {account.document}, account.home);
    const bool ok = program.waitForStarted(bench::MapWatch::timeoutMs) &&
                    watch.waitForMap(program.processId(), timer, running.main);
    // Settled: the document shown on the fill page and the word index built.
    QThread::msleep(2000);
    running.place = ok ? watch.placeOf(running.main.window) : QRect();
    if (!ok || running.place.width() != MainWindow::contentWidth) {
        std::printf("no main window of the expected width\n");
        bench::stop(program);
        return false;
    }
    running.expected = account.original;
    return true;
}

// Alt+Shift-clicks the slot's first cell, switches "Add word to the dictionary" to `step.boxOn`, types the
// word and times Return until the slot shows it and the window is gone; with the box on the file must then
// hold the word behind the others. False when a step failed.
bool typeWord(bench::MapWatch &watch, bench::FakeInput &input, const QProcess &program,
              const Account &account, Running &running, const Slot &slot, const QString &word, Typed &step)
{
    const xcb_window_t main = running.main.window;
    // The content lies below the menu bar and the toolbar.
    const GridPlace grid(QPoint(0, running.place.height() - MainWindow::contentHeight), slotRows().size());
    const QPoint start = grid.centre(slot);
    watch.focus(main);
    input.moveTo(main, start.x(), start.y());
    input.press(altKey);
    input.press(bench::FakeInput::shift);
    input.click();
    input.release(bench::FakeInput::shift);
    input.release(altKey);
    QElapsedTimer timer;
    timer.start();
    bench::MapWatch::Mapped window;
    if (!watch.waitForMap(program.processId(), timer, window, "Input a Word")) {
        std::printf("no \"Input a Word\" after Alt+Shift-click\n");
        return false;
    }
    QThread::msleep(300);
    const QRect area = grid.area(slot);
    if (watch.placeOf(window.window).intersects(area.translated(running.place.topLeft()))) {
        const QRect place = watch.placeOf(window.window);
        std::printf("\"Input a Word\" (%d, %d, %d x %d) covers the slot (%d, %d, %d x %d)\n", place.x(),
                    place.y(), place.width(), place.height(), area.x() + running.place.x(),
                    area.y() + running.place.y(), area.width(), area.height());
        return false;
    }
    watch.focus(window.window);
    if (running.box != step.boxOn) {
        input.moveTo(window.window, boxPoint.x(), boxPoint.y());
        input.click();
        QThread::msleep(100);
        input.moveTo(window.window, fieldStart.x(), fieldStart.y());
        input.click();
        QThread::msleep(100);
        running.box = step.boxOn;
    }
    bool ok = input.type(word);
    QThread::msleep(150);
    const quint64 before = watch.grab(main, area);
    const xcb_window_t shown = window.window;
    qint64 closedNs = -1;
    timer.start();
    ok = ok && input.key(bench::FakeInput::returnKey);
    step.shownMs = bench::timeToFinal(
        watch, main, area, timer, watchMs, before, [&] { return !watch.viewable(shown); }, &closedNs);
    step.closedMs = double(closedNs) / 1e6;
    if (step.boxOn)
        running.expected += word.toLatin1() + '\r';
    const bool fileRight = bench::fileBytes(account.dictionary) == running.expected;
    if (!fileRight)
        std::printf("after %s the file does not hold the words expected\n", qPrintable(word));
    step.sameResult = fileRight && step.shownMs >= 0 && closedNs >= 0;
    return ok && step.sameResult;
}

// One process: five Returns, the box on for the first when `firstOn`, then switched before each later one.
bool processRun(bench::MapWatch &watch, bench::FakeInput &input, const Account &account, bool firstOn,
                QList<Typed> &typed)
{
    QProcess program;
    Running running;
    if (!startSettled(watch, program, account, running))
        return false;
    bool ok = true;
    for (int k = 0; k < returnsPerProcess && ok; ++k) {
        Typed step;
        step.boxOn = firstOn != (k % 2 == 1);
        ok = typeWord(watch, input, program, account, running, typedSlots[k], wordFor(k), step);
        if (step.boxOn) {
            step.sameResult = addFloor(account, step.floorMs) && step.sameResult;
            ok = ok && step.sameResult;
        }
        typed.append(step);
    }
    bench::stop(program);
    return ok;
}

// One process that types a word with the box on or off and then opens "Dictionary Maintenance", in the
// account with its theme or without one; "Close" must then leave the file holding the words the list shows:
// the old ones and, with the box on, the new one, and the theme as it was.
bool openingRun(bench::MapWatch &watch, bench::FakeInput &input, const Account &account, bool boxOn,
                bool theme, bench::MaintenanceOpening &opening)
{
    if (theme && !bench::writeSynced(account.theme, account.themeBytes)) {
        std::printf("the theme could not be written\n");
        return false;
    }
    QProcess program;
    Running running;
    const bool started = startSettled(watch, program, account, running);
    bool ok = started;
    const QString word = wordFor(0);
    if (ok) {
        Typed step;
        step.boxOn = boxOn;
        ok = typeWord(watch, input, program, account, running, typedSlots[0], word, step);
        // Settled after the Return: the add done and the grid drawn.
        QThread::msleep(1000);
    }
    if (ok) {
        opening = bench::openMaintenance(watch, input, program.processId(), running.main.window,
                                         "Dictionary Maintenance", openWatchMs, QStringLiteral("tavelin"));
        ok = opening.paintedMs >= 0;
    }
    if (ok) {
        watch.focus(opening.window);
        const QStringList listed = boxOn ? bench::withWord(account.words, word) : account.words;
        ok = input.key(bench::FakeInput::escape) &&
             bench::fileBecomes(account.dictionary, bench::wordListBytes(listed)) &&
             (!theme || bench::fileBecomes(account.theme, account.themeBytes));
        if (!ok)
            std::printf("\"Close\" did not leave the files holding the words the lists should show\n");
    }
    if (started)
        bench::stop(program);
    // The accounts without a theme have none.
    if (theme && !QFile::remove(account.theme)) {
        std::printf("the theme could not be removed\n");
        ok = false;
    }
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

void printShown(const char *what, const QList<Typed> &typed)
{
    const bench::InTurn samples{samplesOf(typed, false, shownMs), samplesOf(typed, true, shownMs)};
    bench::printPair(what, "floor: the box off", samples);
    const double floor = bench::spreadOf(samples.floor).median;
    const double median = bench::spreadOf(samples.ours).median;
    const QByteArray detail = QByteArray::number(median - floor, 'f', 3) + " ms over the floor, " +
                              QByteArray::number(median, 'f', 3) + " ms; goal median at most the floor's + " +
                              QByteArray::number(frameMs, 'f', 0) + " ms, same result";
    bench::printBound(what, floor + frameMs, median, true, detail);
}

QList<double> openingSamples(const QList<bench::MaintenanceOpening> &openings,
                             double bench::MaintenanceOpening::*figure)
{
    QList<double> samples;
    for (const bench::MaintenanceOpening &opening : openings)
        samples.append(opening.*figure);
    return samples;
}

// The openings of "Dictionary Maintenance" after a typed word, added (ours) and not (the floor), in the
// account with a theme or without one; the same result is the same rows on the screen, since the added word
// sorts below the rows shown first.
void printOpenings(const QList<bench::MaintenanceOpening> &without,
                   const QList<bench::MaintenanceOpening> &added, bool theme)
{
    bool same = true;
    for (const auto *side : {&without, &added})
        for (const bench::MaintenanceOpening &opening : *side)
            same = same && opening.shown == without.first().shown;
    const QByteArray note = theme ? ", 300-word theme" : "";
    std::printf(
        "%lld processes a side%s, each opening \"Dictionary Maintenance\" once after one typed word\n",
        static_cast<long long>(added.size()), note.constData());
    const char *floorName = "floor: the box off, nothing added";
    bench::printPair("\"Dictionary Maintenance\", Ctrl+Shift+D to the offer mapped, box on" + note, floorName,
                     {openingSamples(without, &bench::MaintenanceOpening::offerMs),
                      openingSamples(added, &bench::MaintenanceOpening::offerMs)});
    bench::printPair("\"Dictionary Maintenance\", answer to the window mapped, box on" + note, floorName,
                     {openingSamples(without, &bench::MaintenanceOpening::mappedMs),
                      openingSamples(added, &bench::MaintenanceOpening::mappedMs)});
    const QByteArray what = "\"Dictionary Maintenance\", answer to the rows painted, box on" + note;
    const bench::InTurn painted{openingSamples(without, &bench::MaintenanceOpening::paintedMs),
                                openingSamples(added, &bench::MaintenanceOpening::paintedMs)};
    bench::printBeside(what, floorName, painted, same, bench::Goal{0, openGoalMs});
    const double floor = bench::spreadOf(painted.floor).median;
    const double median = bench::spreadOf(painted.ours).median;
    const QByteArray detail = QByteArray::number(median - floor, 'f', 3) +
                              " ms over the floor; goal median at "
                              "most the floor's + " +
                              QByteArray::number(frameMs, 'f', 0) + " ms" +
                              (same ? ", same result" : ", RESULTS DIFFER");
    bench::printBound("the same opening without the add" + note, floor + frameMs, median, same, detail);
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
    account.words = bench::insaneWords();
    const QStringList &words = account.words;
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
    account.theme = bench::supportOf(home.path()) + QStringLiteral("/themes/bench_dict.thm");
    account.themeBytes = bench::wordListBytes(bench::themeOf(words));
    // The openings after a typed word, without a theme [0] and with one [1].
    QList<bench::MaintenanceOpening> openedAfterAdd[2], openedWithout[2];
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
        // "Dictionary Maintenance" after a typed word, the word added and not, the first side alternating,
        // without a theme and with one, the first of the two alternating too.
        for (int t = 0; t < 2; ++t) {
            const bool theme = (run % 2 == 0) != (t == 0);
            for (int i = 0; i < 2; ++i) {
                const bool boxOn = (run % 2 == 0) == (i == 0);
                bench::MaintenanceOpening opening;
                if (!openingRun(watch, input, account, boxOn, theme, opening)) {
                    std::printf(
                        "run %d failed: a window was not mapped, a list did not settle or a file did not "
                        "hold the words expected\n",
                        run + 1);
                    return 1;
                }
                (boxOn ? openedAfterAdd : openedWithout)[theme].append(opening);
                std::printf("run %2d, \"Dictionary Maintenance\" after a word typed with the box %s%s: offer "
                            "%.1f ms, mapped %.1f ms, rows painted %.1f ms\n",
                            run + 1, boxOn ? "on " : "off", theme ? ", 300-word theme" : "", opening.offerMs,
                            opening.mappedMs, opening.paintedMs);
                std::fflush(stdout);
            }
        }
    }
    std::printf("%d runs of two processes, %d Returns each; + marks the box on\n", runs, returnsPerProcess);
    // Every Return checked the file and the grid, or stopped the benchmark.
    printShown("first Return of a process to the word shown, box on", first);
    printShown("later Returns to the word shown, box on", later);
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
        bench::printBeside(name, floorName, {samplesOf(*returns, true, floorMs), adds}, true,
                           bench::Goal{addGoal});
    }
    for (const bool theme : {false, true})
        printOpenings(openedWithout[theme], openedAfterAdd[theme], theme);
    return bench::finishReporting();
}
