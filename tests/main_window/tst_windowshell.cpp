/*
 * Tests the main window's shell through MainWindowFixture. The tests cover the grid size and
 * canvas taken from the stored preference, which controls each tab page shows, the fill page help
 * text and its formatting, and the help button and help pages. They also cover the key-watch
 * timer's tie to activation, the menu bar and router handlers, the toolbar's default set, its
 * clicks, hiding it, and unregistering it on close. initTestCase builds one File menu whose 13
 * commands all record into m_commands. init deletes the preferences file and clears the record
 * before each test, and cleanup closes every window the test opened.
 */
#include "GridPicture.h"
#include "MainWindowFixture.h"
#include "framework/HelpButton.h"
#include "framework/HelpViewer.h"
#include "framework/MenuRouter.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/ToolbarItems.h"
#include "platform/CFPreferences.h"
#include "platform/HIToolbarModule.h"
#include "platform/PlatformToolbar.h"
#include "platform/PlatformToolbarItem.h"
#include "shell/HelpRunner.h"
#include "storage/XMLPreferences.h"

#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "main_window/MainWindow.h"
#include "platform/HIToolbarItem.h"
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace {

// Builds a full toolbar item identifier from its suffix, as ToolbarItems does.
QString item(const char *suffix)
{
    return ToolbarItems::itemIdentifier(QLatin1String(suffix));
}

// The 13 command names the toolbar items run; initTestCase gives each one a File menu item and a
// handler that records it.
const QStringList commandNames{"FileNew",
                               "FileOpen",
                               "FileSave",
                               "FileSaveAs",
                               "FilePrint",
                               "FileQuit",
                               "FileExportClues",
                               "FileExportasGraphic",
                               "MaintenanceBackupFiles",
                               "MaintenanceRestoreaBackup",
                               "Maintenancethemes",
                               "MaintenanceClues",
                               "HelpPreferences"};

} // namespace

// The main window's shell: its open steps from the preferences, pages, help text and button, the
// key-watch timer, the menu bar, the menu handlers it binds and its toolbar.
class tst_WindowShell : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fillPageHelpNamesTheEditMenu_data();
    void fillPageHelpNamesTheEditMenu();
    void gridSizeFromPreferences_data();
    void gridSizeFromPreferences();
    void pagesShowTheirControls();
    void helpText();
    void helpButtonAnchor();
    void keyWatchTimerFollowsActivation();
    void activationRedrawsLettersOnTheFillPage();
    void menuBarAndHandlers();
    void toolbarDefaultSet();
    void toolbarClicksRunTheMenuCommands_data();
    void toolbarClicksRunTheMenuCommands();
    void hideToolbarCommand();
    void closeRemovesTheToolbar();

private:
    QAction *toolbarAction(const QString &identifier) const;
    // Built once for the whole test case, so menu handlers stay bound across tests.
    std::unique_ptr<MenuRouter> m_router;
    // Commands recorded by the bound handlers; init clears it before each test.
    QStringList m_commands;
    // The window a test opened; cleanup resets it before closing all windows.
    MainWindow *m_window = nullptr;
};

void tst_WindowShell::initTestCase()
{
    ScriptedPrompts::install();
    // Sets up the preferences file named here before any window opens; each test still starts from
    // a deleted CFPreferences file through init.
    QVERIFY(XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok());
    m_router = std::make_unique<MenuRouter>();
    MenuEntry file = MenuEntry::menu(QStringLiteral("FileMenu"), QStringLiteral("&File"), {});
    for (const QString &name : commandNames)
        file.items.append(MenuEntry::item(name, name));
    m_router->build({file});
    for (const QString &name : commandNames) {
        // The name is captured by value, so each handler records its own command and returns true
        // to mark it handled.
        m_router->bindApp(name, [this, name] {
            m_commands.append(name);
            return true;
        });
    }
}

void tst_WindowShell::init()
{
    QFile::remove(CFPreferencesFilePath());
    m_commands.clear();
}

void tst_WindowShell::cleanup()
{
    // Cleared first so no test keeps a pointer to a window that closeAll is about to close.
    m_window = nullptr;
    QVERIFY(MainWindowFixture::closeAll());
}

// Returns nullptr when the window has no toolbar widget or no action's object name matches; the
// match ignores case.
QAction *tst_WindowShell::toolbarAction(const QString &identifier) const
{
    QToolBar *bar = GetWindowToolbarWidget(m_window);
    if (!bar)
        return nullptr;
    const auto actions = bar->actions();
    for (QAction *action : actions)
        if (action->objectName().compare(identifier, Qt::CaseInsensitive) == 0)
            return action;
    return nullptr;
}

// The canvas side is size times cell plus 2, centred on (396, 376). Example: 15 cells of 30 give
// 452, placed at 396 - 226 = 170 and 376 - 226 = 150. Cells are 30 for sizes 7 to 23 and 22 for 25
// and 33; absent, even, too-large and negative values all fall back to 15.
void tst_WindowShell::gridSizeFromPreferences_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QRect>("canvas");
    QTest::newRow("absent") << 0 << 15 << 30 << QRect(170, 150, 452, 452);
    QTest::newRow("23") << 23 << 23 << 30 << QRect(50, 30, 692, 692);
    QTest::newRow("25") << 25 << 25 << 22 << QRect(120, 100, 552, 552);
    QTest::newRow("33") << 33 << 33 << 22 << QRect(32, 12, 728, 728);
    QTest::newRow("7") << 7 << 7 << 30 << QRect(290, 270, 212, 212);
    QTest::newRow("even, by hand") << 16 << 15 << 30 << QRect(170, 150, 452, 452);
    QTest::newRow("too large, by hand") << 99 << 15 << 30 << QRect(170, 150, 452, 452);
    QTest::newRow("too small, by hand") << -5 << 15 << 30 << QRect(170, 150, 452, 452);
}

// Besides size and geometry, the grid must be all '.', with a filled border at index 0 and N + 1,
// which word_grid reports as "@".
void tst_WindowShell::gridSizeFromPreferences()
{
    QFETCH(int, stored);
    QFETCH(int, size);
    QFETCH(int, cell);
    QFETCH(QRect, canvas);
    m_window = MainWindowFixture::openWithFreshPreferences(stored);
    QVERIFY(m_window);
    QCOMPARE(Globals::CW_Size, size);
    QCOMPARE(Globals::CW_Grid_Size, cell);
    QCOMPARE(m_window->size_by_size_txt->text(), QStringLiteral("%1 x %1").arg(size));
    QCOMPARE(MainWindowFixture::canvasGeometry(m_window), canvas);
    // The border ring lies at 0 and N + 1 of that size, and nowhere inside.
    QCOMPARE(GridPicture::blocks(), GridPicture::uniform(size, '.'));
    QVERIFY(Globals::filled(size + 1, 1) && Globals::filled(1, size + 1) && Globals::filled(0, 0));
    QCOMPARE(Globals::word_grid(size, size), QStringLiteral("."));
    QCOMPARE(Globals::word_grid(size + 1, size), QStringLiteral("@"));
    // Opening the window writes nothing to the preferences.
    QCOMPARE(XMLPreferences::prefs->count(), stored == 0 ? 0 : 1);
}

// Page 0 is the design page and page 1 the fill page; each design or fill control is visible on
// its own page only, and the shared controls on both.
void tst_WindowShell::pagesShowTheirControls()
{
    m_window = MainWindowFixture::openWithFreshPreferences();
    const QList<QWidget *> design{m_window->GroupBox1, m_window->GroupBox3, m_window->numbe_grid_pushbutton,
                                  m_window->size_by_size_txt};
    const QList<QWidget *> fill{m_window->PushButton1, m_window->freeform_button, m_window->TextArea1};
    const QList<QWidget *> both{m_window->edit_grid_canvas, m_window->GroupBox2, m_window->Listbox_down,
                                m_window->helpButton1};
    for (QWidget *control : design + both)
        QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
    for (QWidget *control : fill)
        QVERIFY2(!control->isVisible(), qPrintable(control->objectName()));
    m_window->TabPanel1->setCurrentIndex(1);
    for (QWidget *control : fill + both)
        QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
    for (QWidget *control : design)
        QVERIFY2(!control->isVisible(), qPrintable(control->objectName()));
    m_window->TabPanel1->setCurrentIndex(0);
    QVERIFY(m_window->GroupBox1->isVisible());
    QCOMPARE(m_window->PushButton1->text(), QStringLiteral("Display Clues"));
    QCOMPARE(m_window->freeform_button->text(), QStringLiteral("Convert to Freeform"));
    QCOMPARE(m_window->display_templates_pushbutton->text(), QStringLiteral("Load a  Template"));
}

// Checks that the help area shows MainWindow::fillPageHelpText with each '\r' turned into a line
// break, and checks its character formats.
void tst_WindowShell::helpText()
{
    m_window = MainWindowFixture::openWithFreshPreferences();
    QTextEdit *area = m_window->TextArea1;
    // Read-only, out of the focus chain, and scrollable when its last paragraphs lie below the area.
    QVERIFY(area->isReadOnly());
    QCOMPARE(area->focusPolicy(), Qt::NoFocus);
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    const QString text = MainWindow::fillPageHelpText();
    QVERIFY(text.startsWith(QStringLiteral("How to input words\r\rA numbered cell that is only a down")));
    // The keyboard route to the input windows, where the desktop keeps Alt-click for itself.
    QVERIFY(
        text.endsWith(QStringLiteral("choose Edit > Input a Phrase… (Ctrl+Shift+I) or Edit > Input a Word… "
                                     "(Ctrl+I).\r\r")));
    QCOMPARE(text.count(QStringLiteral("\r\r")), 8);
    QVERIFY(text.contains(QStringLiteral("\r\rDown  = Control key + click or right click in the cell.\r\r")));
    QCOMPARE(text.mid(44, 4), QStringLiteral("only"));
    // Position 44 holds the word that the loop below expects in bold.
    QCOMPARE(area->toPlainText(), QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));

    // Underlined and bold: the heading; bold: "only"; nothing else.
    QTextDocument *document = area->document();
    // QTextCursor::charFormat gives the format of the character before the cursor, hence position
    // + 1 to read the character at position.
    auto formatAt = [document](int position) {
        QTextCursor cursor(document);
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    };
    // Only the first 60 characters are checked: 0 to 17 are underlined and bold, 44 to 47 are bold
    // only, and the rest are neither.
    for (int position = 0; position < 60; ++position) {
        const QTextCharFormat format = formatAt(position);
        const bool heading = position <= 17;
        const bool only = position >= 44 && position <= 47;
        QCOMPARE(format.fontUnderline(), heading);
        QCOMPARE(format.fontWeight() == QFont::Bold, heading || only);
    }
}

// A click opens designGridAnchor while editing_grid holds and enterWordsAnchor once it is cleared;
// a press at (10, 10) released 20 px away at (30, 10) opens nothing.
void tst_WindowShell::helpButtonAnchor()
{
    m_window = MainWindowFixture::openWithFreshPreferences();
    QStringList opened;
    HelpButton::setRunner([&opened](const QString &anchor) { opened.append(anchor); });
    MainWindowFixture::click(m_window->helpButton1, QPoint(10, 10));
    Globals::editing_grid = false;
    MainWindowFixture::click(m_window->helpButton1, QPoint(10, 10));
    MainWindowFixture::sendMouse(m_window->helpButton1, QEvent::MouseButtonPress, QPoint(10, 10));
    MainWindowFixture::sendMouse(m_window->helpButton1, QEvent::MouseButtonRelease, QPoint(30, 10));
    // Clears the recording runner so later tests open help through the default path.
    HelpButton::setRunner(nullptr);
    QCOMPARE(opened, (QStringList{"designGridAnchor", "enterWordsAnchor"}));
}

// Each row opens one help page and lists the names its text must contain.
void tst_WindowShell::fillPageHelpNamesTheEditMenu_data()
{
    QTest::addColumn<QString>("anchor"); // empty: the main window's help button on the fill page
    QTest::addColumn<QStringList>("named");

    const QString word = QStringLiteral("Input a Word\u2026");
    const QString phrase = QStringLiteral("Input a Phrase\u2026");
    QTest::newRow("fill page") << QString() << QStringList{word, phrase, "Edit menu"};
    QTest::newRow("Input a Word") << "typeAWordAnchor" << QStringList{word, "Edit menu"};
    QTest::newRow("Input a Phrase") << "typeAPhraseAnchor" << QStringList{phrase, "Edit menu"};
}

void tst_WindowShell::fillPageHelpNamesTheEditMenu()
{
    QFETCH(QString, anchor);
    QFETCH(QStringList, named);

    // The help pages the program ships; window managers may keep Alt-click, so the pages name the
    // Edit menu's items as well.
    QVERIFY(HelpRunner::RegisterAppleHelp());
    m_window = MainWindowFixture::openWithFreshPreferences();
    // An empty anchor means a real left click on the help button with the fill page active; the
    // window must be exposed before QTest can click it.
    if (anchor.isEmpty()) {
        Globals::editing_grid = false;
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QTest::mouseClick(m_window->helpButton1, Qt::LeftButton, {}, QPoint(11, 11));
    } else {
        HelpRunner::OpenAppleHelp(QString(), anchor);
    }
    // The viewer is read after either route, and closed before the names are checked so it does
    // not stay open for later tests.
    HelpViewer *viewer = HelpViewer::instance();
    HelpButton::setRunner(nullptr);
    QVERIFY(viewer->isVisible());
    const QString text = viewer->browser()->toPlainText();
    viewer->close();
    for (const QString &name : named)
        QVERIFY2(text.contains(name), qPrintable(name));
}

// Timer2 repeats every 100 ms with PreciseTimer, and it runs only while the main window is the
// active window.
void tst_WindowShell::keyWatchTimerFollowsActivation()
{
    m_window = MainWindowFixture::openWithFreshPreferences();
    QCOMPARE(m_window->Timer2->interval(), 100);
    QVERIFY(!m_window->Timer2->isSingleShot());
    // Precise, as every key-watch timer: a coarse one may tick up to 5% early.
    QCOMPARE(m_window->Timer2->timerType(), Qt::PreciseTimer);
    // The window may or may not be active right after opening, so the timer is checked here only
    // in the inactive case.
    if (!m_window->isActiveWindow())
        QVERIFY(!m_window->Timer2->isActive());
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QTRY_VERIFY(!m_window->isActiveWindow());
    QVERIFY(!m_window->Timer2->isActive());
    QApplication::setActiveWindow(m_window);
    QTRY_VERIFY(m_window->isActiveWindow());
    QVERIFY(m_window->Timer2->isActive());
    QApplication::setActiveWindow(&other);
    QTRY_VERIFY(!m_window->isActiveWindow());
    QVERIFY(!m_window->Timer2->isActive());
}

// With a 7 x 7 grid of 'q', activation leaves the canvas unchanged on the design page and redraws
// it once editing_grid is false; deactivation then stops the key-watch timer.
void tst_WindowShell::activationRedrawsLettersOnTheFillPage()
{
    m_window = MainWindowFixture::openWithFreshPreferences(7);
    GridPicture::load(QStringList(7, QStringLiteral("qqqqqqq")));
    m_window->edit_grid_canvas->refresh();
    const QImage empty = m_window->edit_grid_canvas->image();
    m_window->Event_Activate();
    QCOMPARE(m_window->edit_grid_canvas->image(), empty);
    Globals::editing_grid = false;
    m_window->Event_Activate();
    QVERIFY(m_window->edit_grid_canvas->image() != empty);
    m_window->Event_Deactivate();
    QVERIFY(!m_window->Timer2->isActive());
}

// The router dispatches both commands but only FilePrint reaches the recorder; HelpPreferences is
// answered by the window.
void tst_WindowShell::menuBarAndHandlers()
{
    m_window = MainWindowFixture::openWithFreshPreferences();
    QMenuBar *bar = m_window->menuBar();
    QVERIFY(bar);
    QCOMPARE(bar->actions().size(), 1);
    QCOMPARE(bar->actions().first()->text(), QStringLiteral("&File"));
    QApplication::setActiveWindow(m_window);
    QTRY_VERIFY(m_window->isActiveWindow());
    // Preferences and Print are the window's; Print's hook leaves the command to the application.
    QVERIFY(m_router->dispatch(QStringLiteral("HelpPreferences")));
    QVERIFY(m_router->dispatch(QStringLiteral("FilePrint")));
    QCOMPARE(m_commands, QStringList{"FilePrint"});
    QVERIFY(m_window->_Untitled2_Action());
    // Neither command is in the File menu built in initTestCase, yet the router can reach both.
    QVERIFY(m_router->isReachable(QStringLiteral("ViewHideToolbar")));
    QVERIFY(m_router->isReachable(QStringLiteral("FilePrintSetup")));
}

// The shown set matches the first-start default, while Count reports the 17 allowed identifiers.
void tst_WindowShell::toolbarDefaultSet()
{
    m_window = MainWindowFixture::openWithFreshPreferences();
    QToolBar *bar = GetWindowToolbarWidget(m_window);
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    QStringList shown;
    for (const HIToolbarItem &each : m_window->HIToolbar1.Items())
        shown.append(each.Identifier());
    QCOMPARE(shown,
             (QStringList{item("new"), item("open"), kHIToolbarSeparatorIdentifier, item("save"),
                          kHIToolbarSeparatorIdentifier, item("print"), kHIToolbarFlexibleSpaceIdentifier,
                          item("quit"), kHIToolbarSeparatorIdentifier, kHIToolbarCustomizeIdentifier}));
    QCOMPARE(m_window->HIToolbar1.Count(), 17);
    QVERIFY(m_window->HIToolbar1.IsCustomizable());
    QCOMPARE(m_window->HIToolbar1.Identifier(), ToolbarItems::toolbarIdentifier());
    QCOMPARE(toolbarAction(item("new"))->text(), QStringLiteral("New"));
    QCOMPARE(toolbarAction(item("quit"))->icon().availableSizes().value(0), QSize(32, 32));
}

// An empty list means no recorded command: prefs is answered by the window itself, and the unknown
// retired item runs nothing.
void tst_WindowShell::toolbarClicksRunTheMenuCommands_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("new") << "new" << QStringList{"FileNew"};
    QTest::newRow("open") << "open" << QStringList{"FileOpen"};
    QTest::newRow("save") << "save" << QStringList{"FileSave"};
    QTest::newRow("save as, spelt otherwise") << "saveAs" << QStringList{"FileSaveAs"};
    QTest::newRow("print, through the window's own handler") << "print" << QStringList{"FilePrint"};
    QTest::newRow("quit") << "quit" << QStringList{"FileQuit"};
    QTest::newRow("export clues") << "exportClues" << QStringList{"FileExportClues"};
    QTest::newRow("export grid") << "exportGrid" << QStringList{"FileExportasGraphic"};
    QTest::newRow("backup") << "backup" << QStringList{"MaintenanceBackupFiles"};
    QTest::newRow("restore") << "restore" << QStringList{"MaintenanceRestoreaBackup"};
    QTest::newRow("dictionaries") << "maintDict" << QStringList{"Maintenancethemes"};
    QTest::newRow("clue library") << "maintClues" << QStringList{"MaintenanceClues"};
    QTest::newRow("preferences, answered by the window") << "prefs" << QStringList{};
    QTest::newRow("unknown") << "retired" << QStringList{};
}

void tst_WindowShell::toolbarClicksRunTheMenuCommands()
{
    QFETCH(QString, suffix);
    QFETCH(QStringList, commands);
    m_window = MainWindowFixture::openWithFreshPreferences();
    QApplication::setActiveWindow(m_window);
    QTRY_VERIFY(m_window->isActiveWindow());
    // Items outside the default set have no action, so their click goes straight to the window's
    // toolbar click handler.
    if (QAction *action = toolbarAction(ToolbarItems::itemIdentifier(suffix)))
        action->trigger();
    else
        m_window->HIToolbar1_ItemClicked(ToolbarItems::itemIdentifier(suffix));
    QCOMPARE(m_commands, commands);
}

// Each ViewHideToolbar dispatch toggles the bar's visibility, and so does each direct call of the
// action handler, which returns false every time.
void tst_WindowShell::hideToolbarCommand()
{
    m_window = MainWindowFixture::openWithFreshPreferences();
    QApplication::setActiveWindow(m_window);
    QTRY_VERIFY(m_window->isActiveWindow());
    QToolBar *bar = GetWindowToolbarWidget(m_window);
    QVERIFY(bar->isVisible());
    m_router->dispatch(QStringLiteral("ViewHideToolbar"));
    QVERIFY(!bar->isVisible());
    QVERIFY(!m_window->HIToolbar1.Visible());
    m_router->dispatch(QStringLiteral("ViewHideToolbar"));
    QVERIFY(bar->isVisible());
    QVERIFY(!m_window->_ViewHideToolbar_Action());
    QVERIFY(!bar->isVisible());
    QVERIFY(!m_window->_ViewHideToolbar_Action());
    QVERIFY(bar->isVisible());
}

// While the window is open, FindToolbar maps the native handle to the window's HIToolbar1; after
// closeAll it finds nothing for that handle.
void tst_WindowShell::closeRemovesTheToolbar()
{
    m_window = MainWindowFixture::openWithFreshPreferences();
    const CFTypeRef handle = m_window->HIToolbar1.Handle();
    QCOMPARE(HIToolbarModule::FindToolbar(handle), &m_window->HIToolbar1);
    // Cleared before closing, so cleanup does not hold the closed window.
    m_window = nullptr;
    QVERIFY(MainWindowFixture::closeAll());
    QCOMPARE(HIToolbarModule::FindToolbar(handle), nullptr);
}

QTEST_MAIN(tst_WindowShell)
#include "tst_windowshell.moc"
