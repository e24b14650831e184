/*
 * Keeps Globals::recentOpenedItems and the Open Recent submenu in step, and converts each location
 * to and from a Base64 preference text relative to the desktop folder. load rebuilds both from the
 * preferences, add, trim, remove and clear change both while running, and store writes the list
 * back. The submenu is reached through FileOpenRecentMenu and changed only through the current
 * MenuRouter. Without a submenu, captions and itemCount fall back to the list plus two fixed
 * items, so the counting rules still hold.
 */
#include "shell/RecentDocuments.h"

#include "framework/MenuRouter.h"
#include "model/Globals.h"
#include "shell/MenuBar1.h"
#include "shell/RecentItemsMenuItem.h"
#include "storage/XMLPreferences.h"
#include "window_services/PrefPrompts.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStandardPaths>
#include <algorithm>

namespace RecentDocuments {

namespace {

// The stored count; each document has its own key, recentItem followed by its index from 0.
const QString countKey = QStringLiteral("UboundRecentItems");
const QString limitKey = QStringLiteral("maxItemsInRecentOpenMenu");
constexpr int defaultLimit = 5;
// The separator and Clear Menu below the entries.
constexpr int fixedItems = 2;

// g_entriesMade numbers new entries so that each gets a fresh item name, even after others were
// removed.
OpenCommand g_openCommand;
int g_entriesMade = 0;

QString itemKey(qsizetype index)
{
    return QStringLiteral("recentItem") + QString::number(index);
}

// Passing through savedLocation with no base gives a cleaned absolute path: "docs/../a.cw" in
// /home/u becomes /home/u/a.cw.
QString normalised(const QString &file)
{
    return resolveLocation(savedLocation(file));
}

// What each submenu item reads as; without a submenu, the documents' names and the two fixed items.
QStringList captions()
{
    // Separators read as "-", entries as their caption and other actions as their text; the
    // fallback list ends the same way, so add compares against the same shape either way.
    QStringList list;
    if (QMenu *menu = FileOpenRecentMenu()) {
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                list.append(QStringLiteral("-"));
            else if (RecentItemsMenuItem *entry = RecentItemsMenuItem::of(action))
                list.append(entry->caption());
            else
                list.append(action->text());
        }
        return list;
    }
    for (const QString &file : std::as_const(Globals::recentOpenedItems))
        list.append(QFileInfo(file).fileName());
    return list << QStringLiteral("-") << QStringLiteral("Clear Menu");
}

void insertEntry(int position, const QString &file)
{
    MenuRouter *router = MenuRouter::current();
    // A missing router or submenu ends silently; callers still change the list.
    if (!router || !FileOpenRecentMenu())
        return;
    // The counter is pre-incremented, so names start at RecentItem1 and are not reused within a
    // run.
    MenuEntry entry = MenuEntry::item(QStringLiteral("RecentItem") + QString::number(++g_entriesMade), {});
    entry.autoEnable = false;
    QAction *action = router->insertItem(QStringLiteral("FileOpenRecent"), position, entry);
    if (!action)
        return;
    auto *item = new RecentItemsMenuItem(file, action);
    // The bound handler captures the item pointer and returns the result of its Event_Action.
    router->bind(action, entry.name, [item] { return item->Event_Action(); });
}

void removeEntryAction(RecentItemsMenuItem *entry)
{
    MenuRouter *router = MenuRouter::current();
    // Removal goes by the action's object name; nothing happens without a router, an entry or its
    // action.
    if (router && entry && entry->action())
        router->removeItem(entry->action()->objectName());
}

// Removes the last entry and the list's last document.
void removeOldest()
{
    // Menu and list are shortened separately, each only when non-empty, so one running out first
    // does not stop the other.
    const QList<RecentItemsMenuItem *> list = entries();
    if (!list.isEmpty())
        removeEntryAction(list.last());
    if (!Globals::recentOpenedItems.isEmpty())
        Globals::recentOpenedItems.removeLast();
}

} // namespace

QString desktopFolder()
{
    // May be empty, in which case load refuses to run.
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString savedLocation(const QString &file, const QString &base)
{
    if (file.isEmpty())
        return {};
    // Made absolute and cleaned before being made relative: /home/u/Desktop/x/../a.cw against
    // /home/u/Desktop gives a.cw.
    const QString absolute = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    return base.isEmpty() ? absolute : QDir(base).relativeFilePath(absolute);
}

QString resolveLocation(const QString &text, const QString &base)
{
    if (text.isEmpty())
        return {};
    // Without a base, a relative text resolves against the current directory.
    if (base.isEmpty())
        return QDir::cleanPath(QFileInfo(text).absoluteFilePath());
    return QDir::cleanPath(QDir(base).absoluteFilePath(text));
}

QString preferenceText(const QString &file, const QString &desktop)
{
    // UTF-8 bytes then Base64, so any character survives in a Latin-1 preference string.
    return QString::fromLatin1(savedLocation(file, desktop).toUtf8().toBase64());
}

QString fromPreferenceText(const QString &text, const QString &desktop)
{
    // AbortOnBase64DecodingErrors makes malformed text fail instead of decoding in part; failure
    // and empty output both give an empty location.
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return {};
    return resolveLocation(QString::fromUtf8(decoded.decoded), desktop);
}

bool load()
{
    const QString desktop = desktopFolder();
    if (desktop.isEmpty())
        return false;
    // Existing entries are removed first, so loading twice does not duplicate them.
    for (RecentItemsMenuItem *entry : entries())
        removeEntryAction(entry);
    // Each stored document has a key of its own, so no count beyond the store's size is believable.
    const qsizetype stored =
        std::min<qsizetype>(PrefPrompts::value(XMLPreferences::GetPrefInteger(countKey, 0)),
                            XMLPreferences::prefs ? XMLPreferences::prefs->count() : 0);
    QList<Globals::FileReference> kept;
    // Indices are read in order and empty, unreadable or vanished files are dropped; stored a, b
    // (gone), c become a and c at positions 0 and 1.
    for (qsizetype i = 0; i < stored; ++i) {
        const QString file =
            fromPreferenceText(PrefPrompts::value(XMLPreferences::GetPrefString(itemKey(i), {})), desktop);
        if (!file.isEmpty() && QFileInfo(file).isFile())
            kept.append(file);
    }
    Globals::recentOpenedItems = kept;
    for (qsizetype i = 0; i < kept.size(); ++i)
        insertEntry(int(i), kept.at(i));
    return true;
}

void add(const QString &file)
{
    // An empty file name gives an empty path and is ignored.
    const QString path = normalised(file);
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    // Matching goes by file name alone, so a same-named file from another folder is not added.
    for (const QString &caption : captions())
        if (caption.compare(name, Qt::CaseInsensitive) == 0)
            return;
    // The entry goes in at the top, matching the prepend below, and trim then drops the oldest.
    insertEntry(0, path);
    Globals::recentOpenedItems.prepend(path);
    trim();
}

// With the limit at 5, a sixth document makes 8 items against 7 allowed, so the oldest entry and
// document go; the fixedItems guard ends the loop if the limit is negative.
void trim()
{
    // The limit is read afresh for each removal; the loop stops once nothing is left to remove.
    while (itemCount() >
               PrefPrompts::value(XMLPreferences::GetPrefInteger(limitKey, defaultLimit)) + fixedItems &&
           itemCount() > fixedItems)
        removeOldest();
}

void clear()
{
    // removeOldest also pops the list, and the final clear empties it even if it held more
    // documents than the submenu had entries.
    while (itemCount() > fixedItems)
        removeOldest();
    Globals::recentOpenedItems.clear();
}

void store()
{
    // The count is written first, then one key per document; an empty document's key is not
    // written.
    const QList<Globals::FileReference> &list = Globals::recentOpenedItems;
    PrefPrompts::show(XMLPreferences::SetPrefInteger(countKey, qint32(list.size())));
    const QString desktop = desktopFolder();
    for (qsizetype i = 0; i < list.size(); ++i)
        if (!list.at(i).isEmpty())
            PrefPrompts::show(XMLPreferences::SetPrefString(itemKey(i), preferenceText(list.at(i), desktop)));
}

QList<RecentItemsMenuItem *> entries()
{
    QList<RecentItemsMenuItem *> list;
    // Actions that are not entries, the separator and Clear Menu among them, are skipped.
    if (QMenu *menu = FileOpenRecentMenu())
        for (QAction *action : menu->actions())
            if (RecentItemsMenuItem *entry = RecentItemsMenuItem::of(action))
                list.append(entry);
    return list;
}

int itemCount()
{
    // With a submenu every action counts, fixed ones included; without one the list size stands
    // in, plus the two fixed items.
    if (QMenu *menu = FileOpenRecentMenu())
        return int(menu->actions().size());
    return int(Globals::recentOpenedItems.size()) + fixedItems;
}

void remove(RecentItemsMenuItem *entry)
{
    if (!entry)
        return;
    // Every entry and document of that file name goes, letter case ignored, so the menu and the list
    // stay in step.
    const QString name = QFileInfo(entry->file()).fileName();
    const auto sameName = [&name](const QString &file) {
        return QFileInfo(file).fileName().compare(name, Qt::CaseInsensitive) == 0;
    };
    removeEntryAction(entry);
    for (RecentItemsMenuItem *other : entries())
        if (sameName(other->file()))
            removeEntryAction(other);
    // removeIf uses the same test, so removing /a/Puzzle.cw also drops /b/PUZZLE.CW from the list.
    Globals::recentOpenedItems.removeIf(sameName);
}

void enableMenu()
{
    // With only the fixed items nothing is changed here, and the items keep whatever state they
    // had.
    if (itemCount() <= fixedItems)
        return;
    if (QAction *openRecent = FileOpenRecent())
        openRecent->setEnabled(true);
    if (QAction *clearMenu = OpenRecentClearMenu())
        clearMenu->setEnabled(true);
    // Each entry's state follows its own IsValid, independently of the others.
    for (RecentItemsMenuItem *entry : entries())
        if (QAction *action = entry->action())
            action->setEnabled(entry->IsValid());
}

void setOpenCommand(OpenCommand command)
{
    g_openCommand = std::move(command);
}

bool runOpenCommand(const QString &file)
{
    // Without a command, choosing an entry yields false.
    return g_openCommand ? g_openCommand(file) : false;
}

} // namespace RecentDocuments
