/*
 * Gives MainWindow named access to its menu bar. Every accessor asks the MenuRouter that is
 * current at call time for the item or menu registered under the accessor's own name, so a menu
 * entry added there needs an accessor here with the same string. Nothing is cached: each call
 * repeats the lookup. When no router is current, every accessor returns null.
 */
#include "main_window/MainWindow.h"

#include "framework/MenuRouter.h"

namespace {

// Returns null when no router is current; otherwise returns whatever the router's item lookup
// gives for the name, which is read as Latin-1.
QAction *menuItemNamed(const char *name)
{
    const MenuRouter *router = MenuRouter::current();
    return router ? router->item(QLatin1String(name)) : nullptr;
}

// Same pattern as menuItemNamed, but for whole menus, through the router's menu lookup.
QMenu *menuNamed(const char *name)
{
    const MenuRouter *router = MenuRouter::current();
    return router ? router->menu(QLatin1String(name)) : nullptr;
}

} // namespace

QAction *MainWindow::FileNew() const
{
    return menuItemNamed("FileNew");
}

QAction *MainWindow::FileOpen() const
{
    return menuItemNamed("FileOpen");
}

QAction *MainWindow::FileOpenRecent() const
{
    // The recent-files entry and its clear command are separate items under separate names.
    return menuItemNamed("FileOpenRecent");
}

QAction *MainWindow::OpenRecentClearMenu() const
{
    return menuItemNamed("OpenRecentClearMenu");
}

QAction *MainWindow::FileSave() const
{
    return menuItemNamed("FileSave");
}

QAction *MainWindow::FileSaveAs() const
{
    return menuItemNamed("FileSaveAs");
}

QAction *MainWindow::FileREVERT() const
{
    return menuItemNamed("FileREVERT");
}

QAction *MainWindow::FileExportasGraphic() const
{
    return menuItemNamed("FileExportasGraphic");
}

QAction *MainWindow::FileExportClues() const
{
    return menuItemNamed("FileExportClues");
}

QAction *MainWindow::FilePrintSetup() const
{
    return menuItemNamed("FilePrintSetup");
}

QAction *MainWindow::FilePrint() const
{
    return menuItemNamed("FilePrint");
}

QAction *MainWindow::FileQuit() const
{
    return menuItemNamed("FileQuit");
}

QAction *MainWindow::EditUndo() const
{
    return menuItemNamed("EditUndo");
}

QAction *MainWindow::EditRedo() const
{
    return menuItemNamed("EditRedo");
}

QAction *MainWindow::EditCut() const
{
    return menuItemNamed("EditCut");
}

QAction *MainWindow::EditCopy() const
{
    return menuItemNamed("EditCopy");
}

QAction *MainWindow::EditPaste() const
{
    return menuItemNamed("EditPaste");
}

QAction *MainWindow::EditClear() const
{
    return menuItemNamed("EditClear");
}

QAction *MainWindow::EditSelectAll() const
{
    return menuItemNamed("EditSelectAll");
}

QAction *MainWindow::EditInputWord() const
{
    return menuItemNamed("EditInputWord");
}

QAction *MainWindow::EditInputPhrase() const
{
    return menuItemNamed("EditInputPhrase");
}

QAction *MainWindow::MaintenanceBackupFiles() const
{
    return menuItemNamed("MaintenanceBackupFiles");
}

QAction *MainWindow::MaintenanceRestoreaBackup() const
{
    return menuItemNamed("MaintenanceRestoreaBackup");
}

QAction *MainWindow::Maintenancethemes() const
{
    return menuItemNamed("Maintenancethemes");
}

QAction *MainWindow::MaintenanceClues() const
{
    return menuItemNamed("MaintenanceClues");
}

QAction *MainWindow::HelpAboutTavelin() const
{
    return menuItemNamed("HelpAboutTavelin");
}

QAction *MainWindow::HelpPreferences() const
{
    return menuItemNamed("HelpPreferences");
}

QAction *MainWindow::HelpQuickstartfile() const
{
    return menuItemNamed("HelpQuickstartfile");
}

// The four top-level menus are fetched as QMenu, not QAction, so their names go to the router's
// menu lookup rather than its item lookup.
QMenu *MainWindow::FileMenu() const
{
    return menuNamed("FileMenu");
}

QMenu *MainWindow::EditMenu() const
{
    return menuNamed("EditMenu");
}

QMenu *MainWindow::MaintenanceMenu() const
{
    return menuNamed("MaintenanceMenu");
}

QMenu *MainWindow::HelpMenu() const
{
    return menuNamed("HelpMenu");
}

// Separators are QActions in Qt, so they are fetched through the item lookup like any command.
QAction *MainWindow::UntitledSeparator0() const
{
    return menuItemNamed("UntitledSeparator0");
}

QAction *MainWindow::UntitledSeparator1() const
{
    return menuItemNamed("UntitledSeparator1");
}

QAction *MainWindow::UntitledSeparator2() const
{
    return menuItemNamed("UntitledSeparator2");
}

QAction *MainWindow::UntitledSeparator3() const
{
    return menuItemNamed("UntitledSeparator3");
}

QAction *MainWindow::UntitledSeparator4() const
{
    return menuItemNamed("UntitledSeparator4");
}

QAction *MainWindow::UntitledSeparator5() const
{
    return menuItemNamed("UntitledSeparator5");
}

QAction *MainWindow::UntitledSeparator() const
{
    return menuItemNamed("UntitledSeparator");
}

// The untitled entries are looked up under their names exactly as they stand. Renaming one on the
// router side leaves its accessor returning whatever the router gives for an unknown name.
QAction *MainWindow::UntitledMenu0() const
{
    return menuItemNamed("UntitledMenu0");
}

QAction *MainWindow::UntitledMenu1() const
{
    return menuItemNamed("UntitledMenu1");
}

QAction *MainWindow::UntitledItem1() const
{
    return menuItemNamed("UntitledItem1");
}
