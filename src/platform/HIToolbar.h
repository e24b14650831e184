#pragma once

#include "platform/CFRuntime.h"
#include "platform/HIToolbarItem.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The toolbar of one main window. It makes the platform toolbar, attaches it to its window and
// shows it; keeps the identifiers the toolbar allows; answers the platform's requests for the default
// set, the allowed set and new items by raising its events to its owner; and reports clicks on the
// owner's items. The platform saves the arrangement the user makes under the toolbar identifier, in
// the preference domain of the application identifier, and restores it when the toolbar is made again.
// The owner sets the events before calling Create.
class HIToolbar
{
public:
    static constexpr std::uint32_t kAutoSavesConfig = 1;
    static constexpr std::uint32_t kIsConfigurable = 2;

    HIToolbar() = default;
    // Destroy again, then gives up the count on the platform toolbar (the window keeps its own).
    ~HIToolbar();
    HIToolbar(const HIToolbar &) = delete;
    HIToolbar &operator=(const HIToolbar &) = delete;

    // Events. An event without a handler does nothing; ItemCreated then answers false.
    // The owner appends the identifiers of the default set, in display order.
    std::function<void(QStringList &identifiers)> DefaultItems;
    // True when the owner has set the item up and wants it on the toolbar.
    std::function<bool(HIToolbarItem &item)> ItemCreated;
    std::function<void(OSStatus status)> Error;
    std::function<void(const QString &identifier)> ItemClicked;
    std::function<void()> DisplayModeChanged;
    std::function<void()> DisplaySizeChanged;
    std::function<void()> LayoutChanged;
    std::function<void()> ItemAdded;
    std::function<void()> ItemRemoved;

    // Makes the platform toolbar under identifier, attaches it to the window and shows it; true when
    // every step succeeded and the preferences of the application identifier were synchronised.
    bool Create(QMainWindow *window, const QString &identifier, const QString &applicationIdentifier);
    // Synchronises the preferences and takes the toolbar out of the registry; harmless twice.
    void Destroy();

    CFTypeRef Handle() const { return pHandle; }
    QString Identifier() const;
    QMainWindow *Parent() const { return pWindow; }

    void IsCustomizable(bool customizable);
    bool IsCustomizable() const;
    // The platform's display mode and size codes, passed through.
    void DisplayMode(int mode);
    int DisplayMode() const;
    void DisplaySize(int size);
    int DisplaySize() const;
    // Shows or hides the window's toolbar; reads the platform's state.
    void Visible(bool visible);
    bool Visible() const;
    // Opens the customisation sheet of the active window's toolbar.
    void ShowCustomizationSheet();

    // Allows an identifier; one equal to an allowed one when case is ignored is left out.
    void RegisterToolbarItem(const QString &identifier);
    int IndexOf(const QString &identifier) const;
    int Count() const { return int(pIdentifiers.size()); }
    // The allowed identifier at index, 0 to Count - 1; "" outside.
    QString Item(int index) const;

    QStringList GetDefaultItems();
    bool CreateItem(HIToolbarItem &item);
    void ClickItem(const QString &identifier);
    // Raises the notification of a platform event kind: 5 ItemAdded, 6 ItemRemoved, 7
    // DisplayModeChanged, 8 DisplaySizeChanged, 9 LayoutChanged; other kinds raise nothing.
    void TriggerEvent(int kind);
    void HandleError(OSStatus status) const;

    // The items on the toolbar, in order, each naming its platform item.
    std::vector<HIToolbarItem> Items() const;
    std::optional<HIToolbarItem> Item(const QString &identifier) const;
    // Makes an item for identifier and adds it when ItemCreated accepts it.
    void AppendItem(const QString &identifier);
    void InsertItem(int index, const QString &identifier);
    void RemoveItem(int index);

private:
    bool InstallCarbonEventsHandler();
    bool SynchronizePreferences();

    CFTypeRef pHandle = 0;
    QPointer<QMainWindow> pWindow;
    QStringList pIdentifiers;
    QString pApplicationIdentifier;
};
