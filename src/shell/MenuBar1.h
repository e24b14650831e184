#pragma once

#include "framework/MenuEntry.h"

#include <QList>

class MenuRouter;
class QAction;
class QMenu;

// The application's menu bar: File, Edit, View, Maintenance and Help, built once into the menu router
// and shown by every window that has a menu bar. Linux has no application menu, so About sits in the
// Help menu, Preferences at the end of the Edit menu and Quit at the end of the File menu.
namespace MenuBar1 {

// The whole table, menus in order.
QList<MenuEntry> menus();
// The menus one by one.
MenuEntry Untitled0(); // File
MenuEntry Untitled1(); // Edit
MenuEntry ViewMenu();  // View: the toolbar's show / hide command
MenuEntry Untitled2(); // Maintenance
MenuEntry Untitled3(); // Help

// Builds the menus of the table (Untitled0 to Untitled3, with the View menu) into the router.
void Constructor(MenuRouter &router);

// Captions of the toolbar item, by whether the toolbar is shown.
QString hideToolbarCaption(bool toolbarVisible);

} // namespace MenuBar1

// The application-wide item accessors, each named after its item; null before the bar is built.
QAction *FileOpenRecent();
QAction *OpenRecentClearMenu();
QAction *FileREVERT();
QAction *FileSave();
QAction *EditUndo();
QAction *EditRedo();
QAction *EditCut();
QAction *EditCopy();
QAction *EditPaste();
QAction *EditClear();
QAction *EditSelectAll();
// The submenu of Open Recent: its document entries, then the separator and Clear Menu.
QMenu *FileOpenRecentMenu();
