#pragma once

#include "platform/PlatformEvents.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QMainWindow;
class QToolBar;
class ToolbarCustomizationSheet;

// What a platform toolbar holds, and what it does between the platform calls: it asks its event
// handlers for identifiers and items, loads and saves its arrangement, and lays its items out on the
// window's QToolBar. The operations take the toolbar's handle, since the handlers they call may end
// the toolbar; each looks the body up again after sending an event.
class HIToolbarBody : public HIObjectBody
{
public:
    HIToolbarBody(const QString &identifier, const QString &domain, std::uint32_t attributes);
    ~HIToolbarBody() override;

    static HIToolbarBody *of(CFTypeRef toolbar);

    static void notify(CFTypeRef toolbar, std::uint32_t kind);
    // The default or allowed identifiers the handlers give, in their order.
    static QStringList requestIdentifiers(CFTypeRef toolbar, std::uint32_t kind);
    // A new item for the identifier with a count for the caller: the handlers' item, else a standard
    // item of the platform; 0 when there is neither.
    static CFTypeRef requestItem(CFTypeRef toolbar, const QString &identifier);
    // Loads the items on first need: the saved arrangement when there is one, else the default set.
    static void ensurePopulated(CFTypeRef toolbar);
    // Shows the items on the window's toolbar widget, in order, with the display mode and size.
    static void rebuild(CFTypeRef toolbar);
    static OSStatus showSheet(CFTypeRef toolbar);

    // Marks an item as held by the toolbar, or gives back the toolbar's count on one that left it.
    static void attach(CFTypeRef toolbar, CFTypeRef item);
    static void detach(CFTypeRef item);
    // Keeps the arrangement in the preference domain when the toolbar saves its configuration.
    void saveConfiguration() const;

    const QString identifier;
    const QString domain;
    std::uint32_t attributes;
    int displayMode = 0;
    int displaySize = 0;
    QList<CFTypeRef> items; // each with a count of the toolbar's own
    bool populated = false;
    QPointer<QMainWindow> window;
    QPointer<QToolBar> bar;
    QList<QPointer<QAction>> builtActions;
    QPointer<ToolbarCustomizationSheet> sheet;

private:
    static void applySheet(CFTypeRef toolbar, const ToolbarCustomizationSheet *sheet);
};
