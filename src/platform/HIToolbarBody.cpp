/*
 * Implements the platform toolbar on Qt widgets. A toolbar body holds a counted list of item
 * objects, and each item's body points back to its toolbar. The body also holds the display mode
 * and size, the QToolBar it draws on, its window and any open customisation sheet. ensurePopulated
 * makes the items lazily, from the saved configuration or the default identifiers, by sending
 * toolbar events whose handlers supply identifiers and items; rebuild turns each item into a
 * QAction. showSheet opens a sheet over a copy of the list, and applySheet commits it on
 * acceptance. Handlers run inside these events, so the body is looked up again after each round of
 * them.
 */
#include "platform/HIToolbarBody.h"

#include "platform/CFArrayRuntime.h"
#include "platform/CFPreferences.h"
#include "platform/CFStringRuntime.h"
#include "platform/PlatformToolbar.h"
#include "platform/PlatformToolbarItem.h"
#include "platform/ToolbarCustomizationSheet.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QMainWindow>
#include <QToolBar>
#include <QWidgetAction>

namespace {

// Default mode draws as icon and label, and default size as normal; drawing and change checks both
// go through these.
int effectiveMode(int mode)
{
    return mode == kHIToolbarDisplayModeDefault ? kHIToolbarDisplayModeIconAndLabel : mode;
}

int effectiveSize(int size)
{
    return size == kHIToolbarDisplaySizeDefault ? kHIToolbarDisplaySizeNormal : size;
}

bool containsIdentifier(const QStringList &identifiers, const QString &identifier)
{
    return identifiers.contains(identifier, Qt::CaseInsensitive);
}

// Whether the items kept in both lists stand in the same order.
bool sameOrder(const QList<CFTypeRef> &before, const QList<CFTypeRef> &after)
{
    // Only items in both lists are compared, so additions and removals alone are no reordering.
    // [A,B,C] then [B,C,D] keeps [B,C] both ways and counts as the same order; [A,B] then [B,A]
    // does not.
    QList<CFTypeRef> keptBefore;
    for (CFTypeRef item : before)
        if (after.contains(item))
            keptBefore.append(item);
    QList<CFTypeRef> keptAfter;
    for (CFTypeRef item : after)
        if (before.contains(item))
            keptAfter.append(item);
    return keptBefore == keptAfter;
}

ToolbarSheetEntry sheetEntry(CFTypeRef item)
{
    const HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    ToolbarSheetEntry entry;
    // The entry holds the item without taking a count of its own.
    entry.identifier = body->identifier;
    entry.label = body->label;
    entry.icon = body->icon();
    entry.allowDuplicates = body->attributes & kHIToolbarItemAllowDuplicates;
    entry.cantBeRemoved = body->attributes & kHIToolbarItemCantBeRemoved;
    entry.item = item;
    return entry;
}

void performItemAction(CFTypeRef item)
{
    const HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    if (!body)
        return;
    if (body->kind == HIToolbarItemBody::Kind::Customize) {
        HIToolbarBody::showSheet(body->toolbar);
        return;
    }
    CFRetain(item); // the handlers may take the item off its toolbar
    const CFTypeRef event = CreateEvent(kEventClassToolbarItem, kEventToolbarItemPerformAction);
    SendEventToEventTarget(event, item);
    CFRelease(event);
    CFRelease(item);
}

QAction *makeAction(QToolBar *bar, CFTypeRef item)
{
    HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    using Kind = HIToolbarItemBody::Kind;
    // Separators and spaces get no trigger and leave body->action untouched; only real items get
    // an action recorded in their body.
    if (body->kind == Kind::Separator) {
        auto *action = new QAction(bar);
        action->setSeparator(true);
        return action;
    }
    if (body->kind == Kind::Space || body->kind == Kind::FlexibleSpace) {
        auto *action = new QWidgetAction(bar);
        auto *spacer = new QWidget;
        spacer->setObjectName(body->identifier);
        // A space is a fixed 24 by 8 widget; a flexible space expands into the bar's spare width.
        if (body->kind == Kind::Space)
            spacer->setFixedSize(24, 8);
        else
            spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        action->setDefaultWidget(spacer);
        return action;
    }
    auto *action = new QAction(bar);
    action->setObjectName(body->identifier);
    // The lambda captures the item without taking a count of its own.
    QObject::connect(action, &QAction::triggered, bar, [item] { performItemAction(item); });
    body->action = action;
    body->applyToAction();
    return action;
}

} // namespace

HIToolbarBody::HIToolbarBody(const QString &identifier, const QString &domain, std::uint32_t attributes)
    : identifier(identifier), domain(domain), attributes(attributes)
{}

HIToolbarBody::~HIToolbarBody()
{
    // Actions still alive are scheduled for deletion; the QPointer skips those already gone.
    for (const QPointer<QAction> &action : std::as_const(builtActions))
        if (action)
            action->deleteLater();
    // The list is emptied before any release, and each back-pointer is cleared, so afterwards no
    // item names this toolbar.
    const QList<CFTypeRef> held = std::exchange(items, {});
    for (CFTypeRef item : held) {
        if (HIToolbarItemBody *itemBody = HIToolbarItemGetBody(item))
            itemBody->toolbar = 0;
        CFRelease(item);
    }
    if (sheet)
        sheet->deleteLater();
}

HIToolbarBody *HIToolbarBody::of(CFTypeRef toolbar)
{
    return CFRuntimeBodyOf<HIToolbarBody>(toolbar, HIToolbarGetTypeID());
}

void HIToolbarBody::notify(CFTypeRef toolbar, std::uint32_t kind)
{
    const CFTypeRef event = CreateEvent(kEventClassToolbar, kind);
    SendEventToEventTarget(event, toolbar);
    CFRelease(event);
}

QStringList HIToolbarBody::requestIdentifiers(CFTypeRef toolbar, std::uint32_t kind)
{
    // Handlers fill the mutable array passed in the event; entries that aren't strings are
    // skipped.
    const CFTypeRef array = CFArrayCreateMutable(0, &kCFTypeArrayCallBacks);
    const CFTypeRef event = CreateEvent(kEventClassToolbar, kind);
    SetEventParameter(event, kEventParamMutableArray, typeCFMutableArrayRef, array);
    CFRelease(array);
    SendEventToEventTarget(event, toolbar);
    QStringList identifiers;
    for (CFIndex i = 0; i < CFArrayGetCount(array); ++i) {
        bool ok = false;
        const QString identifier = CFStringGetQString(CFArrayGetValueAtIndex(array, i), &ok);
        if (ok)
            identifiers.append(identifier);
    }
    CFRelease(event);
    return identifiers;
}

CFTypeRef HIToolbarBody::requestItem(CFTypeRef toolbar, const QString &identifier)
{
    const CFTypeRef event = CreateEvent(kEventClassToolbar, kEventToolbarCreateItemWithIdentifier);
    const CFTypeRef string = CFStringCreateWithQString(identifier);
    SetEventParameter(event, kEventParamToolbarItemIdentifier, typeCFStringRef, string);
    CFRelease(string);
    CFTypeRef item = 0;
    // A handler's item is used only when it has an item body and is on no toolbar yet, and then it
    // is counted once more. Otherwise, or when no handler answers, a standard item for the
    // identifier is made. A non-zero result is the caller's to release.
    if (SendEventToEventTarget(event, toolbar) == noErr &&
        GetEventParameter(event, kEventParamToolbarItem, typeHIToolbarItemRef, &item) == noErr) {
        const HIToolbarItemBody *body = HIToolbarItemGetBody(item);
        item = body && body->toolbar == 0 ? CFRetain(item) : 0;
    } else {
        item = 0;
    }
    CFRelease(event);
    return item != 0 ? item : HIToolbarCreateStandardItem(identifier);
}

void HIToolbarBody::attach(CFTypeRef toolbar, CFTypeRef item)
{
    if (HIToolbarItemGetBody(item))
        HIToolbarItemGetBody(item)->toolbar = toolbar;
}

// Undoes one list entry: clears the back-pointer, schedules the item's action for deletion and
// releases the list's count.
void HIToolbarBody::detach(CFTypeRef item)
{
    if (HIToolbarItemBody *body = HIToolbarItemGetBody(item)) {
        body->toolbar = 0;
        if (body->action)
            body->action->deleteLater();
    }
    CFRelease(item);
}

void HIToolbarBody::saveConfiguration() const
{
    if (!(attributes & kHIToolbarAutoSavesConfig))
        return;
    QJsonArray identifiers;
    for (CFTypeRef item : items)
        if (const HIToolbarItemBody *itemBody = HIToolbarItemGetBody(item))
            identifiers.append(itemBody->identifier);
    // Saved as the identifiers in order plus the mode and size, under the toolbar identifier in
    // its domain. ensurePopulated reads the same keys back.
    const QJsonObject configuration{{QStringLiteral("items"), identifiers},
                                    {QStringLiteral("displayMode"), displayMode},
                                    {QStringLiteral("displaySize"), displaySize}};
    CFPreferencesSetAppValue(identifier, configuration, domain);
}

void HIToolbarBody::ensurePopulated(CFTypeRef toolbar)
{
    HIToolbarBody *body = HIToolbarBody::of(toolbar);
    if (!body || body->populated)
        return;
    // Marked before any event goes out, so a handler that re-enters here returns at once.
    body->populated = true;
    QStringList identifiers;
    bool restored = false;
    if (body->attributes & kHIToolbarAutoSavesConfig) {
        const QJsonObject saved = CFPreferencesCopyAppValue(body->identifier, body->domain).toObject();
        // A saved configuration counts only when it has an items array; a mode or size out of
        // range becomes 0.
        if (saved.value(QStringLiteral("items")).isArray()) {
            for (const QJsonValue &value : saved.value(QStringLiteral("items")).toArray())
                if (value.isString())
                    identifiers.append(value.toString());
            const int mode = saved.value(QStringLiteral("displayMode")).toInt();
            const int size = saved.value(QStringLiteral("displaySize")).toInt();
            body->displayMode = mode >= 0 && mode <= kHIToolbarDisplayModeLabelOnly ? mode : 0;
            body->displaySize = size >= 0 && size <= kHIToolbarDisplaySizeSmall ? size : 0;
            restored = true;
        }
    }
    // Defaults are requested even when a configuration is restored, to see whether they hold the
    // customize item.
    const QStringList defaults = requestIdentifiers(toolbar, kEventToolbarGetDefaultIdentifiers);
    if (!restored)
        identifiers = defaults;
    else if (!containsIdentifier(identifiers, kHIToolbarCustomizeIdentifier) &&
             containsIdentifier(defaults, kHIToolbarCustomizeIdentifier))
        identifiers.append(kHIToolbarCustomizeIdentifier); // the customize item is never lost

    QList<CFTypeRef> made;
    for (const QString &identifier : std::as_const(identifiers))
        if (const CFTypeRef item = requestItem(toolbar, identifier))
            made.append(item);
    // Handlers ran during the requests, so the body is fetched again. If the toolbar is gone, the
    // made items are released instead of attached.
    body = HIToolbarBody::of(toolbar);
    for (CFTypeRef item : std::as_const(made)) {
        if (!body) {
            CFRelease(item);
            continue;
        }
        attach(toolbar, item);
        body->items.append(item);
    }
}

void HIToolbarBody::rebuild(CFTypeRef toolbar)
{
    HIToolbarBody *body = HIToolbarBody::of(toolbar);
    if (!body || !body->bar)
        return;
    QToolBar *bar = body->bar;
    // Each rebuild starts from the item list alone: the bar is cleared and every earlier action is
    // scheduled for deletion.
    bar->clear();
    for (const QPointer<QAction> &action : std::as_const(body->builtActions))
        if (action)
            action->deleteLater();
    body->builtActions.clear();

    static const Qt::ToolButtonStyle styles[] = {Qt::ToolButtonTextUnderIcon, Qt::ToolButtonTextUnderIcon,
                                                 Qt::ToolButtonIconOnly, Qt::ToolButtonTextOnly};
    bar->setToolButtonStyle(styles[effectiveMode(body->displayMode)]);
    const int side = effectiveSize(body->displaySize) == kHIToolbarDisplaySizeSmall ? 24 : 32;
    bar->setIconSize(QSize(side, side));
    for (CFTypeRef item : std::as_const(body->items)) {
        QAction *action = makeAction(bar, item);
        bar->addAction(action);
        body->builtActions.append(action);
    }
}

void HIToolbarBody::applySheet(CFTypeRef toolbar, const ToolbarCustomizationSheet *sheet)
{
    HIToolbarBody *body = HIToolbarBody::of(toolbar);
    if (!body)
        return;
    const QList<CFTypeRef> before = body->items;
    QList<CFTypeRef> after;
    int added = 0;
    for (const ToolbarSheetEntry &entry : sheet->currentEntries()) {
        // An existing item is reused once, with a fresh count, when the entry still names it. A
        // second entry for the same item, or a palette entry (item 0), gets a new item and counts
        // as added. For example, [A,B] and a sheet of B, new X, A give [B,X',A]: one added, none
        // removed, reordered.
        if (entry.item != 0 && before.contains(entry.item) && !after.contains(entry.item)) {
            after.append(CFRetain(entry.item));
        } else if (const CFTypeRef item = requestItem(toolbar, entry.identifier)) {
            after.append(item);
            ++added;
        }
    }
    // If handlers destroyed the toolbar during the requests, every count taken above is given
    // back.
    body = HIToolbarBody::of(toolbar);
    if (!body) {
        for (CFTypeRef item : std::as_const(after))
            CFRelease(item);
        return;
    }
    int removed = 0;
    // The new list goes in first. Each old item not kept is then detached, and each kept one gives
    // back the count taken when after was built, leaving one count per entry.
    for (CFTypeRef item : after)
        attach(toolbar, item);
    body->items = after;
    for (CFTypeRef item : before) {
        if (!after.contains(item)) {
            ++removed;
            detach(item);
        } else {
            CFRelease(item); // the kept item's count was taken again above
        }
    }
    const bool reordered = !sameOrder(before, after);
    // Modes and sizes are compared by effect, so switching Default to the look it stands for is no
    // change and the stored value stays.
    const bool modeChanged = effectiveMode(sheet->displayMode()) != effectiveMode(body->displayMode);
    const bool sizeChanged = effectiveSize(sheet->displaySize()) != effectiveSize(body->displaySize);
    if (modeChanged)
        body->displayMode = sheet->displayMode();
    if (sizeChanged)
        body->displaySize = sheet->displaySize();
    // Saving and redrawing finish before any notification, which go out as removed, added, layout,
    // mode, size.
    body->saveConfiguration();
    rebuild(toolbar);
    for (int i = 0; i < removed; ++i)
        notify(toolbar, kEventToolbarItemRemoved);
    for (int i = 0; i < added; ++i)
        notify(toolbar, kEventToolbarItemAdded);
    if (reordered)
        notify(toolbar, kEventToolbarLayoutChanged);
    if (modeChanged)
        notify(toolbar, kEventToolbarDisplayModeChanged);
    if (sizeChanged)
        notify(toolbar, kEventToolbarDisplaySizeChanged);
}

OSStatus HIToolbarBody::showSheet(CFTypeRef toolbar)
{
    HIToolbarBody *body = HIToolbarBody::of(toolbar);
    if (!body)
        return paramErr;
    // A toolbar not made configurable leaves the event unhandled; one without a window or bar has
    // nowhere to show a sheet.
    if (!(body->attributes & kHIToolbarIsConfigurable))
        return eventNotHandledErr;
    if (!body->window || !body->bar)
        return errInvalidWindowRef;
    if (body->sheet) {
        body->sheet->raise();
        return noErr;
    }
    ensurePopulated(toolbar);
    const QStringList allowed = requestIdentifiers(toolbar, kEventToolbarGetAllowedIdentifiers);
    const QStringList defaults = requestIdentifiers(toolbar, kEventToolbarGetDefaultIdentifiers);
    QHash<QString, ToolbarSheetEntry> palette;
    // Allowed then default identifiers, keyed in lower case so the first spelling wins. Each item
    // is made only to copy its look into an entry and is released at once. Its entry keeps item 0,
    // so applySheet makes a fresh item for it.
    for (const QString &identifier : allowed + defaults) {
        const QString key = identifier.toLower();
        if (palette.contains(key))
            continue;
        if (const CFTypeRef item = requestItem(toolbar, identifier)) {
            ToolbarSheetEntry entry = sheetEntry(item);
            entry.item = 0;
            palette.insert(key, entry);
            CFRelease(item);
        }
    }
    // Entries follow each list's order; identifiers that produced no item are left out.
    QList<ToolbarSheetEntry> allowedEntries;
    for (const QString &identifier : allowed)
        if (palette.contains(identifier.toLower()))
            allowedEntries.append(palette.value(identifier.toLower()));
    QList<ToolbarSheetEntry> defaultEntries;
    for (const QString &identifier : defaults)
        if (palette.contains(identifier.toLower()))
            defaultEntries.append(palette.value(identifier.toLower()));

    body = HIToolbarBody::of(toolbar);
    if (!body || !body->window)
        return errInvalidWindowRef;
    QList<ToolbarSheetEntry> current;
    // Current entries keep their items, so applySheet can match them to the items already on the
    // toolbar.
    for (CFTypeRef item : std::as_const(body->items))
        if (HIToolbarItemGetBody(item))
            current.append(sheetEntry(item));

    auto *sheet = new ToolbarCustomizationSheet(body->window, allowedEntries, defaultEntries, current,
                                                body->displayMode, body->displaySize);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Only acceptance applies the sheet. The sheet deletes itself on close, so a rejected sheet
    // changes nothing.
    QObject::connect(sheet, &QDialog::accepted, sheet, [toolbar, sheet] { applySheet(toolbar, sheet); });
    body->sheet = sheet;
    sheet->open();
    return noErr;
}
