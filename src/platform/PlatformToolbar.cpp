/*
 * Implements the toolbar calls over HIToolbarBody instances. Each call that changes items, mode or
 * size first has the body populate itself, then changes the body, saves the configuration,
 * rebuilds the widget and finally notifies handlers with the matching event kind, so handlers see
 * the new state. SetWindowToolbar makes a QToolBar for the window and tags it with a dynamic
 * property that holds the toolbar reference. GetWindowToolbarWidget finds the widget through that
 * tag, and ProcessHICommand reads the tag back to open the customisation sheet. The widget keeps a
 * count on the toolbar until it is destroyed.
 */
#include "platform/PlatformToolbar.h"

#include "platform/CFArrayRuntime.h"
#include "platform/CFStringRuntime.h"
#include "platform/HIToolbarBody.h"
#include "platform/PlatformToolbarItem.h"

#include <QApplication>
#include <QMainWindow>
#include <QToolBar>

namespace {
// The property's presence marks a widget made by SetWindowToolbar, and its value is the toolbar
// reference stored as a quint64.
const char kToolbarProperty[] = "HIToolbarRef";
}

CFTypeID HIToolbarGetTypeID()
{
    static const CFTypeID id = CFRuntimeRegisterClass("HIToolbar");
    return id;
}

OSStatus HIToolbarCreate(CFTypeRef identifier, CFTypeRef preferenceDomain, std::uint32_t attributes,
                         CFTypeRef *toolbar)
{
    bool identifierOk = false;
    bool domainOk = false;
    const QString name = CFStringGetQString(identifier, &identifierOk);
    const QString domain = CFStringGetQString(preferenceDomain, &domainOk);
    // Both strings must convert and the out-pointer must be non-null; otherwise nothing is
    // created.
    if (!identifierOk || !domainOk || !toolbar)
        return paramErr;
    *toolbar = CFRuntimeCreateInstance(HIToolbarGetTypeID(),
                                       std::make_unique<HIToolbarBody>(name, domain, attributes));
    return *toolbar != 0 ? noErr : paramErr;
}

CFTypeRef GetControlEventTarget(CFTypeRef object)
{
    return HIObjectGetEventTarget(object);
}

OSStatus HIToolbarChangeAttributes(CFTypeRef toolbar, std::uint32_t attributesToSet,
                                   std::uint32_t attributesToClear)
{
    HIToolbarBody *body = HIToolbarBody::of(toolbar);
    if (!body)
        return paramErr;
    // Bits are set before they are cleared, so clearing wins: attributes 1, set 2, clear 2 gives
    // (1|2)&~2 = 1.
    body->attributes = (body->attributes | attributesToSet) & ~attributesToClear;
    return noErr;
}

OSStatus HIToolbarGetAttributes(CFTypeRef toolbar, std::uint32_t *attributes)
{
    const HIToolbarBody *body = HIToolbarBody::of(toolbar);
    if (!body || !attributes)
        return paramErr;
    *attributes = body->attributes;
    return noErr;
}

OSStatus HIToolbarCopyIdentifier(CFTypeRef toolbar, CFTypeRef *identifier)
{
    const HIToolbarBody *body = HIToolbarBody::of(toolbar);
    if (!body || !identifier)
        return paramErr;
    *identifier = CFStringCreateWithQString(body->identifier);
    return noErr;
}

OSStatus HIToolbarSetDisplayMode(CFTypeRef toolbar, int displayMode)
{
    HIToolbarBody *body = HIToolbarBody::of(toolbar);
    // Accepts only the four modes, 0 through 3.
    if (!body || displayMode < kHIToolbarDisplayModeDefault || displayMode > kHIToolbarDisplayModeLabelOnly)
        return paramErr;
    // Population happens even when the mode is unchanged and the call returns early below.
    HIToolbarBody::ensurePopulated(toolbar);
    // An unchanged value returns noErr without saving, rebuilding or sending an event.
    if (body->displayMode == displayMode)
        return noErr;
    body->displayMode = displayMode;
    body->saveConfiguration();
    HIToolbarBody::rebuild(toolbar);
    HIToolbarBody::notify(toolbar, kEventToolbarDisplayModeChanged);
    return noErr;
}

OSStatus HIToolbarGetDisplayMode(CFTypeRef toolbar, int *displayMode)
{
    const HIToolbarBody *body = HIToolbarBody::of(toolbar);
    if (!body || !displayMode)
        return paramErr;
    *displayMode = body->displayMode;
    return noErr;
}

OSStatus HIToolbarSetDisplaySize(CFTypeRef toolbar, int displaySize)
{
    HIToolbarBody *body = HIToolbarBody::of(toolbar);
    // Accepts only the three sizes, 0 through 2.
    if (!body || displaySize < kHIToolbarDisplaySizeDefault || displaySize > kHIToolbarDisplaySizeSmall)
        return paramErr;
    HIToolbarBody::ensurePopulated(toolbar);
    if (body->displaySize == displaySize)
        return noErr;
    body->displaySize = displaySize;
    body->saveConfiguration();
    HIToolbarBody::rebuild(toolbar);
    HIToolbarBody::notify(toolbar, kEventToolbarDisplaySizeChanged);
    return noErr;
}

OSStatus HIToolbarGetDisplaySize(CFTypeRef toolbar, int *displaySize)
{
    const HIToolbarBody *body = HIToolbarBody::of(toolbar);
    if (!body || !displaySize)
        return paramErr;
    *displaySize = body->displaySize;
    return noErr;
}

OSStatus HIToolbarCopyItems(CFTypeRef toolbar, CFTypeRef *items)
{
    if (!HIToolbarBody::of(toolbar) || !items)
        return paramErr;
    HIToolbarBody::ensurePopulated(toolbar);
    // The body is looked up and checked again after population rather than reusing the first
    // lookup.
    const HIToolbarBody *body = HIToolbarBody::of(toolbar);
    if (!body)
        return paramErr;
    *items = CFArrayCreate(body->items, &kCFTypeArrayCallBacks);
    return *items != 0 ? noErr : paramErr;
}

OSStatus HIToolbarAppendItem(CFTypeRef toolbar, CFTypeRef item)
{
    if (!HIToolbarBody::of(toolbar))
        return paramErr;
    HIToolbarBody::ensurePopulated(toolbar);
    const HIToolbarBody *body = HIToolbarBody::of(toolbar);
    // Appending is an insert at the current size, so it gets every check and the notification that
    // an insert gets.
    return body ? HIToolbarInsertItemAtIndex(toolbar, item, body->items.size()) : paramErr;
}

OSStatus HIToolbarInsertItemAtIndex(CFTypeRef toolbar, CFTypeRef item, CFIndex index)
{
    if (!HIToolbarBody::of(toolbar))
        return paramErr;
    HIToolbarBody::ensurePopulated(toolbar);
    HIToolbarBody *body = HIToolbarBody::of(toolbar);
    const HIToolbarItemBody *itemBody = HIToolbarItemGetBody(item);
    // The item must not already be held by any toolbar, and index may equal the size: with 3
    // items, indexes 0 to 3 are valid.
    if (!body || !itemBody || itemBody->toolbar != 0 || index < 0 || index > body->items.size())
        return paramErr;
    // The toolbar takes its own count on the item, separate from the creator's.
    body->items.insert(index, CFRetain(item));
    HIToolbarBody::attach(toolbar, item);
    body->saveConfiguration();
    HIToolbarBody::rebuild(toolbar);
    HIToolbarBody::notify(toolbar, kEventToolbarItemAdded);
    return noErr;
}

OSStatus HIToolbarRemoveItemAtIndex(CFTypeRef toolbar, CFIndex index)
{
    if (!HIToolbarBody::of(toolbar))
        return paramErr;
    HIToolbarBody::ensurePopulated(toolbar);
    HIToolbarBody *body = HIToolbarBody::of(toolbar);
    // An empty toolbar always gives paramErr, since no index is below a size of 0.
    if (!body || index < 0 || index >= body->items.size())
        return paramErr;
    const CFTypeRef item = body->items.takeAt(index);
    HIToolbarBody::detach(item);
    body->saveConfiguration();
    HIToolbarBody::rebuild(toolbar);
    HIToolbarBody::notify(toolbar, kEventToolbarItemRemoved);
    return noErr;
}

QToolBar *GetWindowToolbarWidget(QMainWindow *window)
{
    if (!window)
        return nullptr;
    // Only direct children are searched, and the first tagged one wins.
    const auto bars = window->findChildren<QToolBar *>(Qt::FindDirectChildrenOnly);
    for (QToolBar *bar : bars)
        if (bar->property(kToolbarProperty).isValid())
            return bar;
    return nullptr;
}

OSStatus SetWindowToolbar(QMainWindow *window, CFTypeRef toolbar)
{
    if (!window)
        return errInvalidWindowRef;
    HIToolbarBody *body = HIToolbarBody::of(toolbar);
    if (!body)
        return paramErr;
    // A toolbar that already has a widget can be set again on the same window, giving noErr, but
    // not on another window.
    if (body->bar)
        return body->window == window ? noErr : paramErr;
    // The old widget is removed and its tag cleared at once, because deleteLater keeps it as a
    // child for a while and the search would otherwise still find it.
    if (QToolBar *old = GetWindowToolbarWidget(window)) {
        window->removeToolBar(old);
        old->setProperty(kToolbarProperty, QVariant());
        old->deleteLater();
    }
    auto *bar = new QToolBar(window);
    bar->setObjectName(body->identifier);
    bar->setProperty(kToolbarProperty, QVariant::fromValue<quint64>(toolbar));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    window->addToolBar(Qt::TopToolBarArea, bar);
    // Stays hidden until ShowHideWindowToolbar shows it.
    bar->hide();
    // The window keeps the toolbar while its widget lives.
    CFRetain(toolbar);
    // The lambda captures the reference by value, so the count is given back whenever the widget
    // goes, with its window or when it is replaced.
    QObject::connect(bar, &QObject::destroyed, [toolbar] { CFRelease(toolbar); });
    body->window = window;
    body->bar = bar;
    HIToolbarBody::ensurePopulated(toolbar);
    HIToolbarBody::rebuild(toolbar);
    return noErr;
}

OSStatus ShowHideWindowToolbar(QMainWindow *window, bool show, bool animate)
{
    // No animation; visibility changes at once.
    Q_UNUSED(animate)
    if (!window)
        return errInvalidWindowRef;
    QToolBar *bar = GetWindowToolbarWidget(window);
    if (!bar)
        return paramErr;
    bar->setVisible(show);
    return noErr;
}

bool IsWindowToolbarVisible(QMainWindow *window)
{
    QToolBar *bar = GetWindowToolbarWidget(window);
    // isVisibleTo reports whether the bar would show with its window, so a window that is itself
    // hidden does not make this false.
    return bar && bar->isVisibleTo(window);
}

OSStatus ProcessHICommand(const HICommand &command)
{
    // Any other command is left for other handling.
    if (command.commandID != kHICommandCustomizeToolbar)
        return eventNotHandledErr;
    // An active window that is not a QMainWindow gives null here, and the lookup then returns
    // null.
    QToolBar *bar = GetWindowToolbarWidget(qobject_cast<QMainWindow *>(QApplication::activeWindow()));
    if (!bar)
        return eventNotHandledErr;
    return HIToolbarShowCustomizationSheet(bar->property(kToolbarProperty).value<quint64>());
}

OSStatus HIToolbarShowCustomizationSheet(CFTypeRef toolbar)
{
    return HIToolbarBody::showSheet(toolbar);
}
