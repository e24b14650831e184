// "Dictionary Maintenance" driven as a keyboard drives it: the built program (bin/tavelin) on the X
// server that ctest starts for this test (xvfb-run -a), with Debian's 450,331-word list as its main
// dictionary and a theme of 300 words. Keys go down, stay down and come up through XTEST (xdotool); the
// test counts the lines of the saved word lists and the alerts the program maps. The desktop repeats a
// held key after 660 ms, 25 times a second (xset r rate 660 25).
//
// The program is started and its windows are watched with the helpers the benchmarks use
// (bench/ProgramRuns.h). With TAVELIN_TEST_WINDOW_MANAGER=openbox the test runs openbox on its server
// before it starts the program, so that, as on a desktop, a window gets the keyboard back when an alert
// above it closes.
#include "ProgramRuns.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <QtTest>
#include <sys/stat.h>

namespace {

constexpr int repeatDelayMs = 660;
constexpr int repeatRate = 25;
// A press has acted once when nothing more happens for this long: any second action of the same press
// would come within a tick or two of the first.
constexpr int settleMs = 500;
// How long the first action may take: an add to the 450,331-word list saves a 5 MB file.
constexpr int actionTimeoutMs = 15000;
// A key held this long is past the desktop's delay and repeated 20 times.
constexpr int longHoldMs = 1500;
// A release sent this soon after the alert is mapped comes before the alert can have the keyboard.
constexpr qint64 quickReleaseUs = 10000;

// The controls as the window's form places them, and where a click lands in each.
struct Control
{
    const char *name;
    QPoint click;
    bool field;
    bool theme;
    int periodMs;
};

const Control themeField{"theme field", {520, 530}, true, true, 100};
const Control mainField{"main field", {120, 610}, true, false, 100};
const Control themeList{"theme list", {480, 108}, false, true, 200};
const Control mainList{"main list", {80, 76}, false, false, 100};

const Control &controlNamed(const QString &name)
{
    for (const Control *control : {&themeField, &mainField, &themeList, &mainList})
        if (name == QLatin1String(control->name))
            return *control;
    qFatal("no control %s", qPrintable(name));
}

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// One xdotool run holds the key, so the hold is not lengthened by starting a second one.
bool hold(const QString &key, int ms)
{
    return xdotool({QStringLiteral("keydown"), key, QStringLiteral("sleep"),
                    QString::number(ms / 1000.0, 'f', 3), QStringLiteral("keyup"), key});
}

// What identifies one version of a file: a save renames a new file into place or rewrites it.
struct FileMark
{
    ino_t inode = 0;
    off_t size = -1;
    qint64 modifiedNs = 0;
    bool operator==(const FileMark &) const = default;
};

FileMark markOf(const QString &path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_ino, info.st_size, qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// Word lists are written with CR line ends.
int linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(file.read(qint64(64) << 20).count('\r'));
}

// Counts the presses of X that a window of this process receives.
class KeyCounter : public QWindow
{
public:
    int presses = 0;
    bool released = false;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_X)
            ++presses;
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_X && !event->isAutoRepeat())
            released = true;
    }
};

} // namespace

class TestMaintenanceKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pressActsOnce_data();
    void pressActsOnce();
    void heldKeyRepeats_data();
    void heldKeyRepeats();
    void heldReturnShowsOneAlert_data();
    void heldReturnShowsOneAlert();

private:
    // What one press did: lines added to (or taken from) the control's file, and the alerts shown.
    struct Outcome
    {
        int lines = 0;
        int alerts = 0;
        QString text() const { return QStringLiteral("%1 lines, %2 alerts").arg(lines).arg(alerts); }
    };

    // What one long hold of Return in a field did.
    struct Hold
    {
        bool pressed = false;
        int lines = 0;
        // The alerts mapped (their frames) and how many of them are still shown once all is quiet.
        QList<xcb_window_t> alerts;
        int shown = 0;
        // For a release at the alert's map: from seeing the map to sending the release, or -1.
        qint64 releaseUs = -1;
        QString text() const
        {
            return QStringLiteral("%1 lines, %2 alerts, %3 shown").arg(lines).arg(alerts.size()).arg(shown);
        }
    };

    bool checkServerRepeats(QString &why);
    bool setUpAccount(QString &why);
    bool openWindow(QString &why);
    QString fileOf(const Control &control) const;
    QString nextWord();
    // Clicks the control; a field is emptied and given a new word.
    bool prepare(const Control &control);
    Outcome press(const Control &control, const QString &key, int holdMs);
    // Holds Return in a prepared field for longHoldMs, or until an alert is mapped when atMap is set.
    Hold holdReturn(const Control &field, bool atMap);
    // Whether a window mapped on the root is one of the program's two windows (their frames under a
    // window manager).
    bool isProgramWindow(xcb_window_t frame) const { return frame == m_mainFrame || frame == m_windowFrame; }
    // Closes an alert that is still shown (by its frame) with a fresh Return; true when it was.
    bool dismiss(xcb_window_t alert);
    // Closes it with a fresh press of the key and waits until it is gone; false when it stays.
    bool closeWith(xcb_window_t alert, quint32 keysym);

    QTemporaryDir m_home;
    QProcess m_program;
    QProcess m_windowManager;
    bench::MapWatch m_watch;
    bench::FakeInput m_input;
    xcb_window_t m_main = 0;
    xcb_window_t m_window = 0;
    xcb_window_t m_mainFrame = 0;
    xcb_window_t m_windowFrame = 0;
    int m_words = 0;
};

void TestMaintenanceKeys::initTestCase()
{
    for (const char *tool : {"xdotool", "xset"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                 qPrintable(QStringLiteral("%1 is missing: tools/tavelin.sh installs it").arg(tool)));
    QVERIFY2(m_watch.ok(), "no X display: the test runs under xvfb-run -a");
    QVERIFY2(m_input.ok(), "the X server has no XTEST extension");
    QVERIFY(m_home.isValid());
    QCOMPARE(QProcess::execute(QStringLiteral("xset"),
                               {QStringLiteral("r"), QStringLiteral("rate"), QString::number(repeatDelayMs),
                                QString::number(repeatRate)}),
             0);
    QString why;
    QVERIFY2(checkServerRepeats(why), qPrintable(why));
    QVERIFY2(setUpAccount(why), qPrintable(why));
    QVERIFY2(bench::startWindowManager(m_windowManager, m_watch, m_home.path(), why), qPrintable(why));
    QVERIFY2(openWindow(why), qPrintable(why));
}

void TestMaintenanceKeys::cleanupTestCase()
{
    bench::stop(m_program);
    if (m_windowManager.state() != QProcess::NotRunning)
        bench::stop(m_windowManager);
}

// The held-key cases mean nothing on a server that does not repeat a key held through XTEST.
bool TestMaintenanceKeys::checkServerRepeats(QString &why)
{
    KeyCounter counter;
    counter.resize(200, 100);
    counter.show();
    if (!QTest::qWaitForWindowExposed(&counter)) {
        why = QStringLiteral("the test's own window was not shown");
        return false;
    }
    m_watch.focus(xcb_window_t(counter.winId()));
    if (!QTest::qWaitForWindowActive(&counter)) {
        why = QStringLiteral("the test's own window did not get the keyboard");
        return false;
    }
    if (!hold(QStringLiteral("x"), 1200) || !QTest::qWaitFor([&] { return counter.released; }, 5000)) {
        why = QStringLiteral("xdotool could not hold X down and let it go");
        return false;
    }
    if (counter.presses < 2) {
        why = QStringLiteral("the X server did not repeat X held for 1.2 s through XTEST (%1 presses); "
                             "a held key cannot be tested here")
                  .arg(counter.presses);
        return false;
    }
    qInfo("the X server repeats a held key: %d presses in 1.2 s", counter.presses);
    return true;
}

bool TestMaintenanceKeys::setUpAccount(QString &why)
{
    const QString program = bench::builtProgram("tavelin");
    if (!bench::makeAccount(m_watch, program, m_home.path())) {
        why = QStringLiteral("the program (%1) did not start on the X display").arg(program);
        return false;
    }
    if (!bench::installInsaneDictionary(m_home.path())) {
        why = QStringLiteral("the 450,331-word list (wamerican-insane) could not be installed");
        return false;
    }
    // Every 1,500th word of the list makes a theme of 300 words.
    const QStringList theme = bench::themeOf(bench::insaneWords());
    QFile file(fileOf(themeList));
    const QByteArray bytes = theme.join(QLatin1Char('\r')).toLatin1() + '\r';
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        why = QStringLiteral("the theme file could not be written");
        return false;
    }
    return true;
}

// Starts the program and opens "Dictionary Maintenance" as a user does: Ctrl+Shift+D, and Escape on
// the offer to back up first.
bool TestMaintenanceKeys::openWindow(QString &why)
{
    bench::MapWatch::Mapped main;
    if (!bench::startToMainWindow(m_watch, m_program, bench::builtProgram("tavelin"), {}, m_home.path(),
                                  main)) {
        why = QStringLiteral("the program's main window was not mapped");
        return false;
    }
    m_main = main.window;
    m_mainFrame = main.frame;
    // Settled: the program has built its word index.
    QThread::msleep(1500);
    m_watch.focus(m_main);
    m_watch.drain();
    QElapsedTimer clock;
    clock.start();
    bench::MapWatch::Mapped offer;
    if (!xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+d")}) ||
        !m_watch.waitForMap(m_program.processId(), clock, offer)) {
        why = QStringLiteral("Ctrl+Shift+D did not offer a backup");
        return false;
    }
    QThread::msleep(300);
    m_watch.focus(offer.window);
    clock.start();
    bench::MapWatch::Mapped window;
    if (!xdotool({QStringLiteral("key"), QStringLiteral("Escape")}) ||
        !m_watch.waitForMap(m_program.processId(), clock, window, "Dictionary Maintenance")) {
        why = QStringLiteral("\"Dictionary Maintenance\" was not mapped");
        return false;
    }
    m_window = window.window;
    m_windowFrame = window.frame;
    QThread::msleep(1000);
    return true;
}

QString TestMaintenanceKeys::fileOf(const Control &control) const
{
    return bench::supportOf(m_home.path()) + (control.theme ? QStringLiteral("/themes/keys_dict.thm")
                                                            : QStringLiteral("/dictionaries/full_dict"));
}

// Words no list holds: "qqx" and three letters.
QString TestMaintenanceKeys::nextWord()
{
    const int n = m_words++;
    return QStringLiteral("qqx") + QChar(u'a' + n / 676 % 26) + QChar(u'a' + n / 26 % 26) +
           QChar(u'a' + n % 26);
}

bool TestMaintenanceKeys::prepare(const Control &control)
{
    m_watch.focus(m_window);
    QStringList steps{QStringLiteral("mousemove"),
                      QStringLiteral("--window"),
                      QString::number(m_window),
                      QString::number(control.click.x()),
                      QString::number(control.click.y()),
                      QStringLiteral("click"),
                      QStringLiteral("1")};
    if (control.field)
        steps << QStringLiteral("key") << QStringLiteral("End") << QStringLiteral("shift+Home")
              << QStringLiteral("BackSpace") << QStringLiteral("type") << QStringLiteral("--delay")
              << QStringLiteral("12") << nextWord();
    return xdotool(steps);
}

bool TestMaintenanceKeys::dismiss(xcb_window_t alert)
{
    if (!m_watch.viewable(alert))
        return false;
    m_watch.focus(m_watch.clientOf(alert));
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    return true;
}

bool TestMaintenanceKeys::closeWith(xcb_window_t alert, quint32 keysym)
{
    if (!m_watch.viewable(alert))
        return false;
    m_watch.focus(m_watch.clientOf(alert));
    if (!m_input.key(keysym))
        return false;
    return QTest::qWaitFor([&] { return !m_watch.viewable(alert); }, 5000);
}

TestMaintenanceKeys::Outcome TestMaintenanceKeys::press(const Control &control, const QString &key,
                                                        int holdMs)
{
    const QString file = fileOf(control);
    const int before = linesOf(file);
    FileMark mark = markOf(file);
    m_watch.drain();
    Outcome outcome;
    if (!hold(key, holdMs))
        return {0, -1};
    // Until the first action (a saved file or an alert), then until nothing more happens for a while.
    QList<xcb_window_t> alerts;
    QElapsedTimer clock;
    clock.start();
    qint64 last = -1;
    while (last < 0 ? clock.elapsed() < actionTimeoutMs : clock.elapsed() - last < settleMs) {
        bench::MapWatch::Mapped mapped;
        // Only the program maps windows on this server; an alert may be gone before it is looked at.
        if (m_watch.waitForMap(0, clock, mapped, {}, clock.elapsed() + 20) && mapped.managed &&
            !isProgramWindow(mapped.frame)) {
            ++outcome.alerts;
            alerts.append(mapped.frame);
            last = clock.elapsed();
        }
        if (const FileMark now = markOf(file); !(now == mark)) {
            mark = now;
            last = clock.elapsed();
        }
    }
    outcome.lines = linesOf(file) - before;
    for (const xcb_window_t alert : alerts)
        dismiss(alert);
    return outcome;
}

void TestMaintenanceKeys::pressActsOnce_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("holdMs");
    const QStringList returns(8, QStringLiteral("Return"));
    const QStringList deletes{"Delete", "BackSpace", "Delete", "BackSpace"};
    for (const Control *control : {&themeField, &mainField, &themeList, &mainList})
        for (const int hold : {30, 80, 150, 450})
            QTest::addRow("%s, held %d ms", control->name, hold)
                << QString::fromLatin1(control->name) << (control->field ? returns : deletes) << hold;
}

// Each press acts once and only once: a Return adds its word with no alert after it (eight a row, 32
// a field), a Delete or Backspace removes the selected word and no other.
void TestMaintenanceKeys::pressActsOnce()
{
    QFETCH(QString, control);
    QFETCH(QStringList, keys);
    QFETCH(int, holdMs);
    const Control &target = controlNamed(control);
    QStringList outcomes;
    bool once = true;
    for (const QString &key : keys) {
        QVERIFY(prepare(target));
        const Outcome outcome = press(target, key, holdMs);
        outcomes.append(key + QStringLiteral(": ") + outcome.text());
        once = once && outcome.lines == (target.field ? 1 : -1) && outcome.alerts == 0;
    }
    qInfo("%s", qPrintable(outcomes.join(QStringLiteral("; "))));
    QVERIFY2(once, qPrintable(QStringLiteral("each press: ") + outcomes.join(QStringLiteral("; "))));
}

void TestMaintenanceKeys::heldKeyRepeats_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    QTest::newRow("theme field, Return") << QString::fromLatin1(themeField.name) << QStringLiteral("Return");
    QTest::newRow("main field, Return") << QString::fromLatin1(mainField.name) << QStringLiteral("Return");
    QTest::newRow("theme list, Delete") << QString::fromLatin1(themeList.name) << QStringLiteral("Delete");
    QTest::newRow("main list, Delete") << QString::fromLatin1(mainList.name) << QStringLiteral("Delete");
}

// Held past the desktop's delay, the key acts again as the desktop repeats it, at most once a tick: a
// field adds its word and then, empty, answers with its alert.
void TestMaintenanceKeys::heldKeyRepeats()
{
    QFETCH(QString, control);
    QFETCH(QString, key);
    const Control &target = controlNamed(control);
    constexpr int holdMs = 1500;
    QVERIFY(prepare(target));
    const Outcome outcome = press(target, key, holdMs);
    const int actions = std::abs(outcome.lines) + outcome.alerts;
    // The press acts once; the repeats act at most once a period over the span from the first repeat to
    // the release. Ticks can fall at both ends of that span, so a part period counts as one more.
    const int most = 1 + (holdMs - repeatDelayMs + target.periodMs - 1) / target.periodMs;
    qInfo("%s held %d ms: %s", qPrintable(key), holdMs, qPrintable(outcome.text()));
    QVERIFY2(
        actions > 1 && actions <= most,
        qPrintable(
            QStringLiteral("%1 actions (%2), expected 2 to %3").arg(actions).arg(outcome.text()).arg(most)));
    // A field adds its word once; a list only loses words.
    QVERIFY2(target.field ? outcome.lines == 1 : outcome.lines <= 0, qPrintable(outcome.text()));
}

TestMaintenanceKeys::Hold TestMaintenanceKeys::holdReturn(const Control &field, bool atMap)
{
    const QString file = fileOf(field);
    const int before = linesOf(file);
    FileMark mark = markOf(file);
    m_watch.drain();
    Hold hold;
    hold.pressed = m_input.press(bench::FakeInput::returnKey);
    if (!hold.pressed)
        return hold;
    QElapsedTimer clock;
    clock.start();
    // Until the key is let go and the first action is done, then until nothing happens for a while.
    qint64 releasedAt = -1;
    qint64 last = -1;
    const auto release = [&] {
        m_input.release(bench::FakeInput::returnKey);
        releasedAt = clock.elapsed();
    };
    while (releasedAt < 0 || (last < 0 ? clock.elapsed() < actionTimeoutMs
                                       : clock.elapsed() - std::max(last, releasedAt) < settleMs)) {
        if (releasedAt < 0 && clock.elapsed() >= longHoldMs)
            release();
        bench::MapWatch::Mapped mapped;
        const qint64 until = std::min<qint64>(clock.elapsed() + 20, releasedAt < 0 ? longHoldMs : INT64_MAX);
        if (m_watch.waitForAnyMap(clock, mapped, until) && mapped.managed && !isProgramWindow(mapped.frame)) {
            if (atMap && releasedAt < 0) {
                const qint64 seen = clock.nsecsElapsed();
                release();
                hold.releaseUs = (clock.nsecsElapsed() - seen) / 1000;
            }
            hold.alerts.append(mapped.frame);
            last = clock.elapsed();
        }
        if (const FileMark now = markOf(file); !(now == mark)) {
            mark = now;
            last = clock.elapsed();
        }
    }
    hold.lines = linesOf(file) - before;
    hold.shown = int(std::count_if(hold.alerts.cbegin(), hold.alerts.cend(),
                                   [this](xcb_window_t alert) { return m_watch.viewable(alert); }));
    return hold;
}

void TestMaintenanceKeys::heldReturnShowsOneAlert_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("theme field") << QString::fromLatin1(themeField.name);
    QTest::newRow("main field") << QString::fromLatin1(mainField.name);
}

// Return held 1.5 s in a field adds the word, and the desktop's repeats then show the empty-word alert,
// once: the repeats of the key held since before it opened do not close it, so it stays until it is
// closed, and the field does not get the keyboard back to show another. Every other hold lets the key go
// as soon as the alert is mapped, before the alert can have the keyboard: that release is not lost, so
// after the alert is closed (by Escape, or now and then by a fresh Return) the next word's first
// Return, a tap, adds it.
void TestMaintenanceKeys::heldReturnShowsOneAlert()
{
    QFETCH(QString, control);
    const Control &field = controlNamed(control);
    constexpr int holds = 24;
    QStringList faults;
    QMap<int, int> alertCounts;
    int quickReleases = 0;
    int stayed = 0;
    int tapsAdded = 0;
    qint64 slowestRelease = 0;
    for (int i = 0; i < holds; ++i) {
        const bool atMap = i % 2 == 1;
        QVERIFY(prepare(field));
        const Hold hold = holdReturn(field, atMap);
        QVERIFY2(hold.pressed, "XTEST could not press Return: the keyboard has no Return key");
        ++alertCounts[int(hold.alerts.size())];
        if (atMap && hold.releaseUs >= 0) {
            slowestRelease = std::max(slowestRelease, hold.releaseUs);
            quickReleases += hold.releaseUs <= quickReleaseUs ? 1 : 0;
        }
        const bool oneStays = hold.alerts.size() == 1 && hold.shown == 1;
        stayed += oneStays ? 1 : 0;
        const QString how = atMap ? QStringLiteral("released at the map") : QStringLiteral("held");
        if (hold.lines != 1 || !oneStays)
            faults.append(QStringLiteral("hold %1 (%2): %3").arg(i + 1).arg(how, hold.text()));
        // Closed as a user closes it: Escape, or a fresh Return every fourth hold.
        const quint32 closing = i % 4 == 2 ? bench::FakeInput::returnKey : bench::FakeInput::escape;
        for (const xcb_window_t alert : hold.alerts)
            if (m_watch.viewable(alert) && !closeWith(alert, closing))
                faults.append(QStringLiteral("hold %1: the alert did not close").arg(i + 1));
        QVERIFY(prepare(field));
        const Outcome tap = press(field, QStringLiteral("Return"), 80);
        tapsAdded += tap.lines == 1 ? 1 : 0;
        if (tap.lines != 1 || tap.alerts != 0)
            faults.append(
                QStringLiteral("hold %1 (%2): the next word's Return: %3").arg(i + 1).arg(how, tap.text()));
    }
    QStringList counts;
    for (auto it = alertCounts.cbegin(); it != alertCounts.cend(); ++it)
        counts.append(QStringLiteral("%1 alerts: %2 holds").arg(it.key()).arg(it.value()));
    qInfo("%s: %d holds; %s; one alert that stayed: %d; next word added by its first Return: %d; "
          "released within %lld us of the map: %d of %d (slowest %lld us)",
          qPrintable(control), holds, qPrintable(counts.join(QStringLiteral(", "))), stayed, tapsAdded,
          quickReleaseUs, quickReleases, holds / 2, slowestRelease);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QVERIFY2(quickReleases >= 8,
             qPrintable(QStringLiteral("only %1 releases were sent within %2 us of the alert's map")
                            .arg(quickReleases)
                            .arg(quickReleaseUs)));
}

QTEST_MAIN(TestMaintenanceKeys)
#include "tst_maintenance_keys.moc"
