// The "Dictionary Maintenance" window of the built program (bin/tavelin) with Debian's 450,331-word list
// as the main dictionary, timed to what the user sees. Each run is a fresh process: its main window
// mapped and settled, Ctrl+Shift+D typed (the command offers a backup first) and Escape typed on the
// offer (" Dont Backup"). Keys and clicks go through the X server (XTEST); the list's area of the window
// is grabbed from the screen about every millisecond, and an action counts as seen at the first grab
// that shows what the area finally shows.
//
// - First opening: from Escape on the offer to the list's rows painted, with the dictionary as start-up
//   read it, and with the file changed on disk after start-up (a word appended out of order, as another
//   program's append leaves it). Floors, taken in turn: bench_plain_window --offer, a plain window that
//   shows a QListView of the same words at the list's place (read at its start-up), and
//   bench_plain_window --offer --read, which reads and decodes the file after the answer.
// - In the first window of each run: a word typed into "Edit Dictionary Word" and "Add Word to
//   Dictionary" clicked (the first add), a second word added, and the selected word deleted with
//   "Delete Selected Dictionary Word" (the first delete), each timed from the click to the list's area
//   showing the change, the file replaced as well (inotify on the folder). Floor, taken after each action:
//   the words' text made whole with Qt's own calls and a safe replace of a copy of the file by it, the
//   median of five. The file must hold exactly the words expected after each.
//
// Needs an X display: xvfb-run -a bin/bench_maintenance_window
#include "BenchSupport.h"
#include "ProgramRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <sys/inotify.h>
#include <vector>

namespace {

constexpr int runs = 15;
// Each limit 1.3 x the program's ratio to its floor at rest (8 CPUs, load below 1): for the openings the
// mean of three runs' medians, 1.10 to the offer, 1.21 to the rows painted and 0.50 with the file changed;
// for the edits one run's, 0.62, 0.59 and 0.61. Each floor is a Qt process or a safe replace doing the
// same work on the same words, taken in turn, so load stretches both alike; 30 % covers the wobble of
// 15 runs, and a step half as long again crosses it.
constexpr bench::Goal offerGoal{1.43};
constexpr bench::Goal paintedGoal{1.57};
constexpr bench::Goal changedGoal{0.65};
constexpr bench::Goal firstAddGoal{0.81};
constexpr bench::Goal secondAddGoal{0.77};
constexpr bench::Goal deleteGoal{0.79};

// Places of the form, in the window's own coordinates: the word field and the buttons.
struct Place
{
    int x, y, width, height;
    int centreX() const { return x + width / 2; }
    int centreY() const { return y + height / 2; }
};
constexpr Place wordField{20, 599, 210, 22};
constexpr Place addButton{40, 633, 170, 20};
constexpr Place deleteButton{20, 665, 218, 20};

// An area is watched at least this long.
constexpr qint64 openWatchMs = 1500;
constexpr qint64 editWatchMs = 600;

// The words the runs add; none is in the list, and they sort into its middle.
const QString firstWord = QStringLiteral("mmmbenchfirst");
const QString secondWord = QStringLiteral("mmmbenchsecond");
// The word appended to the file on disk, out of order, for the changed-file openings.
const QString appendedWord = QStringLiteral("kkkbenchappended");

// Renames of full_dict into place in the dictionaries folder.
class FolderWatch
{
public:
    explicit FolderWatch(const QString &folder)
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CREATE);
    }
    ~FolderWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;

    void drain()
    {
        poll();
        m_replaced = false;
    }
    // Whether full_dict was put in place since the last drain.
    bool replaced()
    {
        m_replaced = poll() || m_replaced;
        return m_replaced;
    }

private:
    bool poll()
    {
        bool seen = false;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                return seen;
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && qstrcmp(event->name, "full_dict") == 0)
                    seen = true;
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
    }

    int m_fd = -1;
    bool m_replaced = false;
};

struct Account
{
    QString home;
    QString dictionary;
    QStringList words;
    QByteArray original;
};

using Opening = bench::MaintenanceOpening;

// Starts the program (or the floor) and opens its maintenance window; `beforeCommand` runs once the
// main window has settled.
Opening open(bench::MapWatch &watch, bench::FakeInput &input, QProcess &process, const QString &program,
             const QStringList &arguments, const Account &account, const QByteArray &mainTitle,
             const QByteArray &windowTitle, const std::function<void()> &beforeCommand = {})
{
    watch.drain();
    QElapsedTimer timer;
    timer.start();
    bench::startIn(process, program, arguments, account.home);
    bench::MapWatch::Mapped main;
    if (!process.waitForStarted(bench::MapWatch::timeoutMs) ||
        !watch.waitForMap(process.processId(), timer, main, mainTitle)) {
        std::printf("%s: no main window\n", qPrintable(program));
        return {};
    }
    // Settled: the program has built its word index.
    QThread::msleep(1500);
    if (beforeCommand)
        beforeCommand();
    return bench::openMaintenance(watch, input, process.processId(), main.window, windowTitle, openWatchMs,
                                  program);
}

struct Edit
{
    double shownMs = -1;    // click to the list's area showing the change
    double replacedMs = -1; // click to full_dict renamed into place
    double floorMs = -1;
    bool sameBytes = false;
};

// The floor of an edit: the words' text made whole with Qt's own calls and a safe replace of a copy of the
// file by it, the work every edit must do; the median of a few, as one safe replace alone varies by half
// with the disk. -1 when a replace failed or wrote other bytes.
double editFloorMs(const Account &account, const QStringList &words, const QByteArray &expected)
{
    constexpr int repeats = 5;
    const QString copy = account.home + QStringLiteral("/floor_dict");
    QList<double> samples;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray bytes = (words.join(QLatin1Char('\r')) + QLatin1Char('\r')).toLatin1();
        const bool done = bench::safeReplace(copy, bytes);
        samples.append(double(timer.nsecsElapsed()) / 1e6);
        if (!done || bench::fileBytes(copy) != expected)
            return -1;
    }
    return bench::spreadOf(samples).median;
}

// Clicks a button of the window, times the change, checks the file and takes the floor.
Edit edit(bench::MapWatch &watch, bench::FakeInput &input, FolderWatch &folder, xcb_window_t window,
          const Place &button, const Account &account, const QStringList &after)
{
    Edit result;
    const QByteArray expected = bench::wordListBytes(after);
    input.moveTo(window, button.centreX(), button.centreY());
    folder.drain();
    const quint64 before = watch.grab(window, bench::maintenanceListArea);
    QElapsedTimer timer;
    timer.start();
    input.click();
    qint64 replacedNs = -1;
    result.shownMs = bench::timeToFinal(
        watch, window, bench::maintenanceListArea, timer, editWatchMs, before,
        [&folder] { return folder.replaced(); }, &replacedNs);
    result.replacedMs = double(replacedNs) / 1e6;
    result.sameBytes = bench::fileBytes(account.dictionary) == expected;
    result.floorMs = editFloorMs(account, after, expected);
    return result;
}

struct Series
{
    QList<double> samples;
    QList<double> floor;
    bool failed = false;

    void add(double ms, double floorMs)
    {
        failed = failed || ms < 0 || floorMs < 0;
        samples.append(ms);
        floor.append(floorMs);
    }
    bench::InTurn inTurn() const { return {floor, samples}; }
};

struct EditRows
{
    Series firstAdd, secondAdd, firstDelete;
    QList<double> replaced[3];
};

bool restore(const Account &account)
{
    return bench::writeSynced(account.dictionary, account.original);
}

// Another program's append to the file: a word behind the last, out of order.
void appendOutOfOrder(const Account &account)
{
    if (!bench::writeSynced(account.dictionary, appendedWord.toLatin1() + '\r', QIODevice::Append))
        std::printf("the word could not be appended to the dictionary\n");
}

// One run of the program on the unchanged dictionary: the opening, then the three edits, then "Close".
bool programRun(bench::MapWatch &watch, bench::FakeInput &input, FolderWatch &folder, const Account &account,
                Opening &opening, EditRows &rows)
{
    if (!restore(account))
        return false;
    QProcess process;
    opening = open(watch, input, process, bench::builtProgram("tavelin"), {}, account, "Untitled",
                   "Dictionary Maintenance");
    bool ok = opening.paintedMs >= 0;
    const QStringList one = bench::withWord(account.words, firstWord);
    const QStringList two = bench::withWord(one, secondWord);
    if (ok) {
        const xcb_window_t window = opening.window;
        watch.focus(window);
        input.moveTo(window, wordField.centreX(), wordField.centreY());
        input.click();
        QThread::msleep(100);
        const auto add = [&](const QString &word, const QStringList &after, Series &series,
                             QList<double> &replaced) {
            ok = ok && input.type(word);
            QThread::msleep(150);
            const Edit done = edit(watch, input, folder, window, addButton, account, after);
            if (!done.sameBytes)
                std::printf("adding %s left other words in the file\n", qPrintable(word));
            ok = ok && done.sameBytes;
            series.add(done.shownMs, done.floorMs);
            replaced.append(done.replacedMs);
        };
        add(firstWord, one, rows.firstAdd, rows.replaced[0]);
        add(secondWord, two, rows.secondAdd, rows.replaced[1]);
        // The word just added is the selected row.
        const Edit removed = edit(watch, input, folder, window, deleteButton, account, one);
        if (!removed.sameBytes)
            std::printf("the delete left other words in the file\n");
        ok = ok && removed.sameBytes;
        rows.firstDelete.add(removed.shownMs, removed.floorMs);
        rows.replaced[2].append(removed.replacedMs);
        // "Close" writes the list: the words it shows.
        if (ok && !(input.key(bench::FakeInput::escape) &&
                    bench::fileBecomes(account.dictionary, bench::wordListBytes(one)))) {
            std::printf("\"Close\" did not write the words the list should show\n");
            ok = false;
        }
    }
    bench::stop(process);
    return ok;
}

// One run of the program with the file changed on disk after start-up; "Close" then shows that the
// window listed the changed file's words.
bool changedRun(bench::MapWatch &watch, bench::FakeInput &input, const Account &account, Opening &opening)
{
    if (!restore(account))
        return false;
    QProcess process;
    opening = open(watch, input, process, bench::builtProgram("tavelin"), {}, account, "Untitled",
                   "Dictionary Maintenance", [&account] { appendOutOfOrder(account); });
    bool ok = opening.paintedMs >= 0;
    if (ok) {
        watch.focus(opening.window);
        ok = input.key(bench::FakeInput::escape) &&
             bench::fileBecomes(account.dictionary,
                                bench::wordListBytes(bench::withWord(account.words, appendedWord)));
        if (!ok)
            std::printf("the window did not list the changed file's words\n");
    }
    bench::stop(process);
    return ok;
}

// One run of the floor: the plain window, opened as the program's window is.
bool floorRun(bench::MapWatch &watch, bench::FakeInput &input, const Account &account, bool readAfter,
              bool changed, Opening &opening)
{
    if (!restore(account))
        return false;
    QProcess process;
    QStringList arguments{QStringLiteral("--offer"), account.dictionary};
    if (readAfter)
        arguments.append(QStringLiteral("--read"));
    opening = open(watch, input, process, bench::builtProgram("bench_plain_window"), arguments, account,
                   "Plain", "Plain Maintenance", [&account, changed] {
                       if (changed)
                           appendOutOfOrder(account);
                   });
    bench::stop(process);
    return opening.paintedMs >= 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    bench::MapWatch watch;
    bench::FakeInput input;
    const QTemporaryDir home;
    Account account;
    account.home = home.path();
    // One start makes the account's support folder; then the large list becomes its main dictionary.
    account.dictionary = bench::insaneAccount(watch, input, argv[0], home.path());
    if (account.dictionary.isEmpty())
        return 1;
    account.words = bench::insaneWords();
    account.original = bench::fileBytes(account.dictionary);
    if (account.original != bench::wordListBytes(account.words)) {
        std::printf("the dictionary was not written as the program writes it\n");
        return 1;
    }
    FolderWatch folder(QFileInfo(account.dictionary).absolutePath());
    bench::printLoad("at the start");

    Series offer, mapped, painted, changed;
    QList<double> floorOffer, floorMapped;
    EditRows edits;
    bool ok = true;
    for (int i = 0; i < runs && ok; ++i) {
        Opening ours, plain, oursChanged, plainRead;
        ok = programRun(watch, input, folder, account, ours, edits) &&
             floorRun(watch, input, account, false, false, plain) &&
             changedRun(watch, input, account, oursChanged) &&
             floorRun(watch, input, account, true, true, plainRead);
        std::printf(
            "run %2d: rows painted %.1f ms (floor %.1f), file changed %.1f ms (floor %.1f), adds %.1f, "
            "%.1f, delete %.1f ms (floors %.1f, %.1f, %.1f)\n",
            i + 1, ours.paintedMs, plain.paintedMs, oursChanged.paintedMs, plainRead.paintedMs,
            edits.firstAdd.samples.value(i, -1), edits.secondAdd.samples.value(i, -1),
            edits.firstDelete.samples.value(i, -1), edits.firstAdd.floor.value(i, -1),
            edits.secondAdd.floor.value(i, -1), edits.firstDelete.floor.value(i, -1));
        std::fflush(stdout);
        offer.add(ours.offerMs, plain.offerMs);
        mapped.add(ours.mappedMs, plain.mappedMs);
        painted.add(ours.paintedMs, plain.paintedMs);
        changed.add(oursChanged.paintedMs, plainRead.paintedMs);
    }
    if (!ok || offer.failed || mapped.failed || painted.failed || changed.failed || edits.firstAdd.failed ||
        edits.secondAdd.failed || edits.firstDelete.failed) {
        std::printf("a run failed: a window was not mapped with its title, a list did not settle, or a "
                    "file did not hold the words expected\n");
        return 1;
    }
    std::printf("%d runs, a fresh process each, the program and its floors taken in turn:\n", runs);
    std::printf("first opening, the dictionary as start-up read it\n");
    // Every run checked what the windows showed and what the file held, or stopped the benchmark.
    const bool same = true;
    bench::printBeside("program: command to the offer mapped", "floor: plain window", offer.inTurn(), same,
                       offerGoal);
    bench::printPair("program: answer to the window mapped", "floor: plain window", mapped.inTurn());
    bench::printBeside("program: answer to the rows painted", "floor: plain window, QListView of the words",
                       painted.inTurn(), same, paintedGoal);
    std::printf("first opening, full_dict changed on disk after start-up\n");
    bench::printBeside("program: answer to the rows painted, file changed",
                       "floor: plain window reading the file", changed.inTurn(), same, changedGoal);
    std::printf("edits in the first window, click to the list showing the change\n");
    const struct
    {
        const char *name;
        const Series &series;
        const QList<double> &replaced;
        bench::Goal goal;
    } rows[] = {{"first add", edits.firstAdd, edits.replaced[0], firstAddGoal},
                {"second add", edits.secondAdd, edits.replaced[1], secondAddGoal},
                {"first delete", edits.firstDelete, edits.replaced[2], deleteGoal}};
    for (const auto &row : rows) {
        const QByteArray name = QByteArray("program: ") + row.name;
        bench::printBeside(name.constData(), "floor: the words' text made, safe replace", row.series.inTurn(),
                           same, row.goal);
        bench::printRow("(click to full_dict in place)", row.replaced);
    }
    return bench::finishReporting();
}
