#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class HIToolbar;
class HIToolbarItem;
class QMainWindow;
class QWidget;

// The main window's toolbar items: thirteen of the application's own (identifiers, captions, icons
// drawn here) and the platform's four standard items. The main window's toolbar handlers call the
// functions below; they keep no state.
namespace ToolbarItems {

// The application identifier: it prefixes every item identifier and names the preference domain in
// which the toolbar's arrangement is kept.
QString applicationIdentifier();
// The application identifier followed by ".maintoolbar".
QString toolbarIdentifier();
// The application identifier, ".toolbar." and the item's suffix ("new", "saveas", ...).
QString itemIdentifier(const QString &suffix);
// The seventeen identifiers the toolbar allows, in registration order.
QStringList allowedIdentifiers();

// The toolbar part of the main window's open handler: creates the toolbar on the window and, when
// that succeeds, makes it customisable and registers the allowed identifiers. The toolbar's events
// must be set before.
bool createToolbar(HIToolbar &toolbar, QMainWindow *window);

// Handler of DefaultItems: appends the ten identifiers of the default set.
void DefaultItems(QStringList &identifiers);
// Whether the command of that menu item runs when the toolbar of the window (null: of the window in
// front) asks for it: a handler can be reached with that window in front. True without menus.
bool canRun(const QString &menuItemName, QWidget *window);
// Handler of ItemCreated: sets up an application item (caption, enabled as canRun answers for the
// toolbar's window, icon); true for every identifier of the application's own, false for the
// platform's standard items.
bool ItemCreated(HIToolbarItem &item, QWidget *window = nullptr);
// Handler of ItemClicked: runs the item's command by giving its menu item name ("FileNew", ...) to
// runCommand; an identifier of no item does nothing.
void ItemClicked(const QString &identifier,
                 const std::function<void(const QString &menuItemName)> &runCommand);

// The menu item whose command the item runs; empty for none.
QString menuItemName(const QString &identifier);
// The item's picture with its transparency: 32 x 32, 30 x 28 for "prefs"; null for an unknown suffix.
QImage itemPicture(const QString &suffix);

} // namespace ToolbarItems
