/*
 * Runs the application's start-up, its handling of support and preference files, and its quitting,
 * each from an emptied state, and checks what each leaves behind. init installs a fresh
 * ScriptedPrompts for each test, removes the support folder and the preferences file, and clears
 * the preference store and Globals; cleanup discards the app that the test started. The tests then
 * check several things: whether App::startUp returns true, what its prompts recorded, what Globals
 * hold, whether a MainWindow is visible, and whether the preferences file exists, which shows
 * whether quitting wrote it. A few tests call single helpers directly: fill-colour parsing,
 * remembered window bounds and the alert.
 */
#include "FullDisk.h"
#include "HostileFiles.h"
#include "MainWindowFixture.h"
#include "ProcessMaps.h"
#include "TestFiles.h"
#include "framework/BoundedFile.h"
#include "framework/MenuRouter.h"
#include "framework/RememberedBounds.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/Globals.h"
#include "printing/PrintProperties.h"
#include "shell/App.h"
#include "shell/SupportBackup.h"
#include "storage/XMLPreferences.h"
#include "word_fill/WordSearch.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QOpenGLContext>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

namespace {

// Returns a path inside the support folder, or the folder itself when no relative path is given;
// init removes this folder, so each test starts without it.
QString supportPath(const QString &relative = QString())
{
    // An empty argument returns the folder unchanged; otherwise the relative path, such as
    // "clues/clues1.plist", is joined beneath it.
    return relative.isEmpty() ? TestFiles::supportFolder()
                              : QDir(TestFiles::supportFolder()).filePath(relative);
}

// The preferences file under the XDG config location; tests use its existence to tell whether
// quitting wrote the preferences.
QString prefsPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Tavelinprefs.plist"));
}

// Returns the first visible top-level MainWindow, or null; tests use it to tell whether start-up
// got as far as opening its window and whether quitting closed it.
QWidget *visibleMainWindow()
{
    // A hidden MainWindow does not count, so a window that was built but never shown reads as no
    // window.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<MainWindow *>(window) && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

// The process start-up, the open handler and quitting, each from a clean user account: the test's own
// XDG folders, no support folder and no preferences file unless a test makes them.
class tst_StartUp : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstStartCopiesTheSupportFolder();
    void startUpBeginsFromTheInitialState();
    void presentSupportFolderIsLeftAlone();
    void failedFirstCopyLeavesNoFolder_data();
    void failedFirstCopyLeavesNoFolder();
    void noDictionariesFolderLeavesAnEmptyWordList();
    void missingMainDictionaryQuits_data();
    void missingMainDictionaryQuits();
    void aDataFolderThatCannotBeHadIsNamed_data();
    void aDataFolderThatCannotBeHadIsNamed();
    void startUpLoadsNoWebView();
    void macRomanBytes();
    void storedSettings();
    void preferenceMessagesAtStart_data();
    void preferenceMessagesAtStart();
    void fillColour_data();
    void fillColour();
    void quitWritesThePreferences();
    void quitShowsAFailedWrite();
    void quitThroughTheMenuCommand();
    void windowThatRefusesStopsTheQuit();
    void closingTheLastWindowQuits();
    void activationSwitchesTheHelpTimer();
    void windowBoundsGoThroughThePreferences();
    void alert_data();
    void alert();

private:
    // The recorder installed by init for the current test; failedFirstCopyLeavesNoFolder installs
    // a new one after calling cleanup partway through.
    ScriptedPrompts *m_prompts = nullptr;
};

void tst_StartUp::init()
{
    // A new recorder for each test, so that its shown list starts empty and counts only this
    // test's prompts.
    m_prompts = ScriptedPrompts::install();
    QDir(supportPath()).removeRecursively();
    QFile::remove(prefsPath());
    // QFile::remove does not remove a folder, and quitShowsAFailedWrite leaves an empty folder at
    // the preferences path, so rmdir removes it here.
    QDir().rmdir(prefsPath()); // what a test of a failed write puts there
    // Clears the in-memory store and its file name, so the next startUp reads the preferences file
    // again instead of keeping values from an earlier test.
    XMLPreferences::prefs.reset();
    XMLPreferences::prefFile.clear();
    Globals::reset();
}

void tst_StartUp::cleanup()
{
    // Discards the app this test started, so the next call to App::startUp begins with no app.
    MainWindowFixture::discardStartedApp();
}

void tst_StartUp::firstStartCopiesTheSupportFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // A DesktopLocation that does not exist must not stop the first start.
    QVERIFY(!QFileInfo::exists(desktop)); // a desktop folder that does not exist stops nothing
    QVERIFY(!QFileInfo::exists(supportPath()));

    QVERIFY(App::startUp());
    QVERIFY(app());
    QVERIFY(!app()->hasQuit());
    QCOMPARE(m_prompts->shown.size(), 0);
    for (const char *file :
         {"dictionaries/full_dict", "dictionaries/full_dict copyright", "clues/clues1.plist",
          "clues/clues2.plist", "clues/clues3.plist", "clues/clues4.plist"})
        QVERIFY2(QFileInfo(supportPath(QLatin1String(file))).isFile(), file);
    QVERIFY(QFileInfo(supportPath(QStringLiteral("themes"))).isDir());
    QVERIFY(QFileInfo(supportPath(QStringLiteral("templates"))).isDir());

    // The word list is the copied file, whole and unsplit: lower-case words, CR after each.
    const std::optional<QByteArray> bytes =
        TestFiles::readFile(supportPath(QStringLiteral("dictionaries/full_dict")));
    QVERIFY(bytes);
    // More than a million bytes shows that the whole dictionary was copied, not a stub.
    QVERIFY(bytes->size() > 1000000);
    // The lengths match only if each byte became one character, so no part of the file was split
    // off or dropped when it was read.
    QCOMPARE(Globals::word_list.size(), bytes->size());
    QVERIFY(Globals::word_list.startsWith(QStringLiteral("a\r")));
    QVERIFY(!Globals::word_list.contains(QLatin1Char('\n')));
    QVERIFY(Globals::word_list.contains(QStringLiteral("\rcrossword\r")));

    // With preferences read, grid_font is the lower-case "helvetica" default;
    // missingMainDictionaryQuits expects "Helvetica", the value before the preferences step runs,
    // so the two tests together tell the two stages apart.
    QCOMPARE(Globals::cr2, QStringLiteral("\r\r"));
    QCOMPARE(Globals::grid_font, QStringLiteral("helvetica"));
    QCOMPARE(Globals::fill_colour, QColor(227, 178, 101));
    // Both arrow tables are compared in full; the small-across and down tables are checked at one
    // entry each.
    const Globals::ArrowPoints across{0, 1, 11, 18, 11, 18, 5, 27, 16, 18, 25, 18, 20, 1, 20, 1, 11};
    const Globals::ArrowPoints smallDown{0, 8, 1, 8, 13, 5, 13, 12, 19, 18, 13, 15, 13, 15, 1, 8, 1};
    QCOMPARE(Globals::across_points, across);
    QCOMPARE(Globals::small_down_points, smallDown);
    QCOMPARE(Globals::small_across_points[5], 13);
    QCOMPARE(Globals::down_points[8], 27);

    // The main window is open with the 15 x 15 grid; the framework's services run.
    MainWindow *window = qobject_cast<MainWindow *>(visibleMainWindow());
    QVERIFY(window);
    // 15 is the grid size used when no preference says otherwise; storedSettings sets it to 21.
    QCOMPARE(Globals::CW_Size, 15);
    QVERIFY(MenuRouter::current());
    // Nothing reaches the disk before the application quits.
    QVERIFY(!QFileInfo::exists(prefsPath()));
}

void tst_StartUp::startUpBeginsFromTheInitialState()
{
    // What an earlier run in this process left behind.
    Globals::the_words = {QString(), QStringLiteral("stale")};
    // Every value set here is one that startUp must put back to its initial state, so an earlier
    // start in the same process leaves nothing behind.
    Globals::the_clues = {QString(), QStringLiteral("Old clue")};
    Globals::temp_the_words = {QString(), QStringLiteral("stale")};
    Globals::freeform = true;
    Globals::opened_file = QStringLiteral("/elsewhere/old.tvd");
    Globals::theme_list = QStringLiteral("owl\r");
    Globals::print_title = QStringLiteral("Old title");
    Globals::across_arrow_points[1] = 99;
    print_properties::title_font = QStringLiteral("Courier");
    print_properties::next_down_clue = 12;
    print_properties::freeform_copies_taken = true;

    QVERIFY(App::startUp());
    // Each word and clue list returns to a single empty entry.
    QCOMPARE(Globals::the_words, QStringList{QString()});
    QCOMPARE(Globals::the_clues, QStringList{QString()});
    QCOMPARE(Globals::temp_the_words, QStringList{QString()});
    QVERIFY(!Globals::freeform);
    QCOMPARE(Globals::opened_file, QString());
    QCOMPARE(Globals::theme_list, QString());
    QCOMPARE(Globals::print_title, QString());
    // across_arrow_points returns to a default-constructed table, undoing the 99 stored above.
    QCOMPARE(Globals::across_arrow_points, Globals::ArrowPoints{});
    QCOMPARE(print_properties::title_font, QStringLiteral("Times New Roman"));
    QCOMPARE(print_properties::next_down_clue, 0);
    QVERIFY(!print_properties::freeform_copies_taken);
}

void tst_StartUp::presentSupportFolderIsLeftAlone()
{
    // A support folder that already exists and holds only a one-word dictionary must be read as it
    // is, not copied over.
    QVERIFY(TestFiles::writeFile(supportPath(QStringLiteral("dictionaries/full_dict")), "mine\r"));
    QVERIFY(TestFiles::writeFile(supportPath(QStringLiteral("notes.txt")), "kept"));
    QVERIFY(App::startUp());
    QCOMPARE(Globals::word_list, QStringLiteral("mine\r"));
    // No clues folder shows that the bundled folder was not copied into the existing one.
    QVERIFY(!QFileInfo::exists(supportPath(QStringLiteral("clues"))));
    QVERIFY(QFileInfo::exists(supportPath(QStringLiteral("notes.txt"))));
    QCOMPARE(m_prompts->shown.size(), 0);
}

void tst_StartUp::noDictionariesFolderLeavesAnEmptyWordList()
{
    // The support folder exists but has no dictionaries folder; unlike missingMainDictionaryQuits,
    // this leaves an empty word list and raises no message.
    QVERIFY(QDir().mkpath(supportPath(QStringLiteral("themes"))));
    QVERIFY(App::startUp());
    QVERIFY(Globals::word_list.isEmpty());
    QCOMPARE(m_prompts->shown.size(), 0);
    QVERIFY(visibleMainWindow());
    QVERIFY(!app()->hasQuit());
}

void tst_StartUp::failedFirstCopyLeavesNoFolder_data()
{
    QTest::addColumn<qint64>("room"); // bytes written before the disk is full
    QTest::newRow("full at once") << qint64(0);
    // 300000 bytes makes the failure happen partway through the copy; 0 makes the first write
    // fail.
    QTest::newRow("full part-way") << qint64(300000);
}

// A first start whose copy of the support folder fails names the file and the reason, leaves nothing
// of the copy behind, and the next start, with room again, makes the whole folder.
void tst_StartUp::failedFirstCopyLeavesNoFolder()
{
    QFETCH(qint64, room);
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QVERIFY(QDir().mkpath(dataFolder));
    // Entries are listed with hidden ones included, so a hidden partial copy left behind would
    // show up in the comparison after start-up.
    const QStringList before =
        QDir(dataFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    FullDisk disk(room);
    // Only SupportBackup's writes go through the full disk, and the writer is removed before any
    // check, so a failing check cannot leave it installed for later tests.
    SupportBackup::setWriteFunction(disk.writer());
    const bool started = App::startUp();
    SupportBackup::setWriteFunction(nullptr);
    QVERIFY(!started);
    QVERIFY(app()->hasQuit());
    // Exactly one message, even though the copy failed partway through.
    QCOMPARE(m_prompts->messages().size(), 1);
    const QString message = m_prompts->messages().constFirst();
    QVERIFY2(message.startsWith(App::missingSupportFilesMessage() + QStringLiteral("\r\r")),
             qPrintable(message));
    // The file named is the one whose write failed, under the copy's own (hidden) name.
    QVERIFY(!disk.failedFile().isEmpty());
    // The failed file's name is followed by the system's reason text.
    QVERIFY2(message.contains(disk.failedFile() + QStringLiteral(": No space left on device")),
             qPrintable(message));
    QCOMPARE(QDir(dataFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);

    // cleanup and a new recorder stand in for a second start of the process, now with room on the
    // disk.
    cleanup();
    m_prompts = ScriptedPrompts::install();
    QVERIFY(App::startUp());
    QCOMPARE(m_prompts->shown.size(), 0);
    const std::optional<QByteArray> bytes =
        TestFiles::readFile(supportPath(QStringLiteral("dictionaries/full_dict")));
    QVERIFY(bytes);
    QCOMPARE(Globals::word_list.size(), bytes->size());
    QVERIFY(bytes->size() > 1000000);
}

void tst_StartUp::missingMainDictionaryQuits_data()
{
    // The rows, for the kind and reason columns added here, come from
    // HostileFiles::addRefusalRows.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    HostileFiles::addRefusalRows("beyond the word-list limit");
}

// A main dictionary that cannot be read whole, at once and within its limit, counts as missing.
void tst_StartUp::missingMainDictionaryQuits()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QVERIFY(QDir().mkpath(supportPath(QStringLiteral("dictionaries"))));
    const QString dictionary = supportPath(QStringLiteral("dictionaries/full_dict"));
    using HostileFiles::Kind;
    // Each kind puts a different thing at the dictionary's path: a FIFO, a device, a folder, an
    // oversized file, a link to a missing file, or a link to itself. A kind not matched here makes
    // nothing, so the file is just absent.
    if (kind == QLatin1String("fifo"))
        QVERIFY(HostileFiles::make(Kind::Fifo, dictionary));
    else if (kind == QLatin1String("zero"))
        QVERIFY(HostileFiles::make(Kind::DevZero, dictionary));
    else if (kind == QLatin1String("urandom"))
        QVERIFY(HostileFiles::make(Kind::DevUrandom, dictionary));
    else if (kind == QLatin1String("folder"))
        QVERIFY(HostileFiles::make(Kind::Folder, dictionary));
    else if (kind == QLatin1String("oversized"))
        QVERIFY(HostileFiles::make(Kind::Oversized, dictionary, BoundedFile::wordListLimit));
    else if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(supportPath(QStringLiteral("dictionaries/elsewhere")), dictionary));
    else if (kind == QLatin1String("loop"))
        QVERIFY(QFile::link(dictionary, dictionary));
    // startUp returns false, yet app() exists and reports that it has quit.
    QVERIFY(!App::startUp());
    QVERIFY(app());
    QVERIFY(app()->hasQuit());
    // The message as it always read, then the main dictionary and why it could not be read.
    QCOMPARE(m_prompts->messages(),
             QStringList{
                 QStringLiteral("The support files appear to be missing\r\rA folder called 'Tavelin Support' "
                                "should be in the folder '%1'. It does not, however, appear to be there. The "
                                "program requires the files within this folder to be able to run. Please "
                                "rectify this and try again\r\r%2: %3")
                     .arg(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), dictionary,
                          reason)});
    // The steps after the failing one do not run, and no window opens: the font is still the
    // initial one, not the stored one or its default.
    QVERIFY(Globals::cr2.isEmpty());
    // The capitalised "Helvetica" is the value from before the preferences step, which did not
    // run.
    QCOMPARE(Globals::grid_font, QStringLiteral("Helvetica"));
    QVERIFY(!visibleMainWindow());
    // A start that failed and quit writes no preferences.
    QVERIFY(!QFileInfo::exists(prefsPath()));
}

void tst_StartUp::aDataFolderThatCannotBeHadIsNamed_data()
{
    // A null QByteArray means the variable is unset; the "HOME empty" row uses an empty but
    // non-null one.
    QTest::addColumn<QByteArray>("home");     // null: not set
    QTest::addColumn<QByteArray>("dataHome"); // under the test's folders; null: not set
    QTest::addColumn<QString>("reason");      // after the support folder's path
    QTest::addColumn<QString>("folder");      // the folder the first line names; empty: the data folder

    // Qt then puts the user's folders under "/", which is no user's folder.
    QTest::newRow("HOME not set") << QByteArray() << QByteArray() << "HOME is not set"
                                  << QStringLiteral("/.local/share");
    // An empty HOME is reported the same way as an unset one, and the folder is again under "/".
    QTest::newRow("HOME empty") << QByteArray("") << QByteArray() << "HOME is not set"
                                << QStringLiteral("/.local/share");
    // A file where a folder of the path should be: no user, root included, can make the folder.
    QTest::newRow("a file in the folder's path")
        << qgetenv("HOME") << QByteArray("/blocker/data")
        << "%1/blocker/data cannot be created: Not a directory" << QString();
}

// Start-up that cannot have the application-data folder says which support folder it looked for and
// why it is not there, and leaves nothing behind.
void tst_StartUp::aDataFolderThatCannotBeHadIsNamed()
{
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, dataHome);
    QFETCH(QString, reason);
    QFETCH(QString, folder);
    // Both variables are saved here and restored before any check, so a failing check cannot leave
    // the environment changed for later tests.
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    // base is the folder that holds the test's XDG data folder; "blocker" is made there as a file.
    const QString base = QFileInfo(QString::fromLocal8Bit(savedDataHome)).absolutePath();
    if (!dataHome.isNull()) {
        QVERIFY(TestFiles::writeFile(base + QStringLiteral("/blocker"), "not a folder"));
        // The row's "/blocker/data" becomes base + "/blocker/data", and reason.arg(base) later
        // gives the matching text, "<base>/blocker/data cannot be created: Not a directory".
        dataHome.prepend(QFile::encodeName(base));
    }
    const auto setOrUnset = [](const char *name, const QByteArray &value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    setOrUnset("HOME", home);
    setOrUnset("XDG_DATA_HOME", dataHome);
    // Read after the environment changes, so it is the folder start-up looks in; with HOME unset
    // it is the row's "/.local/share".
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Built while the environment is changed, so the message names the same folder that start-up
    // sees.
    const QString expected = App::missingSupportFilesMessage();
    const bool started = App::startUp();
    qputenv("HOME", savedHome);
    qputenv("XDG_DATA_HOME", savedDataHome);
    QFile::remove(base + QStringLiteral("/blocker"));

    QVERIFY(!started);
    QVERIFY(app()->hasQuit());
    // No support folder appears under the data folder.
    QVERIFY(!QFileInfo::exists(QDir(dataFolder).filePath(QStringLiteral("Tavelin Support"))));
    if (folder.isEmpty())
        folder = dataFolder;
    QVERIFY2(expected.contains(QStringLiteral(" should be in the folder '") + folder + QStringLiteral("'.")),
             qPrintable(expected));
    // The whole message is the usual text, two CRs, the cleaned support-folder path, a colon, and
    // the reason.
    QCOMPARE(m_prompts->messages(),
             QStringList{expected + QStringLiteral("\r\r") + QDir::cleanPath(dataFolder) +
                         QStringLiteral("/Tavelin Support: ") + reason.arg(base)});
    QVERIFY(!visibleMainWindow());
}

void tst_StartUp::startUpLoadsNoWebView()
{
    QVERIFY(App::startUp());
    // The index waits for the window to be on screen: queued calls alone do not build it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QVERIFY(!WordSearch::isPrepared(Globals::word_list));
    QWidget *window = visibleMainWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The web view and its engine load when the online dictionary first opens, not before; nothing
    // has made the OpenGL context that the engine shares with the windows.
    QVERIFY(!isMapped("libQt6WebEngine"));
    QVERIFY(!isMapped("tavelin_webview"));
    QVERIFY(!QOpenGLContext::globalShareContext());
    // The main dictionary is indexed once the window shows, before any slot is clicked.
    QTRY_VERIFY(WordSearch::isPrepared(Globals::word_list));
}

void tst_StartUp::macRomanBytes()
{
    // The dictionary holds bytes above 127, separated by CRs.
    QVERIFY(TestFiles::writeFile(supportPath(QStringLiteral("dictionaries/full_dict")),
                                 "caf\x8e\r\x95le\rstra\xa7\x9a\r"));
    QVERIFY(App::startUp());
    // Each such byte becomes the one Unicode letter shown, and the CRs are kept.
    QCOMPARE(Globals::word_list, QStringLiteral("caf\u00e9\r\u00efle\rstra\u00df\u00f6\r"));
}

void tst_StartUp::storedSettings()
{
    // Three keys, each with a value of the type start-up expects; any key not given keeps its
    // default.
    QVERIFY(TestFiles::writeFile(prefsPath(),
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                                 "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                 "<plist version=\"1.0\">\n<dict>\n"
                                 "\t<key>grid_font</key>\n\t<string>Times</string>\n"
                                 "\t<key>fill_colour</key>\n\t<string>#336699</string>\n"
                                 "\t<key>pref_CW_size</key>\n\t<integer>21</integer>\n"
                                 "</dict>\n</plist>\n"));
    QVERIFY(App::startUp());
    QCOMPARE(Globals::grid_font, QStringLiteral("Times"));
    QCOMPARE(Globals::fill_colour, QColor(0x33, 0x66, 0x99));
    QCOMPARE(Globals::CW_Size, 21);
    QCOMPARE(m_prompts->shown.size(), 0);
}

void tst_StartUp::preferenceMessagesAtStart_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("messages");

    // Text that is not XML at all gives one message ending in the file's path and "not a property
    // list".
    QTest::newRow("unreadable file") << QByteArray("grid_font = Times\n")
                                     << QStringList{QStringLiteral("Error Parsing the Preference File!!\n\n"
                                                                   "The FolderItem used may not be the "
                                                                   "correct type of file!\n\n") +
                                                    prefsPath() + QStringLiteral(": not a property list")};
    // Every key has a value of the wrong type; the messages come in the order grid_font,
    // fill_colour, pref_CW_size, which is the order the values are read.
    QTest::newRow("values of another kind")
        << QByteArray("<plist version=\"1.0\"><dict>"
                      "<key>pref_CW_size</key><string>21</string>"
                      "<key>fill_colour</key><true/>"
                      "<key>grid_font</key><integer>3</integer>"
                      "</dict></plist>")
        << QStringList{QStringLiteral("Preferences Error!\n\nThis Key does not match the assigned Type!\n"
                                      "Key: grid_font"),
                       QStringLiteral("Preferences Error!\n\nThis Key does not match the assigned Type!\n"
                                      "Key: fill_colour"),
                       // The main window reads the size when it opens and when its size arrows do; the
                       // first read put the default in its place.
                       QStringLiteral("Preferences Error!\n\nThis Key does not match the assigned Type!\n"
                                      "Key: pref_CW_size")};
}

// Start-up shows the store's messages in the order it reads, and goes on with the defaults.
void tst_StartUp::preferenceMessagesAtStart()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, messages);
    QVERIFY(TestFiles::writeFile(prefsPath(), file));

    QVERIFY(App::startUp());
    QCOMPARE(m_prompts->messages(), messages);
    // Each value falls back to its default after a message.
    QCOMPARE(Globals::grid_font, QStringLiteral("helvetica"));
    QCOMPARE(Globals::fill_colour, QColor(227, 178, 101));
    QCOMPARE(Globals::CW_Size, 15);
    QVERIFY(visibleMainWindow());
    QVERIFY(!app()->hasQuit());

    // The next start reads what quit wrote, without a message.
    m_prompts->shown.clear();
    QVERIFY(app()->quit());
    QVERIFY(m_prompts->messages().isEmpty());
    // A default PrefStatus means the file just written opened without error.
    QCOMPARE(XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")),
             XMLPreferences::PrefStatus());
    // Each key now reads without a type error, so quit wrote values of the right type over the bad
    // ones.
    QVERIFY(
        XMLPreferences::GetPrefString(QStringLiteral("grid_font"), QStringLiteral("helvetica")).status.ok());
    QVERIFY(
        XMLPreferences::GetPrefString(QStringLiteral("fill_colour"), QStringLiteral("#E3B265")).status.ok());
    QVERIFY(XMLPreferences::GetPrefInteger(QStringLiteral("pref_CW_size"), 15).status.ok());
}

void tst_StartUp::fillColour_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    // "#E3B265" parses to 0xE3B265, which splits into red 0xE3 (227), green 0xB2 (178) and blue
    // 0x65 (101).
    QTest::newRow("default") << "#E3B265" << QColor(227, 178, 101);
    QTest::newRow("black") << "#000000" << QColor(0, 0, 0);
    QTest::newRow("white") << "#FFFFFF" << QColor(255, 255, 255);
    QTest::newRow("lower case") << "#e3b265" << QColor(227, 178, 101);
    QTest::newRow("without #") << "E3B265" << QColor(227, 178, 101);
    QTest::newRow("no digits") << "#xyz" << QColor(0, 0, 0);
    QTest::newRow("empty") << "" << QColor(0, 0, 0);
    // The hex digits are read as one number and split into bytes: 0x12 fills only the blue byte.
    QTest::newRow("short") << "#12" << QColor(0, 0, 0x12);
    // Reading stops at the first non-hex character, so 0x0A0B gives green 0x0A and blue 0x0B.
    QTest::newRow("digits then junk") << "#0A0Bzz" << QColor(0, 0x0A, 0x0B);
    // The first '#' is dropped wherever it appears, leaving "E3B265".
    QTest::newRow("# inside") << "E3#B265" << QColor(227, 178, 101);
    // After the first '#' is dropped, the second one begins the text, so no digits are read and
    // the colour is black.
    QTest::newRow("second # stays") << "##E3B265" << QColor(0, 0, 0);
    // 0xE3B2651 keeps its low three bytes, 0x3B, 0x26 and 0x51; the top digit is dropped.
    QTest::newRow("seven digits: the low three bytes") << "#E3B2651" << QColor(0x3B, 0x26, 0x51);
    QTest::newRow("eight digits") << "#FFFFFFFF" << QColor(255, 255, 255);
}

void tst_StartUp::fillColour()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QCOMPARE(App::parseFillColour(text), colour);
}

void tst_StartUp::quitWritesThePreferences()
{
    QVERIFY(App::startUp());
    QSignalSpy quitting(app(), &App::quitting);
    // The marker is set in the store only; the next line checks that the file does not exist yet.
    QVERIFY(XMLPreferences::SetPrefString(QStringLiteral("marker"), QStringLiteral("written at quit")).ok());
    QVERIFY(!QFileInfo::exists(prefsPath()));
    QVERIFY(app()->quit());
    QCOMPARE(quitting.count(), 1);
    QVERIFY(app()->hasQuit());
    QVERIFY(!visibleMainWindow());
    QVERIFY(TestFiles::fileContains(prefsPath(), "written at quit"));
    QCOMPARE(m_prompts->shown.size(), 0);
    // A second quit returns false and does not emit quitting again.
    QVERIFY(!app()->quit());
    QCOMPARE(quitting.count(), 1);
}

void tst_StartUp::quitShowsAFailedWrite()
{
    QVERIFY(App::startUp());
    // A folder where the file should go cannot be replaced by the file.
    QVERIFY(QDir().mkpath(prefsPath()));
    QVERIFY(app()->quit());
    QVERIFY(app()->hasQuit());
    QCOMPARE(m_prompts->messages(), QStringList{QStringLiteral("Error Creating Preferences File!!!\n\n"
                                                               "You must call InitPrefFile to initialize the "
                                                               "preferences first!\n\n") +
                                                prefsPath() + QStringLiteral(": Is a directory")});
    // The failed write leaves the folder in place.
    QVERIFY(QFileInfo(prefsPath()).isDir());
}

void tst_StartUp::quitThroughTheMenuCommand()
{
    QVERIFY(App::startUp());
    // The "FileQuit" command, dispatched through the router, quits and writes the preferences just
    // as quit() does.
    QVERIFY(MenuRouter::current()->dispatch(QStringLiteral("FileQuit")));
    QVERIFY(app()->hasQuit());
    QVERIFY(QFileInfo::exists(prefsPath()));
}

void tst_StartUp::windowThatRefusesStopsTheQuit()
{
    // A window whose close check keeps it open, as the preferences window does with a bad value.
    class Stubborn : public QWidget
    {
    public:
        // While true, every close of this window is rejected.
        bool refuse = true;

    protected:
        void closeEvent(QCloseEvent *event) override { event->setAccepted(!refuse); }
    };
    QVERIFY(App::startUp());
    Stubborn stubborn;
    stubborn.show();
    // A refused close makes quit return false, leaves the app running and the main window open,
    // and writes no preferences.
    QVERIFY(!app()->quit());
    QVERIFY(!app()->hasQuit());
    QVERIFY(!app()->isQuitting());
    QVERIFY(visibleMainWindow());
    QVERIFY(!QFileInfo::exists(prefsPath()));
    // Once the window accepts closing, the same quit succeeds and writes the file.
    stubborn.refuse = false;
    QVERIFY(app()->quit());
    QVERIFY(!visibleMainWindow());
    QVERIFY(QFileInfo::exists(prefsPath()));
}

void tst_StartUp::closingTheLastWindowQuits()
{
    QVERIFY(App::startUp());
    QSignalSpy quitting(app(), &App::quitting);
    QWidget *window = visibleMainWindow();
    QVERIFY(window);
    // The real event loop: closing its last window ends it.
    QTimer::singleShot(0, window, [window] { window->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    // If the loop does not end within 10 seconds, it exits with 2, so a missed quit fails the
    // comparison with 0 instead of hanging.
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(2); });
    guard.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(quitting.count(), 1);
    QVERIFY(app()->hasQuit());
    QVERIFY(QFileInfo::exists(prefsPath()));
}

void tst_StartUp::activationSwitchesTheHelpTimer()
{
    QVERIFY(App::startUp());
    QTimer *timer = app()->helpTime;
    QVERIFY(timer);
    // The timer repeats every 100 ms while the app is active.
    QCOMPARE(timer->interval(), 100);
    QVERIFY(!timer->isSingleShot());
    // Deactivating stops the timer and activating starts it again.
    app()->Event_Deactivate();
    QVERIFY(!timer->isActive());
    app()->Event_Activate();
    QVERIFY(timer->isActive());
    QVERIFY(app()->quit());
    // Quitting leaves helpTime null.
    QVERIFY(!app()->helpTime);
}

void tst_StartUp::windowBoundsGoThroughThePreferences()
{
    QVERIFY(App::startUp());
    // The bounds are stored first, so attach must place the window from the preferences.
    QVERIFY(XMLPreferences::SetPrefWindow(QStringLiteral("kitWindow"), {30, 40, 200, 150}).ok());
    QWidget window;
    RememberedBounds::attach(&window, QStringLiteral("kitWindow"));
    QCOMPARE(window.geometry(), QRect(30, 40, 200, 150));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // QTRY_COMPARE waits for the move to take effect; the new bounds must then be readable from
    // the preferences.
    window.setGeometry(50, 60, 220, 170);
    QTRY_COMPARE(window.geometry(), QRect(50, 60, 220, 170));
    QCOMPARE(XMLPreferences::GetPrefWindow(QStringLiteral("kitWindow")).value,
             WindowBounds({50, 60, 220, 170}));
}

void tst_StartUp::alert_data()
{
    QTest::addColumn<QString>("explanation");
    QTest::newRow("with explanation") << "The crossword is not complete therefore there is nothing to print";
    // An empty explanation still produces both the beep and the alert.
    QTest::newRow("message alone") << "";
}

void tst_StartUp::alert()
{
    QFETCH(QString, explanation);
    QWidget window;
    // msgAlert records a beep, then an alert carrying the message, the explanation and icon 0.
    Globals::msgAlert(QStringLiteral("Unable to print"), explanation, &window, 0);
    QCOMPARE(m_prompts->shown.size(), 2);
    QCOMPARE(m_prompts->shown.at(0).kind, QStringLiteral("beep"));
    QCOMPARE(m_prompts->shown.at(1).kind, QStringLiteral("alert"));
    QCOMPARE(m_prompts->shown.at(1).message, QStringLiteral("Unable to print"));
    QCOMPARE(m_prompts->shown.at(1).explanation, explanation);
    QCOMPARE(m_prompts->shown.at(1).icon, 0);
}

QTEST_MAIN(tst_StartUp)
#include "tst_startup.moc"
