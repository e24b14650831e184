/*
 * Applies the stored list styles as each list opens and remembers the list in a registry of
 * guarded pointers; restyled filters that registry by window for the preferences window to
 * restyle.
 */
#include "window_services/ListBoxSettings.h"

#include "framework/ARListBox.h"
#include "storage/XMLPreferences.h"
#include "window_services/GridWindow.h"
#include "window_services/OpenWindows.h"
#include "window_services/PrefPrompts.h"

#include <QPointer>

namespace ListBoxSettings {
namespace {

QList<QPointer<ARListBox>> &registered()
{
    static QList<QPointer<ARListBox>> lists;
    // A QPointer turns null when its list is destroyed; pruning on each access keeps restyled from
    // dereferencing a dead list.
    lists.removeAll(nullptr);
    return lists;
}

} // namespace

int storedLines()
{
    return PrefPrompts::value(XMLPreferences::GetPrefInteger(linesKey, ARListBox::NoLines));
}

bool storedTint()
{
    return PrefPrompts::value(XMLPreferences::GetPrefBoolean(tintKey, false));
}

void Open(ARListBox &list)
{
    list.setGridLinesHorizontal(storedLines());
    list.setBAlternateRows(storedTint());
    // The contains check keeps a list opened more than once from being registered twice.
    if (!registered().contains(&list))
        registered().append(&list);
}

QList<ARListBox *> restyled(const QWidget *except)
{
    const QWidget *exceptWindow = except ? except->window() : nullptr;
    const QList<QWidget *> open = OpenWindows::all();
    QList<ARListBox *> lists;
    for (const QPointer<ARListBox> &list : registered()) {
        const QWidget *window = list->window();
        if (window == exceptWindow)
            continue;
        if (GridWindows::isGridWindow(window) || (open.size() > 1 && open.contains(window)))
            lists << list.data();
    }
    return lists;
}

} // namespace ListBoxSettings
