/*
 * Describes the menu bar as a tree of MenuEntry values and hands it to a MenuRouter, which builds
 * the real menus. Small helpers turn plain C strings into entries and change copies of them for
 * enabling, kind or standard edit action. Accessors outside the namespace look actions and the
 * Open Recent submenu up by name in the current router and return null when there is no router, so
 * the names in the table and in the accessors must match.
 */
#include "shell/MenuBar1.h"

#include "framework/MenuRouter.h"

namespace MenuBar1 {

namespace {

// Names and shortcuts are read as Latin-1 while captions go through UTF-8, so a caption can hold
// characters such as the ellipsis in "Input a Word…".
MenuEntry item(const char *name, const char *caption, const char *shortcut = "")
{
    return MenuEntry::item(QLatin1String(name), QString::fromUtf8(caption), QLatin1String(shortcut));
}

MenuEntry separator(const char *name)
{
    return MenuEntry::separator(QLatin1String(name));
}

// Clears autoEnable on a copy; for Open Recent, RecentDocuments::enableMenu sets the enabled state
// itself.
MenuEntry manual(MenuEntry entry)
{
    entry.autoEnable = false;
    return entry;
}

// Each helper returns a changed copy, so they nest, as in ofKind(item(...), kind).
MenuEntry ofKind(MenuEntry entry, MenuEntry::Kind kind)
{
    entry.kind = kind;
    return entry;
}

MenuEntry editing(MenuEntry entry, StandardEdit edit)
{
    entry.edit = edit;
    return entry;
}

// Null when no router is current or it has no item of that name.
QAction *itemNamed(const char *name)
{
    MenuRouter *router = MenuRouter::current();
    return router ? router->item(QLatin1String(name)) : nullptr;
}

} // namespace

QList<MenuEntry> menus()
{
    // The list order is the menu bar's order: File, Edit, View, Maintenance, Help.
    return {Untitled0(), Untitled1(), ViewMenu(), Untitled2(), Untitled3()};
}

MenuEntry Untitled0()
{
    // Open Recent starts with only its separator and Clear Menu; document entries are inserted
    // above them, which is why RecentDocuments counts two fixed items.
    const MenuEntry openRecent =
        manual(MenuEntry::menu(QStringLiteral("FileOpenRecent"), QStringLiteral("Open Recent"),
                               {separator("UntitledSeparator4"), item("OpenRecentClearMenu", "Clear Menu")}));
    return MenuEntry::menu(QStringLiteral("FileMenu"), QStringLiteral("&File"),
                           {
                               item("FileNew", "New", "Cmd+n"),
                               item("FileOpen", "Open", "Cmd+O"),
                               openRecent,
                               separator("UntitledSeparator0"),
                               item("FileSave", "Save", "Cmd+S"),
                               item("FileSaveAs", "Save As...", "Cmd+Shift+S"),
                               manual(item("FileREVERT", "Revert to Saved")),
                               separator("UntitledSeparator1"),
                               item("FileExportasGraphic", "Export Grid", "Cmd+E"),
                               item("FileExportClues", "Export Clues", "Cmd+Shift+E"),
                               separator("UntitledSeparator"),
                               item("FilePrintSetup", "Page Setup", "Cmd+Shift+P"),
                               item("FilePrint", "Print", "Cmd+P"),
                               ofKind(item("FileQuit", "&Quit", "Cmd+q"), MenuEntry::Kind::Quit),
                           });
}

MenuEntry Untitled1()
{
    // The StandardEdit tags link these items to the standard edit actions; Delete is the only one
    // without a shortcut.
    return MenuEntry::menu(
        QStringLiteral("EditMenu"), QStringLiteral("&Edit"),
        {
            editing(item("EditUndo", "&Undo", "Cmd+Z"), StandardEdit::Undo),
            editing(item("EditRedo", "Redo", "Cmd+Shift+Z"), StandardEdit::Redo),
            separator("UntitledMenu1"),
            editing(item("EditCut", "Cu&t", "Cmd+X"), StandardEdit::Cut),
            editing(item("EditCopy", "&Copy", "Cmd+C"), StandardEdit::Copy),
            editing(item("EditPaste", "&Paste", "Cmd+V"), StandardEdit::Paste),
            editing(item("EditClear", "&Delete"), StandardEdit::Clear),
            separator("UntitledMenu0"),
            editing(item("EditSelectAll", "Select &All", "Cmd+A"), StandardEdit::SelectAll),
            // Keyboard routes to the input windows, for desktops whose window manager takes Alt-click.
            separator("EditInputSeparator"),
            item("EditInputWord", "Input a Word…", "Cmd+I"),
            item("EditInputPhrase", "Input a Phrase…", "Cmd+Shift+I"),
            // Where Linux programs keep their preferences.
            ofKind(separator("UntitledSeparator3"), MenuEntry::Kind::ApplicationMenu),
            ofKind(item("HelpPreferences", "Preferences", "Cmd+,"), MenuEntry::Kind::Preferences),
        });
}

// The single item's caption is built for a visible toolbar, so it starts as "Hide Toolbar".
MenuEntry ViewMenu()
{
    // Stands in for the title-bar button that shows and hides a window's toolbar elsewhere.
    return MenuEntry::menu(QStringLiteral("ViewMenu"), QStringLiteral("&View"),
                           {MenuEntry::item(QStringLiteral("ViewHideToolbar"), hideToolbarCaption(true))});
}

MenuEntry Untitled2()
{
    return MenuEntry::menu(QStringLiteral("MaintenanceMenu"), QStringLiteral("Maintenance"),
                           {
                               item("MaintenanceBackupFiles", "Backup Essential Files", "Cmd+B"),
                               item("MaintenanceRestoreaBackup", "Restore a Backup", "Cmd+R"),
                               separator("UntitledSeparator2"),
                               item("Maintenancethemes", "Dictionary and Themes", "Cmd+Shift+D"),
                               item("MaintenanceClues", "Clues", "Cmd+Shift+C"),
                           });
}

MenuEntry Untitled3()
{
    // About and the separator above it carry Kind::ApplicationMenu, as does the separator above
    // Preferences in the Edit menu.
    return MenuEntry::menu(
        QStringLiteral("HelpMenu"), QStringLiteral("Help"),
        {
            item("HelpQuickstartfile", "Tutorial"),
            ofKind(separator("UntitledSeparator5"), MenuEntry::Kind::ApplicationMenu),
            ofKind(item("HelpAboutTavelin", "About Tavelin"), MenuEntry::Kind::ApplicationMenu),
            separator("UntitledItem1"),
        });
}

void Constructor(MenuRouter &router)
{
    // Builds from a fresh copy of the whole table on each call.
    router.build(menus());
}

QString hideToolbarCaption(bool toolbarVisible)
{
    // The caption names the action to take: a visible toolbar offers Hide Toolbar, a hidden one
    // Show Toolbar.
    return toolbarVisible ? QStringLiteral("Hide Toolbar") : QStringLiteral("Show Toolbar");
}

} // namespace MenuBar1

// Each accessor looks its action up by name on every call instead of caching it.
QAction *FileOpenRecent()
{
    return MenuBar1::itemNamed("FileOpenRecent");
}

QAction *OpenRecentClearMenu()
{
    return MenuBar1::itemNamed("OpenRecentClearMenu");
}

QAction *FileREVERT()
{
    return MenuBar1::itemNamed("FileREVERT");
}

QAction *FileSave()
{
    return MenuBar1::itemNamed("FileSave");
}

QAction *EditUndo()
{
    return MenuBar1::itemNamed("EditUndo");
}

QAction *EditRedo()
{
    return MenuBar1::itemNamed("EditRedo");
}

QAction *EditCut()
{
    return MenuBar1::itemNamed("EditCut");
}

QAction *EditCopy()
{
    return MenuBar1::itemNamed("EditCopy");
}

QAction *EditPaste()
{
    return MenuBar1::itemNamed("EditPaste");
}

QAction *EditClear()
{
    return MenuBar1::itemNamed("EditClear");
}

QAction *EditSelectAll()
{
    return MenuBar1::itemNamed("EditSelectAll");
}

// Uses the router's menu lookup rather than item because Open Recent is a submenu; RecentDocuments
// reads its actions to count and find entries.
QMenu *FileOpenRecentMenu()
{
    MenuRouter *router = MenuRouter::current();
    return router ? router->menu(QStringLiteral("FileOpenRecent")) : nullptr;
}
