// What a screen reader hears of the program: the built program (bin/tavelin) on the X server that ctest
// starts for this test (xvfb-run -a), on an accessibility bus of its own (a private D-Bus session and
// at-spi2-core's bus launcher), read by another process (screen_reader.py, through libatspi) as a screen
// reader reads it: only what Qt's bridge puts on the bus arrives. Windows are opened as a user opens
// them, with menu shortcuts through XTEST and a screen reader's Press on buttons and tabs, and closed as
// a window manager closes them.
//
// The program is started and its windows are watched with the helpers the benchmarks use
// (bench/ProgramRuns.h).
#include "GridPicture.h"
#include "ProgramRuns.h"
#include "framework/BoundedFile.h"
#include "storage/CrosswordDocument.h"
#include "storage/XMLDictionary.h"
#include "templates/TemplateFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What a pop-up shows: a row of its list, or while none is chosen, a text in its place (the font in
// force).
struct Shown
{
    QString popup;
    QString text;
    bool row;
};
using ShownList = QList<Shown>;

enum class Window {
    PrintingDetails,
    ExportGrid,
    PreferencesGrid,
    DictionaryMaintenance,
    Templates,
    Words,
    Clues
};

// The crossword the program opens: every slot holds a word with a clue, so it prints at once.
const QStringList crossword{
    QStringLiteral("cat#dog"), QStringLiteral("a#r#o#w"), QStringLiteral("tangelo"),
    QStringLiteral("#e#a#n#"), QStringLiteral("stripes"), QStringLiteral("a#a#e#a"),
    QStringLiteral("wet#elk"),
};

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

QString firstLine(const QString &text)
{
    return text.section(QLatin1Char('\n'), 0, 0);
}

} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(ShownList)

class TestScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void popupsTellWhatTheyShow_data();
    void popupsTellWhatTheyShow();
    void choiceKeptCurrent();
    void rowChosenByTheProgramKeptCurrent();
    void controlsFoundOnce_data();
    void controlsFoundOnce();
    void pressAnsweredBeforeItsQuestion_data();
    void pressAnsweredBeforeItsQuestion();
    void textsNamed();
    void commandsUnderAnAlertDoNothing();
    void buttonPressRunsInItsTurn_data();
    void buttonPressRunsInItsTurn();
    void wordFieldReadAsShownAndInertUnderItsAlert();
    void helpTextTakesNoEdit();
    // Last: on a program that lets a press through, or that dies as it is read, the program is gone after
    // them.
    void closePressedUnderAnAlert();
    void onlineDictionaryReadUnderItsAlert();

private:
    bool setUpAccount(QString &why);
    bool startBus(QString &why);
    bool startProgram(QString &why);
    bool startReader(QString &why);
    // One request to the reader and its answer; an answer that is not "ok" fails the test with its error.
    QJsonObject ask(const QJsonObject &request);
    // Opens the window as a user does; its title.
    QString open(Window window);
    // Closes the window as a window manager does (WM_DELETE_WINDOW) and waits until it is gone.
    bool close(const QString &title);
    bool key(const char *keys, xcb_window_t window);
    xcb_window_t waitForMap(const QByteArray &title);
    QJsonArray popupsOf(const QString &title);
    // Says which windows the program shows instead.
    QString notOpened();
    // A request that acts (a press, a menu item, a text set): whether the reader ran it; its error is shown
    // when not.
    bool request(const QJsonObject &request);
    bool press(const QString &window, const QString &role, const QString &name);
    bool showing(const QString &window, const QString &role, const QString &name);
    QStringList windowTitles();
    // The main window's title as the bus has it now, with the mark of a changed document; empty when the
    // window is not found.
    QString mainTitle();
    // The fill page shown by a Press of its tab.
    bool showFillPage();
    // A screen reader's action on an item of the main window's menu bar, found by its path of names.
    bool menu(const QStringList &path, const QString &action);
    // The document saved as a screen reader saves it: the File menu opened, which brings its items up to
    // date, Save pressed and the menu closed. Its title then has no mark.
    bool save();
    // A click on a cell of the grid, through XTEST.
    bool clickGrid(int row, int column);
    // A click on a cell of a list (a table on the bus), through XTEST.
    bool clickCell(const QString &window, const QString &list, int row, int column);
    // Everything a screen reader reads of a window, its web pages included; fails the test when the
    // reader could not read it all.
    QJsonObject readWhole(const QString &window);
    // Presses a button that brings up an alert, and waits until the alert is mapped.
    bool pressForAlert(const QString &window, const QString &button, bench::MapWatch::Mapped &alert);
    // Answers the alert with Escape and waits until it is gone.
    bool escape(const bench::MapWatch::Mapped &alert);
    // Presses the window's Close under its alert, then answers the alert: the press did nothing, the
    // program runs on and the window is still there. Why not, empty when so.
    QString closeRefusedUnderAlert(const QString &window, const bench::MapWatch::Mapped &alert);
    // Waits until the program shows no window of that title.
    bool gone(const QString &title);
    QByteArray document() const;

    QTemporaryDir m_home;
    QString m_document;
    QProcess m_bus;
    QProcess m_launcher;
    QProcess m_program;
    QProcess m_reader;
    QString m_busAddress;
    QString m_accessibilityAddress;
    bench::MapWatch m_watch;
    xcb_window_t m_main = 0;
    QString m_mainTitle;
    QHash<QString, xcb_window_t> m_windows;
    bool m_pageSetUp = false;
};

void TestScreenReader::initTestCase()
{
    for (const char *tool : {"xdotool", "dbus-daemon", "dbus-send"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                 qPrintable(QStringLiteral("%1 is missing: tools/tavelin.sh installs it").arg(tool)));
    QVERIFY2(m_watch.ok(), "no X display: the test runs under xvfb-run -a");
    QVERIFY(m_home.isValid());
    QString why;
    QVERIFY2(setUpAccount(why), qPrintable(why));
    QVERIFY2(startBus(why), qPrintable(why));
    QVERIFY2(startProgram(why), qPrintable(why));
    QVERIFY2(startReader(why), qPrintable(why));
    const QJsonObject opened =
        ask({{QStringLiteral("do"), QStringLiteral("wait")}, {QStringLiteral("window"), m_mainTitle}});
    QVERIFY2(opened.value(QStringLiteral("ok")).toBool(), "the program did not open the crossword");
}

void TestScreenReader::cleanupTestCase()
{
    if (m_reader.state() != QProcess::NotRunning) {
        m_reader.closeWriteChannel();
        if (!m_reader.waitForFinished(5000))
            bench::stop(m_reader);
    }
    for (QProcess *process : {&m_program, &m_launcher, &m_bus})
        if (process->state() != QProcess::NotRunning)
            bench::stop(*process);
}

// An account made by one start of the program, with a theme dictionary "Pets", a crossword and its grid
// as a template.
bool TestScreenReader::setUpAccount(QString &why)
{
    const QString program = bench::builtProgram("tavelin");
    if (!bench::makeAccount(m_watch, program, m_home.path())) {
        why = QStringLiteral("the program (%1) did not start on the X display").arg(program);
        return false;
    }
    QFile theme(bench::supportOf(m_home.path()) + QStringLiteral("/themes/pets"));
    const QByteArray words("cat\rdog\rhamster\r");
    if (!theme.open(QIODevice::WriteOnly) || theme.write(words) != words.size()) {
        why = QStringLiteral("the theme dictionary could not be written");
        return false;
    }
    GridPicture::loadCrossword(crossword, [](int i) { return QStringLiteral("Clue %1").arg(i); });
    m_document = m_home.filePath(QStringLiteral("crossword.tvd"));
    QString reason;
    if (!CrosswordDocument::write(CrosswordDocument::buildDocument(), m_document, &reason)) {
        why = QStringLiteral("the crossword could not be written: %1").arg(reason);
        return false;
    }
    // Its grid as a template, for the template browser.
    const QString templates = bench::supportOf(m_home.path()) + QStringLiteral("/templates/");
    if (!XMLDictionary::SaveXML(
            TemplateFile::build(Globals::CW_Size, Globals::filled, TemplateFile::WordStatistics::ofModel()),
            templates + TemplateFile::fileName(Globals::CW_Size, QDateTime::currentDateTime()), true,
            BoundedFile::templateFile)) {
        why = QStringLiteral("the template could not be written");
        return false;
    }
    return true;
}

// A D-Bus session of the test's own, and the accessibility bus on it. The bus launcher is asked for the
// bus's address only once it owns its name: asked earlier, a second launcher would start.
bool TestScreenReader::startBus(QString &why)
{
    const QProcessEnvironment account = bench::accountEnvironment(m_home.path());
    m_bus.setProcessEnvironment(account);
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                QStringLiteral("--print-address=1")});
    if (!m_bus.waitForStarted(10000) || !QTest::qWaitFor([this] { return m_bus.canReadLine(); }, 10000)) {
        why = QStringLiteral("dbus-daemon did not start a session bus: %1").arg(m_bus.errorString());
        return false;
    }
    m_busAddress = QString::fromUtf8(m_bus.readLine()).trimmed();
    QProcessEnvironment session = account;
    session.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    m_launcher.setProcessEnvironment(session);
    m_launcher.setStandardOutputFile(QProcess::nullDevice());
    m_launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
    m_launcher.start(launcher, {QStringLiteral("--launch-immediately")});
    if (!m_launcher.waitForStarted(10000)) {
        why = QStringLiteral("%1 did not start (at-spi2-core: tools/tavelin.sh installs it)").arg(launcher);
        return false;
    }
    const auto busSend = [this](const QStringList &call) {
        QProcess send;
        send.start(QStringLiteral("dbus-send"),
                   QStringList{QStringLiteral("--bus=") + m_busAddress, QStringLiteral("--print-reply")} +
                       call);
        send.waitForFinished(10000);
        return QString::fromUtf8(send.readAllStandardOutput());
    };
    const QStringList owned{
        QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus.NameHasOwner"), QStringLiteral("string:org.a11y.Bus")};
    if (!QTest::qWaitFor([&] { return busSend(owned).contains(QLatin1String("boolean true")); }, 10000)) {
        why = QStringLiteral("the accessibility bus launcher never took its name on the session bus");
        return false;
    }
    const QString reply = busSend({QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                   QStringLiteral("org.a11y.Bus.GetAddress")});
    static const QRegularExpression address(QStringLiteral("string \"([^\"]+)\""));
    const QRegularExpressionMatch match = address.match(reply);
    if (!match.hasMatch()) {
        why = QStringLiteral("the accessibility bus has no address: %1").arg(reply);
        return false;
    }
    m_accessibilityAddress = match.captured(1);
    return true;
}

// The program, told to register on the bus (the bus says no screen reader runs), with the crossword.
bool TestScreenReader::startProgram(QString &why)
{
    QProcessEnvironment environment = bench::accountEnvironment(m_home.path());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    // Given the accessibility bus itself, the program is never seen on it.
    environment.insert(QStringLiteral("AT_SPI_BUS_ADDRESS"), QString());
    // Offline: every web page goes through a proxy on a port nobody listens on, and fails at once.
    for (const char *proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"})
        environment.insert(QLatin1String(proxy), QStringLiteral("http://127.0.0.1:9"));
    for (const char *exempt : {"no_proxy", "NO_PROXY"})
        environment.remove(QLatin1String(exempt));
    m_program.setProcessEnvironment(environment);
    m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_program.setStandardOutputFile(QProcess::nullDevice());
    m_watch.drain();
    QElapsedTimer clock;
    clock.start();
    m_program.start(bench::builtProgram("tavelin"), {m_document});
    bench::MapWatch::Mapped main;
    if (!m_program.waitForStarted(bench::MapWatch::timeoutMs) ||
        !m_watch.waitForMap(m_program.processId(), clock, main, "Untitled")) {
        why = QStringLiteral("the program's main window was not mapped");
        return false;
    }
    m_main = main.window;
    // The window takes the crossword's name once the document is open.
    m_mainTitle = QFileInfo(m_document).fileName();
    return true;
}

bool TestScreenReader::startReader(QString &why)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    m_reader.setProcessEnvironment(environment);
    m_reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's Python, which has the GObject bindings.
    m_reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(SCREEN_READER), m_accessibilityAddress,
                                                        QString::number(m_program.processId())});
    if (!m_reader.waitForStarted(10000) ||
        !QTest::qWaitFor(
            [this] { return m_reader.canReadLine() || m_reader.state() == QProcess::NotRunning; }, 60000)) {
        why = QStringLiteral("the reader did not start");
        return false;
    }
    const QJsonObject ready = QJsonDocument::fromJson(m_reader.readLine()).object();
    if (!ready.value(QStringLiteral("ready")).toBool()) {
        why = m_reader.state() == QProcess::NotRunning
                  ? QStringLiteral("the reader stopped: python3-gi and gir1.2-atspi-2.0 are needed "
                                   "(tools/tavelin.sh installs them)")
                  : QStringLiteral("the reader did not find the program: %1")
                        .arg(ready.value(QStringLiteral("error")).toString());
        return false;
    }
    return true;
}

QJsonObject TestScreenReader::ask(const QJsonObject &request)
{
    m_reader.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    if (!QTest::qWaitFor(
            [this] { return m_reader.canReadLine() || m_reader.state() == QProcess::NotRunning; }, 60000) ||
        !m_reader.canReadLine())
        return {{QStringLiteral("ok"), false},
                {QStringLiteral("error"), QStringLiteral("the reader did not answer")}};
    return QJsonDocument::fromJson(m_reader.readLine()).object();
}

bool TestScreenReader::key(const char *keys, xcb_window_t window)
{
    m_watch.focus(window);
    return xdotool({QStringLiteral("key"), QLatin1String(keys)});
}

xcb_window_t TestScreenReader::waitForMap(const QByteArray &title)
{
    QElapsedTimer clock;
    clock.start();
    bench::MapWatch::Mapped mapped;
    return m_watch.waitForMap(m_program.processId(), clock, mapped, title) ? mapped.window : 0;
}

QString TestScreenReader::open(Window window)
{
    m_watch.drain();
    switch (window) {
    case Window::PrintingDetails: {
        // Printing asks for the paper first.
        if (!m_pageSetUp) {
            if (!key("ctrl+shift+p", m_main))
                return {};
            const xcb_window_t setup = waitForMap("Page Setup");
            if (!setup || !key("Return", setup) || !QTest::qWaitFor([this] {
                    return ask({{QStringLiteral("do"), QStringLiteral("gone")},
                                {QStringLiteral("window"), QStringLiteral("Page Setup")}})
                        .value(QStringLiteral("ok"))
                        .toBool();
                }))
                return {};
            m_pageSetUp = true;
            m_watch.drain();
        }
        if (!key("ctrl+p", m_main))
            return {};
        m_windows.insert(QStringLiteral("Printing Details"), waitForMap("Printing Details"));
        return QStringLiteral("Printing Details");
    }
    case Window::ExportGrid:
        if (!key("ctrl+e", m_main))
            return {};
        m_windows.insert(QStringLiteral("Export the Grid"), waitForMap("Export the Grid"));
        return QStringLiteral("Export the Grid");
    case Window::PreferencesGrid: {
        if (!key("ctrl+comma", m_main))
            return {};
        m_windows.insert(QStringLiteral("Preferences"), waitForMap("Preferences"));
        const QJsonObject pressed = ask({{QStringLiteral("do"), QStringLiteral("press")},
                                         {QStringLiteral("window"), QStringLiteral("Preferences")},
                                         {QStringLiteral("role"), QStringLiteral("page tab")},
                                         {QStringLiteral("name"), QStringLiteral("Grid")},
                                         {QStringLiteral("action"), QStringLiteral("Press")}});
        return pressed.value(QStringLiteral("ok")).toBool() ? QStringLiteral("Preferences") : QString();
    }
    case Window::DictionaryMaintenance: {
        // Escape on the offer to back up first.
        if (!key("ctrl+shift+d", m_main))
            return {};
        QElapsedTimer clock;
        clock.start();
        bench::MapWatch::Mapped offer;
        if (!m_watch.waitForMap(m_program.processId(), clock, offer) || !key("Escape", offer.window))
            return {};
        m_windows.insert(QStringLiteral("Dictionary Maintenance"), waitForMap("Dictionary Maintenance"));
        return QStringLiteral("Dictionary Maintenance");
    }
    case Window::Templates: {
        const QJsonObject pressed = ask({{QStringLiteral("do"), QStringLiteral("press")},
                                         {QStringLiteral("window"), m_mainTitle},
                                         {QStringLiteral("role"), QStringLiteral("push button")},
                                         {QStringLiteral("name"), QStringLiteral("Load a  Template")},
                                         {QStringLiteral("action"), QStringLiteral("Press")}});
        if (!pressed.value(QStringLiteral("ok")).toBool())
            return {};
        m_windows.insert(QStringLiteral("View the Templates"), waitForMap("View the Templates"));
        return QStringLiteral("View the Templates");
    }
    case Window::Words:
        // A click on a slot of the fill page.
        if (!showFillPage() || !clickGrid(1, 1))
            return {};
        m_windows.insert(QStringLiteral("Available Words"), waitForMap("Available Words"));
        return QStringLiteral("Available Words");
    case Window::Clues: {
        // Display Clues on the fill page, pressed in the main window as the bus names it now.
        const QString title = mainTitle();
        if (title.isEmpty() || !showFillPage() ||
            !press(title, QStringLiteral("push button"), QStringLiteral("Display Clues")))
            return {};
        const xcb_window_t clues = waitForMap("Clues");
        if (!clues)
            return {};
        m_windows.insert(QStringLiteral("Clues"), clues);
        return QStringLiteral("Clues");
    }
    }
    return {};
}

bool TestScreenReader::close(const QString &title)
{
    m_watch.closeAsDesktop(m_windows.value(title));
    return gone(title);
}

QString TestScreenReader::notOpened()
{
    QStringList titles;
    for (const QJsonValue &title :
         ask({{QStringLiteral("do"), QStringLiteral("windows")}}).value(QStringLiteral("windows")).toArray())
        titles << title.toString();
    return QStringLiteral("the window did not open; the program shows: %1")
        .arg(titles.join(QStringLiteral(", ")));
}

bool TestScreenReader::request(const QJsonObject &request)
{
    const QJsonObject answer = ask(request);
    if (!answer.value(QStringLiteral("ok")).toBool())
        qWarning().noquote() << QJsonDocument(request).toJson(QJsonDocument::Compact)
                             << answer.value(QStringLiteral("error")).toString();
    return answer.value(QStringLiteral("ok")).toBool();
}

bool TestScreenReader::press(const QString &window, const QString &role, const QString &name)
{
    return request({{QStringLiteral("do"), QStringLiteral("press")},
                    {QStringLiteral("window"), window},
                    {QStringLiteral("role"), role},
                    {QStringLiteral("name"), name},
                    {QStringLiteral("action"), QStringLiteral("Press")}});
}

bool TestScreenReader::showing(const QString &window, const QString &role, const QString &name)
{
    return ask({{QStringLiteral("do"), QStringLiteral("states")},
                {QStringLiteral("window"), window},
                {QStringLiteral("role"), role},
                {QStringLiteral("name"), name}})
        .value(QStringLiteral("states"))
        .toArray()
        .contains(QStringLiteral("showing"));
}

QStringList TestScreenReader::windowTitles()
{
    QStringList titles;
    for (const QJsonValue &title :
         ask({{QStringLiteral("do"), QStringLiteral("windows")}}).value(QStringLiteral("windows")).toArray())
        titles << title.toString();
    return titles;
}

QString TestScreenReader::mainTitle()
{
    for (const QString &title : windowTitles())
        if (title.startsWith(m_mainTitle))
            return title;
    return {};
}

bool TestScreenReader::showFillPage()
{
    const QString title = mainTitle();
    return press(title, QStringLiteral("page tab"), QStringLiteral("Create Crossword")) &&
           QTest::qWaitFor(
               [&] { return showing(title, QStringLiteral("push button"), QStringLiteral("Display Clues")); },
               10000);
}

bool TestScreenReader::menu(const QStringList &path, const QString &action)
{
    return request({{QStringLiteral("do"), QStringLiteral("menu")},
                    {QStringLiteral("window"), mainTitle()},
                    {QStringLiteral("path"), QJsonArray::fromStringList(path)},
                    {QStringLiteral("action"), action}});
}

bool TestScreenReader::save()
{
    const QString showMenu = QStringLiteral("ShowMenu");
    return menu({QStringLiteral("File")}, showMenu) &&
           menu({QStringLiteral("File"), QStringLiteral("Save")}, QStringLiteral("Press")) &&
           menu({QStringLiteral("File")}, showMenu) &&
           QTest::qWaitFor([this] { return mainTitle() == m_mainTitle; }, 10000);
}

bool TestScreenReader::clickGrid(int row, int column)
{
    const QJsonArray grid = ask({{QStringLiteral("do"), QStringLiteral("extents")},
                                 {QStringLiteral("window"), mainTitle()},
                                 {QStringLiteral("role"), QStringLiteral("filler")},
                                 {QStringLiteral("name"), QStringLiteral("Crossword Grid")}})
                                .value(QStringLiteral("extents"))
                                .toArray();
    if (grid.size() != 4)
        return false;
    const QPoint cell = QPoint(grid.at(0).toInt(), grid.at(1).toInt()) + GridPicture::cellCentre(row, column);
    m_watch.focus(m_main);
    return xdotool({QStringLiteral("mousemove"), QString::number(cell.x()), QString::number(cell.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

bool TestScreenReader::clickCell(const QString &window, const QString &list, int row, int column)
{
    const QJsonArray cell = ask({{QStringLiteral("do"), QStringLiteral("cell")},
                                 {QStringLiteral("window"), window},
                                 {QStringLiteral("role"), QStringLiteral("table")},
                                 {QStringLiteral("name"), list},
                                 {QStringLiteral("row"), row},
                                 {QStringLiteral("column"), column}})
                                .value(QStringLiteral("extents"))
                                .toArray();
    if (cell.size() != 4)
        return false;
    const QPoint centre(cell.at(0).toInt() + cell.at(2).toInt() / 2,
                        cell.at(1).toInt() + cell.at(3).toInt() / 2);
    m_watch.focus(m_windows.value(window));
    return xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

QJsonObject TestScreenReader::readWhole(const QString &window)
{
    const QJsonObject read =
        ask({{QStringLiteral("do"), QStringLiteral("tree")}, {QStringLiteral("window"), window}});
    if (!read.value(QStringLiteral("ok")).toBool())
        qWarning().noquote() << "reading" << window << ":" << read.value(QStringLiteral("error")).toString();
    return read;
}

bool TestScreenReader::pressForAlert(const QString &window, const QString &button,
                                     bench::MapWatch::Mapped &alert)
{
    m_watch.drain();
    QElapsedTimer clock;
    clock.start();
    return press(window, QStringLiteral("push button"), button) &&
           m_watch.waitForMap(m_program.processId(), clock, alert);
}

bool TestScreenReader::escape(const bench::MapWatch::Mapped &alert)
{
    return key("Escape", alert.window) && gone(QString::fromUtf8(alert.title));
}

QString TestScreenReader::closeRefusedUnderAlert(const QString &window, const bench::MapWatch::Mapped &alert)
{
    if (!press(window, QStringLiteral("push button"), QStringLiteral("Close")))
        return window + QStringLiteral(": Close could not be pressed");
    // A press goes through as a click a moment later (Qt animates it): time enough for it to have done so.
    QTest::qWait(500);
    if (m_program.state() != QProcess::Running)
        return QStringLiteral("the program stopped after the press");
    if (!escape(alert))
        return QString::fromUtf8(alert.title) + QStringLiteral(" was not answered");
    if (m_program.state() != QProcess::Running)
        return QStringLiteral("the program stopped after the answer");
    if (!windowTitles().contains(window))
        return window + QStringLiteral(" closed: the press under its alert went through");
    return QString();
}

bool TestScreenReader::gone(const QString &title)
{
    return ask({{QStringLiteral("do"), QStringLiteral("gone")}, {QStringLiteral("window"), title}})
        .value(QStringLiteral("ok"))
        .toBool();
}

QByteArray TestScreenReader::document() const
{
    QFile file(m_document);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonArray TestScreenReader::popupsOf(const QString &title)
{
    const QJsonObject read =
        ask({{QStringLiteral("do"), QStringLiteral("popups")}, {QStringLiteral("window"), title}});
    if (!read.value(QStringLiteral("ok")).toBool())
        qWarning().noquote() << read.value(QStringLiteral("error")).toString();
    return read.value(QStringLiteral("popups")).toArray();
}

void TestScreenReader::popupsTellWhatTheyShow_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<ShownList>("shown");
    const QString times = QStringLiteral("Times New Roman (Nimbus Roman)");
    const QString helvetica = QStringLiteral("Helvetica (Nimbus Sans)");
    // The fonts in force are not installed under their own names: no row is chosen, and the box shows
    // the font's name shortened to fit.
    QTest::newRow("Printing Details") << Window::PrintingDetails
                                      << ShownList{{"Solution Letters Font", times, false},
                                                   {"Clues Font", times, false},
                                                   {"Clues Font Size", "14 Points", true},
                                                   {"Numbers Font", helvetica, false},
                                                   {"Title Font", times, false},
                                                   {"Title Font Size", "24 Points", true}};
    QTest::newRow("Export the Grid") << Window::ExportGrid
                                     << ShownList{{"Initial Letters Font", times, false}};
    QTest::newRow("Preferences, Grid")
        << Window::PreferencesGrid << ShownList{{"Crossword Font", helvetica, false}};
    QTest::newRow("Dictionary Maintenance")
        << Window::DictionaryMaintenance << ShownList{{"Theme Dictionary", "Pets", true}};
    QTest::newRow("View the Templates")
        << Window::Templates << ShownList{{"Display these templates", "All Templates", true}};
    QTest::newRow("Available Words") << Window::Words << ShownList{{"Dictionary", "Main Dictionary", true}};
}

// Each pop-up gives the whole text it shows: the first line of its description (Qt's bridge carries no
// value of a pop-up), and the chosen row is the one row selected in its list.
void TestScreenReader::popupsTellWhatTheyShow()
{
    QFETCH(Window, window);
    QFETCH(ShownList, shown);
    const QString title = open(window);
    QVERIFY2(!title.isEmpty() && m_windows.value(title), qPrintable(notOpened()));
    const QJsonArray popups = popupsOf(title);
    QStringList faults;
    for (const Shown &expected : shown) {
        QJsonObject read;
        for (const QJsonValue &popup : popups)
            if (popup[QStringLiteral("name")].toString() == expected.popup)
                read = popup.toObject();
        if (read.isEmpty()) {
            faults << QStringLiteral("%1: not on the bus").arg(expected.popup);
            continue;
        }
        const QString description = read.value(QStringLiteral("description")).toString();
        QStringList selected;
        for (const QJsonValue &row : read.value(QStringLiteral("selected")).toArray())
            selected << row.toString();
        const QStringList chosen = expected.row ? QStringList{expected.text} : QStringList();
        if (firstLine(description) != expected.text || selected != chosen)
            faults << QStringLiteral("%1: described as \"%2\", rows selected: \"%3\" of %4; it shows \"%5\"")
                          .arg(expected.popup, description, selected.join(QStringLiteral("\", \"")))
                          .arg(read.value(QStringLiteral("rows")).toInt())
                          .arg(expected.text);
    }
    QVERIFY(close(title));
    for (const QString &fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), "the pop-ups listed above do not give what they show");
}

// A choice made in the list is what the pop-up then gives, and the program says so: a screen reader
// that keeps what it has read hears the new text.
void TestScreenReader::choiceKeptCurrent()
{
    const QString title = open(Window::PreferencesGrid);
    QVERIFY2(!title.isEmpty() && m_windows.value(title), qPrintable(notOpened()));
    const auto crosswordFont = [this, &title] {
        for (const QJsonValue &popup : popupsOf(title))
            if (popup[QStringLiteral("name")].toString() == QLatin1String("Crossword Font"))
                return popup.toObject();
        return QJsonObject();
    };
    QCOMPARE(firstLine(crosswordFont().value(QStringLiteral("description")).toString()),
             QStringLiteral("Helvetica (Nimbus Sans)"));
    ask({{QStringLiteral("do"), QStringLiteral("changes")}});
    // Opened by the screen reader, the first row chosen with the keys.
    QVERIFY(ask({{QStringLiteral("do"), QStringLiteral("press")},
                 {QStringLiteral("window"), title},
                 {QStringLiteral("role"), QStringLiteral("combo box")},
                 {QStringLiteral("name"), QStringLiteral("Crossword Font")},
                 {QStringLiteral("action"), QStringLiteral("ShowMenu")}})
                .value(QStringLiteral("ok"))
                .toBool());
    QVERIFY(QTest::qWaitFor([&] { return crosswordFont().value(QStringLiteral("open")).toBool(); }, 10000));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")}));
    QJsonObject read;
    QVERIFY(QTest::qWaitFor(
        [&] {
            read = crosswordFont();
            return !read.value(QStringLiteral("selected")).toArray().isEmpty();
        },
        10000));
    const QString row = read.value(QStringLiteral("selected")).toArray().at(0).toString();
    QVERIFY(!row.isEmpty());
    QCOMPARE(read.value(QStringLiteral("selected")).toArray().size(), 1);
    QCOMPARE(firstLine(read.value(QStringLiteral("description")).toString()), row);
    const QJsonArray changes = ask({{QStringLiteral("do"), QStringLiteral("changes")},
                                    {QStringLiteral("name"), QStringLiteral("Crossword Font")},
                                    {QStringLiteral("description"), row},
                                    {QStringLiteral("wait"), 10}})
                                   .value(QStringLiteral("changes"))
                                   .toArray();
    QVERIFY2(
        changes.contains(QJsonArray{QStringLiteral("Crossword Font"), row}),
        qPrintable(QStringLiteral("no change of the description to \"%1\" was announced: %2")
                       .arg(row, QString::fromUtf8(QJsonDocument(changes).toJson(QJsonDocument::Compact)))));
    QVERIFY(close(title));
}

// A row the program chooses itself while the pop-up's signals are blocked, as it chooses a theme just
// made, is also what the pop-up gives, and the program says so.
void TestScreenReader::rowChosenByTheProgramKeptCurrent()
{
    const QString title = open(Window::DictionaryMaintenance);
    QVERIFY2(!title.isEmpty() && m_windows.value(title), qPrintable(notOpened()));
    ask({{QStringLiteral("do"), QStringLiteral("changes")}});
    // "Birds" comes before "Pets": the new theme's row is the first.
    m_watch.drain();
    QVERIFY(ask({{QStringLiteral("do"), QStringLiteral("press")},
                 {QStringLiteral("window"), title},
                 {QStringLiteral("role"), QStringLiteral("push button")},
                 {QStringLiteral("name"), QStringLiteral("New Theme")},
                 {QStringLiteral("action"), QStringLiteral("Press")}})
                .value(QStringLiteral("ok"))
                .toBool());
    QElapsedTimer clock;
    clock.start();
    bench::MapWatch::Mapped naming;
    QVERIFY2(m_watch.waitForMap(m_program.processId(), clock, naming), qPrintable(notOpened()));
    m_watch.focus(naming.window);
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("birds")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    const auto themes = [this, &title] {
        for (const QJsonValue &popup : popupsOf(title))
            if (popup[QStringLiteral("name")].toString() == QLatin1String("Theme Dictionary"))
                return popup.toObject();
        return QJsonObject();
    };
    QJsonObject read;
    QVERIFY(QTest::qWaitFor(
        [&] {
            read = themes();
            return read.value(QStringLiteral("rows")).toInt() == 2;
        },
        10000));
    QCOMPARE(firstLine(read.value(QStringLiteral("description")).toString()), QStringLiteral("Birds"));
    QCOMPARE(read.value(QStringLiteral("selected")).toArray(), QJsonArray{QStringLiteral("Birds")});
    const QJsonArray changes = ask({{QStringLiteral("do"), QStringLiteral("changes")},
                                    {QStringLiteral("name"), QStringLiteral("Theme Dictionary")},
                                    {QStringLiteral("description"), QStringLiteral("Birds")},
                                    {QStringLiteral("wait"), 10}})
                                   .value(QStringLiteral("changes"))
                                   .toArray();
    QVERIFY2(changes.contains(QJsonArray{QStringLiteral("Theme Dictionary"), QStringLiteral("Birds")}),
             qPrintable(QStringLiteral("no change of the description to \"Birds\" was announced: %1")
                            .arg(QString::fromUtf8(QJsonDocument(changes).toJson(QJsonDocument::Compact)))));
    QVERIFY(close(title));
}

void TestScreenReader::controlsFoundOnce_data()
{
    QTest::addColumn<Window>("window");
    QTest::newRow("Printing Details") << Window::PrintingDetails;
    QTest::newRow("Dictionary Maintenance") << Window::DictionaryMaintenance;
}

// A screen reader finds each control that is shown once by its name: no two share one.
void TestScreenReader::controlsFoundOnce()
{
    QFETCH(Window, window);
    const QString title = open(window);
    QVERIFY2(!title.isEmpty() && m_windows.value(title), qPrintable(notOpened()));
    const QJsonObject read =
        ask({{QStringLiteral("do"), QStringLiteral("controls")}, {QStringLiteral("window"), title}});
    QVERIFY(close(title));
    QVERIFY(read.value(QStringLiteral("ok")).toBool());
    QHash<QString, QStringList> byName;
    for (const QJsonValue &control : read.value(QStringLiteral("controls")).toArray())
        byName[control[QStringLiteral("name")].toString()] << control[QStringLiteral("role")].toString();
    QStringList faults;
    for (auto named = byName.cbegin(); named != byName.cend(); ++named)
        if (named.value().size() > 1)
            faults << QStringLiteral("\"%1\": %2").arg(named.key(), named.value().join(QStringLiteral(", ")));
    faults.sort();
    for (const QString &fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), "the names listed above are found more than once");
}

void TestScreenReader::pressAnsweredBeforeItsQuestion_data()
{
    QTest::addColumn<QStringList>("pressed"); // a page tab of the main window, or an item of its menu bar
    QTest::addColumn<QString>("question");    // the question's name on the bus
    QTest::newRow("the Design Grid tab")
        << QStringList{QStringLiteral("Design Grid")}
        << QStringLiteral("This action will cause all data to be thrown away.");
    QTest::newRow("File > Open") << QStringList{QStringLiteral("File"), QStringLiteral("Open")}
                                 << QStringLiteral("Open");
}

// A screen reader's press whose command asks a question, or opens a dialog, is answered at once: the
// reader then reads the question while it is up, and the question is answered after. Answered only with
// the question, the press would keep the reader waiting, unable to read it, and fail once its wait ran out.
void TestScreenReader::pressAnsweredBeforeItsQuestion()
{
    QFETCH(QStringList, pressed);
    QFETCH(QString, question);
    // On the fill page, the crossword saved: the tab asks before it throws the words away, and Open asks
    // no question of its own before its dialog.
    QVERIFY(showFillPage());
    QVERIFY2(save(), qPrintable(mainTitle()));
    const QString title = mainTitle();
    m_watch.drain();
    QElapsedTimer clock;
    clock.start();
    const QJsonObject answer = pressed.size() == 1
                                   ? ask({{QStringLiteral("do"), QStringLiteral("press")},
                                          {QStringLiteral("window"), title},
                                          {QStringLiteral("role"), QStringLiteral("page tab")},
                                          {QStringLiteral("name"), pressed.constFirst()},
                                          {QStringLiteral("action"), QStringLiteral("Press")}})
                                   : ask({{QStringLiteral("do"), QStringLiteral("menu")},
                                          {QStringLiteral("window"), title},
                                          {QStringLiteral("path"), QJsonArray::fromStringList(pressed)},
                                          {QStringLiteral("action"), QStringLiteral("Press")}});
    // Up whether or not the press was answered: read over the bus, then answered.
    bench::MapWatch::Mapped shown;
    QVERIFY2(m_watch.waitForMap(m_program.processId(), clock, shown), qPrintable(notOpened()));
    const bool up =
        ask({{QStringLiteral("do"), QStringLiteral("wait")}, {QStringLiteral("window"), question}})
            .value(QStringLiteral("ok"))
            .toBool();
    const int read = up ? readWhole(question).value(QStringLiteral("nodes")).toInt() : 0;
    QVERIFY2(escape(shown), shown.title.constData());
    QVERIFY2(answer.value(QStringLiteral("ok")).toBool(),
             qPrintable(QStringLiteral("the press was not answered while its question was up: %1")
                            .arg(answer.value(QStringLiteral("error")).toString())));
    QVERIFY2(up, qPrintable(notOpened()));
    QVERIFY2(read > 1, "the question was not read while it was up");
    // Answered with Escape, the question changed nothing: the crossword is on its fill page.
    QVERIFY(QTest::qWaitFor(
        [&] { return showing(title, QStringLiteral("push button"), QStringLiteral("Display Clues")); },
        10000));
}

// A screen reader reads a name for the fill page's help text, its title, and for the editor of a clue in
// the Clues window, which the reader hears as it takes the focus: the word whose clue it holds.
void TestScreenReader::textsNamed()
{
    QVERIFY(showFillPage());
    const QJsonObject help = ask({{QStringLiteral("do"), QStringLiteral("text")},
                                  {QStringLiteral("window"), mainTitle()},
                                  {QStringLiteral("role"), QStringLiteral("text")},
                                  {QStringLiteral("name"), QStringLiteral("How to input words")}});
    QVERIFY2(help.value(QStringLiteral("ok")).toBool(),
             qPrintable(help.value(QStringLiteral("error")).toString()));
    QVERIFY(help.value(QStringLiteral("text")).toString().startsWith(QLatin1String("How to input words")));

    const QString clues = open(Window::Clues);
    QVERIFY2(!clues.isEmpty(), qPrintable(notOpened()));
    ask({{QStringLiteral("do"), QStringLiteral("focus")}, {QStringLiteral("role"), QString()}});
    // A click on the first word's clue opens its editor.
    QVERIFY(clickCell(clues, QStringLiteral("Words and Clues"), 0, 1));
    const QJsonArray focused = ask({{QStringLiteral("do"), QStringLiteral("focus")},
                                    {QStringLiteral("role"), QStringLiteral("text")},
                                    {QStringLiteral("wait"), 10}})
                                   .value(QStringLiteral("focus"))
                                   .toArray();
    const QJsonObject editor{{QStringLiteral("role"), QStringLiteral("text")},
                             {QStringLiteral("name"), QStringLiteral("Clue for cat")}};
    QVERIFY2(focused.contains(editor),
             qPrintable(QStringLiteral("the clue's editor was not heard by its name; the focus went to: %1")
                            .arg(QString::fromUtf8(QJsonDocument(focused).toJson(QJsonDocument::Compact)))));
    QVERIFY(close(clues));
}

// While an alert is up, nothing a screen reader asks of the windows beneath acts, as a click does nothing
// there: File > New with the document unchanged neither answers the alert nor starts a new crossword, and
// the "Design Grid" tab neither switches the page nor asks whether to throw the crossword away.
void TestScreenReader::commandsUnderAnAlertDoNothing()
{
    QVERIFY2(!mainTitle().isEmpty(), qPrintable(notOpened()));
    QVERIFY(showFillPage());
    // Saved, the document is unchanged.
    QVERIFY2(save(), qPrintable(mainTitle()));
    const QByteArray saved = document();
    const QString clues = QStringLiteral("Clues");
    m_watch.drain();
    QVERIFY(press(m_mainTitle, QStringLiteral("push button"), QStringLiteral("Display Clues")));
    m_windows.insert(clues, waitForMap(clues.toUtf8()));
    QVERIFY2(m_windows.value(clues), qPrintable(notOpened()));
    // No word is selected: Lookup Online says so.
    bench::MapWatch::Mapped alert;
    QVERIFY2(pressForAlert(clues, QStringLiteral("Lookup Online"), alert), qPrintable(notOpened()));
    const QStringList shown = windowTitles();

    QVERIFY(menu({QStringLiteral("File"), QStringLiteral("New")}, QStringLiteral("Press")));
    QVERIFY(press(m_mainTitle, QStringLiteral("page tab"), QStringLiteral("Design Grid")));
    // A press goes through a moment later (Qt animates it): time enough for it to have done so.
    QTest::qWait(500);
    // The alert and the Clues window stay, nothing else opens, the crossword is the same one.
    QCOMPARE(windowTitles(), shown);
    QVERIFY(showing(m_mainTitle, QStringLiteral("push button"), QStringLiteral("Display Clues")));
    QVERIFY2(escape(alert), alert.title.constData());
    QCOMPARE(document(), saved);
    QVERIFY(close(clues));
}

void TestScreenReader::buttonPressRunsInItsTurn_data()
{
    QTest::addColumn<QString>("button"); // a push button of the main window, or of the Clues window
    QTest::addColumn<bool>("inClues");
    QTest::addColumn<QString>("opens"); // the title of the window its command opens
    QTest::newRow("Import Clues, then the Design Grid tab")
        << QStringLiteral("Import Clues") << true << QStringLiteral("Import Clues");
    QTest::newRow("Display Clues, then the Design Grid tab")
        << QStringLiteral("Display Clues") << false << QStringLiteral("Clues");
}

// A screen reader presses a push button and, before the button's command has run, the "Design Grid" tab,
// whose command asks a question: the button's command runs first, as asked, and not beneath the
// question, which comes after it. Both presses are answered at once, while the question is still to come.
void TestScreenReader::buttonPressRunsInItsTurn()
{
    QFETCH(QString, button);
    QFETCH(bool, inClues);
    QFETCH(QString, opens);
    const QString question = QStringLiteral("This action will cause all data to be thrown away.");
    QVERIFY(showFillPage());
    QString clues;
    if (inClues) {
        clues = open(Window::Clues);
        QVERIFY2(!clues.isEmpty(), qPrintable(notOpened()));
    }
    const QString title = mainTitle();
    QVERIFY2(!title.isEmpty(), qPrintable(notOpened()));
    m_watch.drain();
    QElapsedTimer clock;
    clock.start();
    const QJsonObject answer =
        ask({{QStringLiteral("do"), QStringLiteral("presses")},
             {QStringLiteral("presses"),
              QJsonArray{QJsonObject{{QStringLiteral("window"), inClues ? clues : title},
                                     {QStringLiteral("role"), QStringLiteral("push button")},
                                     {QStringLiteral("name"), button},
                                     {QStringLiteral("action"), QStringLiteral("Press")}},
                         QJsonObject{{QStringLiteral("window"), title},
                                     {QStringLiteral("role"), QStringLiteral("page tab")},
                                     {QStringLiteral("name"), QStringLiteral("Design Grid")},
                                     {QStringLiteral("action"), QStringLiteral("Press")}}}}});
    // The windows the two commands open, in the order they are mapped.
    bench::MapWatch::Mapped first;
    bench::MapWatch::Mapped second;
    const bool firstMapped = m_watch.waitForMap(m_program.processId(), clock, first);
    const bool secondMapped = firstMapped && m_watch.waitForMap(m_program.processId(), clock, second);
    const bool asked =
        ask({{QStringLiteral("do"), QStringLiteral("wait")}, {QStringLiteral("window"), question}})
            .value(QStringLiteral("ok"))
            .toBool();
    const bool inOrder = firstMapped && first.title.startsWith(opens.toUtf8());
    const bench::MapWatch::Mapped &alert = inOrder ? second : first;
    const bench::MapWatch::Mapped &opened = inOrder ? first : second;
    if (asked)
        QVERIFY(key("Escape", alert.window) && gone(question));
    // The button's window closed before the verdict, so that the tests after find the program as before.
    m_windows.insert(opens, opened.window);
    const bool closed = opened.window && close(opens) && (!inClues || close(clues));
    QVERIFY2(answer.value(QStringLiteral("ok")).toBool(),
             qPrintable(QStringLiteral("the presses were not answered while the question was to come: %1")
                            .arg(answer.value(QStringLiteral("error")).toString())));
    QVERIFY2(firstMapped, qPrintable(notOpened()));
    QVERIFY2(inOrder,
             qPrintable(QStringLiteral("%1 ran after the tab pressed after it, beneath its question: "
                                       "\"%2\" came first")
                            .arg(button, QString::fromUtf8(first.title))));
    QVERIFY2(secondMapped && asked, qPrintable(QStringLiteral("the tab's question did not come after %1; the "
                                                              "program shows: %2")
                                                   .arg(opens, windowTitles().join(QStringLiteral(", ")))));
    QVERIFY2(closed, qPrintable(opens + QStringLiteral(" did not close")));
    // Answered with Escape, the question changed nothing.
    QVERIFY(QTest::qWaitFor(
        [&] { return showing(title, QStringLiteral("push button"), QStringLiteral("Display Clues")); },
        10000));
}

// "Input a Word" gives a screen reader its slot as it is shown, the blanks and the fixed letters in place,
// and a typed letter and the caret in their places. Under its alert that the word is too short, a text set in
// its field and File > Save with the document changed do nothing.
void TestScreenReader::wordFieldReadAsShownAndInertUnderItsAlert()
{
    const QString input = QStringLiteral("Input a Word");
    // The first cell's slot ("cat" across) selected, with the words for it shown, and the document saved;
    // Delete erases the word but for the letters that cross other words, which changes the document.
    QVERIFY(showFillPage());
    m_watch.drain();
    QVERIFY(clickGrid(1, 1));
    m_windows.insert(QStringLiteral("Available Words"), waitForMap("Available Words"));
    QVERIFY2(m_windows.value(QStringLiteral("Available Words")), qPrintable(notOpened()));
    QVERIFY2(save(), qPrintable(mainTitle()));
    QVERIFY(key("Delete", m_main));
    QVERIFY2(QTest::qWaitFor(
                 [this] {
                     const QString title = mainTitle();
                     return !title.isEmpty() && title != m_mainTitle;
                 },
                 10000),
             "the word was not erased");
    const QByteArray saved = document();
    m_watch.drain();
    QVERIFY(key("ctrl+i", m_main));
    m_windows.insert(input, waitForMap(input.toUtf8()));
    QVERIFY2(m_windows.value(input), qPrintable(notOpened()));
    const QJsonObject field{{QStringLiteral("do"), QStringLiteral("text")},
                            {QStringLiteral("window"), input},
                            {QStringLiteral("role"), QStringLiteral("text")},
                            {QStringLiteral("name"), QStringLiteral("Enter Word")}};
    const auto heard = [&] { return ask(field).value(QStringLiteral("text")).toString(); };
    QCOMPARE(heard(), QStringLiteral("c_t"));

    bench::MapWatch::Mapped alert;
    QVERIFY2(pressForAlert(input, QStringLiteral("Insert Word"), alert), qPrintable(notOpened()));
    const QStringList shown = windowTitles();
    QVERIFY(request({{QStringLiteral("do"), QStringLiteral("settext")},
                     {QStringLiteral("window"), input},
                     {QStringLiteral("role"), QStringLiteral("text")},
                     {QStringLiteral("name"), QStringLiteral("Enter Word")},
                     {QStringLiteral("text"), QStringLiteral("cat")}}));
    QVERIFY(menu({QStringLiteral("File"), QStringLiteral("Save")}, QStringLiteral("Press")));
    QTest::qWait(500);
    QCOMPARE(windowTitles(), shown);
    QCOMPARE(heard(), QStringLiteral("c_t"));
    QCOMPARE(document(), saved);
    QVERIFY2(escape(alert), alert.title.constData());

    // Typed, a letter is heard in its place, and the caret after the fixed letter that follows it, where it
    // is drawn, not after the one letter the field holds.
    m_watch.focus(m_windows.value(input));
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("a")}));
    QVERIFY2(QTest::qWaitFor([&] { return heard() == QLatin1String("cat"); }, 10000), qPrintable(heard()));
    QCOMPARE(ask(field).value(QStringLiteral("caret")).toInt(-1), 2);
    QVERIFY(close(input));
}

// The fill page's help text is read-only: a text set, inserted or deleted by a tool changes nothing, as the
// keyboard changes nothing there.
void TestScreenReader::helpTextTakesNoEdit()
{
    QVERIFY(showFillPage());
    const QString title = mainTitle();
    const QJsonObject help{{QStringLiteral("window"), title},
                           {QStringLiteral("role"), QStringLiteral("text")},
                           {QStringLiteral("shows"), QStringLiteral("How to input words")}};
    const auto with = [&help](const QJsonObject &request) {
        QJsonObject asked = help;
        for (auto item = request.begin(); item != request.end(); ++item)
            asked.insert(item.key(), item.value());
        return asked;
    };
    // The text read, or why it could not be: a changed text no longer starts as the help text does.
    const auto heard = [&] {
        const QJsonObject read = ask(with({{QStringLiteral("do"), QStringLiteral("text")}}));
        return read.value(QStringLiteral("ok")).toBool() ? read.value(QStringLiteral("text")).toString()
                                                         : read.value(QStringLiteral("error")).toString();
    };
    const QString shown = heard();
    QVERIFY2(shown.startsWith(QLatin1String("How to input words")), qPrintable(shown));
    const QList<QJsonObject> edits{
        {{QStringLiteral("do"), QStringLiteral("settext")}, {QStringLiteral("text"), QStringLiteral("Gone")}},
        {{QStringLiteral("do"), QStringLiteral("insert")},
         {QStringLiteral("position"), 0},
         {QStringLiteral("text"), QStringLiteral("Not ")}},
        {{QStringLiteral("do"), QStringLiteral("delete")},
         {QStringLiteral("start"), 0},
         {QStringLiteral("end"), 4}},
    };
    for (const QJsonObject &edit : edits) {
        QVERIFY(request(with(edit)));
        QCOMPARE(heard(), shown);
    }
}

// A screen reader's Press of the Clues window's Close while the window's own alert is up does nothing, as
// a click does nothing there: the program lives on and the window stays once the alert is answered.
void TestScreenReader::closePressedUnderAnAlert()
{
    const QString clues = open(Window::Clues);
    QVERIFY2(!clues.isEmpty(), qPrintable(notOpened()));

    // No word is selected: Lookup Online says so.
    bench::MapWatch::Mapped alert;
    QVERIFY2(pressForAlert(clues, QStringLiteral("Lookup Online"), alert), qPrintable(notOpened()));
    const QString refused = closeRefusedUnderAlert(clues, alert);
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    QVERIFY(close(clues));
}

// A screen reader reads the Online Dictionary whole, its page included, while the page has failed and
// "Error in HTMLViewer" is up, and the alert; a Press of the window's Close then does nothing; after the
// answer it reads the window and its page again. The program is offline (startProgram), so the page
// fails at once.
void TestScreenReader::onlineDictionaryReadUnderItsAlert()
{
    const QString online = QStringLiteral("Online Dictionary");
    const QString button = QStringLiteral("push button");
    const QString clues = open(Window::Clues);
    QVERIFY2(!clues.isEmpty(), qPrintable(notOpened()));
    // The first word's row, clicked on its word (a click on its clue would open the clue's editor).
    QVERIFY(clickCell(clues, QStringLiteral("Words and Clues"), 0, 0));
    QVERIFY(QTest::qWaitFor(
        [&] {
            return ask({{QStringLiteral("do"), QStringLiteral("selected")},
                        {QStringLiteral("window"), clues},
                        {QStringLiteral("role"), QStringLiteral("table")},
                        {QStringLiteral("name"), QStringLiteral("Words and Clues")}})
                       .value(QStringLiteral("rows"))
                       .toArray() == QJsonArray{0};
        },
        10000));

    m_watch.drain();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(press(clues, button, QStringLiteral("Lookup Online")));
    bench::MapWatch::Mapped drawer;
    QVERIFY2(m_watch.waitForMap(m_program.processId(), clock, drawer, online.toUtf8()),
             qPrintable(notOpened()));
    // The page fails, and its alert comes over the drawer.
    bench::MapWatch::Mapped alert;
    do
        QVERIFY2(m_watch.waitForMap(m_program.processId(), clock, alert), qPrintable(notOpened()));
    while (alert.title.startsWith(online.toUtf8()));
    // A message box is named on the bus by its text.
    const QString alertName = QStringLiteral("Error in HTMLViewer");
    QVERIFY2(ask({{QStringLiteral("do"), QStringLiteral("wait")}, {QStringLiteral("window"), alertName}})
                 .value(QStringLiteral("ok"))
                 .toBool(),
             qPrintable(notOpened()));

    // The whole window read while the alert is up, the failed page's text among it once the engine has
    // given it.
    const auto pageText = [this, &online] {
        const QJsonArray documents = readWhole(online).value(QStringLiteral("documents")).toArray();
        return documents.size() == 1 ? documents.at(0).toString() : QString();
    };
    QString page;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     page = pageText();
                     return !page.isEmpty() || m_program.state() != QProcess::Running;
                 },
                 10000),
             "the page of the Online Dictionary was not read with a text");
    QVERIFY2(m_program.state() == QProcess::Running, "the program stopped as its page was read");
    const QJsonObject alertRead = readWhole(alertName);
    QVERIFY2(alertRead.value(QStringLiteral("nodes")).toInt() > 1, "the alert was not read");
    QVERIFY2(m_program.state() == QProcess::Running, "the program stopped as its alert was read");

    const QString refused = closeRefusedUnderAlert(online, alert);
    QVERIFY2(refused.isEmpty(), qPrintable(refused));

    QCOMPARE(pageText(), page);
    QVERIFY2(m_program.state() == QProcess::Running, "the program stopped as its page was read again");
    QVERIFY(press(online, button, QStringLiteral("Close")));
    QVERIFY(gone(online));
    QVERIFY(close(clues));
}

QTEST_MAIN(TestScreenReader)
#include "tst_screen_reader.moc"
