// A clue of 1,048,576 characters without a space against one of the same length in words, in "Clues
// Maintenance", each step timed until the clue area has painted it: the first selection of the word in
// a freshly started program (each side in a program of its own, taken in turn), later selections in one
// window, a paste into an emptied area and a keystroke at the end of the clue; then the lines of the same
// clues as the printed page wraps them. The clue in words is the floor of each step; the goal is at most
// 2 x the floor. Both sides must show (or wrap) exactly their clue. A keystroke at the end of a clue of
// 'a' and 65,536 combining accents and of one of 1,048,576 CJK characters is timed beside the same floor,
// with the goal of one second. Last, the caret left in the clue area while nothing happens: the main
// thread's processor time over 10 s with the clue of accents, the '&' one and the CJK one, beside the same
// with the focus in the word list; the goal is less than a tenth of the time. The number of runs is the
// argument (9 when none is given); the idle measure takes three intervals a side.
#include "BenchWindows.h"

#include "clue_library/ClueLibrary.h"
#include "clue_library/ClueTextArea.h"
#include "clue_library/MaintainCluesWindow.h"
#include "framework/ARListBox.h"
#include "framework/ScriptedPrompts.h"
#include "printing/FontMetricsMeasure.h"
#include "printing/PrintProperties.h"
#include "storage/PlistDict.h"
#include "storage/XMLDictionary.h"
#include "storage/XMLPreferences.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QTextCursor>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

constexpr qsizetype clueLength = 1048576;
constexpr bench::Goal goal{2.0, 0};
const QString unbrokenWord = QStringLiteral("unbroken");
const QString spacedWord = QStringLiteral("spaced");
const QString shortWord = QStringLiteral("short");
const QString accentsWord = QStringLiteral("accents");
const QString ideographsWord = QStringLiteral("ideographs");
constexpr int idleRuns = 3;
constexpr int idleIntervalMs = 10000;
const QString shortClue = QStringLiteral("A clue of a few words");

QString unbrokenClue()
{
    return QString(clueLength, QLatin1Char('&'));
}

// Words of 2 to 9 letters, one space apart, made the same way every run.
QString spacedClue()
{
    return bench::randomWords(clueLength);
}

QString clueOf(const QString &word)
{
    if (word == accentsWord)
        return bench::accentsClue();
    if (word == ideographsWord)
        return bench::ideographsClue(clueLength);
    return word == unbrokenWord ? unbrokenClue() : spacedClue();
}

bool writeLibrary()
{
    if (!QDir().mkpath(ClueLibrary::folder()))
        return false;
    const PlistDictRef first = PlistDict::create();
    first->insert(shortWord, shortClue);
    first->insert(spacedWord, spacedClue());
    first->insert(unbrokenWord, unbrokenClue());
    first->insert(accentsWord, bench::accentsClue());
    first->insert(ideographsWord, bench::ideographsClue(clueLength));
    if (!XMLDictionary::SaveXML(first, ClueLibrary::file(1), true, BoundedFile::clueFile))
        return false;
    for (int slot = 2; slot <= ClueLibrary::slotCount; ++slot)
        if (!XMLDictionary::SaveXML(PlistDict::create(), ClueLibrary::file(slot), true,
                                    BoundedFile::clueFile))
            return false;
    return true;
}

double timeMs(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The window opened as the maintenance command opens it, and painted.
MaintainCluesWindow *openWindow()
{
    MaintainCluesWindow *window = nullptr;
    bench::PaintWatch painted([&window](QWidget *widget) { return window && widget->window() == window; });
    window = maintain_clues_window();
    painted.wait();
    QCoreApplication::processEvents();
    return window;
}

// A click on the word's row, as the mouse makes it.
void clickWord(MaintainCluesWindow *window, const QString &word)
{
    ARListBox *list = window->word_list_box;
    int row = 0;
    while (row < list->ListCount() && list->Cell(row, 0) != word)
        ++row;
    list->scrollTo(list->model()->index(row, 0));
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    const QPoint global = list->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(list->viewport(), &release);
}

void pressKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// A step timed until the first clue area has painted.
double toAreaPainted(MaintainCluesWindow *window, const std::function<void()> &step)
{
    bench::PaintWatch painted(
        [window](QWidget *widget) { return widget == window->clue_text_area[1]->viewport(); });
    return timeMs([&] {
        step();
        painted.wait();
    });
}

// Selects the word in a fresh window of this program and prints the milliseconds until the area
// painted, and whether it shows the word's clue: "<ms> <1 or 0>".
int firstSelection(const QString &word)
{
    MaintainCluesWindow *window = openWindow();
    const double ms = toAreaPainted(window, [&] { clickWord(window, word); });
    const bool same = window->clue_text_area[1]->clue() == clueOf(word);
    std::printf("%.3f %d\n", ms, same ? 1 : 0);
    return 0;
}

// The first selection in a program of its own, started from this one on the library written here.
bool firstSelectionApart(const QString &word, const QString &home, QList<double> &samples)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first"), word});
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return false;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2)
        return false;
    samples.append(fields[0].toDouble());
    return fields[1] == "1";
}

void benchFirstSelection(const QString &home, int runs)
{
    bench::InTurn samples;
    bool same = true;
    for (int run = 0; run < runs; ++run) {
        const bool floorFirst = run % 2 == 0;
        for (int side = 0; side < 2; ++side) {
            const bool floor = (side == 0) == floorFirst;
            same = firstSelectionApart(floor ? spacedWord : unbrokenWord, home,
                                       floor ? samples.floor : samples.ours) &&
                   same;
        }
    }
    bench::printBeside("first selection in a fresh program, to the area painted", "floor: the clue in words",
                       samples, same, goal);
}

void benchLaterSelections(MaintainCluesWindow *window, int runs)
{
    bool same = true;
    const auto select = [&](const QString &word) {
        // From a short clue, untimed, so that each selection lays out its clue afresh.
        clickWord(window, shortWord);
        QCoreApplication::processEvents();
        return [window, word] { return toAreaPainted(window, [&] { clickWord(window, word); }); };
    };
    bench::InTurn samples;
    for (int run = 0; run < runs; ++run) {
        for (int side = 0; side < 2; ++side) {
            const bool floor = (side == 0) == (run % 2 == 0);
            const QString word = floor ? spacedWord : unbrokenWord;
            (floor ? samples.floor : samples.ours).append(select(word)());
            same = same && window->clue_text_area[1]->clue() == clueOf(word);
        }
    }
    bench::printBeside("later selection in the same window, to the area painted", "floor: the clue in words",
                       samples, same, goal);
}

void benchPaste(MaintainCluesWindow *window, int runs)
{
    ClueTextArea *area = window->clue_text_area[4];
    bool same = true;
    bench::InTurn samples;
    for (int run = 0; run < runs; ++run) {
        for (int side = 0; side < 2; ++side) {
            const bool floor = (side == 0) == (run % 2 == 0);
            const QString text = floor ? spacedClue() : unbrokenClue();
            // Untimed: an empty area with the focus, the text on the clipboard.
            area->setClue(QString());
            area->setFocus();
            QGuiApplication::clipboard()->setText(text);
            QCoreApplication::processEvents();
            bench::PaintWatch painted([area](QWidget *widget) { return widget == area->viewport(); });
            (floor ? samples.floor : samples.ours).append(timeMs([&] {
                pressKey(area, Qt::Key_V, Qt::ControlModifier, QString());
                painted.wait();
            }));
            same = same && area->clue() == text;
        }
    }
    area->setClue(QString());
    bench::printBeside("paste into an empty area, to the area painted", "floor: the clue in words", samples,
                       same, goal);
}

// A keystroke at the end of the word's clue beside one at the end of the clue in words.
void benchKeystroke(MaintainCluesWindow *window, const QString &word, const char *what,
                    const bench::Goal &goal, int runs)
{
    ClueTextArea *area = window->clue_text_area[1];
    bool same = true;
    bench::InTurn samples;
    for (int run = 0; run < runs; ++run) {
        for (int side = 0; side < 2; ++side) {
            const bool floor = (side == 0) == (run % 2 == 0);
            const QString shown = floor ? spacedWord : word;
            // Untimed: the word shown afresh, the cursor at the end of its clue.
            clickWord(window, shortWord);
            clickWord(window, shown);
            area->setFocus();
            area->moveCursor(QTextCursor::End);
            QCoreApplication::processEvents();
            bench::PaintWatch painted([area](QWidget *widget) { return widget == area->viewport(); });
            (floor ? samples.floor : samples.ours).append(timeMs([&] {
                pressKey(area, Qt::Key_Z, {}, QStringLiteral("z"));
                painted.wait();
            }));
            same = same && area->clue() == clueOf(shown) + QLatin1Char('z');
            // The typed letter is not kept.
            area->setClue(clueOf(shown));
        }
    }
    bench::printBeside(what, "floor: the clue in words", samples, same, goal);
}

// The processor time of the calling thread, in milliseconds.
double threadCpuMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The main thread's processor time while events run for the interval with nothing to do, and how often
// the clue area painted meanwhile.
double idleCpuMs(ClueTextArea *area, int &areaPaints)
{
    int paints = 0;
    bench::PaintWatch watch([area, &paints](QWidget *widget) {
        paints += widget == area->viewport() ? 1 : 0;
        return false;
    });
    QEventLoop loop;
    QTimer::singleShot(idleIntervalMs, &loop, &QEventLoop::quit);
    const double start = threadCpuMs();
    loop.exec();
    const double used = threadCpuMs() - start;
    areaPaints = paints;
    return used;
}

// The word's clue in area 1, then in turn: the caret in the area, put there by a click as the user puts
// it, against the focus in the word list, each left alone for the interval. The caret must blink (the
// area paints) in every interval of the area and never in those of the list.
void benchIdle(MaintainCluesWindow *window, const QString &word, const char *what)
{
    ClueTextArea *area = window->clue_text_area[1];
    clickWord(window, shortWord);
    clickWord(window, word);
    QCoreApplication::processEvents();
    bool same = area->clue() == clueOf(word);
    bool quietList = true;
    int fewestPaints = std::numeric_limits<int>::max();
    bench::InTurn samples;
    for (int run = 0; run < idleRuns; ++run) {
        for (int side = 0; side < 2; ++side) {
            const bool floor = (side == 0) == (run % 2 == 0);
            if (floor) {
                window->word_list_box->setFocus(Qt::MouseFocusReason);
            } else {
                // A click sent from here moves no focus: the window system's would.
                area->setFocus(Qt::MouseFocusReason);
                const QPoint at(area->viewport()->width() / 2, 4);
                const QPoint global = area->viewport()->mapToGlobal(at);
                QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
                QApplication::sendEvent(area->viewport(), &press);
                QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
                QApplication::sendEvent(area->viewport(), &release);
            }
            // Untimed: what the change of focus repaints.
            QEventLoop settle;
            QTimer::singleShot(300, &settle, &QEventLoop::quit);
            settle.exec();
            int paints = 0;
            (floor ? samples.floor : samples.ours).append(idleCpuMs(area, paints));
            if (floor)
                quietList = quietList && paints == 0;
            else
                fewestPaints = std::min(fewestPaints, paints);
            same = same && area->clue() == clueOf(word);
        }
    }
    bench::printPair(what, "floor: the focus in the word list", samples, "ms of processor time");
    const double median = bench::spreadOf(samples.ours).median;
    // Without a caret blinking in the area, or with one in the list's intervals, nothing was measured.
    const bool measured = fewestPaints > 0 && quietList;
    bench::printBound(what, idleIntervalMs / 10.0, median, same && measured,
                      QByteArray::number(100.0 * median / idleIntervalMs, 'f', 1) +
                          " % of the interval; goal less than 10 %" +
                          (same ? ", same clue" : ", CLUE DIFFERS") + ", the area painted at least " +
                          QByteArray::number(fewestPaints) + " times an interval" +
                          (quietList ? "" : ", THE AREA PAINTED WITH THE FOCUS IN THE LIST"));
}

void benchPrintedLines(int runs)
{
    const TextStyle style{print_properties::clues_font, print_properties::clues_font_size};
    // The clue column of a letter page in two columns.
    const int width = 250;
    const QString unbroken = unbrokenClue();
    const QString spaced = spacedClue();
    bool same = true;
    // A measure of its own for each run: a measure keeps the lines of the long texts it laid out.
    const auto linesOf = [&](const QString &text) { return FontMetricsMeasure().lines(style, text, width); };
    const bench::InTurn samples =
        bench::inTurn([&] { same = linesOf(spaced).join(QString()) == spaced && same; },
                      [&] { same = linesOf(unbroken).join(QString()) == unbroken && same; }, runs);
    bench::printBeside("the clue's lines on the printed page (250 points wide)", "floor: the clue in words",
                       samples, same, goal);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--first") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        if (!XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok())
            return 1;
        ScriptedPrompts::install();
        return firstSelection(QString::fromLatin1(argv[2]));
    }
    bench::BenchHome home;
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    if (!XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok() || !writeLibrary()) {
        std::printf("FAILED: the preferences file or the clue library in %s could not be written\n",
                    qPrintable(home.path()));
        return 1;
    }
    // Messages are recorded, not shown.
    ScriptedPrompts::install();
    std::printf("clue of %lld characters: '&' without a space, against words of 2 to 9 letters; %d runs\n",
                qint64(clueLength), runs);
    bench::printLoad("at the start");

    benchFirstSelection(home.path(), runs);
    MaintainCluesWindow *window = openWindow();
    benchLaterSelections(window, runs);
    benchPaste(window, runs);
    benchKeystroke(window, unbrokenWord, "a keystroke at the end of the clue, to the area painted", goal,
                   runs);
    benchPrintedLines(runs);
    constexpr bench::Goal withinASecond{0, 1000};
    benchKeystroke(window, accentsWord,
                   "a keystroke after 'a' and 65,536 combining accents, to the area painted", withinASecond,
                   runs);
    benchKeystroke(window, ideographsWord,
                   "a keystroke at the end of 1,048,576 CJK characters, to the area painted", withinASecond,
                   runs);
    // The window is in front, as a user leaves it.
    window->activateWindow();
    benchIdle(window, accentsWord, "caret idle in 'a' and 65,536 combining accents, 10 s");
    benchIdle(window, unbrokenWord, "caret idle in 1,048,576 '&', 10 s");
    benchIdle(window, ideographsWord, "caret idle in 1,048,576 CJK characters, 10 s");

    return bench::finishReporting();
}
