/*
 * Tests how help is found and shown. Window titles and the Globals mode flags are mapped to help
 * anchors, both for a window's help button and for the help key. A help book in a resources folder
 * is registered, or its failure is reported with a beep and a message. Registered anchors open in
 * the one shared HelpViewer, and the tutorial PDF and the help start page are handed to the
 * desktop. Before each test, init installs ScriptedPrompts, puts the flags on the design page,
 * clears HelpRunner::AHRegistered, releases every key and hides the viewer, so no test depends on
 * another's registration or key state. Beeps and messages are checked through the prompts' record.
 */
#include "StandInDesktop.h"
#include "TestFiles.h"
#include "TimerChecks.h"
#include "framework/BoundedFile.h"
#include "framework/DesktopDocument.h"
#include "framework/Drawer.h"
#include "framework/HelpButton.h"
#include "framework/HelpViewer.h"
#include "framework/KeyState.h"
#include "framework/ScriptedPrompts.h"
#include "model/Globals.h"
#include "shell/HelpRunner.h"
#include "shell/HelpTimer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QThread>

namespace {

// Resources with a help book holding one page per anchor.
void writeBook(const QString &resources, const QStringList &anchors)
{
    // Each anchor gets its own page, "Crossword Help/<anchor>.htm", holding a named anchor and
    // text of that same name. For example, "exportAnchor" gives exportAnchor.htm with <a
    // name="exportAnchor">. A failed QVERIFY here returns only from this helper: the failure is
    // recorded, but the calling test goes on.
    for (const QString &anchor : anchors)
        QVERIFY(TestFiles::writeFile(resources + QStringLiteral("/Crossword Help/") + anchor +
                                         QStringLiteral(".htm"),
                                     "<html><body><a name=\"" + anchor.toUtf8() + "\"></a><p>" +
                                         anchor.toUtf8() + "</p></body></html>"));
}

// The anchor lookups read these globals when they are called, so a row's flags must be set before
// the lookup. The order is that of the data tables' "flags" column, and the third one, importing,
// goes to looking_at_clues.
void setFlags(bool editing, bool alternatives, bool importing, bool online)
{
    Globals::editing_grid = editing;
    Globals::looking_at_alternatives = alternatives;
    Globals::looking_at_clues = importing;
    Globals::looking_online = online;
}

// The viewer's source carries the requested anchor as its URL fragment. The result is empty when
// the source has no fragment, for example when nothing was opened.
QString shownAnchor()
{
    const QUrl source = HelpViewer::instance()->browser()->source();
    return source.fragment();
}

// Sixteen anchors, each one expected by some row of buttonAnchors_data. Tests write them all as a
// book, and the shipped book must open every one of them.
const QStringList everyAnchor{"designGridAnchor",
                              "enterWordsAnchor",
                              "attachCluesAnchor",
                              "importingAClueAnchor",
                              "importingAlternativeCluesAnchor",
                              "importingFromTheNetAnchor",
                              "typeAWordAnchor",
                              "typeAPhraseAnchor",
                              "predefinedPatternAnchor",
                              "templatesAnchor",
                              "maintainingDictionariesAnchor",
                              "creatingANewDictionaryAnchor",
                              "maintainingCluesAnchor",
                              "printingAnchor",
                              "exportAnchor",
                              "preferencesAnchor"};

} // namespace

class TestHelpRunner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonAnchors_data();
    void buttonAnchors();
    void keyAnchors_data();
    void keyAnchors();

    void registrationFailures_data();
    void registrationFailures();
    void openingShowsTheAnchorInTheViewer();
    void unknownAnchorIsReported();
    void nothingOpensBeforeRegistration();
    void buttonsOpenOnlyOnAReleaseInside_data();
    void buttonsOpenOnlyOnAReleaseInside();

    void frontWindowOfADrawerIsItsParent();
    void helpKeyOpensTheFrontWindowsAnchorOncePerPress();
    void timerTicksEvery100ms();

    void tutorialPresentAndMissing();
    void tutorialOpenerThatFailsLater_data();
    void tutorialOpenerThatFailsLater();
    void tutorialAdviceFitsWhatIsMissing_data();
    void tutorialAdviceFitsWhatIsMissing();
    void helpStartPage();

    void shippedBookHoldsEveryAnchor();
    void shippedTutorialIsAPdf();

private:
    // Set afresh by init. Its shown list records beeps and messages in the order they came, and
    // messages() gives the texts alone.
    ScriptedPrompts *m_prompts = nullptr;
    // One folder serves every test of this object; writeBook writes the same pages into it again
    // each time.
    QTemporaryDir m_resources;
};

void TestHelpRunner::init()
{
    // Prompts are installed before anything can beep or ask, and cleanup puts back none.
    m_prompts = ScriptedPrompts::install();
    setFlags(true, false, false, false);
    // Cleared by hand, so a test that expects no registration does not inherit one from an earlier
    // test.
    HelpRunner::AHRegistered = false;
    KeyState::clear();
    HelpViewer::instance()->hide();
}

void TestHelpRunner::cleanup()
{
    // The hooks are reset to null so that the next test, or a later test object, sees the
    // program's own behaviour again.
    Prompts::install(nullptr);
    HelpButton::setRunner(nullptr);
    DesktopDocument::setOpener(nullptr);
    KeyState::clear();
}

// The button's anchor comes from its window's title. Import Clues takes the alternatives anchor
// only when the alternatives flag is set, and the importing one otherwise, even with no mode at
// all. A main-window title such as "Untitled" or "puzzle.tvd" falls back to the page: design gives
// designGridAnchor, and fill gives enterWordsAnchor. The title wins over the page, as in Available
// Words on the design page, and the last row shows that titles match whatever their letter case.
void TestHelpRunner::buttonAnchors_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<bool>>("flags"); // design page, alternatives, importing, online
    QTest::addColumn<QString>("anchor");
    const QList<bool> design{true, false, false, false};
    const QList<bool> fill{false, false, false, false};
    QTest::newRow("main window, design page") << "Untitled" << design << "designGridAnchor";
    QTest::newRow("main window, fill page") << "puzzle.tvd" << fill << "enterWordsAnchor";
    QTest::newRow("Clues") << "Clues" << fill << "attachCluesAnchor";
    // The clue window's own button keeps its anchor whatever its drawers do.
    QTest::newRow("Clues with import open")
        << "Clues" << QList<bool>{false, false, true, false} << "attachCluesAnchor";
    QTest::newRow("Import Clues, alternatives")
        << "Import Clues" << QList<bool>{false, true, false, false} << "importingAlternativeCluesAnchor";
    QTest::newRow("Import Clues, import")
        << "Import Clues" << QList<bool>{false, false, true, false} << "importingAClueAnchor";
    QTest::newRow("Import Clues, no mode") << "Import Clues" << fill << "importingAClueAnchor";
    QTest::newRow("Online Dictionary") << "Online Dictionary" << fill << "importingFromTheNetAnchor";
    QTest::newRow("Available Words") << "Available Words" << design << "enterWordsAnchor";
    QTest::newRow("Input a Word") << "Input a Word" << fill << "typeAWordAnchor";
    QTest::newRow("Input a Phrase") << "Input a Phrase" << fill << "typeAPhraseAnchor";
    QTest::newRow("Predefined Patterns") << "Predefined Patterns" << design << "predefinedPatternAnchor";
    QTest::newRow("View the Templates") << "View the Templates" << design << "templatesAnchor";
    QTest::newRow("Dictionary Maintenance")
        << "Dictionary Maintenance" << fill << "maintainingDictionariesAnchor";
    QTest::newRow("New Theme") << "New Theme" << fill << "creatingANewDictionaryAnchor";
    QTest::newRow("Clues Maintenance") << "Clues Maintenance" << fill << "maintainingCluesAnchor";
    QTest::newRow("Printing Details") << "Printing Details" << fill << "printingAnchor";
    QTest::newRow("Export the Grid") << "Export the Grid" << fill << "exportAnchor";
    QTest::newRow("Preferences") << "Preferences" << fill << "preferencesAnchor";
    QTest::newRow("letter case ignored") << "new THEME" << fill << "creatingANewDictionaryAnchor";
}

void TestHelpRunner::buttonAnchors()
{
    QFETCH(QString, title);
    QFETCH(QList<bool>, flags);
    QFETCH(QString, anchor);
    setFlags(flags[0], flags[1], flags[2], flags[3]);
    QCOMPARE(HelpRunner::buttonAnchor(title), anchor);
}

// The key's anchor for Clues follows its open drawers in a fixed order: alternatives, then
// importing, then online. With all three flags set, alternatives wins; with importing and online,
// importing wins. Unlike the button table, Preferences, Printing Details and the drawer's own
// "Import Clues" title have no row here. They follow the main window's page, as does an empty
// title when there is no front window.
void TestHelpRunner::keyAnchors_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<bool>>("flags"); // design page, alternatives, importing, online
    QTest::addColumn<QString>("anchor");
    const QList<bool> design{true, false, false, false};
    const QList<bool> fill{false, false, false, false};
    QTest::newRow("Clues, alternatives first")
        << "Clues" << QList<bool>{false, true, true, true} << "importingAlternativeCluesAnchor";
    QTest::newRow("Clues, import") << "clues" << QList<bool>{false, false, true, true}
                                   << "importingAClueAnchor";
    QTest::newRow("Clues, online") << "CLUES" << QList<bool>{true, false, false, true}
                                   << "importingFromTheNetAnchor";
    QTest::newRow("Clues, no drawer") << "Clues" << fill << "attachCluesAnchor";
    QTest::newRow("Export the Grid") << "Export the Grid" << design << "exportAnchor";
    QTest::newRow("Dictionary Maintenance")
        << "Dictionary Maintenance" << fill << "maintainingDictionariesAnchor";
    QTest::newRow("Clues Maintenance") << "Clues Maintenance" << fill << "maintainingCluesAnchor";
    QTest::newRow("New Theme") << "New Theme" << fill << "creatingANewDictionaryAnchor";
    QTest::newRow("Input a Phrase") << "Input a Phrase" << fill << "typeAPhraseAnchor";
    QTest::newRow("Predefined Patterns") << "predefined patterns" << design << "predefinedPatternAnchor";
    QTest::newRow("View the Templates") << "View the Templates" << fill << "templatesAnchor";
    QTest::newRow("Available Words") << "Available Words" << design << "enterWordsAnchor";
    QTest::newRow("Input a Word") << "Input a Word" << fill << "typeAWordAnchor";
    // Windows without a row of their own follow the main window's page.
    QTest::newRow("Preferences, fill page") << "Preferences" << fill << "enterWordsAnchor";
    QTest::newRow("Printing Details, design page") << "Printing Details" << design << "designGridAnchor";
    QTest::newRow("Import Clues title") << "Import Clues" << fill << "enterWordsAnchor";
    QTest::newRow("main window, design page") << "Untitled" << design << "designGridAnchor";
    QTest::newRow("main window, fill page") << "Untitled" << fill << "enterWordsAnchor";
    QTest::newRow("no window") << "" << design << "designGridAnchor";
}

void TestHelpRunner::keyAnchors()
{
    QFETCH(QString, title);
    QFETCH(QList<bool>, flags);
    QFETCH(QString, anchor);
    setFlags(flags[0], flags[1], flags[2], flags[3]);
    QCOMPARE(HelpRunner::keyAnchor(title), anchor);
}

void TestHelpRunner::registrationFailures_data()
{
    // "none" makes no Resources folder. "no book" makes Resources with no help folder, and "empty
    // book" an empty help folder. "file book" puts a file where the help folder belongs, and
    // "unreadable book" a folder with a page but owner write permission only. Every message has
    // the same opening, followed by a detail that the rows pin down.
    QTest::addColumn<QString>("layout"); // "none", "no book", "empty book"
    QTest::addColumn<QString>("message");
    QTest::newRow("no resources folder") << "none"
                                         << "Help Book was not successfully registered. (bundleRef=0)";
    QTest::newRow("no help folder") << "no book"
                                    << "Help Book was not successfully registered. (OS Error: 2)";
    QTest::newRow("help folder without pages") << "empty book"
                                               << "Help Book was not successfully registered. (OS Error: 2)";
    QTest::newRow("help folder is a file") << "file book"
                                           << "Help Book was not successfully registered. (OS Error: 20)";
    QTest::newRow("help folder unreadable") << "unreadable book"
                                            << "Help Book was not successfully registered. (OS Error: 13)";
}

void TestHelpRunner::registrationFailures()
{
    QFETCH(QString, layout);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString resources = dir.filePath(QStringLiteral("Resources"));
    // Only "none" leaves the Resources folder itself absent.
    if (layout != QLatin1String("none"))
        QDir().mkpath(resources);
    const QString book = resources + QStringLiteral("/Crossword Help");
    if (layout == QLatin1String("empty book"))
        QDir().mkpath(book);
    if (layout == QLatin1String("file book"))
        QVERIFY(TestFiles::writeFile(book, "not a folder"));
    if (layout == QLatin1String("unreadable book")) {
        QVERIFY(TestFiles::writeFile(book + QStringLiteral("/index.htm"), "<a name=\"x\"></a>"));
        // Write permission alone, with no read or search, lets an ordinary user neither list the
        // folder nor open the page in it.
        QVERIFY(QFile::setPermissions(book, QFileDevice::WriteOwner));
        // Permissions do not stop root: its reads of the book fail as they would for anyone else.
        if (QFileInfo(book).isReadable()) {
            // The trailing slash makes only paths under the book fail, not the book's own path or
            // a sibling whose name merely begins the same way. The hook makes reads inside the
            // book fail with EACCES even for root.
            const QString inside = QFileInfo(book).absoluteFilePath() + QLatin1Char('/');
            BoundedFile::setFailure(
                [inside](const QString &path) { return path.startsWith(inside) ? EACCES : 0; });
        }
    }
    const bool registered = HelpRunner::RegisterAppleHelp(resources);
    // The hook is dropped at once, so no later file read in this or another test fails.
    BoundedFile::setFailure(nullptr);
    // Permissions are restored before any check, because a failed QVERIFY returns straight away
    // and would leave a folder that the temporary directory cannot empty. In most layouts the book
    // is no folder, and the result is ignored.
    QFile::setPermissions(book, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!registered);
    QVERIFY(!HelpRunner::AHRegistered);
    // Exactly two prompts: a beep first, then the single message.
    QCOMPARE(m_prompts->shown.size(), 2);
    QCOMPARE(m_prompts->shown[0].kind, QStringLiteral("beep"));
    QCOMPARE(m_prompts->messages(), QStringList{message});

    // From then on help opens nothing and says nothing.
    m_prompts->shown.clear();
    // With AHRegistered false, opening is silent: no viewer and no prompt.
    HelpRunner::OpenAppleHelp(QString(), QStringLiteral("designGridAnchor"));
    QVERIFY(m_prompts->shown.isEmpty());
    QVERIFY(!HelpViewer::instance()->isVisible());
}

void TestHelpRunner::openingShowsTheAnchorInTheViewer()
{
    writeBook(m_resources.path(), everyAnchor);
    QVERIFY(HelpRunner::RegisterAppleHelp(m_resources.path()));
    QVERIFY(HelpRunner::AHRegistered);
    for (const QString &anchor : everyAnchor) {
        HelpRunner::OpenAppleHelp(QString(), anchor);
        QVERIFY(HelpViewer::instance()->isVisible());
        QCOMPARE(shownAnchor(), anchor);
        // The file name is checked as well as the fragment, so each anchor must open its own page
        // and not one shared page.
        QCOMPARE(HelpViewer::instance()->browser()->source().fileName(), anchor + QStringLiteral(".htm"));
    }
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestHelpRunner::unknownAnchorIsReported()
{
    writeBook(m_resources.path(), everyAnchor);
    QVERIFY(HelpRunner::RegisterAppleHelp(m_resources.path()));
    // An anchor with no page gives a beep and one message, but leaves the registration standing.
    HelpRunner::OpenAppleHelp(QString(), QStringLiteral("noSuchAnchor"));
    QCOMPARE(m_prompts->shown.size(), 2);
    QCOMPARE(m_prompts->shown[0].kind, QStringLiteral("beep"));
    QCOMPARE(m_prompts->messages(), QStringList{"Unable to locate the help files."});
    // The next request works at once.
    HelpRunner::OpenAppleHelp(QString(), QStringLiteral("exportAnchor"));
    QCOMPARE(shownAnchor(), QStringLiteral("exportAnchor"));
}

void TestHelpRunner::nothingOpensBeforeRegistration()
{
    // init cleared the registration and nothing registered again, so this request neither opens
    // nor speaks.
    HelpRunner::OpenAppleHelp(QString(), QStringLiteral("exportAnchor"));
    QVERIFY(!HelpViewer::instance()->isVisible());
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestHelpRunner::buttonsOpenOnlyOnAReleaseInside_data()
{
    // The rows bound the area where a release opens help to 0 through 23 on each axis, in the
    // button's own coordinates. A release at 24 or at -1 opens nothing.
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("opens");
    QTest::newRow("inside") << QPoint(10, 12) << true;
    QTest::newRow("x = 23") << QPoint(23, 4) << true;
    QTest::newRow("y = 23") << QPoint(4, 23) << true;
    QTest::newRow("x = 24") << QPoint(24, 4) << false;
    QTest::newRow("x = -1") << QPoint(-1, 4) << false;
    QTest::newRow("y = -1") << QPoint(4, -1) << false;
}

void TestHelpRunner::buttonsOpenOnlyOnAReleaseInside()
{
    QFETCH(QPoint, release);
    QFETCH(bool, opens);
    writeBook(m_resources.path(), everyAnchor);
    QVERIFY(HelpRunner::RegisterAppleHelp(m_resources.path()));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Input a Phrase"));
    window.resize(200, 200);
    auto *button = new HelpButton(&window);
    button->move(80, 80);
    // The anchor comes from the same title lookup the program uses, so an opening must show
    // typeAPhraseAnchor.
    button->setAnchor(HelpRunner::buttonAnchor(window.windowTitle()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The press is always at (5, 5), inside the button, so only the release point decides.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, release);
    QCOMPARE(HelpViewer::instance()->isVisible(), opens);
    if (opens)
        QCOMPARE(shownAnchor(), QStringLiteral("typeAPhraseAnchor"));
}

void TestHelpRunner::frontWindowOfADrawerIsItsParent()
{
    QWidget clues;
    clues.setWindowTitle(QStringLiteral("Clues"));
    clues.resize(300, 300);
    clues.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clues));
    auto *drawer = new Drawer(&clues);
    drawer->setWindowTitle(QStringLiteral("Import Clues"));
    drawer->resize(200, 200);
    drawer->show();
    QVERIFY(QTest::qWaitForWindowExposed(drawer));
    // The drawer is the active window, yet the front window is the Clues window it belongs to, so
    // the anchor lookups see the parent's title.
    QApplication::setActiveWindow(drawer);
    QCOMPARE(HelpRunner::frontWindow(), &clues);

    // A tool window without a parent is its own front window.
    QWidget patterns(nullptr, Qt::Tool);
    patterns.setWindowTitle(QStringLiteral("Predefined Patterns"));
    patterns.show();
    QVERIFY(QTest::qWaitForWindowExposed(&patterns));
    QApplication::setActiveWindow(&patterns);
    QCOMPARE(HelpRunner::frontWindow(), &patterns);
}

void TestHelpRunner::helpKeyOpensTheFrontWindowsAnchorOncePerPress()
{
    writeBook(m_resources.path(), everyAnchor);
    QVERIFY(HelpRunner::RegisterAppleHelp(m_resources.path()));
    QWidget clues;
    clues.setWindowTitle(QStringLiteral("Clues"));
    clues.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clues));
    QApplication::setActiveWindow(&clues);
    // The alternatives flag with the Clues title chooses the alternatives anchor from the key
    // table.
    setFlags(false, true, false, false);

    HelpTimer timer;
    // A tick with no key down opens nothing.
    timer.Event_Action();
    QVERIFY(!HelpViewer::instance()->isVisible()); // no key down

    KeyState::setDown(Qt::Key_F1, true);
    timer.Event_Action();
    QCOMPARE(shownAnchor(), QStringLiteral("importingAlternativeCluesAnchor"));
    // Merely still down, it does not open again; held past the desktop's delay, the desktop repeats it
    // and it opens again on the next tick.
    HelpViewer::instance()->hide();
    // A key that merely stays down between ticks opens help only once.
    timer.Event_Action();
    QVERIFY(!HelpViewer::instance()->isVisible());
    // A desktop repeat of the key counts as a new press on the next tick.
    KeyState::repeat(Qt::Key_F1);
    timer.Event_Action();
    QVERIFY(HelpViewer::instance()->isVisible());
    // A tap that is over before the tick opens it too.
    HelpViewer::instance()->hide();
    // Down and up again between two ticks still counts as one press for the next tick.
    KeyState::setDown(Qt::Key_F1, false);
    KeyState::setDown(Qt::Key_F1, true);
    KeyState::setDown(Qt::Key_F1, false);
    timer.Event_Action();
    QVERIFY(HelpViewer::instance()->isVisible());

    KeyState::clear();
    // The help key serves as well as F1. With every flag cleared, the Clues window's anchor is its
    // plain one.
    KeyState::setDown(Qt::Key_Help, true);
    setFlags(false, false, false, false);
    QApplication::setActiveWindow(&clues);
    timer.Event_Action();
    QCOMPARE(shownAnchor(), QStringLiteral("attachCluesAnchor"));
}

void TestHelpRunner::timerTicksEvery100ms()
{
    HelpTimer timer;
    // The timer repeats every 100 ms and must keep going after each tick.
    QCOMPARE(timer.interval(), 100);
    QVERIFY(!timer.isSingleShot());
    // Precise, as every key-watch timer: a coarse one may tick up to 5% early.
    QCOMPARE(timer.timerType(), Qt::PreciseTimer);

    // A tick that opens help puts the next one a whole period after it, not what was left of the period.
    writeBook(m_resources.path(), everyAnchor);
    QVERIFY(HelpRunner::RegisterAppleHelp(m_resources.path()));
    // Help is registered and the viewer hidden, so a tick with F1 down does open it.
    HelpViewer::instance()->hide();
    KeyState::clear();
    QElapsedTimer clock;
    clock.start();
    timer.start();
    // After about 70 ms at most 30 ms of the period remain. A tick that opens help must restart
    // the period: from a tick at about 70 ms, the next is due at about 170 ms, not 100 ms.
    QThread::msleep(70);
    QVERIFY(timer.remainingTime() <= 30);
    const qint64 beforeTick = clock.elapsed();
    KeyState::setDown(Qt::Key_F1, true);
    timer.Event_Action();
    QVERIFY(HelpViewer::instance()->isVisible());
    // TimerChecks judges from the clock and beforeTick whether the timer was started again after
    // the tick began.
    QVERIFY(TimerChecks::restartedSince(timer, clock, beforeTick));
    KeyState::clear();
}

void TestHelpRunner::tutorialPresentAndMissing()
{
    QTemporaryDir dir;
    QList<QUrl> handed;
    bool viewerAccepts = true;
    // The opener records each URL it is given and answers with viewerAccepts, so the test can play
    // a viewer that refuses.
    DesktopDocument::setOpener([&](const QUrl &url) {
        handed << url;
        return viewerAccepts;
    });
    // With no PDF in the folder, the result is false, nothing is handed over, and the one message
    // comes without a beep. Paragraphs in these messages are split by "\r\r".
    QVERIFY(!HelpRunner::openTutorial(dir.path()));
    QVERIFY(handed.isEmpty());
    // The message comes without a beep.
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].kind, QStringLiteral("message"));
    QCOMPARE(
        m_prompts->shown[0].message,
        QStringLiteral("I am unable to find the tutorial file\r\rThe file 'TN tutorial.pdf' does not appear "
                       "to be in the Tavelin folder.\r\rIf you have moved it then move it back into the "
                       "Tavelin folder. If you are unable to find it then re-install the program."));

    m_prompts->shown.clear();
    const QString pdf = dir.filePath(QStringLiteral("TN tutorial.pdf"));
    QVERIFY(TestFiles::writeFile(pdf, "%PDF-1.4\n"));
    // Once the file exists, its local-file URL is handed over, and nothing is said.
    QVERIFY(HelpRunner::openTutorial(dir.path()));
    QCOMPARE(handed, QList<QUrl>{QUrl::fromLocalFile(pdf)});
    QVERIFY(m_prompts->shown.isEmpty());
    // The viewer refused the file: the message names the file.
    viewerAccepts = false;
    // A refusal still returns true, but the message names the file's full path.
    QVERIFY(HelpRunner::openTutorial(dir.path()));
    QCOMPARE(m_prompts->messages(),
             QStringList{QStringLiteral("I am unable to open the tutorial file\r\rNo program to show PDF "
                                        "documents could be started for the file '%1'.\r\rInstall a PDF "
                                        "viewer, then try again.")
                             .arg(pdf)});
}

void TestHelpRunner::tutorialOpenerThatFailsLater_data()
{
    QTest::addColumn<QByteArray>("script"); // the body of the desktop's opener
    QTest::addColumn<bool>("message");

    QTest::newRow("opens it") << QByteArray("exit 0") << false;
    QTest::newRow("no method available")
        << QByteArray("echo 'xdg-open: no method available' >&2; exit 3") << true;
    QTest::newRow("the viewer fails") << QByteArray("exit 4") << true;
    QTest::newRow("killed") << QByteArray("kill -9 $$") << true;
}

void TestHelpRunner::tutorialOpenerThatFailsLater()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, message);

    // A desktop with a PDF viewer, and an opener of our own on the search path that records what it was
    // given.
    StandInDesktop desktop;
    // A PDF application is registered so that the up-front check passes and the opener really
    // runs. The opener first writes its first argument to "given".
    QVERIFY(desktop.application(QStringLiteral("viewer"), QStringLiteral("application/pdf")));
    QTemporaryDir dir;
    const QString given = desktop.path(QStringLiteral("given"));
    QVERIFY(desktop.program(QStringLiteral("xdg-open"),
                            "printf '%s' \"$1\" > '" + given.toUtf8() + "'\n" + script));
    const QString pdf = dir.filePath(QStringLiteral("TN tutorial.pdf"));
    QVERIFY(TestFiles::writeFile(pdf, "%PDF-1.4\n"));

    const bool opened = HelpRunner::openTutorial(dir.path());
    QVERIFY(opened);
    // Nothing is said until the opener has ended.
    QVERIFY(m_prompts->shown.isEmpty());
    // QTRY_COMPARE spins the event loop until no launch is pending, which gives the opener's end
    // time to be seen.
    QTRY_COMPARE(DesktopDocument::pendingLaunches(), 0);
    // The opener was given the local path, encoded as file names are, not a URL.
    QCOMPARE(TestFiles::readFile(given).value_or(QByteArray()), QFile::encodeName(pdf));
    const QStringList expected{
        QStringLiteral("I am unable to open the tutorial file\r\rNo program to show PDF "
                       "documents could be started for the file '%1'.\r\rInstall a PDF "
                       "viewer, then try again.")
            .arg(pdf)};
    QCOMPARE(m_prompts->messages(), message ? expected : QStringList{});
}

void TestHelpRunner::tutorialAdviceFitsWhatIsMissing_data()
{
    // The three columns set which of the opener and the viewer exist. An empty advice means the
    // file opens without a word.
    QTest::addColumn<bool>("opener");    // xdg-open on the search path
    QTest::addColumn<QString>("viewer"); // the type a desktop application names; empty: none
    QTest::addColumn<QString>("advice"); // the message's last paragraph; empty: opened, nothing said

    QTest::newRow("opener and viewer") << true << "application/pdf" << QString();
    QTest::newRow("no PDF viewer") << true << QString() << "Install a PDF viewer, then try again.";
    // A desktop application for another document type counts as no PDF viewer.
    QTest::newRow("a viewer of other documents") << true << "image/png"
                                                 << "Install a PDF viewer, then try again.";
    QTest::newRow("no opener") << false << "application/pdf"
                               << "Install the xdg-utils package, then try again.";
    QTest::newRow("neither") << false << QString()
                             << "Install a PDF viewer and the xdg-utils package, then try again.";
}

// What the desktop lacks is found before anything is started: the message comes at once, before the
// event loop runs again, and its advice names what is missing. The opener is not started in vain.
void TestHelpRunner::tutorialAdviceFitsWhatIsMissing()
{
    QFETCH(bool, opener);
    QFETCH(QString, viewer);
    QFETCH(QString, advice);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("TN tutorial.pdf"));
    QVERIFY(TestFiles::writeFile(pdf, "%PDF-1.4\n"));
    StandInDesktop desktop;
    const QString started = desktop.path(QStringLiteral("started"));
    if (opener)
        QVERIFY(
            desktop.program(QStringLiteral("xdg-open"), "printf '%s' \"$1\" > '" + started.toUtf8() + "'"));
    if (!viewer.isEmpty())
        QVERIFY(desktop.application(QStringLiteral("viewer"), viewer));

    // The result is true even when the message follows.
    QVERIFY(HelpRunner::openTutorial(dir.path()));
    if (advice.isEmpty()) {
        // Nothing is said before the launch ends, and nothing after it either, once the opener was
        // handed the path.
        QVERIFY(m_prompts->shown.isEmpty());
        QTRY_COMPARE(DesktopDocument::pendingLaunches(), 0);
        QCOMPARE(TestFiles::readFile(started).value_or(QByteArray()), QFile::encodeName(pdf));
        QVERIFY(m_prompts->shown.isEmpty());
        return;
    }
    // When something is lacking, no launch was ever queued, and the message is already there
    // without the event loop running.
    QCOMPARE(DesktopDocument::pendingLaunches(), 0);
    // The first two paragraphs are fixed and name the file; only the last paragraph, the advice,
    // varies by row.
    QCOMPARE(m_prompts->messages(),
             QStringList{QStringLiteral("I am unable to open the tutorial file\r\rNo program to show PDF "
                                        "documents could be started for the file '%1'.\r\r")
                             .arg(pdf) +
                         advice});
    // Running the event loop afterwards neither starts the opener nor adds a second prompt.
    QCoreApplication::processEvents();
    QVERIFY(!QFile::exists(started));
    QCOMPARE(m_prompts->shown.size(), 1);
}

void TestHelpRunner::helpStartPage()
{
    QTemporaryDir dir;
    QList<QUrl> handed;
    DesktopDocument::setOpener([&](const QUrl &url) {
        handed << url;
        return true;
    });
    // Without "Crossword Help/index.htm", the result is false, with a beep and then a message.
    // Only the message's beginning and end are checked.
    QVERIFY(!HelpRunner::openHelpStartPage(dir.path()));
    QCOMPARE(m_prompts->shown.size(), 2);
    QCOMPARE(m_prompts->shown[0].kind, QStringLiteral("beep"));
    QVERIFY(m_prompts->shown[1].message.startsWith(QStringLiteral(
        "Cannot find the help file\r\rI am unable to find the help start-up file called 'index.htm'.")));
    QVERIFY(m_prompts->shown[1].message.endsWith(QStringLiteral("contact support@tavelin.example")));

    m_prompts->shown.clear();
    const QString index = dir.filePath(QStringLiteral("Crossword Help/index.htm"));
    QVERIFY(TestFiles::writeFile(index, "<html></html>"));
    QVERIFY(HelpRunner::openHelpStartPage(dir.path()));
    // The start page is handed to the desktop's opener as a local-file URL.
    QCOMPARE(handed, QList<QUrl>{QUrl::fromLocalFile(index)});
    QVERIFY(m_prompts->shown.isEmpty());

    QVERIFY(HelpRunner::openHelpPage(dir.path(), QStringLiteral("index.htm")));
    // A page that does not exist gives false and a beep alone, with no message.
    QVERIFY(!HelpRunner::openHelpPage(dir.path(), QStringLiteral("missing.htm")));
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown[0].kind, QStringLiteral("beep"));
}

void TestHelpRunner::shippedBookHoldsEveryAnchor()
{
    // The book laid out beside the test programs, as the application finds it.
    QVERIFY(HelpRunner::RegisterAppleHelp());
    for (const QString &anchor : everyAnchor) {
        HelpRunner::OpenAppleHelp(QString(), anchor);
        QCOMPARE(shownAnchor(), anchor);
        // More than 200 characters of text on each page guard against empty or placeholder pages.
        QVERIFY(HelpViewer::instance()->browser()->toPlainText().size() > 200);
    }
    QVERIFY(m_prompts->shown.isEmpty());
    // The start page must lie in the folder the program itself reports as its resources.
    QVERIFY(
        QFileInfo(QDir(HelpRunner::resourcesFolder()).filePath(QStringLiteral("Crossword Help/index.htm")))
            .isFile());
}

void TestHelpRunner::shippedTutorialIsAPdf()
{
    // The tutorial is looked for in the Resources folder beside the folder of the test program.
    const std::optional<QByteArray> pdf = TestFiles::readFile(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/TN tutorial.pdf"));
    QVERIFY(pdf);
    // The file must begin with the PDF signature and be larger than 2000 bytes, more than a stub.
    QVERIFY(pdf->startsWith("%PDF-"));
    QVERIFY(pdf->size() > 2000);
}

QTEST_MAIN(TestHelpRunner)
#include "tst_help_runner.moc"
