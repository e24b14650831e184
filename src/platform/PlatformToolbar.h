#pragma once

#include "platform/PlatformEvents.h"

#include <QString>

class QMainWindow;
class QToolBar;

// The window toolbar platform, over a QToolBar of a QMainWindow. A toolbar is a runtime object that
// asks its event handlers for its default and allowed identifiers and for the item of each
// identifier, and makes its standard items itself when no handler does. With kHIToolbarAutoSavesConfig
// it saves its items, display mode and size under its identifier in its preference domain whenever
// they change, and restores them when it is first shown. A status other than noErr means nothing
// was changed.

constexpr std::uint32_t kHIToolbarNoAttributes = 0;
constexpr std::uint32_t kHIToolbarAutoSavesConfig = 1;
constexpr std::uint32_t kHIToolbarIsConfigurable = 2;

constexpr int kHIToolbarDisplayModeDefault = 0;
constexpr int kHIToolbarDisplayModeIconAndLabel = 1;
constexpr int kHIToolbarDisplayModeIconOnly = 2;
constexpr int kHIToolbarDisplayModeLabelOnly = 3;
constexpr int kHIToolbarDisplaySizeDefault = 0;
constexpr int kHIToolbarDisplaySizeNormal = 1;
constexpr int kHIToolbarDisplaySizeSmall = 2;

struct HICommand
{
    std::uint32_t attributes = 0;
    std::uint32_t commandID = 0;
    CFTypeRef menuRef = 0;
    std::uint16_t menuItemIndex = 0;
    std::uint16_t reserved = 0;
};
constexpr std::uint32_t kHICommandCustomizeToolbar = FourCharCode("tcfg");

CFTypeID HIToolbarGetTypeID();
OSStatus HIToolbarCreate(CFTypeRef identifier, CFTypeRef preferenceDomain, std::uint32_t attributes,
                         CFTypeRef *toolbar);
CFTypeRef GetControlEventTarget(CFTypeRef object);
OSStatus HIToolbarChangeAttributes(CFTypeRef toolbar, std::uint32_t attributesToSet,
                                   std::uint32_t attributesToClear);
OSStatus HIToolbarGetAttributes(CFTypeRef toolbar, std::uint32_t *attributes);
OSStatus HIToolbarCopyIdentifier(CFTypeRef toolbar, CFTypeRef *identifier);
OSStatus HIToolbarSetDisplayMode(CFTypeRef toolbar, int displayMode);
OSStatus HIToolbarGetDisplayMode(CFTypeRef toolbar, int *displayMode);
OSStatus HIToolbarSetDisplaySize(CFTypeRef toolbar, int displaySize);
OSStatus HIToolbarGetDisplaySize(CFTypeRef toolbar, int *displaySize);
// A new array of the toolbar's items in their order.
OSStatus HIToolbarCopyItems(CFTypeRef toolbar, CFTypeRef *items);
OSStatus HIToolbarAppendItem(CFTypeRef toolbar, CFTypeRef item);
OSStatus HIToolbarInsertItemAtIndex(CFTypeRef toolbar, CFTypeRef item, CFIndex index);
OSStatus HIToolbarRemoveItemAtIndex(CFTypeRef toolbar, CFIndex index);

// Attaches the toolbar to the window, which keeps a count on it while the window lives.
OSStatus SetWindowToolbar(QMainWindow *window, CFTypeRef toolbar);
OSStatus ShowHideWindowToolbar(QMainWindow *window, bool show, bool animate);
bool IsWindowToolbarVisible(QMainWindow *window);
// The widget that shows the window's toolbar, or null.
QToolBar *GetWindowToolbarWidget(QMainWindow *window);
// kHICommandCustomizeToolbar opens the customisation sheet of the active window's toolbar.
OSStatus ProcessHICommand(const HICommand &command);
// Opens the toolbar's customisation sheet on its window, window-modal.
OSStatus HIToolbarShowCustomizationSheet(CFTypeRef toolbar);
