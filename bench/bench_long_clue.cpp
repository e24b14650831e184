// A clue of 1,048,576 characters without a space against one of the same length in words, in "Clues
// Maintenance", each step timed until the clue area has painted it: the first selection of the word in
// a freshly started program (each side in a program of its own, taken in turn), later selections in one
// window, a paste into an emptied area and a keystroke at the end of the clue; then the lines of the same
// clues as the printed page wraps them. The clue in words is the floor of each step; the goal is at most
// 2 x the floor. Both sides must show (or wrap) exactly their clue. The number of runs is the argument
// (9 when none is given).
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
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QTextCursor>
#include <cstdio>
#include <cstring>

namespace {

constexpr qsizetype clueLength = 1048576;
constexpr bench::Goal goal{2.0, 0};
const QString unbrokenWord = QStringLiteral("unbroken");
const QString spacedWord = QStringLiteral("spaced");
const QString shortWord = QStringLiteral("short");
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

bool benchFirstSelection(const QString &home, int runs)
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
    return bench::printBeside("first selection in a fresh program, to the area painted",
                              "floor: the clue in words", samples, same, goal);
}

bool benchLaterSelections(MaintainCluesWindow *window, int runs)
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
    return bench::printBeside("later selection in the same window, to the area painted",
                              "floor: the clue in words", samples, same, goal);
}

bool benchPaste(MaintainCluesWindow *window, int runs)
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
    return bench::printBeside("paste into an empty area, to the area painted", "floor: the clue in words",
                              samples, same, goal);
}

bool benchKeystroke(MaintainCluesWindow *window, int runs)
{
    ClueTextArea *area = window->clue_text_area[1];
    bool same = true;
    bench::InTurn samples;
    for (int run = 0; run < runs; ++run) {
        for (int side = 0; side < 2; ++side) {
            const bool floor = (side == 0) == (run % 2 == 0);
            const QString word = floor ? spacedWord : unbrokenWord;
            // Untimed: the word shown afresh, the cursor at the end of its clue.
            clickWord(window, shortWord);
            clickWord(window, word);
            area->setFocus();
            area->moveCursor(QTextCursor::End);
            QCoreApplication::processEvents();
            bench::PaintWatch painted([area](QWidget *widget) { return widget == area->viewport(); });
            (floor ? samples.floor : samples.ours).append(timeMs([&] {
                pressKey(area, Qt::Key_A, {}, QStringLiteral("a"));
                painted.wait();
            }));
            same = same && area->clue() == clueOf(word) + QLatin1Char('a');
            // The typed letter is not kept.
            area->setClue(clueOf(word));
        }
    }
    return bench::printBeside("a keystroke at the end of the clue, to the area painted",
                              "floor: the clue in words", samples, same, goal);
}

bool benchPrintedLines(int runs)
{
    FontMetricsMeasure measure;
    const TextStyle style{print_properties::clues_font, print_properties::clues_font_size};
    // The clue column of a letter page in two columns.
    const int width = 250;
    const QString unbroken = unbrokenClue();
    const QString spaced = spacedClue();
    bool same = true;
    const bench::InTurn samples = bench::inTurn(
        [&] { same = measure.lines(style, spaced, width).join(QString()) == spaced && same; },
        [&] { same = measure.lines(style, unbroken, width).join(QString()) == unbroken && same; }, runs);
    return bench::printBeside("the clue's lines on the printed page (250 points wide)",
                              "floor: the clue in words", samples, same, goal);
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

    bool holds = benchFirstSelection(home.path(), runs);
    MaintainCluesWindow *window = openWindow();
    holds = benchLaterSelections(window, runs) && holds;
    holds = benchPaste(window, runs) && holds;
    holds = benchKeystroke(window, runs) && holds;
    holds = benchPrintedLines(runs) && holds;

    bench::printLoad("at the end");
    return holds ? 0 : 1;
}
