/*
 * Drives one platform toolbar through its handle. Create makes it with auto-saved configuration,
 * installs the toolbar event handlers with the handle as their data, registers this object with
 * HIToolbarModule, then attaches and shows the toolbar on the window. GetDefaultItems, CreateItem,
 * ClickItem and TriggerEvent forward to the owner's callbacks. Each failing platform status,
 * except that of copying the items, goes to HandleError and so to Error. The allowed identifiers
 * live only in this object, in registration order.
 */
#include "platform/HIToolbar.h"

#include "platform/CFArray.h"
#include "platform/CFPreferences.h"
#include "platform/CFString.h"
#include "platform/HIToolbarModule.h"
#include "platform/PlatformToolbar.h"

#include <QMainWindow>

HIToolbar::~HIToolbar()
{
    // Destroy leaves pHandle set, so the platform toolbar is still named when it is released here.
    Destroy();
    CFRelease(pHandle);
}

bool HIToolbar::Create(QMainWindow *window, const QString &identifier, const QString &applicationIdentifier)
{
    if (pHandle != 0) { // made again: the earlier platform toolbar is let go
        Destroy();
        CFRelease(std::exchange(pHandle, 0));
    }
    pWindow = window;
    pApplicationIdentifier = applicationIdentifier;
    const CFString name(identifier);
    const CFString domain(applicationIdentifier);
    // Made with kAutoSavesConfig, so the arrangement is saved under identifier in the application
    // identifier's preference domain.
    if (const OSStatus status = HIToolbarCreate(name.Handle(), domain.Handle(), kAutoSavesConfig, &pHandle);
        status != noErr) {
        // Cleared so that a later Create does not treat the failed creation as an earlier toolbar
        // to tear down.
        pHandle = 0;
        HandleError(status);
        return false;
    }
    // Handlers are installed before the toolbar reaches the window. A failure here returns before
    // registration; failures after Append leave this object registered until Destroy.
    if (!InstallCarbonEventsHandler())
        return false;
    HIToolbarModule::Append(this);
    if (const OSStatus status = SetWindowToolbar(window, pHandle); status != noErr) {
        HandleError(status);
        return false;
    }
    if (const OSStatus status = ShowHideWindowToolbar(window, true, false); status != noErr) {
        HandleError(status);
        return false;
    }
    // The result is that of synchronising the preferences, since every earlier step has succeeded.
    return SynchronizePreferences();
}

bool HIToolbar::InstallCarbonEventsHandler()
{
    struct Row
    {
        EventHandlerProcPtr handler;
        QList<EventTypeSpec> types;
    };
    // Each row installs one handler for its event kinds; ToolbarDelegate takes all five change
    // notifications.
    const Row rows[] = {
        {HIToolbarModule::GetDefaultIdentifiers, {{kEventClassToolbar, kEventToolbarGetDefaultIdentifiers}}},
        {HIToolbarModule::GetAllowedIdentifiers, {{kEventClassToolbar, kEventToolbarGetAllowedIdentifiers}}},
        {HIToolbarModule::CreateToolbarItem, {{kEventClassToolbar, kEventToolbarCreateItemWithIdentifier}}},
        {HIToolbarModule::ToolbarDelegate,
         {{kEventClassToolbar, kEventToolbarDisplayModeChanged},
          {kEventClassToolbar, kEventToolbarDisplaySizeChanged},
          {kEventClassToolbar, kEventToolbarItemAdded},
          {kEventClassToolbar, kEventToolbarItemRemoved},
          {kEventClassToolbar, kEventToolbarLayoutChanged}}},
    };
    const CFTypeRef target = GetControlEventTarget(pHandle);
    for (const Row &row : rows) {
        // pHandle is each handler's data. The first failure stops the loop, and earlier rows stay
        // installed.
        if (const OSStatus status = InstallEventHandler(target, row.handler, row.types, pHandle);
            status != noErr) {
            HandleError(status);
            return false;
        }
    }
    return true;
}

bool HIToolbar::SynchronizePreferences()
{
    const CFString domain(pApplicationIdentifier);
    return CFPreferencesAppSynchronize(domain.Handle());
}

void HIToolbar::Destroy()
{
    // The handle itself is kept; only the destructor or a new Create releases it.
    SynchronizePreferences();
    HIToolbarModule::Remove(this);
}

QString HIToolbar::Identifier() const
{
    CFTypeRef copy = 0;
    if (const OSStatus status = HIToolbarCopyIdentifier(pHandle, &copy); status != noErr) {
        HandleError(status);
        return QString();
    }
    return CFString(copy, false).Value();
}

void HIToolbar::IsCustomizable(bool customizable)
{
    // The first mask sets attributes and the second clears them, so only kIsConfigurable changes.
    const OSStatus status = customizable ? HIToolbarChangeAttributes(pHandle, kIsConfigurable, 0)
                                         : HIToolbarChangeAttributes(pHandle, 0, kIsConfigurable);
    if (status != noErr)
        HandleError(status);
}

bool HIToolbar::IsCustomizable() const
{
    std::uint32_t attributes = 0;
    if (const OSStatus status = HIToolbarGetAttributes(pHandle, &attributes); status != noErr) {
        HandleError(status);
        return false;
    }
    return (attributes & kIsConfigurable) == kIsConfigurable;
}

void HIToolbar::DisplayMode(int mode)
{
    if (const OSStatus status = HIToolbarSetDisplayMode(pHandle, mode); status != noErr)
        HandleError(status);
}

int HIToolbar::DisplayMode() const
{
    int mode = 0;
    if (const OSStatus status = HIToolbarGetDisplayMode(pHandle, &mode); status != noErr) {
        HandleError(status);
        return 0;
    }
    return mode;
}

void HIToolbar::DisplaySize(int size)
{
    if (const OSStatus status = HIToolbarSetDisplaySize(pHandle, size); status != noErr)
        HandleError(status);
}

int HIToolbar::DisplaySize() const
{
    int size = 0;
    if (const OSStatus status = HIToolbarGetDisplaySize(pHandle, &size); status != noErr) {
        HandleError(status);
        return 0;
    }
    return size;
}

void HIToolbar::Visible(bool visible)
{
    if (const OSStatus status = ShowHideWindowToolbar(pWindow, visible, true); status != noErr)
        HandleError(status);
}

bool HIToolbar::Visible() const
{
    return IsWindowToolbarVisible(pWindow);
}

void HIToolbar::ShowCustomizationSheet()
{
    HICommand command;
    // The command carries only its ID and names no toolbar or window.
    command.commandID = kHICommandCustomizeToolbar;
    if (const OSStatus status = ProcessHICommand(command); status != noErr)
        HandleError(status);
}

void HIToolbar::RegisterToolbarItem(const QString &identifier)
{
    // Comparison ignores case, so the first spelling registered is kept.
    if (IndexOf(identifier) == -1)
        pIdentifiers.append(identifier);
}

int HIToolbar::IndexOf(const QString &identifier) const
{
    for (int i = 0; i < pIdentifiers.size(); ++i)
        if (pIdentifiers.at(i).compare(identifier, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString HIToolbar::Item(int index) const
{
    return index >= 0 && index < pIdentifiers.size() ? pIdentifiers.at(index) : QString();
}

QStringList HIToolbar::GetDefaultItems()
{
    QStringList identifiers;
    if (DefaultItems)
        DefaultItems(identifiers);
    return identifiers;
}

bool HIToolbar::CreateItem(HIToolbarItem &item)
{
    return ItemCreated ? ItemCreated(item) : false;
}

void HIToolbar::ClickItem(const QString &identifier)
{
    if (ItemClicked)
        ItemClicked(identifier);
}

void HIToolbar::TriggerEvent(int kind)
{
    const std::function<void()> *event = nullptr;
    switch (kind) {
    case 5:
        event = &ItemAdded;
        break;
    case 6:
        event = &ItemRemoved;
        break;
    case 7:
        event = &DisplayModeChanged;
        break;
    case 8:
        event = &DisplaySizeChanged;
        break;
    case 9:
        event = &LayoutChanged;
        break;
    default:
        return;
    }
    if (*event)
        (*event)();
}

void HIToolbar::HandleError(OSStatus status) const
{
    if (Error)
        Error(status);
}

std::vector<HIToolbarItem> HIToolbar::Items() const
{
    std::vector<HIToolbarItem> items;
    CFTypeRef copy = 0;
    // A failed copy gives an empty list without raising Error.
    if (HIToolbarCopyItems(pHandle, &copy) != noErr)
        return items;
    const CFArray array(copy, false);
    for (CFIndex i = 0; i < array.Count(); ++i)
        items.emplace_back(array.RawValue(i));
    return items;
}

std::optional<HIToolbarItem> HIToolbar::Item(const QString &identifier) const
{
    // Matching ignores case and the first match wins; it is moved out of the temporary list.
    for (HIToolbarItem &item : Items())
        if (item.Identifier().compare(identifier, Qt::CaseInsensitive) == 0)
            return std::move(item);
    return std::nullopt;
}

void HIToolbar::AppendItem(const QString &identifier)
{
    HIToolbarItem item(identifier);
    // An item the owner rejects, or any item when ItemCreated is unset, is dropped without an
    // error.
    if (!CreateItem(item))
        return;
    if (const OSStatus status = HIToolbarAppendItem(pHandle, item.Handle()); status != noErr)
        HandleError(status);
}

void HIToolbar::InsertItem(int index, const QString &identifier)
{
    HIToolbarItem item(identifier);
    if (!CreateItem(item))
        return;
    if (const OSStatus status = HIToolbarInsertItemAtIndex(pHandle, item.Handle(), index); status != noErr)
        HandleError(status);
}

void HIToolbar::RemoveItem(int index)
{
    if (const OSStatus status = HIToolbarRemoveItemAtIndex(pHandle, index); status != noErr)
        HandleError(status);
}
