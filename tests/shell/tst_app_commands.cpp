/*
 * Tests the application object's Help and Maintenance commands by calling its handler methods
 * directly. Prompts are answered from queued answers and paths, and every URL the program would
 * hand to the desktop is recorded in m_handed instead of being opened. Before each test, init
 * rebuilds the support folder with a six-byte dictionary and one clue file, and empties a separate
 * temporary folder that backups are written into. Each test then checks the prompts shown, the
 * URLs handed over, and which files appear in or return to those folders.
 */
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "framework/DesktopDocument.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "shell/AboutWindow.h"
#include "shell/App.h"
#include "shell/HelpRunner.h"
#include "shell/HelpTimer.h"
#include "shell/SupportBackup.h"
#include "storage/XMLPreferences.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// Hidden entries are counted too, and "." and ".." are left out, so a count of 0 or 1 tells
// whether a backup folder was made.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestAppCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aboutCommandShowsOneBox();
    void tutorialCommand();
    void helpFolderCommand();
    void helpTimerAndBook();

    void maintenanceOffer_data();
    void maintenanceOffer();
    void backupAndRestoreCommands();

private:
    App *m_app = nullptr;
    ScriptedPrompts *m_prompts = nullptr;
    // Backups are chosen to go here, outside the support folder; init empties it so each test
    // counts only what it made.
    QTemporaryDir m_outside;
    // The URLs given to the opener, in the order they came, cleared at the start of each test.
    QList<QUrl> m_handed;
};

void TestAppCommands::initTestCase()
{
    ScriptedPrompts::install();
    // The preferences file must report ok before the App is constructed.
    QVERIFY(XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok());
    m_app = new App(this);
    // The global accessor must return the object just constructed, since the handlers are reached
    // through it.
    QCOMPARE(app(), m_app);
}

void TestAppCommands::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::closeAll());
}

void TestAppCommands::init()
{
    m_prompts = ScriptedPrompts::install();
    m_handed.clear();
    // The opener records the URL and reports success, so each Help command finishes as if the
    // desktop had opened the file.
    DesktopDocument::setOpener([this](const QUrl &url) {
        m_handed << url;
        return true;
    });
    // The support folder is rebuilt from nothing: full_dict holds "apple\r", 6 bytes, the size the
    // backup and restore test compares against.
    QVERIFY(SupportBackup::deleteRecursively(TestFiles::supportFolder()));
    QVERIFY(TestFiles::writeFile(TestFiles::supportFolder() + QStringLiteral("/dictionaries/full_dict"),
                                 "apple\r"));
    QVERIFY(
        TestFiles::writeFile(TestFiles::supportFolder() + QStringLiteral("/clues/clues1.plist"), "<plist/>"));
    // Anything a previous test left in the outside folder is removed so the entry counts start at
    // zero.
    for (const QString &name : entries(m_outside.path()))
        QVERIFY(SupportBackup::deleteRecursively(m_outside.filePath(name)));
}

void TestAppCommands::cleanup()
{
    // The opener captures this test object, so it is cleared after every test.
    DesktopDocument::setOpener(nullptr);
}

void TestAppCommands::aboutCommandShowsOneBox()
{
    QVERIFY(m_app->_HelpAboutTavelin_Action());
    QPointer<AboutWindow> box = about_window();
    QVERIFY(box->isVisible());
    // A second About command must reuse the window already up; exactly one AboutWindow may be
    // among the top-level widgets.
    QVERIFY(m_app->_HelpAboutTavelin_Action());
    QCOMPARE(about_window(), box.data());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(),
                           [](QWidget *w) { return qobject_cast<AboutWindow *>(w) != nullptr; }),
             1);
    box->close();
    // Closing must lead to the box being deleted, which may only happen later in the event loop,
    // hence the retrying check.
    QTRY_VERIFY(!box);
}

void TestAppCommands::tutorialCommand()
{
    // The tutorial laid out among the build's resources.
    QVERIFY(m_app->_HelpQuickstartfile_Action());
    QCOMPARE(m_handed, QList<QUrl>{QUrl::fromLocalFile(
                           QDir(HelpRunner::resourcesFolder()).filePath(QStringLiteral("TN tutorial.pdf")))});
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestAppCommands::helpFolderCommand()
{
    QVERIFY(m_app->_HelpCrosswordHelp_Action());
    QCOMPARE(m_handed,
             QList<QUrl>{QUrl::fromLocalFile(
                 QDir(HelpRunner::resourcesFolder()).filePath(QStringLiteral("Crossword Help/index.htm")))});
    // A single help page goes through the same opener: a second URL, whose file name is the page
    // asked for.
    m_app->show_help_page(QStringLiteral("export.htm"));
    QCOMPARE(m_handed.size(), 2);
    QCOMPARE(m_handed.last().fileName(), QStringLiteral("export.htm"));
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestAppCommands::helpTimerAndBook()
{
    QTimer *timer = m_app->makeHelpTimer();
    QVERIFY(qobject_cast<HelpTimer *>(timer));
    QCOMPARE(timer->parent(), m_app);
    // The timer belongs to the App and fires every 100 ms; deleting it here leaves nothing
    // running.
    QCOMPARE(timer->interval(), 100);
    delete timer;
    QVERIFY(m_app->registerHelpBook());
    QVERIFY(HelpRunner::AHRegistered);
}

void TestAppCommands::maintenanceOffer_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("chooseFolder");
    QTest::addColumn<bool>("backedUp");
    // Three rows per command: Cancel makes no backup; Action with the folder choice cancelled
    // makes none; Action with a folder makes exactly one.
    for (const char *command : {"themes", "clues"}) {
        const QString name = QLatin1String(command);
        QTest::addRow("%s: Dont Backup", command) << name << int(Prompts::Answer::Cancel) << false << false;
        QTest::addRow("%s: Backup, folder cancelled", command)
            << name << int(Prompts::Answer::Action) << false << false;
        QTest::addRow("%s: Backup", command) << name << int(Prompts::Answer::Action) << true << true;
    }
}

void TestAppCommands::maintenanceOffer()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, chooseFolder);
    QFETCH(bool, backedUp);
    m_prompts->answers.enqueue(Prompts::Answer(answer));
    // Without a queued path the folder choice gets no folder, which the row expects to act as a
    // cancel.
    if (chooseFolder)
        m_prompts->paths.enqueue(m_outside.path());
    const bool handled = command == QLatin1String("themes") ? m_app->_Maintenancethemes_Action()
                                                            : m_app->_MaintenanceClues_Action();
    QVERIFY(handled);
    // Whatever the answer, the first prompt is always the caution asking whether to back up.
    QCOMPARE(m_prompts->shown.first().kind, QStringLiteral("caution"));
    QCOMPARE(m_prompts->shown.first().message,
             QStringLiteral("Do you want to backup the files before editing?"));
    const QStringList made = entries(m_outside.path());
    QCOMPARE(made.size(), backedUp ? 1 : 0);
    if (backedUp)
        QVERIFY(made.first().startsWith(QStringLiteral("Tavelin Support_")));
}

void TestAppCommands::backupAndRestoreCommands()
{
    m_prompts->paths.enqueue(m_outside.path());
    QVERIFY(m_app->_MaintenanceBackupFiles_Action());
    const QStringList made = entries(m_outside.path());
    QCOMPARE(made.size(), 1);
    const QString backup = m_outside.filePath(made.first());
    // 6 bytes is "apple\r" as written in init, copied into the backup.
    QCOMPARE(QFile(backup + QStringLiteral("/dictionaries/full_dict")).size(), 6);

    // The live dictionary becomes 19 bytes, so a restore that worked shows as the size going back
    // to 6.
    QVERIFY(TestFiles::writeFile(TestFiles::supportFolder() + QStringLiteral("/dictionaries/full_dict"),
                                 "changed and longer\r"));
    // Restore takes the folder from the path queue and its confirmation from the answer queue.
    m_prompts->paths.enqueue(backup);
    m_prompts->answers.enqueue(Prompts::Answer::Action);
    QVERIFY(m_app->_MaintenanceRestoreaBackup_Action());
    QCOMPARE(QFile(TestFiles::supportFolder() + QStringLiteral("/dictionaries/full_dict")).size(), 6);
    QCOMPARE(m_prompts->shown.last().message, QStringLiteral("The files were successfully restored"));

    // App's own recursive delete must remove the whole backup tree.
    QVERIFY(m_app->DeleteRecursively(backup));
    QVERIFY(!QFileInfo::exists(backup));
}

QTEST_MAIN(TestAppCommands)
#include "tst_app_commands.moc"
