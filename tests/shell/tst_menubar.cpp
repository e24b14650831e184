// The menu bar's table: every menu and item with its caption, shortcut, place and enabling kind.
#include "framework/MenuRouter.h"
#include "shell/MenuBar1.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

namespace {

// Entries that are separators and entries that open a submenu are included, in the menu's own
// order, so a comparison against this list also checks where separators and submenus sit.
QStringList namesIn(const QMenu *menu)
{
    QStringList names;
    for (const QAction *action : menu->actions())
        names.append(action->objectName());
    return names;
}

} // namespace

// Each private slot is a test function; QtTest calls init before each one and cleanup after it, so
// every test starts from a newly built menu bar.
class tst_MenuBar : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menusInOrder();
    void itemsOfEachMenu_data();
    void itemsOfEachMenu();
    void captionsAndShortcuts_data();
    void captionsAndShortcuts();
    void shortcutsDoNotClash();
    void separators();
    void kinds();
    void revertAndOpenRecentAreNotAutomatic();
    void accessorsFindTheirItems();
    void toolbarCaption();

private:
    // Owned here and destroyed in cleanup; accessorsFindTheirItems also destroys it early to check
    // what the free accessor functions return once the router is gone.
    std::unique_ptr<MenuRouter> m_router;
};

void tst_MenuBar::init()
{
    // The router is created empty first, because Constructor fills an existing router passed by
    // reference.
    m_router = std::make_unique<MenuRouter>();
    MenuBar1::Constructor(*m_router);
}

void tst_MenuBar::cleanup()
{
    // Resetting destroys every menu and item, so no enabled state or binding from one test reaches
    // the next. If a test already reset the pointer, resetting it again does nothing.
    m_router.reset();
}

void tst_MenuBar::menusInOrder()
{
    QStringList names;
    QStringList captions;
    // menus() yields only the five top-level menus, in menu-bar order. Only the first three
    // captions carry an ampersand mnemonic, so "Maintenance" and "Help" are compared without one.
    for (const QMenu *menu : m_router->menus()) {
        names.append(menu->objectName());
        captions.append(menu->title());
    }
    QCOMPARE(names, (QStringList{"FileMenu", "EditMenu", "ViewMenu", "MaintenanceMenu", "HelpMenu"}));
    QCOMPARE(captions, (QStringList{"&File", "&Edit", "&View", "Maintenance", "Help"}));
}

// Each row names a menu by objectName and lists every entry in order. Separators count as entries,
// so moving or dropping one breaks the row. The "Open Recent" row uses FileOpenRecent, which names
// both the submenu and its entry in File.
void tst_MenuBar::itemsOfEachMenu_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("File") << "FileMenu"
                          << QStringList{"FileNew",
                                         "FileOpen",
                                         "FileOpenRecent",
                                         "UntitledSeparator0",
                                         "FileSave",
                                         "FileSaveAs",
                                         "FileREVERT",
                                         "UntitledSeparator1",
                                         "FileExportasGraphic",
                                         "FileExportClues",
                                         "UntitledSeparator",
                                         "FilePrintSetup",
                                         "FilePrint",
                                         "FileQuit"};
    QTest::newRow("Open Recent") << "FileOpenRecent"
                                 << QStringList{"UntitledSeparator4", "OpenRecentClearMenu"};
    QTest::newRow("Edit") << "EditMenu" << QStringList{"EditUndo",           "EditRedo",
                                                       "UntitledMenu1",      "EditCut",
                                                       "EditCopy",           "EditPaste",
                                                       "EditClear",          "UntitledMenu0",
                                                       "EditSelectAll",      "EditInputSeparator",
                                                       "EditInputWord",      "EditInputPhrase",
                                                       "UntitledSeparator3", "HelpPreferences"};
    QTest::newRow("View") << "ViewMenu" << QStringList{"ViewHideToolbar"};
    QTest::newRow("Maintenance") << "MaintenanceMenu"
                                 << QStringList{"MaintenanceBackupFiles", "MaintenanceRestoreaBackup",
                                                "UntitledSeparator2", "Maintenancethemes",
                                                "MaintenanceClues"};
    QTest::newRow("Help") << "HelpMenu"
                          << QStringList{"HelpQuickstartfile", "UntitledSeparator5", "HelpAboutTavelin",
                                         "UntitledItem1"};
}

void tst_MenuBar::itemsOfEachMenu()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    // Menus are looked up by objectName. QVERIFY stops the test before namesIn could dereference a
    // null menu.
    QMenu *found = m_router->menu(menu);
    QVERIFY(found);
    QCOMPARE(namesIn(found), items);
}

void tst_MenuBar::captionsAndShortcuts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    // cmd and cmdShift build the expected sequences, for example cmdShift(Qt::Key_S) gives
    // Ctrl+Shift+S for Save As. On macOS, Qt maps Qt::CTRL to the Command key. An empty
    // QKeySequence() means the item must have no shortcut.
    const auto cmd = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    const auto cmdShift = [](Qt::Key key) { return QKeySequence(Qt::CTRL | Qt::SHIFT | key); };
    QTest::newRow("New") << "FileNew"
                         << "New" << cmd(Qt::Key_N);
    QTest::newRow("Open") << "FileOpen"
                          << "Open" << cmd(Qt::Key_O);
    QTest::newRow("Open Recent") << "FileOpenRecent"
                                 << "Open Recent" << QKeySequence();
    QTest::newRow("Clear Menu") << "OpenRecentClearMenu"
                                << "Clear Menu" << QKeySequence();
    QTest::newRow("Save") << "FileSave"
                          << "Save" << cmd(Qt::Key_S);
    QTest::newRow("Save As") << "FileSaveAs"
                             << "Save As..." << cmdShift(Qt::Key_S);
    QTest::newRow("Revert") << "FileREVERT"
                            << "Revert to Saved" << QKeySequence();
    QTest::newRow("Export Grid") << "FileExportasGraphic"
                                 << "Export Grid" << cmd(Qt::Key_E);
    QTest::newRow("Export Clues") << "FileExportClues"
                                  << "Export Clues" << cmdShift(Qt::Key_E);
    QTest::newRow("Page Setup") << "FilePrintSetup"
                                << "Page Setup" << cmdShift(Qt::Key_P);
    QTest::newRow("Print") << "FilePrint"
                           << "Print" << cmd(Qt::Key_P);
    QTest::newRow("Quit") << "FileQuit"
                          << "&Quit" << cmd(Qt::Key_Q);
    // Captions are compared exactly. "Input a Word…" ends in a single ellipsis character, while
    // "Save As..." ends in three dots, and each must stay as written.
    QTest::newRow("Input a Word") << "EditInputWord"
                                  << "Input a Word…" << cmd(Qt::Key_I);
    QTest::newRow("Input a Phrase") << "EditInputPhrase"
                                    << "Input a Phrase…" << cmdShift(Qt::Key_I);
    QTest::newRow("Undo") << "EditUndo"
                          << "&Undo" << cmd(Qt::Key_Z);
    QTest::newRow("Redo") << "EditRedo"
                          << "Redo" << cmdShift(Qt::Key_Z);
    QTest::newRow("Cut") << "EditCut"
                         << "Cu&t" << cmd(Qt::Key_X);
    QTest::newRow("Copy") << "EditCopy"
                          << "&Copy" << cmd(Qt::Key_C);
    QTest::newRow("Paste") << "EditPaste"
                           << "&Paste" << cmd(Qt::Key_V);
    QTest::newRow("Delete") << "EditClear"
                            << "&Delete" << QKeySequence();
    QTest::newRow("Select All") << "EditSelectAll"
                                << "Select &All" << cmd(Qt::Key_A);
    QTest::newRow("Preferences") << "HelpPreferences"
                                 << "Preferences" << cmd(Qt::Key_Comma);
    QTest::newRow("Hide Toolbar") << "ViewHideToolbar"
                                  << "Hide Toolbar" << QKeySequence();
    QTest::newRow("Backup") << "MaintenanceBackupFiles"
                            << "Backup Essential Files" << cmd(Qt::Key_B);
    QTest::newRow("Restore") << "MaintenanceRestoreaBackup"
                             << "Restore a Backup" << cmd(Qt::Key_R);
    QTest::newRow("Dictionary") << "Maintenancethemes"
                                << "Dictionary and Themes" << cmdShift(Qt::Key_D);
    QTest::newRow("Clues") << "MaintenanceClues"
                           << "Clues" << cmdShift(Qt::Key_C);
    QTest::newRow("Tutorial") << "HelpQuickstartfile"
                              << "Tutorial" << QKeySequence();
    QTest::newRow("About") << "HelpAboutTavelin"
                           << "About Tavelin" << QKeySequence();
}

void tst_MenuBar::captionsAndShortcuts()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    // item looks up an action by objectName across the menu bar. The QVERIFY guards the text and
    // shortcut reads that follow.
    QAction *action = m_router->item(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
}

void tst_MenuBar::shortcutsDoNotClash()
{
    // Maps each shortcut to the first item that used it. A second item with the same sequence
    // fails the test, and the message names both items. Only each top-level menu's own actions are
    // walked, so items inside the Open Recent submenu are not checked here.
    QHash<QKeySequence, QString> owners;
    for (QMenu *menu : m_router->menus())
        for (QAction *action : menu->actions()) {
            // Most items share the empty sequence, so empty shortcuts are skipped instead of being
            // reported as clashes.
            if (action->shortcut().isEmpty())
                continue;
            QVERIFY2(!owners.contains(action->shortcut()),
                     qPrintable(action->objectName() + " and " + owners.value(action->shortcut())));
            owners.insert(action->shortcut(), action->objectName());
        }
}

void tst_MenuBar::separators()
{
    // These are the eleven separator entries named in itemsOfEachMenu_data, whatever their names
    // suggest. Each must exist and be a real separator.
    for (const char *name :
         {"UntitledSeparator4", "UntitledSeparator0", "UntitledSeparator1", "UntitledSeparator",
          "UntitledMenu1", "UntitledMenu0", "UntitledSeparator3", "UntitledSeparator2", "UntitledSeparator5",
          "UntitledItem1", "EditInputSeparator"}) {
        QAction *action = m_router->item(QLatin1String(name));
        // The null check comes first in the condition, so isSeparator is never called on a missing
        // item. The name is passed as the failure message.
        QVERIFY2(action && action->isSeparator(), name);
    }
}

// Quit and Preferences carry the standard roles, and About carries ApplicationSpecificRole. On
// macOS, Qt moves items with these roles into the application menu. Save keeps NoRole and stays in
// File.
void tst_MenuBar::kinds()
{
    QCOMPARE(m_router->item("FileQuit")->menuRole(), QAction::QuitRole);
    QCOMPARE(m_router->item("HelpPreferences")->menuRole(), QAction::PreferencesRole);
    QCOMPARE(m_router->item("HelpAboutTavelin")->menuRole(), QAction::ApplicationSpecificRole);
    QCOMPARE(m_router->item("FileSave")->menuRole(), QAction::NoRole);
}

void tst_MenuBar::revertAndOpenRecentAreNotAutomatic()
{
    // Handlers everywhere: the automatic items follow them, Revert and Open Recent do not.
    for (const char *name : {"FileREVERT", "FileSave", "OpenRecentClearMenu", "FileNew"})
        m_router->bindApp(QLatin1String(name), [] { return true; });
    // The enabled states are checked only after this call, once all four handlers are bound. With
    // handlers on all four items, only the automatic ones turn on: Revert stays off, and Open
    // Recent stays off even though its Clear Menu item has a handler. Quit is on with no handler
    // bound at all.
    m_router->refresh();
    QVERIFY(!m_router->item("FileREVERT")->isEnabled());
    QVERIFY(!m_router->item("FileOpenRecent")->isEnabled());
    QVERIFY(m_router->item("FileSave")->isEnabled());
    QVERIFY(m_router->item("FileNew")->isEnabled());
    QVERIFY(m_router->item("FileQuit")->isEnabled());
    // Nothing answers Print yet.
    QVERIFY(!m_router->item("FilePrint")->isEnabled());
}

void tst_MenuBar::accessorsFindTheirItems()
{
    // Each free accessor must return the same QAction object the router holds under that name, not
    // an equal copy.
    const QList<QPair<QAction *, QString>> accessors{
        {FileOpenRecent(), "FileOpenRecent"},
        {OpenRecentClearMenu(), "OpenRecentClearMenu"},
        {FileREVERT(), "FileREVERT"},
        {FileSave(), "FileSave"},
        {EditUndo(), "EditUndo"},
        {EditRedo(), "EditRedo"},
        {EditCut(), "EditCut"},
        {EditCopy(), "EditCopy"},
        {EditPaste(), "EditPaste"},
        {EditClear(), "EditClear"},
        {EditSelectAll(), "EditSelectAll"},
    };
    // The structured binding unpacks each QPair into the accessor's result and the name to look
    // up.
    for (const auto &[action, name] : accessors)
        QCOMPARE(action, m_router->item(name));
    // FileOpenRecentMenu returns the submenu itself, while FileOpenRecent returns its entry in
    // File.
    QCOMPARE(FileOpenRecentMenu(), m_router->menu("FileOpenRecent"));
    // Destroying the router early shows the accessors then return null instead of pointers to
    // deleted items. Cleanup later resets an already empty pointer.
    m_router.reset();
    QVERIFY(!FileSave());
    QVERIFY(!FileOpenRecentMenu());
}

void tst_MenuBar::toolbarCaption()
{
    // Static, so no router is needed. A true flag gives "Hide Toolbar", the same caption
    // ViewHideToolbar starts with in the table.
    QCOMPARE(MenuBar1::hideToolbarCaption(true), QStringLiteral("Hide Toolbar"));
    QCOMPARE(MenuBar1::hideToolbarCaption(false), QStringLiteral("Show Toolbar"));
}

// QTEST_MAIN supplies main and the application object the menus need. The moc include is required
// because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(tst_MenuBar)
#include "tst_menubar.moc"
