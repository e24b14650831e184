// The application's menus at work: handlers bound by item name, the front window before the
// application object, shortcuts, and the enabling of Revert to Saved, Open Recent and the toolbar item.
#include "GridPicture.h"
#include "MainWindowFixture.h"
#include "framework/MenuRouter.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "main_window/ToolbarItems.h"
#include "platform/HIToolbar.h"
#include "shell/App.h"
#include "shell/MenuBar1.h"
#include "shell/RecentDocuments.h"
#include "shell/RecentItemsMenuItem.h"
#include "word_fill/PhraseInputWindow.h"
#include "word_fill/WordInputWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Each case gets a fresh temporary folder, scripted prompts and the main window in front; m_other
// holds any extra window a case brings up, and cleanup deletes it.
class tst_AppMenus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void mainWindowMenuAccessors_data();
    void mainWindowMenuAccessors();
    void applicationHandlersBound_data();
    void applicationHandlersBound();
    void frontWindowFirstThenApplication_data();
    void frontWindowFirstThenApplication();
    void mainWindowItemsNeedTheMainWindowInFront();
    void shortcuts();
    void revertFollowsTheDocumentsFile();
    void openRecentEnabling();
    void clearMenuItem();
    void toolbarItemCaption();
    void inputItemsFollowTheSelectedSlot_data();
    void inputItemsFollowTheSelectedSlot();
    void commandsNotBuiltYetAreDisabled();

private:
    void activate(QWidget *window);
    // Files live in this case's temporary folder, which goes away when init replaces m_dir.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedPrompts *m_prompts = nullptr;
    // A QPointer, so cleanup's delete is harmless when no extra window was made or it has already
    // gone.
    QPointer<QWidget> m_other;
};

// Menu enabling depends on the front window, so this waits until the window system reports the
// window active.
void tst_AppMenus::activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void tst_AppMenus::initTestCase()
{
    QVERIFY(MainWindowFixture::startApp());
}

void tst_AppMenus::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::stopApp());
}

void tst_AppMenus::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_prompts = MainWindowFixture::startCase();
    QVERIFY(m_prompts);
    activate(main_window());
}

void tst_AppMenus::cleanup()
{
    delete m_other.data();
    // Installing null puts the real prompts back after each case.
    Prompts::install(nullptr);
}

void tst_AppMenus::applicationHandlersBound_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"FileSave", "FileOpen", "FileSaveAs", "FileREVERT", "FileNew", "FileExportasGraphic",
          "FileExportClues", "Maintenancethemes", "MaintenanceClues", "MaintenanceBackupFiles",
          "HelpCrosswordHelp", "MaintenanceRestoreaBackup", "HelpAboutTavelin", "HelpQuickstartfile",
          "OpenRecentClearMenu"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_AppMenus::applicationHandlersBound()
{
    QFETCH(QString, name);
    // With a window of no handlers in front, only the application object can answer.
    m_other = new QWidget;
    // The extra window has no handlers bound, so reaching the name proves the application object
    // answers it.
    activate(m_other);
    QVERIFY(MenuRouter::current()->isReachable(name));
}

void tst_AppMenus::frontWindowFirstThenApplication_data()
{
    QTest::addColumn<bool>("windowClaims");
    QTest::addColumn<bool>("applicationRuns");
    QTest::newRow("the window answers") << true << false;
    QTest::newRow("the window passes it on") << false << true;
}

void tst_AppMenus::frontWindowFirstThenApplication()
{
    QFETCH(bool, windowClaims);
    QFETCH(bool, applicationRuns);
    MenuRouter *router = MenuRouter::current();
    int windowRuns = 0;
    // The main window's handler returns whether it claims the command; the router goes to the
    // application only when it does not.
    router->bind(main_window(), QStringLiteral("FileSaveAs"), [&] {
        ++windowRuns;
        return windowClaims;
    });
    // An empty path answers the application's save dialog if it is reached, so the case does not
    // wait on it.
    m_prompts->paths.enqueue(QString());
    router->item(QStringLiteral("FileSaveAs"))->trigger();
    // Unbinding right away keeps this handler from answering in later cases.
    router->unbind(main_window(), QStringLiteral("FileSaveAs"));
    // The window's handler runs exactly once either way; a shown prompt means the application ran
    // as well.
    QCOMPARE(windowRuns, 1);
    // The application's Save As shows the save dialog.
    QCOMPARE(!m_prompts->shown.isEmpty(), applicationRuns);
}

void tst_AppMenus::mainWindowItemsNeedTheMainWindowInFront()
{
    MenuRouter *router = MenuRouter::current();
    // With the main window in front, each of these four items is enabled unless it is listed as
    // not built yet.
    router->refresh();
    const QStringList notBuilt = App::commandsNotBuiltYet();
    for (const char *name : {"HelpPreferences", "FilePrint", "FilePrintSetup", "ViewHideToolbar"})
        QVERIFY2(router->item(QLatin1String(name))->isEnabled() != notBuilt.contains(QLatin1String(name)),
                 name);
    m_other = new QWidget;
    m_other->setWindowTitle(QStringLiteral("Clues"));
    activate(m_other);
    router->refresh();
    // With a window of no handlers in front, the main window's items are disabled while the
    // application's Save stays enabled.
    for (const char *name : {"HelpPreferences", "FilePrint", "FilePrintSetup", "ViewHideToolbar"})
        QVERIFY2(!router->item(QLatin1String(name))->isEnabled(), name);
    QVERIFY(router->item(QStringLiteral("FileSave"))->isEnabled());
}

void tst_AppMenus::shortcuts()
{
    // Command-S saves into the document's file; Command-Shift-S asks for a new one.
    MainWindowFixture::fillCrossword(GridPicture::lowerHalfFilled());
    m_prompts->paths.enqueue(path("a.tvd"));
    // Save As gives the document a file, so the later Control-S saves there without asking.
    QVERIFY(app()->save_as_general_cw());
    app()->set_gumdrop(1);
    m_prompts->shown.clear();
    QTest::keyClick(main_window(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(m_prompts->shown.isEmpty());
    // A save with no prompt must still clear the needs-saved flag.
    QVERIFY(!Globals::app_needs_saved);

    QTest::keyClick(main_window(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_prompts->shown.size(), 1);
    QCOMPARE(m_prompts->shown.first().kind, QStringLiteral("save"));

    // Command-N without Shift is New.
    QTest::keyClick(main_window(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(MainWindowFixture::title(), QStringLiteral("Untitled"));
}

void tst_AppMenus::revertFollowsTheDocumentsFile()
{
    MenuRouter *router = MenuRouter::current();
    QAction *revert = FileREVERT();
    // Revert is enabled only while the document has a file: not for a new one, yes after Save As,
    // no after New, yes after Open.
    router->refresh();
    QVERIFY(!revert->isEnabled());
    MainWindowFixture::fillCrossword(GridPicture::lowerHalfFilled());
    m_prompts->paths.enqueue(path("a.tvd"));
    QVERIFY(app()->save_as_general_cw());
    router->refresh();
    QVERIFY(revert->isEnabled());
    QVERIFY(app()->_FileNew_Action());
    router->refresh();
    QVERIFY(!revert->isEnabled());
    m_prompts->paths.enqueue(path("a.tvd"));
    QVERIFY(app()->doOpen());
    router->refresh();
    QVERIFY(revert->isEnabled());
}

void tst_AppMenus::openRecentEnabling()
{
    MenuRouter *router = MenuRouter::current();
    router->refresh();
    // No document has been opened yet, so Open Recent starts disabled.
    QVERIFY(!FileOpenRecent()->isEnabled());
    const QString kept = path("kept.tvd");
    const QString gone = path("gone.tvd");
    QVERIFY(MainWindowFixture::writeDocument(GridPicture::lowerHalfFilled(), kept));
    QVERIFY(MainWindowFixture::writeDocument(GridPicture::dogInTheCorner(), gone));
    // kept is opened first and gone second, so gone.tvd, the latest, is entry 0.
    for (const QString &file : {kept, gone}) {
        m_prompts->paths.enqueue(file);
        QVERIFY(app()->doOpen());
    }
    router->refresh();
    QVERIFY(FileOpenRecent()->isEnabled());
    QVERIFY(OpenRecentClearMenu()->isEnabled());
    QList<RecentItemsMenuItem *> entries = RecentDocuments::entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0)->action()->text(), QStringLiteral("gone.tvd"));
    // Once its file is deleted, the next refresh disables that entry alone.
    QVERIFY(QFile::remove(gone));
    router->refresh();
    QVERIFY(!entries.at(0)->action()->isEnabled());
    QVERIFY(entries.at(1)->action()->isEnabled());

    // A file that goes between the enabling and the choice: the message, and the entry leaves the menu.
    entries.at(0)->action()->setEnabled(true);
    entries.at(0)->action()->trigger();
    QCOMPARE(m_prompts->shown.last().message,
             QStringLiteral("The file no longer exists\r\rThe file no longer exists and will be removed from "
                            "the menu"));
    QCOMPARE(RecentDocuments::entries().size(), 1);
    router->refresh();
    QVERIFY(FileOpenRecent()->isEnabled());
    QVERIFY(OpenRecentClearMenu()->isEnabled());
}

void tst_AppMenus::clearMenuItem()
{
    const QString file = path("a.tvd");
    QVERIFY(MainWindowFixture::writeDocument(GridPicture::lowerHalfFilled(), file));
    m_prompts->paths.enqueue(file);
    QVERIFY(app()->doOpen());
    MenuRouter *router = MenuRouter::current();
    router->refresh();
    QVERIFY(OpenRecentClearMenu()->isEnabled());
    OpenRecentClearMenu()->trigger();
    QVERIFY(Globals::recentOpenedItems.isEmpty());
    // The recent list empties while the submenu keeps two actions of its own; the next refresh
    // disables Open Recent.
    QCOMPARE(FileOpenRecentMenu()->actions().size(), 2);
    router->refresh();
    QVERIFY(!FileOpenRecent()->isEnabled());
}

void tst_AppMenus::toolbarItemCaption()
{
    MenuRouter *router = MenuRouter::current();
    QAction *item = router->item(QStringLiteral("ViewHideToolbar"));
    const bool shown = main_window()->HIToolbar1.Visible();
    router->refresh();
    // The caption follows the toolbar's visibility; each trigger flips both, so two triggers bring
    // back the start.
    QCOMPARE(item->text(), MenuBar1::hideToolbarCaption(shown));
    item->trigger();
    QCOMPARE(main_window()->HIToolbar1.Visible(), !shown);
    QCOMPARE(item->text(), MenuBar1::hideToolbarCaption(!shown));
    item->trigger();
    QCOMPARE(main_window()->HIToolbar1.Visible(), shown);
    QCOMPARE(item->text(), MenuBar1::hideToolbarCaption(shown));
}

void tst_AppMenus::inputItemsFollowTheSelectedSlot_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("word") << "EditInputWord"
                          << "Input a Word" << QKeySequence(Qt::CTRL | Qt::Key_I);
    QTest::newRow("phrase") << "EditInputPhrase"
                            << "Input a Phrase" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
}

void tst_AppMenus::inputItemsFollowTheSelectedSlot()
{
    // Where the window manager takes Alt-click, the Edit menu and its shortcut reach the input windows.
    QFETCH(QString, item);
    QFETCH(QString, title);
    QFETCH(QKeySequence, keys);
    MenuRouter *router = MenuRouter::current();
    QAction *action = router->item(item);
    QVERIFY(action);
    QCOMPARE(action->shortcut(), keys);

    // On the fill page with no slot selected the item is disabled, and its shortcut opens nothing.
    MainWindowFixture::loadFillPage(GridPicture::threeLetterCorners());
    activate(main_window());
    router->refresh();
    QVERIFY(!action->isEnabled());
    QTest::keySequence(main_window(), keys);
    QVERIFY(!MainWindowFixture::openTitles().contains(title));

    // Clicking cell (1, 1) selects a slot, which enables the item so its shortcut opens the window
    // of that title.
    MainWindowFixture::clickCell(1, 1);
    activate(main_window());
    router->refresh();
    QVERIFY(action->isEnabled());
    QTest::keySequence(main_window(), keys);
    QVERIFY(MainWindowFixture::openTitles().contains(title));
    // The window is set up for the slot: three letters to type.
    if (item == QLatin1String("EditInputWord"))
        QCOMPARE(word_input_window()->input_word_field->shownText(), QStringLiteral("___"));
    else
        QCOMPARE(phrase_input_window()->shadow_mask, QStringLiteral("???"));
    // The input window is closed before the design page is checked.
    MainWindowFixture::closeOtherWindows();

    // Back on the design page nothing is selected.
    MainWindowFixture::newCrossword();
    activate(main_window());
    router->refresh();
    QVERIFY(!action->isEnabled());
}

void tst_AppMenus::commandsNotBuiltYetAreDisabled()
{
    // Every name is a menu item or a control of the main window, and none of them can be used.
    MenuRouter *router = MenuRouter::current();
    MainWindow *window = main_window();
    // The toolbar is shown before the refresh so its items are checked while visible.
    window->HIToolbar1.Visible(true);
    router->refresh();
    for (const QString &name : App::commandsNotBuiltYet()) {
        QAction *item = router->item(name);
        // A name may be a menu item, a main-window child of that object name, or both; at least
        // one must exist and each found must be disabled.
        auto *control = window->findChild<QWidget *>(name);
        QVERIFY2(item || control, qPrintable(name));
        if (item)
            QVERIFY2(!item->isEnabled(), qPrintable(name));
        if (control)
            QVERIFY2(!control->isEnabled(), qPrintable(name));
    }
    // Toolbar items follow their menu items.
    for (const HIToolbarItem &toolbarItem : window->HIToolbar1.Items()) {
        const QString name = ToolbarItems::menuItemName(toolbarItem.Identifier());
        // Toolbar items with no menu item are skipped; the others must match their menu item's
        // enabling.
        if (name.isEmpty())
            continue;
        QCOMPARE(toolbarItem.Enabled(), router->item(name)->isEnabled());
    }
    // The commands that are built stay enabled.
    for (const char *name : {"FileNew", "FileOpen", "FileSave", "FileSaveAs", "MaintenanceBackupFiles"})
        QVERIFY2(router->item(QLatin1String(name))->isEnabled(), name);
}

using MenuAccessor = QMenu *(MainWindow::*)() const;
using ItemAccessor = QAction *(MainWindow::*)() const;
// Pointer-to-member types must be registered to serve as test data columns.
Q_DECLARE_METATYPE(MenuAccessor)
Q_DECLARE_METATYPE(ItemAccessor)

void tst_AppMenus::mainWindowMenuAccessors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<MenuAccessor>("menu");
    QTest::addColumn<ItemAccessor>("item");

    const QList<QPair<const char *, MenuAccessor>> menus{{"FileMenu", &MainWindow::FileMenu},
                                                         {"EditMenu", &MainWindow::EditMenu},
                                                         {"MaintenanceMenu", &MainWindow::MaintenanceMenu},
                                                         {"HelpMenu", &MainWindow::HelpMenu}};
    // Menu rows carry a null item accessor and item rows a null menu accessor; the test branches
    // on which one is set.
    for (const auto &[name, accessor] : menus)
        QTest::newRow(name) << name << accessor << ItemAccessor();
    // The untitled menus and item are expected to be separators as well, like the separators
    // listed here.
    const QList<QPair<const char *, ItemAccessor>> separators{
        {"UntitledSeparator0", &MainWindow::UntitledSeparator0},
        {"UntitledSeparator1", &MainWindow::UntitledSeparator1},
        {"UntitledSeparator2", &MainWindow::UntitledSeparator2},
        {"UntitledSeparator3", &MainWindow::UntitledSeparator3},
        {"UntitledSeparator4", &MainWindow::UntitledSeparator4},
        {"UntitledSeparator5", &MainWindow::UntitledSeparator5},
        {"UntitledSeparator", &MainWindow::UntitledSeparator},
        {"UntitledMenu0", &MainWindow::UntitledMenu0},
        {"UntitledMenu1", &MainWindow::UntitledMenu1},
        {"UntitledItem1", &MainWindow::UntitledItem1}};
    for (const auto &[name, accessor] : separators)
        QTest::newRow(name) << name << MenuAccessor() << accessor;
}

void tst_AppMenus::mainWindowMenuAccessors()
{
    QFETCH(QString, name);
    QFETCH(MenuAccessor, menu);
    QFETCH(ItemAccessor, item);
    MainWindow *window = main_window();
    MenuRouter *router = MenuRouter::current();
    if (menu) {
        // The accessor's menu must be the one the router finds by name, and its title action must
        // be in the menu bar.
        QMenu *found = (window->*menu)();
        QVERIFY(found);
        QCOMPARE(found, router->menu(name));
        QVERIFY(window->menuBar()->actions().contains(found->menuAction()));
    } else {
        // The accessor's action must be the one the router finds by name, and it must be a
        // separator.
        QAction *found = (window->*item)();
        QVERIFY(found);
        QCOMPARE(found, router->item(name));
        QVERIFY(found->isSeparator());
    }
}

QTEST_MAIN(tst_AppMenus)
#include "tst_app_menus.moc"
