// "Preferences" closed by the desktop while the alert of its own close check is up: the built program
// (bin/tavelin) on the X server that ctest starts for this test (xvfb-run -a), keys, clicks and the mouse
// wheel sent through XTEST, the desktop's close sent as a window manager sends it (WM_DELETE_WINDOW to
// the window). The close check runs inside the close that the window's Close button, or a quit, starts;
// the window must stay while its alert is up and after it is answered, close with its Close then, open
// again, and the limit the check put in the field must be stored at quit. With
// TAVELIN_TEST_WINDOW_MANAGER=openbox the test runs openbox on its server first, as a desktop has it.
//
// The program is started and its windows are watched with the helpers the benchmarks use
// (bench/ProgramRuns.h).
#include "ProgramRuns.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Where Preferences' controls lie in the window, as its form places them: a point on the tab bar (on
// the first tab), the field of the "Open Recent" page, and the Close button, which keeps its top 43
// pixels above the window's bottom edge.
constexpr QPoint tabBar{50, 24};
constexpr QPoint numberField{211, 124};
constexpr int closeX = 290;
constexpr int closeAboveBottom = 33;
// The window's height on the "Open Recent" page.
constexpr int openRecentHeight = 208;
// How long the window must be seen to stay, while the alert is up and after it is answered.
constexpr int stayMs = 600;

enum class Route { CloseButton, Quit };

} // namespace

Q_DECLARE_METATYPE(Route)

class TestDesktopClose : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void closedUnderTheCloseCheck_data();
    void closedUnderTheCloseCheck();

private:
    QString preferencesFile() const { return m_home.path() + QStringLiteral("/config/Tavelinprefs.plist"); }
    // Starts the program and waits for its main window.
    bool start(QString &why);
    // Opens "Preferences" with Ctrl+, in the main window; its window, or 0.
    xcb_window_t openPreferences();
    // Gives the window the keyboard and waits until it has it and the program has heard so; false when
    // a window manager keeps it elsewhere.
    bool focusOn(xcb_window_t window);
    // Clicks a point of the window, in its own coordinates.
    void click(xcb_window_t window, QPoint point);
    void clickClose(xcb_window_t preferences);
    // Whether the window is shown throughout the next `ms` milliseconds.
    bool staysShown(xcb_window_t window, int ms);
    // Waits until the window is no longer shown; false after five seconds.
    bool goes(xcb_window_t window);

    QTemporaryDir m_home;
    QProcess m_program;
    QProcess m_windowManager;
    bench::MapWatch m_watch;
    bench::FakeInput m_input;
    xcb_window_t m_main = 0;
};

void TestDesktopClose::initTestCase()
{
    QVERIFY2(m_watch.ok(), "no X display: the test runs under xvfb-run -a");
    QVERIFY2(m_input.ok(), "the X server has no XTEST extension");
    QVERIFY(m_home.isValid());
    QString why;
    QVERIFY2(bench::startWindowManager(m_windowManager, m_watch, m_home.path(), why), qPrintable(why));
    QVERIFY2(bench::makeAccount(m_watch, bench::builtProgram("tavelin"), m_home.path()),
             "the program did not start on the X display");
}

void TestDesktopClose::cleanupTestCase()
{
    if (m_windowManager.state() != QProcess::NotRunning)
        bench::stop(m_windowManager);
}

void TestDesktopClose::cleanup()
{
    if (m_program.state() != QProcess::NotRunning)
        bench::stop(m_program);
}

bool TestDesktopClose::start(QString &why)
{
    // Each case starts from the stored default limit.
    QFile::remove(preferencesFile());
    bench::MapWatch::Mapped main;
    if (!bench::startToMainWindow(m_watch, m_program, bench::builtProgram("tavelin"), {}, m_home.path(),
                                  main)) {
        why = QStringLiteral("the program's main window was not mapped");
        return false;
    }
    m_main = main.window;
    return true;
}

xcb_window_t TestDesktopClose::openPreferences()
{
    if (!focusOn(m_main))
        return 0;
    m_watch.drain();
    QElapsedTimer clock;
    clock.start();
    bench::MapWatch::Mapped shown;
    if (!m_input.key(bench::FakeInput::comma, {bench::FakeInput::control}) ||
        !m_watch.waitForMap(m_program.processId(), clock, shown, "Preferences"))
        return 0;
    return shown.window;
}

bool TestDesktopClose::focusOn(xcb_window_t window)
{
    m_watch.focus(window);
    if (!QTest::qWaitFor([&] { return m_watch.focused() == window; }, 5000))
        return false;
    // The program takes the focus in from its event queue, after the events before it.
    QThread::msleep(200);
    return m_watch.focused() == window;
}

void TestDesktopClose::click(xcb_window_t window, QPoint point)
{
    m_input.moveTo(window, point.x(), point.y());
    m_input.click();
}

void TestDesktopClose::clickClose(xcb_window_t preferences)
{
    click(preferences, {closeX, m_watch.placeOf(preferences).height() - closeAboveBottom});
}

bool TestDesktopClose::staysShown(xcb_window_t window, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (!m_watch.viewable(window))
            return false;
        QThread::msleep(20);
    }
    return m_watch.viewable(window);
}

bool TestDesktopClose::goes(xcb_window_t window)
{
    return QTest::qWaitFor([&] { return !m_watch.viewable(window); }, 5000);
}

void TestDesktopClose::closedUnderTheCloseCheck_data()
{
    QTest::addColumn<Route>("route");
    QTest::newRow("its Close button") << Route::CloseButton;
    QTest::newRow("a quit (Ctrl+Q)") << Route::Quit;
}

void TestDesktopClose::closedUnderTheCloseCheck()
{
    QFETCH(Route, route);
    QString why;
    QVERIFY2(start(why), qPrintable(why));
    const xcb_window_t preferences = openPreferences();
    QVERIFY2(preferences, "Ctrl+, did not open \"Preferences\"");

    // The "Open Recent" page, two turns of the wheel over the tab bar; the window takes its height.
    QThread::msleep(300);
    m_input.moveTo(preferences, tabBar.x(), tabBar.y());
    m_input.wheel(true);
    m_input.wheel(true);
    QVERIFY2(QTest::qWaitFor([&] { return m_watch.placeOf(preferences).height() == openRecentHeight; }, 5000),
             "the wheel over the tab bar did not bring up the \"Open Recent\" page");
    // 99 in "Number of Recent Items", over the limit of 30.
    // The click first: a window manager lets it through only after the keys that follow it.
    click(preferences, numberField);
    QVERIFY2(focusOn(preferences), "\"Preferences\" did not get the keyboard");
    QVERIFY(m_input.key('a', {bench::FakeInput::control}));
    QVERIFY(m_input.type(QStringLiteral("99")));

    // The close check's alert ("Maximum value of Open recent menu is too big"), inside the close.
    m_watch.drain();
    QElapsedTimer clock;
    clock.start();
    if (route == Route::CloseButton)
        clickClose(preferences);
    else
        QVERIFY(m_input.key('q', {bench::FakeInput::control}));
    bench::MapWatch::Mapped alert;
    QVERIFY2(m_watch.waitForMap(m_program.processId(), clock, alert) && alert.window != preferences,
             "no alert came up for 99 at the close");

    // The desktop closes "Preferences" while its alert is up: it stays, and so does the alert.
    QThread::msleep(200);
    m_watch.closeAsDesktop(preferences);
    QVERIFY2(staysShown(preferences, stayMs), "\"Preferences\" went at the desktop's close under its alert");
    QVERIFY2(m_watch.viewable(alert.window), "the alert went at the desktop's close of \"Preferences\"");

    // OK answers the alert: the close was refused, the window stays with 30 in the field.
    QVERIFY2(focusOn(alert.window), "the alert did not get the keyboard");
    QVERIFY(m_input.key(bench::FakeInput::returnKey));
    QVERIFY2(goes(alert.window), "Return did not answer the alert");
    QVERIFY2(staysShown(preferences, stayMs), "\"Preferences\" went once its alert was answered");
    QCOMPARE(m_program.state(), QProcess::Running);

    // Its Close now passes the check (the field reads 30) and closes it.
    m_watch.drain();
    clickClose(preferences);
    QVERIFY2(goes(preferences), "\"Preferences\" stayed after its Close: the field did not read 5 to 30");
    // It opens again.
    const xcb_window_t again = openPreferences();
    QVERIFY2(again, "Edit > Preferences (Ctrl+,) no longer shows the window");

    // The quit, from the window shown last, stores the limit the check put in.
    QVERIFY2(focusOn(again), "\"Preferences\" did not get the keyboard");
    QVERIFY(m_input.key('q', {bench::FakeInput::control}));
    QVERIFY2(m_program.waitForFinished(15000), "the program did not quit on Ctrl+Q");
    QCOMPARE(m_program.exitCode(), 0);
    QFile file(preferencesFile());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QString stored = QString::fromUtf8(file.readAll());
    const QRegularExpressionMatch limit =
        QRegularExpression(QStringLiteral("<key>maxItemsInRecentOpenMenu</key>\\s*<integer>(\\d+)</integer>"))
            .match(stored);
    QVERIFY2(limit.hasMatch(), "the preferences file holds no maxItemsInRecentOpenMenu");
    QCOMPARE(limit.captured(1), QStringLiteral("30"));
}

QTEST_MAIN(TestDesktopClose)
#include "tst_desktop_close.moc"
