// Closing the other windows: every open window that is neither the main window nor the one kept, in the
// order the open windows are listed, from a list taken before the first one closes.
#include "MainWindowFixture.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "window_services/OpenWindows.h"

#include <QCloseEvent>
#include <QPointer>
#include <QtTest>

#include <functional>
#include <memory>

// Registering Qt::WindowType as a metatype lets it be a column of the data-driven test, so
// closesEveryOtherWindow can read each row's type with QFETCH.
Q_DECLARE_METATYPE(Qt::WindowType)

namespace {

// A window that writes its name into the log when it is asked to close.
class LoggedWindow : public QWidget
{
public:
    // The log is held by reference and must outlive the window. The title is the name written to
    // the log, and the ordering test reads it back from OpenWindows::all.
    LoggedWindow(Qt::WindowType type, const QString &name, QStringList &log)
        : QWidget(nullptr, type), m_log(log)
    {
        setWindowTitle(name);
        resize(120, 80);
    }

    // An optional hook, run during the close after the name is logged and before the base handler;
    // aWindowOpenedWhileClosingStaysOpen uses it to show a window while closeOthers is still at
    // work.
    std::function<void()> whileClosing;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        m_log.append(windowTitle());
        if (whileClosing)
            whileClosing();
        QWidget::closeEvent(event);
    }

private:
    QStringList &m_log;
};

} // namespace

class TestOpenWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void closesEveryOtherWindow_data();
    void closesEveryOtherWindow();
    void closesInTheOrderTheWindowsAreListed();
    void aWindowOpenedWhileClosingStaysOpen();

private:
    QStringList m_log;
    MainWindow *m_main = nullptr;
};

// Prompts are scripted for the whole run so that no real dialog waits for input, and the
// preferences file is bound before the first main window opens.
void TestOpenWindows::initTestCase()
{
    ScriptedPrompts::install();
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void TestOpenWindows::init()
{
    m_log.clear();
    m_main = MainWindowFixture::open();
    QVERIFY(m_main);
}

// m_main is cleared before closeAll, so no test can use a main window that is being closed.
void TestOpenWindows::cleanup()
{
    m_main = nullptr;
    QVERIFY(MainWindowFixture::closeAll());
}

// Ordinary windows, dialogs, sheets, drawers and tool windows are expected to close; popups, tool
// tips and splash screens are expected to stay visible and unlogged.
void TestOpenWindows::closesEveryOtherWindow_data()
{
    QTest::addColumn<Qt::WindowType>("type");
    QTest::addColumn<bool>("closed");

    QTest::newRow("document window") << Qt::Window << true;
    QTest::newRow("dialog") << Qt::Dialog << true;
    QTest::newRow("sheet") << Qt::Sheet << true;
    QTest::newRow("drawer") << Qt::Drawer << true;
    QTest::newRow("floating window") << Qt::Tool << true;
    // Menus, tips and the splash screen are no windows of the program's.
    QTest::newRow("popup") << Qt::Popup << false;
    QTest::newRow("tool tip") << Qt::ToolTip << false;
    QTest::newRow("splash screen") << Qt::SplashScreen << false;
}

void TestOpenWindows::closesEveryOtherWindow()
{
    QFETCH(Qt::WindowType, type);
    QFETCH(bool, closed);

    // "hidden" is never shown, so neither closeOthers call may log it: only open windows are
    // closed.
    LoggedWindow clues(Qt::Window, QStringLiteral("Clues"), m_log);
    LoggedWindow other(type, QStringLiteral("other"), m_log);
    LoggedWindow hidden(Qt::Window, QStringLiteral("hidden"), m_log);
    clues.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clues));
    QVERIFY(QTest::qWaitForWindowExposed(&other));

    OpenWindows::closeOthers(&clues);

    // For an excluded type the log stays empty and the window stays visible.
    QCOMPARE(m_log, closed ? QStringList{QStringLiteral("other")} : QStringList());
    QCOMPARE(other.isVisible(), !closed);
    QVERIFY(clues.isVisible());
    QVERIFY(m_main->isVisible());

    // Without a window to keep, only the main window stays.
    m_log.clear();
    // With nullptr nothing is kept, so "Clues" is closed this time.
    OpenWindows::closeOthers(nullptr);
    QVERIFY(m_log.contains(QStringLiteral("Clues")));
    QVERIFY(!m_log.contains(QStringLiteral("hidden")));
    QVERIFY(m_main->isVisible());
}

void TestOpenWindows::closesInTheOrderTheWindowsAreListed()
{
    // The windows are owned here, so closing them does not free them before the log is compared.
    std::vector<std::unique_ptr<LoggedWindow>> windows;
    for (const char *name : {"first", "second", "third", "fourth"}) {
        windows.push_back(std::make_unique<LoggedWindow>(Qt::Tool, QString::fromLatin1(name), m_log));
        windows.back()->show();
        QVERIFY(QTest::qWaitForWindowExposed(windows.back().get()));
    }
    // The expected order is taken from OpenWindows::all, leaving out the main window, instead of
    // being assumed from the order of creation.
    QStringList listed;
    for (QWidget *window : OpenWindows::all())
        if (window != m_main)
            listed.append(window->windowTitle());
    QCOMPARE(listed.size(), 4);

    OpenWindows::closeOthers(nullptr);

    // A log equal to that listing shows that closeOthers closes windows in the order all() lists
    // them.
    QCOMPARE(m_log, listed);
}

void TestOpenWindows::aWindowOpenedWhileClosingStaysOpen()
{
    LoggedWindow closing(Qt::Window, QStringLiteral("closing"), m_log);
    LoggedWindow opened(Qt::Tool, QStringLiteral("opened"), m_log);
    // "opened" is shown from inside the close of "closing". It is not on the list taken before the
    // first close, so it must be neither logged nor closed.
    closing.whileClosing = [&opened] { opened.show(); };
    closing.show();
    QVERIFY(QTest::qWaitForWindowExposed(&closing));

    OpenWindows::closeOthers(nullptr);

    QCOMPARE(m_log, QStringList{QStringLiteral("closing")});
    QVERIFY(opened.isVisible());
    opened.close();
}

QTEST_MAIN(TestOpenWindows)
#include "tst_open_windows.moc"
