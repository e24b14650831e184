// The Clues window of the built program (bin/tavelin) with a clue of 1,048,576 characters, timed to what
// the user sees. Each process opens a crossword of four words from the command line whose first word in
// the Clues window has that clue, in an account whose clue library holds the same clue for that word and
// for a word without a clue, and a second clue for the first word. Keys and clicks go through the X server
// (XTEST); the areas of the windows are grabbed from the screen about every millisecond, and a step counts
// as seen at the first grab from which on the area shows what it finally shows (a text cursor blinking
// there included). A window that maps shows the screen beneath it until the program has painted it: its
// rows count as shown once its first word shows as in the first process, whose clue is the short one.
//
// In each process, in turn: "Display Clues" clicked to the Clues window's rows painted (the first action
// of the process); a click on the first row's word to the row painted again, selected, then on the second
// row's word and the first's in turn, each to the first row painted again (eleven clicks); a double-click on
// the clue's cell to its editor shown, the first in the process to lay the clue out; End, then Backspace
// to the clue shown one character shorter (a letter typed would make the clue longer than a document
// holds, which the editor refuses); Return and a save of the document, which must hold the shortened
// clue; "Import Clues" and "Alternate Clues" to the drawer's rows painted; "Clues Maintenance"
// (Ctrl+Shift+C, " Dont Backup"): a click on the word to its first clue area shown, then Ctrl+End and
// Backspace in the area to the clue shown shorter, and "Save", which must write the shortened clue; last
// "Export Clues" to its message shown (no goal).
//
// The floor is bench_plain_window --clue-rows, a process of its own for each clue in each run, right
// before the program's in one run and right after it in the next: plain Qt widgets where the program's
// are. A button makes and shows a window with a QTableView of the same rows in the list's font (each row
// holds the start of its clue, more than a cell shows: Qt's item drawing lays out a cell's whole text at
// every paint, seconds for the long clue); the same eleven clicks on the words; a press on the clue's cell
// opens a plain QPlainTextEdit over it, wrapping anywhere, without a scroll bar, its glyphs kept as the
// editor keeps them, which after Ctrl+End, Backspace and Return must hold the clue one character shorter;
// buttons read the clue library's files and show the drawer's rows in a second QTableView. It meets the
// same screen, X server and font files as the program at nearly the same moments, and its steps are timed
// to what the screen shows as the program's are.
//
// Each run has, for each clue, a quick pair of processes (the program's and the floor's, only the display
// and the editor's double-click) and a whole pair (every step).
//
// The three steps the user takes most are judged on figures that a delay put into the program's code for
// each (TAVELIN_STEP_DELAYS CLUES_DISPLAY, CLUES_REPAINT, CLUE_EDITOR_OPEN, each the median the unchanged
// build prints, the largest of the four clues' for the last two) took over its limit in 2 of 2 runs:
// - the display, the first action of each process, over the four clues together, on the median of the
//   ratios of each process to the plain floor's beside it: the best of each side, or the medians, moved
//   more from run to run than a limit below a doubling allows (the floor's best from 35 to 87 ms);
// - a row's repaint on the largest of the four clues' ratios of the first quartile of its clicks (88 a
//   side) to the floor's: on a busy machine a click waits for a processor now and then, more often the
//   program's, which does more, and one clue's ratio moved from 1.26 to 2.36 x between whole runs, while
//   the largest of the four held between 2.12 and 2.37 x;
// - the editor's double-click for each clue on its own, on the median of the ratios of the program's
//   process to the floor's of each of its 16 pairs.
// A doubling of one clue's repaint or double-click is seen: the repaint's figure is at least that clue's,
// and each editor's limit lies above the largest figure of the clue in four whole runs and below twice the
// smallest. Each run works out, from its own samples, what each figure would have been with the step
// doubled (each sample lengthened by its median), for each clue alone, and prints whether the limit would
// have seen it.
// Import Clues, Alternate Clues and Backspace (beside the area, which comes after the editor, on the median
// of the ratios of the two times of each process; and beside the plain field) keep a bound for each clue
// too (see the kinds in main()).
//
// A step whose result never showed counts as 30,000 ms, the time it was watched (-1 in the lines of the
// runs).
//
// Needs an X display: xvfb-run -a bin/bench_clues_window [runs] (no window manager); run it under
// taskset -c 0,1. 8 runs when none are given, each with, for each kind of clue ('&' without a space,
// words of 2 to 9 letters, CJK characters, and words whose every letter carries a combining accent), one
// process of the program and one of the plain floor.
#include "BenchSupport.h"
#include "GridPicture.h"
#include "ProgramRuns.h"

#include "clue_library/ClueLibrary.h"
#include "clue_library/ClueTextArea.h"
#include "clue_library/MaintainCluesWindow.h"
#include "clues/ClueListBox.h"
#include "clues/ClueLists.h"
#include "clues/CluesWindow.h"
#include "clues/ImportCluesWindow.h"
#include "main_window/MainWindow.h"
#include "storage/CrosswordDocument.h"
#include "storage/PlistDict.h"
#include "storage/XMLDictionary.h"
#include "storage/XMLPreferences.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

// An even number: the plain floor's process comes first in half the runs.
constexpr int defaultRuns = 8;
constexpr qsizetype clueLength = 1048576;
// An area is watched at least this long after its step.
constexpr qint64 watchMs = 600;
// The display's limit, the median of the ratios of each process to the plain floor's beside it, over the
// four clues together (see the top of the file): 0.82 to 0.93 x in three whole runs of 8 on two CPUs
// beside other work (load 5 to 20 on eight CPUs), 1.02 to 1.07 x in two at load 1 to 3; above the
// largest, below twice the smallest.
constexpr double displayLimit = 1.4;
// The repaint's limit, the largest of the four clues' ratios of the first quartile of their clicks to the
// plain views' (see the top of the file): 2.12 to 2.37 x in four whole runs of 8 on two CPUs beside other
// work (load 9 to 16 on eight CPUs) and 1.91 to 2.29 x in two at load 1 to 3, while a clue's own ratio
// moved further (the words' from 1.26 to 2.36 x). With any one clue's repaint doubled, worked out from
// those runs' samples, it was 3.21 x or more.
constexpr double repaintLimit = 2.8;
// The clicks on a row's word in each process, an odd number (see Session::repaints).
constexpr int repaintClicks = 11;

const QString shortClue = QStringLiteral("A clue of a few words");
const QString secondClue = QStringLiteral("A second clue");
// Four words in the upper left corner of a 7 x 7 grid, the smallest a document holds.
const QStringList gridRows{QStringLiteral("abc####"), QStringLiteral("d#e####"), QStringLiteral("fgh####"),
                           QStringLiteral("#######"), QStringLiteral("#######"), QStringLiteral("#######"),
                           QStringLiteral("#######")};

// Every kind of clue ends in a letter alone, so that Backspace takes one character in every field and
// changes what the field shows.
QString ampersands()
{
    return QString(clueLength - 1, QLatin1Char('&')) + QLatin1Char('z');
}

// Words of 2 to 9 letters, one space apart; with `accents`, each letter followed by a combining accent.
QString words(bool accents)
{
    return bench::randomWords(clueLength - 1, accents) + QLatin1Char('z');
}

QString ideographs()
{
    return bench::ideographsClue(clueLength - 1) + QLatin1Char('z');
}

// The limits of a kind of clue's steps, each a ratio to its floor's figure: the editor's double-click (the
// median of the ratios of each run's two pairs of processes) beside the plain field, the drawer's steps'
// medians beside the plain views', and Backspace beside the area and the plain field.
struct Limits
{
    double editor;
    double import;
    double alternate;
    double backspaceToArea;
    double backspaceToPlain;
};

struct Kind
{
    const char *name;
    QString clue;
    Limits limits;
};

// What one process of the plain floor showed: the milliseconds of each step, -1 where it did not settle.
struct PlainFigures
{
    double display = -1;
    // The median of the process's repaints.
    double repaint = -1;
    QList<double> repaints;
    double editor = -1;
    double keystroke = -1;
    double import = -1;
    double alternate = -1;
    bool right = false;
};

// What one process showed: the milliseconds of each step, -1 where it did not settle.
struct Figures
{
    double display = -1;
    // The median of the process's repaints.
    double repaint = -1;
    QList<double> repaints;
    double editor = -1;
    double keystroke = -1;
    double import = -1;
    double alternate = -1;
    double areaShown = -1;
    double areaKeystroke = -1;
    double exported = -1;
    bool documentRight = false;
    bool libraryRight = false;
};

// The button of the plain floor's first window that opens its list.
constexpr QRect plainDisplayButton(20, 20, 120, 24);

// Places in the windows' own coordinates, as the windows lay themselves out on this display.
struct Places
{
    QRect cluesList;
    QRect cluesWords;
    QRect clueRow;
    QRect wordCell;
    QRect clueCell;
    QRect importButton;
    QRect alternateButton;
    QRect exportButton;
    QRect drawerList;
    QRect drawerWord;
    QRect maintenanceList;
    QRect maintenanceWord;
    QRect maintenanceArea;
    QRect saveButton;
    QRect closeButton;
    QSize cluesWindow;
    QSize drawerWindow;
    // The font of the Clues window's list, which its editor takes.
    QString listFont;
};

QRect inWindow(const QWidget *widget, const QRect &rect)
{
    return QRect(widget->mapTo(widget->window(), rect.topLeft()), rect.size());
}

QRect placeOf(const QWidget *widget)
{
    return inWindow(widget, widget->rect());
}

// Lays the windows out unshown, each with a row, and reads where things are.
Places measurePlaces()
{
    Places places;
    CluesWindow clues;
    clues.setAttribute(Qt::WA_DontShowOnScreen);
    clues.clue_listbox->setRows(QList<QStringList>{{QStringLiteral("abc"), shortClue}});
    clues.show();
    QCoreApplication::processEvents();
    const QWidget *viewport = clues.clue_listbox->viewport();
    places.cluesList = placeOf(viewport);
    places.wordCell =
        inWindow(viewport, clues.clue_listbox->visualRect(clues.clue_listbox->model()->index(0, 0)));
    places.clueCell =
        inWindow(viewport, clues.clue_listbox->visualRect(clues.clue_listbox->model()->index(0, 1)));
    places.clueRow = places.wordCell.united(places.clueCell);
    // The word column of the crossword's four rows.
    places.cluesWords =
        QRect(places.wordCell.topLeft(), QSize(places.wordCell.width(), 4 * places.wordCell.height()));
    places.importButton = placeOf(clues.import_clues_button);
    places.alternateButton = placeOf(clues.Alternative_clues_button);
    places.exportButton = placeOf(clues.export_pushbutton);
    places.listFont = clues.clue_listbox->font().toString();
    places.cluesWindow = clues.size();
    {
        ImportCluesWindow drawer(&clues);
        drawer.setAttribute(Qt::WA_DontShowOnScreen);
        ARListBox *rows = drawer.import_clues_listbox;
        rows->setRows(QList<QStringList>{{QStringLiteral("fgh"), shortClue}});
        drawer.show();
        QCoreApplication::processEvents();
        places.drawerList = placeOf(rows->viewport());
        places.drawerWord = inWindow(rows->viewport(), rows->visualRect(rows->model()->index(0, 0)));
        places.drawerWindow = drawer.size();
    }
    MaintainCluesWindow maintenance;
    maintenance.setAttribute(Qt::WA_DontShowOnScreen);
    maintenance.word_list_box->setRows(QStringList{QStringLiteral("abc")});
    maintenance.show();
    QCoreApplication::processEvents();
    const QWidget *words = maintenance.word_list_box->viewport();
    places.maintenanceList = placeOf(words);
    places.maintenanceWord = inWindow(
        words, maintenance.word_list_box->visualRect(maintenance.word_list_box->model()->index(0, 0)));
    places.maintenanceArea = placeOf(maintenance.clue_text_area[1]->viewport());
    places.saveButton = placeOf(maintenance.save_clues_button);
    places.closeButton = placeOf(maintenance.cancel_button);
    return places;
}

// The crossword's words in the Clues window's order: the first has the clue, the last of them in the
// alphabet none (so that "Import Clues" offers the library's), the others short ones.
struct Crossword
{
    QString first;
    QString unclued;
};

Crossword writeCrossword(const QString &clue, const QString &path)
{
    GridPicture::loadCrossword(gridRows, [](int) { return QString(); });
    const QList<ClueLists::Row> rows = ClueLists::rowsFor(Globals::the_words, Globals::the_clues);
    QStringList sorted;
    for (const ClueLists::Row &row : rows)
        sorted.append(row.word);
    std::sort(sorted.begin(), sorted.end());
    const Crossword crossword{rows.first().word, sorted.last()};
    GridPicture::loadCrossword(gridRows, [&crossword, &clue](int index) {
        const QString &word = Globals::the_words.value(index);
        if (word == crossword.first)
            return clue;
        return word == crossword.unclued ? QString() : QStringLiteral("Clue %1").arg(index);
    });
    QString reason;
    if (crossword.first == crossword.unclued ||
        !CrosswordDocument::write(CrosswordDocument::buildDocument(), path, &reason)) {
        std::printf("the crossword could not be written: %s\n", qPrintable(reason));
        return {};
    }
    return crossword;
}

QString libraryFile(const QString &home, int slot)
{
    return bench::supportOf(home) + QStringLiteral("/clues/") + ClueLibrary::fileName(slot);
}

bool writeLibrary(const QString &home, const Crossword &crossword, const QString &clue)
{
    QList<PlistDictRef> files;
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        files.append(PlistDict::create());
    files[0]->insert(crossword.first, clue);
    files[0]->insert(crossword.unclued, clue);
    files[1]->insert(crossword.first, secondClue);
    if (!QDir().mkpath(bench::supportOf(home) + QStringLiteral("/clues")))
        return false;
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        if (!XMLDictionary::SaveXML(files.at(slot - 1), libraryFile(home, slot), true, BoundedFile::clueFile))
            return false;
    return true;
}

// Waits until the check holds, at most 30 s.
bool becomes(const std::function<bool()> &check)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < bench::MapWatch::timeoutMs) {
        if (check())
            return true;
        QThread::msleep(100);
    }
    return false;
}

QString savedClue(const QString &document, const QString &word)
{
    const std::optional<CrosswordDocument::Content> content = CrosswordDocument::read(document);
    if (!content)
        return QString();
    const qsizetype index = content->words.indexOf(word);
    return index > 0 ? content->clues.value(index) : QString();
}

QString libraryClue(const QString &home, const QString &word)
{
    const PlistDictRef dict = PlistDict::create();
    if (!XMLDictionary::LoadXML(dict, libraryFile(home, 1), BoundedFile::clueFileLimit))
        return QString();
    return ClueLibrary::clueOf(dict, word);
}

class Session
{
public:
    Session(bench::MapWatch &watch, bench::FakeInput &input, const Places &places)
        : m_watch(watch), m_input(input), m_places(places)
    {}

    // One process on the crossword: every step in turn, stopping at the first that fails; `quick`, only the
    // display and the editor's double-click.
    Figures run(const QString &home, const QString &document, const Crossword &crossword, const QString &clue,
                bool quick)
    {
        Figures figures;
        QProcess program;
        m_watch.drain();
        QElapsedTimer timer;
        timer.start();
        bench::startIn(program, bench::builtProgram("tavelin"), {document}, home);
        bench::MapWatch::Mapped main;
        if (!program.waitForStarted(bench::MapWatch::timeoutMs) ||
            !m_watch.waitForMap(program.processId(), timer, main)) {
            std::printf("no main window\n");
            return figures;
        }
        m_pid = program.processId();
        QThread::msleep(2000);
        const char *failed = !cluesWindow(main.window, figures, !quick)           ? "the Clues window"
                             : !openEditor(figures)                               ? "the editor"
                             : quick                                              ? nullptr
                             : !editor(figures)                                   ? "the editor"
                             : !saved(figures, document, crossword.first, clue)   ? "the document's save"
                             : !drawer(figures)                                   ? "the drawer"
                             : !maintenance(figures, home, crossword.first, clue) ? "Clues Maintenance"
                             : !exported(figures)                                 ? "Export Clues"
                                                                                  : nullptr;
        if (failed)
            std::printf("%s failed: a window was not mapped, an area did not settle or a file did not hold "
                        "the clue expected\n",
                        failed);
        bench::stop(program);
        return figures;
    }

    // One process of the plain floor with the clue, which `clueFile` holds in UTF-8, and the crossword's
    // rows in the list's order; `quick`, only the display and the field's opening.
    PlainFigures plainRun(const QString &home, const QString &clueFile, const QString &clue,
                          const QList<ClueLists::Row> &rows, bool quick)
    {
        PlainFigures figures;
        const QString out = clueFile + QStringLiteral(".out");
        const QString settings = clueFile + QStringLiteral(".places");
        QFile::remove(out);
        if (!bench::writeSynced(settings, plainSettings(home, clue, rows).toUtf8())) {
            std::printf("the plain floor's settings could not be written\n");
            return figures;
        }
        QProcess plain;
        m_watch.drain();
        QElapsedTimer timer;
        timer.start();
        bench::startIn(plain, bench::builtProgram("bench_plain_window"),
                       {QStringLiteral("--clue-rows"), settings, clueFile}, home);
        bench::MapWatch::Mapped opener;
        if (!plain.waitForStarted(bench::MapWatch::timeoutMs) ||
            !m_watch.waitForMap(plain.processId(), timer, opener, "Plain Rows")) {
            std::printf("the plain floor's window was not mapped\n");
            bench::stop(plain);
            return figures;
        }
        // As long as the program's process is given before its first action.
        QThread::msleep(2000);
        const char *failed = !plainRows(plain.processId(), opener.window, figures, !quick) ? "the plain rows"
                             : !openPlainField(figures)                                    ? "the plain field"
                             : quick                                                       ? nullptr
                             : !plainField(figures, out, clue)                             ? "the plain field"
                             : !plainDrawer(plain.processId(), figures) ? "the plain drawer"
                                                                        : nullptr;
        if (failed)
            std::printf("%s failed: a window was not mapped, an area did not settle or the field's text was "
                        "not the clue one character shorter\n",
                        failed);
        bench::stop(plain);
        return figures;
    }

private:
    void clickAt(xcb_window_t window, const QPoint &point)
    {
        m_input.moveTo(window, point.x(), point.y());
        m_input.click();
    }

    // A window that has just mapped, timed until its area shows its rows: once its first row's word shows
    // as it did in the first process (whose short clue paints at once), then settled. Until the program
    // has painted the window, it shows the screen as it was beneath it.
    double toRowsShown(xcb_window_t window, const QRect &area, const QRect &word, quint64 &learned,
                       const QElapsedTimer &timer)
    {
        if (learned != 0)
            return bench::timeToFinal(m_watch, window, area, timer, watchMs, 0,
                                      [&] { return m_watch.grab(window, word) == learned; });
        const double ms = bench::timeToFinal(m_watch, window, area, timer, watchMs);
        learned = ms < 0 ? 0 : m_watch.grab(window, word);
        return ms;
    }

    // Starts the timer as the click goes out.
    void clickTimed(xcb_window_t window, const QPoint &point, QElapsedTimer &timer)
    {
        m_input.moveTo(window, point.x(), point.y());
        m_watch.drain();
        timer.start();
        m_input.click();
    }

    // Where the plain floor puts its controls, and what its list shows (see bench_plain_window).
    QString plainSettings(const QString &home, const QString &clue, const QList<ClueLists::Row> &rows) const
    {
        const auto rect = [](const QRect &r) {
            return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        const auto size = [](const QSize &s) {
            return QStringLiteral("%1,%2").arg(s.width()).arg(s.height());
        };
        QString text = QStringLiteral("clues %1\ndrawer %2\ndisplay %3\nlist %4\nfield %5\nimport %6\n"
                                      "alternate %7\ndrawerList %8\nwordColumn %9\n")
                           .arg(size(m_places.cluesWindow), size(m_places.drawerWindow),
                                rect(plainDisplayButton), rect(m_places.cluesList), rect(plainFieldPlace()),
                                rect(m_places.importButton), rect(m_places.alternateButton),
                                rect(m_places.drawerList), QString::number(m_places.wordCell.width()));
        text +=
            QStringLiteral("rowHeight %1\nfont %2\n").arg(m_places.wordCell.height()).arg(m_places.listFont);
        for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
            text += QStringLiteral("library %1\n").arg(libraryFile(home, slot));
        for (const ClueLists::Row &row : rows)
            text += row.clue == clue ? QStringLiteral("longRow %1\n").arg(row.word)
                                     : QStringLiteral("row %1\t%2\n").arg(row.word, row.clue);
        return text;
    }

    // The clue's cell, four of its lines high: with its frame, the plain field shows no whole line in a
    // cell's height.
    QRect plainFieldPlace() const
    {
        return QRect(m_places.clueCell.topLeft(),
                     QSize(m_places.clueCell.width(), 4 * m_places.clueCell.height()));
    }

    bool plainRows(qint64 pid, xcb_window_t opener, PlainFigures &figures, bool withRepaints)
    {
        m_watch.focus(opener);
        QElapsedTimer timer;
        clickTimed(opener, plainDisplayButton.center(), timer);
        bench::MapWatch::Mapped clues;
        if (!m_watch.waitForMap(pid, timer, clues, "Plain Clues"))
            return false;
        m_plainClues = clues.window;
        figures.display =
            toRowsShown(m_plainClues, m_places.cluesList, m_places.cluesWords, m_plainCluesWords, timer);
        if (withRepaints)
            figures.repaint = repaints(m_plainClues, figures.repaints);
        return figures.display >= 0 && (!withRepaints || figures.repaint >= 0);
    }

    bool openPlainField(PlainFigures &figures)
    {
        const QRect cell = plainFieldPlace();
        const QSet<quint64> before = bench::picturesOver(m_watch, m_plainClues, cell, 300);
        QElapsedTimer timer;
        m_input.moveTo(m_plainClues, m_places.clueCell.center().x(), m_places.clueCell.center().y());
        timer.start();
        m_input.click();
        m_input.click();
        figures.editor = bench::timeToSettled(m_watch, m_plainClues, cell, timer, watchMs, before);
        return figures.editor >= 0;
    }

    bool plainField(PlainFigures &figures, const QString &out, const QString &clue)
    {
        const QRect cell = plainFieldPlace();
        m_watch.focus(m_plainClues);
        if (!m_input.key(bench::FakeInput::end, {bench::FakeInput::control}))
            return false;
        QElapsedTimer timer;
        timer.start();
        if (bench::timeToSettled(m_watch, m_plainClues, cell, timer, watchMs, {}) < 0)
            return false;
        const QSet<quint64> before = bench::picturesOver(m_watch, m_plainClues, cell, 1100);
        timer.start();
        m_input.key(bench::FakeInput::backspace);
        figures.keystroke = bench::timeToSettled(m_watch, m_plainClues, cell, timer, watchMs, before);
        const QString expected = clue.chopped(1);
        figures.right = figures.keystroke >= 0 && m_input.key(bench::FakeInput::returnKey) &&
                        becomes([&] { return QString::fromUtf8(bench::fileBytes(out)) == expected; });
        return figures.right;
    }

    bool plainDrawer(qint64 pid, PlainFigures &figures)
    {
        return drawerSteps(m_plainClues, pid, "Plain Import", m_plainDrawerWords, figures.import,
                           figures.alternate);
    }

    bool cluesWindow(xcb_window_t main, Figures &figures, bool withRepaints)
    {
        // "Display Clues" lies in the content, below the menu bar and the toolbar.
        const QRect mainPlace = m_watch.placeOf(main);
        const QPoint button =
            QPoint(0, mainPlace.height() - MainWindow::contentHeight) + QPoint(1053 + 59, 249 + 10);
        m_watch.focus(main);
        QElapsedTimer timer;
        clickTimed(main, button, timer);
        bench::MapWatch::Mapped clues;
        if (!m_watch.waitForMap(m_pid, timer, clues, "Clues") || clues.title != "Clues")
            return false;
        m_clues = clues.window;
        figures.display = toRowsShown(m_clues, m_places.cluesList, m_places.cluesWords, m_cluesWords, timer);
        if (!withRepaints || figures.display < 0)
            return figures.display >= 0;
        figures.repaint = repaints(m_clues, figures.repaints);
        return figures.repaint >= 0;
    }

    // Clicks on the first row's word, then on the second's and the first's in turn, each timed to the
    // first row painted again (selected, left, selected, ...): `repaintClicks` samples, the last leaving the
    // first row selected. The program's and the plain floor's alike; the median, -1 when one did not settle.
    double repaints(xcb_window_t window, QList<double> &samples)
    {
        const QRect secondWord = m_places.wordCell.translated(0, m_places.wordCell.height());
        for (int click = 0; click < repaintClicks; ++click) {
            const QRect &word = click % 2 == 0 ? m_places.wordCell : secondWord;
            const quint64 before = m_watch.grab(window, m_places.clueRow);
            QElapsedTimer timer;
            clickTimed(window, word.center(), timer);
            const double ms = bench::timeToFinal(m_watch, window, m_places.clueRow, timer, watchMs, before);
            if (ms < 0)
                return -1;
            samples.append(ms);
        }
        return bench::spreadOf(samples).median;
    }

    bool openEditor(Figures &figures)
    {
        const QRect &cell = m_places.clueCell;
        const QSet<quint64> before = bench::picturesOver(m_watch, m_clues, cell, 300);
        QElapsedTimer timer;
        m_input.moveTo(m_clues, cell.center().x(), cell.center().y());
        timer.start();
        m_input.click();
        m_input.click();
        figures.editor = bench::timeToSettled(m_watch, m_clues, cell, timer, watchMs, before);
        return figures.editor >= 0;
    }

    // End, then Backspace in the editor the double-click opened, and Return.
    bool editor(Figures &figures)
    {
        const QRect &cell = m_places.clueCell;
        QElapsedTimer timer;
        m_watch.focus(m_clues);
        m_input.key(bench::FakeInput::end);
        timer.start();
        if (bench::timeToSettled(m_watch, m_clues, cell, timer, watchMs, {}) < 0)
            return false;
        const QSet<quint64> before = bench::picturesOver(m_watch, m_clues, cell, 1100);
        timer.start();
        m_input.key(bench::FakeInput::backspace);
        // A clue that the field cannot show to its end shows no change: the saved document tells whether
        // the key took.
        figures.keystroke = bench::timeToSettled(m_watch, m_clues, cell, timer, watchMs, before);
        return m_input.key(bench::FakeInput::returnKey);
    }

    bool saved(Figures &figures, const QString &document, const QString &word, const QString &clue)
    {
        QThread::msleep(300);
        m_watch.focus(m_clues);
        const QString expected = clue.chopped(1);
        figures.documentRight = m_input.key('s', {bench::FakeInput::control}) &&
                                becomes([&] { return savedClue(document, word) == expected; });
        return figures.documentRight;
    }

    bool drawer(Figures &figures)
    {
        return drawerSteps(m_clues, m_pid, "Import Clues", m_drawerWords, figures.import, figures.alternate);
    }

    // Import Clues from the clues window to the drawer's rows painted, then Alternate Clues to its rows
    // painted again: the program's and the plain floor's alike.
    bool drawerSteps(xcb_window_t clues, qint64 pid, const char *title, quint64 &words, double &import,
                     double &alternate)
    {
        QElapsedTimer timer;
        clickTimed(clues, m_places.importButton.center(), timer);
        bench::MapWatch::Mapped drawer;
        if (!m_watch.waitForMap(pid, timer, drawer, title))
            return false;
        import = toRowsShown(drawer.window, m_places.drawerList, m_places.drawerWord, words, timer);
        const quint64 before = m_watch.grab(drawer.window, m_places.drawerList);
        clickTimed(clues, m_places.alternateButton.center(), timer);
        alternate = bench::timeToFinal(m_watch, drawer.window, m_places.drawerList, timer, watchMs, before);
        return import >= 0 && alternate >= 0;
    }

    bool maintenance(Figures &figures, const QString &home, const QString &word, const QString &clue)
    {
        m_watch.focus(m_clues);
        m_watch.drain();
        QElapsedTimer timer;
        timer.start();
        bench::MapWatch::Mapped offer;
        if (!m_input.key('c', {bench::FakeInput::control, bench::FakeInput::shift}) ||
            !m_watch.waitForMap(m_pid, timer, offer))
            return false;
        QThread::msleep(300);
        m_watch.focus(offer.window);
        m_watch.drain();
        timer.start();
        bench::MapWatch::Mapped window;
        const QByteArray title = MaintainCluesWindow::title.toUtf8();
        if (!m_input.key(bench::FakeInput::escape) || !m_watch.waitForMap(m_pid, timer, window, title))
            return false;
        if (toRowsShown(window.window, m_places.maintenanceList, m_places.maintenanceWord, m_maintenanceWords,
                        timer) < 0)
            return false;
        const QRect &area = m_places.maintenanceArea;
        QSet<quint64> before = bench::picturesOver(m_watch, window.window, area, 300);
        clickTimed(window.window, m_places.maintenanceWord.center(), timer);
        figures.areaShown = bench::timeToSettled(m_watch, window.window, area, timer, watchMs, before);
        if (figures.areaShown < 0)
            return false;
        clickAt(window.window, area.center());
        m_watch.focus(window.window);
        m_input.key(bench::FakeInput::end, {bench::FakeInput::control});
        timer.start();
        if (bench::timeToSettled(m_watch, window.window, area, timer, watchMs, {}) < 0)
            return false;
        before = bench::picturesOver(m_watch, window.window, area, 1100);
        timer.start();
        m_input.key(bench::FakeInput::backspace);
        figures.areaKeystroke = bench::timeToSettled(m_watch, window.window, area, timer, watchMs, before);
        if (figures.areaKeystroke < 0)
            return false;
        const QString expected = clue.chopped(1);
        clickAt(window.window, m_places.saveButton.center());
        figures.libraryRight = becomes([&] { return libraryClue(home, word) == expected; });
        clickAt(window.window, m_places.closeButton.center());
        return figures.libraryRight && becomes([&] { return !m_watch.viewable(window.window); });
    }

    bool exported(Figures &figures)
    {
        QElapsedTimer timer;
        clickTimed(m_clues, m_places.exportButton.center(), timer);
        bench::MapWatch::Mapped message;
        if (!m_watch.waitForMap(m_pid, timer, message))
            return false;
        const QRect place = m_watch.placeOf(message.window);
        figures.exported =
            bench::timeToFinal(m_watch, message.window, QRect(QPoint(0, 0), place.size()), timer, 300);
        m_watch.focus(message.window);
        m_input.key(bench::FakeInput::returnKey);
        return figures.exported >= 0;
    }

    bench::MapWatch &m_watch;
    bench::FakeInput &m_input;
    const Places &m_places;
    qint64 m_pid = 0;
    xcb_window_t m_clues = 0;
    quint64 m_cluesWords = 0;
    quint64 m_drawerWords = 0;
    quint64 m_maintenanceWords = 0;
    xcb_window_t m_plainClues = 0;
    quint64 m_plainCluesWords = 0;
    quint64 m_plainDrawerWords = 0;
};

// A step's samples, one for each run, of the program's processes or the plain floor's; one whose result
// never showed counts as the whole time it was watched.
template <typename Run> QList<double> samplesOf(const QList<Run> &runs, double Run::*figure)
{
    QList<double> samples;
    for (const Run &figures : runs)
        samples.append(figures.*figure < 0 ? double(bench::MapWatch::timeoutMs) : figures.*figure);
    return samples;
}

// Every repaint of every run, the clicks that never showed theirs counted as the whole time watched.
template <typename Run>
QList<double> repaintsOf(const QList<Run> &runs, QList<double> Run::*repaints = &Run::repaints)
{
    QList<double> samples;
    for (const Run &figures : runs) {
        samples += figures.*repaints;
        for (qsizetype missing = (figures.*repaints).size(); missing < repaintClicks; ++missing)
            samples.append(double(bench::MapWatch::timeoutMs));
    }
    return samples;
}

// The first quartile of a step's samples: the quarter of them least stretched by the rest of the machine
// lies at or below it; -1 for no samples.
double firstQuartileOf(QList<double> samples)
{
    if (samples.isEmpty())
        return -1;
    std::sort(samples.begin(), samples.end());
    return samples.at((samples.size() - 1) / 4);
}

// A clue's repaints beside the plain views': the first quartile of each side's clicks, and their ratio.
struct Quartiles
{
    double ours = -1;
    double floor = -1;
    double ratio() const { return ours / floor; }
};

Quartiles quartilesOf(const bench::InTurn &samples)
{
    return {firstQuartileOf(samples.ours), firstQuartileOf(samples.floor)};
}

// The samples of a step doubled: each one lengthened by their median, as a delay of the median in the
// step's code lengthens it.
QList<double> doubled(QList<double> samples)
{
    const double median = bench::spreadOf(samples).median;
    for (double &ms : samples)
        ms += median;
    return samples;
}

// What the figure of a step judged above would have been with the step doubled, worked out from this run's
// own samples, and whether its limit would have seen it: not a verdict.
void printDoubled(double figure, double limit)
{
    std::printf("  with it doubled (each sample lengthened by its median): %.2f x, %s its limit of %.3g x\n",
                figure, figure > limit ? "over, so seen by," : "NOT OVER, so unseen by,", limit);
}

// Milliseconds as "12.1/9.3/10.0".
QByteArray msList(const QList<double> &samples)
{
    QByteArrayList texts;
    for (const double ms : samples)
        texts.append(QByteArray::number(ms, 'f', 1));
    return texts.isEmpty() ? QByteArray("-1") : texts.join('/');
}

} // namespace

int main(int argc, char *argv[])
{
    // The program's windows are laid out here as the program lays them out, on the same display; this
    // process's own preferences stay in a folder of its own.
    const QTemporaryDir own;
    qputenv("XDG_CONFIG_HOME", own.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", own.path().toLocal8Bit());
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : defaultRuns;
    bench::MapWatch watch;
    bench::FakeInput input;
    if (!bench::hasDisplay(watch, argv[0]))
        return 1;
    if (!input.ok()) {
        std::printf("MISSING: the X server has no XTEST extension or keyboard map\n");
        return 1;
    }
    if (!XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok()) {
        std::printf("FAILED: the preferences file in %s could not be bound\n", qPrintable(own.path()));
        return 1;
    }
    const Places places = measurePlaces();
    const QTemporaryDir home;
    if (!bench::makeAccount(watch, bench::builtProgram("tavelin"), home.path())) {
        std::printf("the program's first start failed\n");
        return 1;
    }
    const QString document = home.filePath(QStringLiteral("clues.tvd"));
    // Import, Alternate, and Backspace beside the area and beside the plain field, each clue's: twice the
    // largest ratio of six whole runs of 8 on two CPUs beside other work, four at load 9 to 16 on eight CPUs
    // and two at 1 to 3, which moved up to 2.5 x from run to run and with the load (CJK Alternate 0.39 to
    // 1.43 x, the '&' Backspace beside the plain field 0.26 to 0.72 x), so that they are reported, not
    // judged, unless a ratio goes a third past that largest.
    // The editor's, each clue's: in those six runs the median of its ratios was 0.67 to 0.98 x the plain
    // field's ('&'), 0.72 to 0.97 x (words), 0.92 to 1.25 x (CJK) and 0.90 to 1.30 x (accents); each limit
    // is above the largest and below twice the smallest, so that a doubling of the clue's double-click
    // crosses it.
    const QList<Kind> kinds{{"'&' without a space", ampersands(), {1.3, 2.4, 2.9, 1.9, 1.5}},
                            {"words of 2 to 9 letters", words(false), {1.35, 2.2, 1.3, 7.1, 2.3}},
                            {"CJK characters", ideographs(), {1.8, 2.4, 2.9, 3.1, 2.2}},
                            {"words with combining accents", words(true), {1.75, 5.4, 2.0, 2.1, 2.3}}};
    std::printf("clues of %lld characters; %d runs\n", qint64(clueLength), runs);
    bench::printLoad("at the start");

    Session session(watch, input, places);
    QList<QList<Figures>> longRuns(kinds.size());
    QList<QList<PlainFigures>> plainRuns(kinds.size());
    // The processes that only display the window and open the editor, a pair of them beside each pair above.
    QList<QList<Figures>> quickRuns(kinds.size());
    QList<QList<PlainFigures>> plainQuickRuns(kinds.size());
    const QString clueFile = home.filePath(QStringLiteral("clue.txt"));
    for (int run = 0; run < runs; ++run) {
        // The kinds take turns going first; the plain floor's process of a kind goes right before or right
        // after the program's, changing from run to run.
        const bool plainFirst = run % 2 == 0;
        for (int i = 0; i < kinds.size(); ++i) {
            const int k = (i + run) % kinds.size();
            const QString &clue = kinds.at(k).clue;
            const Crossword crossword = writeCrossword(clue, document);
            if (crossword.first.isEmpty() || !writeLibrary(home.path(), crossword, clue) ||
                !bench::writeSynced(clueFile, clue.toUtf8())) {
                std::printf("the crossword, the clue library or the clue's file could not be written\n");
                return 1;
            }
            const QList<ClueLists::Row> rows = ClueLists::rowsFor(Globals::the_words, Globals::the_clues);
            const auto plain = [&](bool quick) {
                const PlainFigures figures = session.plainRun(home.path(), clueFile, clue, rows, quick);
                (quick ? plainQuickRuns : plainRuns)[k].append(figures);
                if (quick)
                    std::printf("run %d, %s, plain floor, quick: display %.0f, field %.0f ms\n", run + 1,
                                kinds.at(k).name, figures.display, figures.editor);
                else
                    std::printf(
                        "run %d, %s, plain floor: display %.0f, repaints %s, field %.0f, keystroke %.0f, "
                        "import %.0f, alternate %.0f ms\n",
                        run + 1, kinds.at(k).name, figures.display, msList(figures.repaints).constData(),
                        figures.editor, figures.keystroke, figures.import, figures.alternate);
                std::fflush(stdout);
            };
            const auto program = [&](bool quick) {
                const Figures figures = session.run(home.path(), document, crossword, clue, quick);
                (quick ? quickRuns : longRuns)[k].append(figures);
                if (quick)
                    std::printf("run %d, %s, quick: display %.0f, editor %.0f ms\n", run + 1,
                                kinds.at(k).name, figures.display, figures.editor);
                else
                    std::printf(
                        "run %d, %s: display %.0f, repaints %s, editor %.0f, keystroke %.0f, import %.0f, "
                        "alternate %.0f, area %.0f, area keystroke %.0f, export %.0f ms\n",
                        run + 1, kinds.at(k).name, figures.display, msList(figures.repaints).constData(),
                        figures.editor, figures.keystroke, figures.import, figures.alternate,
                        figures.areaShown, figures.areaKeystroke, figures.exported);
                std::fflush(stdout);
            };
            // A quick pair, then the whole steps.
            for (const bool quick : {true, false}) {
                if (plainFirst)
                    plain(quick);
                program(quick);
                if (!plainFirst)
                    plain(quick);
            }
        }
    }

    const auto allRight = [](const QList<Figures> &list, bool Figures::*right) {
        return std::all_of(list.begin(), list.end(), [right](const Figures &f) { return f.*right; });
    };
    const auto plainAllRight = [](const QList<PlainFigures> &list) {
        return std::all_of(list.begin(), list.end(), [](const PlainFigures &f) { return f.right; });
    };
    const char *display = "Display Clues to the rows painted (first action)";
    const char *repaint = "a click on a word to the first row painted again";
    const char *editor = "a double-click on the clue to its editor shown";
    const char *plainViews = "floor: the same in plain Qt views";
    const char *plainField = "floor: the same to a plain QPlainTextEdit shown";
    // Each run's process of the program beside the plain floor's right before or after it, which meet the
    // machine at nearly the same moment: the two times and their ratio.
    const auto printRatios = [](const char *what, const char *floorName, const bench::InTurn &samples) {
        bench::printPair(what, floorName, samples);
        bench::printRow("ratio in each run", bench::ratiosOf(samples.ours, samples.floor), "x");
    };
    const char *blind = "the ratio moves too much from run to run for a bound to see the step take half "
                        "as long again";
    bool allEditedRight = true;
    bool allPlainRight = true;
    bench::InTurn displays;
    // Each clue's repaint figures, and with its repaint doubled.
    QList<Quartiles> repaintQuartiles(kinds.size());
    QList<Quartiles> repaintsDoubled(kinds.size());
    for (qsizetype k = 0; k < kinds.size(); ++k) {
        const QList<Figures> &ours = longRuns.at(k);
        const QList<PlainFigures> &plain = plainRuns.at(k);
        const Limits &limits = kinds.at(k).limits;
        const bool editedRight =
            allRight(ours, &Figures::documentRight) && allRight(ours, &Figures::libraryRight);
        const bool plainRight = plainAllRight(plain);
        allEditedRight = allEditedRight && editedRight;
        allPlainRight = allPlainRight && plainRight;
        std::printf("\n%s\n", kinds.at(k).name);
        const bool kindSame = editedRight && plainRight;
        // The quick processes beside the whole ones: the display and the editor's double-click of both.
        const QList<Figures> withQuick = ours + quickRuns.at(k);
        const QList<PlainFigures> plainWithQuick = plain + plainQuickRuns.at(k);
        // This clue's share of the display, judged over the four clues together below.
        const bench::InTurn kindDisplays{samplesOf(plainWithQuick, &PlainFigures::display),
                                         samplesOf(withQuick, &Figures::display)};
        printRatios(display, plainViews, kindDisplays);
        displays.floor += kindDisplays.floor;
        displays.ours += kindDisplays.ours;
        // A row's repaint: the first quartile of the clue's clicks beside the plain views', judged below on
        // the largest of the four clues'.
        const bench::InTurn kindRepaints{repaintsOf(plain), repaintsOf(ours)};
        bench::printPair(repaint, plainViews, kindRepaints);
        repaintQuartiles[k] = quartilesOf(kindRepaints);
        repaintsDoubled[k] = quartilesOf({kindRepaints.floor, doubled(kindRepaints.ours)});
        std::printf(
            "  first quartile of %lld clicks %.3f ms, %.2f x the floor's %.3f ms (no bound of its own: "
            "the largest of the four clues' is judged below)\n",
            qint64(kindRepaints.ours.size()), repaintQuartiles[k].ours, repaintQuartiles[k].ratio(),
            repaintQuartiles[k].floor);
        // The editor's double-click: the median of the ratios of the two processes of each pair.
        const bench::InTurn kindEditors{samplesOf(plainWithQuick, &PlainFigures::editor),
                                        samplesOf(withQuick, &Figures::editor)};
        printRatios(editor, plainField, kindEditors);
        const QList<double> editorRatios = bench::ratiosOf(kindEditors.ours, kindEditors.floor);
        bench::printPairedVerdict(editor, bench::spreadOf(editorRatios).median,
                                  bench::spreadOf(kindEditors.floor).median, kindSame, limits.editor);
        printDoubled(bench::spreadOf(bench::ratiosOf(doubled(kindEditors.ours), kindEditors.floor)).median,
                     limits.editor);
        const struct
        {
            const char *what;
            double Figures::*figure;
            double PlainFigures::*floor;
            double limit;
        } drawerSteps[] = {{"Import Clues to the drawer's rows painted", &Figures::import,
                            &PlainFigures::import, limits.import},
                           {"Alternate Clues to the drawer's rows painted", &Figures::alternate,
                            &PlainFigures::alternate, limits.alternate}};
        for (const auto &step : drawerSteps)
            bench::printBeside(step.what, plainViews,
                               {samplesOf(plain, step.floor), samplesOf(ours, step.figure)}, kindSame,
                               bench::Goal{step.limit}, blind);
        const QList<double> areaKeystroke = samplesOf(ours, &Figures::areaKeystroke);
        const QList<double> keystroke = samplesOf(ours, &Figures::keystroke);
        const char *backspace = "Backspace at the end of the clue to the clue shown, beside the area";
        bench::printPair(backspace, "floor: the same in the clue's area", {areaKeystroke, keystroke});
        const QList<double> ratios = bench::ratiosOf(keystroke, areaKeystroke);
        bench::printRow("ratio in each process", ratios, "x");
        bench::printPairedVerdict(backspace, bench::spreadOf(ratios).median,
                                  bench::spreadOf(areaKeystroke).median, editedRight, limits.backspaceToArea,
                                  blind);
        bench::printBeside("Backspace at the end of the clue to the clue shown, beside a plain field",
                           "floor: the same in the plain QPlainTextEdit",
                           {samplesOf(plain, &PlainFigures::keystroke), keystroke}, kindSame,
                           bench::Goal{limits.backspaceToPlain}, blind);
        std::printf("Export Clues to its message shown (no goal)\n");
        bench::printRow("measured", samplesOf(ours, &Figures::exported));
    }

    // The display, the first action of each process, judged over the four clues together.
    std::printf("\nthe four clues together\n");
    const bool same = allEditedRight && allPlainRight;
    printRatios(display, plainViews, displays);
    const QList<double> displayRatios = bench::ratiosOf(displays.ours, displays.floor);
    bench::printPairedVerdict(display, bench::spreadOf(displayRatios).median,
                              bench::spreadOf(displays.floor).median, same, displayLimit);
    printDoubled(bench::spreadOf(bench::ratiosOf(doubled(displays.ours), displays.floor)).median,
                 displayLimit);
    // A row's repaint: the largest of the four clues' ratios, so that one clue's repaint doubled is seen.
    const auto byRatio = [](const Quartiles &a, const Quartiles &b) { return a.ratio() < b.ratio(); };
    const qsizetype largest = std::max_element(repaintQuartiles.begin(), repaintQuartiles.end(), byRatio) -
                              repaintQuartiles.begin();
    const Quartiles &worst = repaintQuartiles.at(largest);
    const QByteArray repaintWhat = QByteArray(repaint) +
                                   ", the largest of the four clues' first-quartile ratios (" +
                                   kinds.at(largest).name + ")";
    bench::printBound(repaintWhat.constData(), repaintLimit, worst.ratio(), same,
                      QByteArray::number(worst.ratio(), 'f', 2) + " x, the first quartile " +
                          QByteArray::number(worst.ours, 'f', 3) + " ms beside the plain views' " +
                          QByteArray::number(worst.floor, 'f', 3) + " ms; goal at most " +
                          QByteArray::number(repaintLimit, 'g', 3) + " x; limit " +
                          QByteArray::number(repaintLimit * worst.floor, 'f', 3) + " ms, headroom " +
                          QByteArray::number(repaintLimit * worst.floor - worst.ours, 'f', 3) + " ms" +
                          (same ? ", same result" : ", RESULTS DIFFER"));
    for (qsizetype k = 0; k < kinds.size(); ++k) {
        double figure = repaintsDoubled.at(k).ratio();
        for (qsizetype other = 0; other < kinds.size(); ++other)
            if (other != k)
                figure = std::max(figure, repaintQuartiles.at(other).ratio());
        std::printf("  %s:", kinds.at(k).name);
        printDoubled(figure, repaintLimit);
    }
    return bench::finishReporting();
}
