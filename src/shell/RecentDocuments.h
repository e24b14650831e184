#pragma once

#include <QList>
#include <QString>
#include <functional>

class RecentItemsMenuItem;

// The recent documents: Globals::recentOpenedItems, newest first, and the document entries of the
// Open Recent submenu, kept position for position. They are read from the preferences at start-up and
// stored there at quit, each document as the Base64 form of its location relative to the desktop
// folder (which need not exist).
namespace RecentDocuments {

// The platform's desktop folder; empty when the platform gives none.
QString desktopFolder();

// Saved-location texts: a file's location relative to a base folder (absolute without one), and back.
// Both work on the names alone, so the base folder need not exist.
QString savedLocation(const QString &file, const QString &base = {});
QString resolveLocation(const QString &text, const QString &base = {});
// The stored form of a document: its location relative to the desktop folder, in Base64 without line
// breaks; and back (empty when the text does not decode).
QString preferenceText(const QString &file, const QString &desktop);
QString fromPreferenceText(const QString &text, const QString &desktop);

// Start-up: the list and the submenu from the preferences, dropping documents whose files are gone.
// False when there is no desktop folder to resolve them against.
[[nodiscard]] bool load();
// A document that File > Open has just read: put at the top unless a submenu item already bears its
// name (ignoring letter case), then trimmed to the preference "maxItemsInRecentOpenMenu".
void add(const QString &file);
// Removes the oldest entries while there are more than the preference allows.
void trim();
// Clear Menu: every entry and the whole list go.
void clear();
// Quit: the list into the preferences; the caller writes the preferences file.
void store();

// The submenu's document entries, top first.
QList<RecentItemsMenuItem *> entries();
// The submenu's item count: the entries plus the separator and Clear Menu.
int itemCount();
// Takes an entry out of the submenu, with every other entry and document of the same file name (letter
// case ignored).
void remove(RecentItemsMenuItem *entry);
// The enabling of the submenu: Open Recent and Clear Menu when there are entries, each entry while its
// file exists.
void enableMenu();

// What choosing an entry whose file exists does: the application's reopening command (save prompt,
// closing the other windows, reading, refreshing). Returns the entry's result.
using OpenCommand = std::function<bool(const QString &file)>;
void setOpenCommand(OpenCommand command);
[[nodiscard]] bool runOpenCommand(const QString &file);

} // namespace RecentDocuments
