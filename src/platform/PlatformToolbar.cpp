#include "platform/PlatformToolbar.h"

#include "platform/CFArrayRuntime.h"
#include "platform/CFPreferences.h"
#include "platform/CFStringRuntime.h"
#include "platform/PlatformToolbarItem.h"
#include "platform/ToolbarCustomizationSheet.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>
#include <QWidgetAction>

namespace {

const char kToolbarProperty[] = "HIToolbarRef";

class ToolbarBody : public HIObjectBody
{
public:
    ToolbarBody(const QString &identifier, const QString &domain, std::uint32_t attributes)
        : identifier(identifier), domain(domain), attributes(attributes)
    {}
    ~ToolbarBody() override
    {
        for (const QPointer<QAction> &action : std::as_const(builtActions))
            if (action)
                action->deleteLater();
        const QList<CFTypeRef> held = std::exchange(items, {});
        for (CFTypeRef item : held) {
            if (HIToolbarItemBody *itemBody = HIToolbarItemGetBody(item))
                itemBody->toolbar = 0;
            CFRelease(item);
        }
        if (sheet)
            sheet->deleteLater();
    }

    const QString identifier;
    const QString domain;
    std::uint32_t attributes;
    int displayMode = kHIToolbarDisplayModeDefault;
    int displaySize = kHIToolbarDisplaySizeDefault;
    QList<CFTypeRef> items; // each with a count of the toolbar's own
    bool populated = false;
    QPointer<QMainWindow> window;
    QPointer<QToolBar> bar;
    QList<QPointer<QAction>> builtActions;
    QPointer<ToolbarCustomizationSheet> sheet;
};

ToolbarBody *toolbarBody(CFTypeRef toolbar)
{
    return CFRuntimeBodyOf<ToolbarBody>(toolbar, HIToolbarGetTypeID());
}

int effectiveMode(int mode)
{
    return mode == kHIToolbarDisplayModeDefault ? kHIToolbarDisplayModeIconAndLabel : mode;
}

int effectiveSize(int size)
{
    return size == kHIToolbarDisplaySizeDefault ? kHIToolbarDisplaySizeNormal : size;
}

void notify(CFTypeRef toolbar, std::uint32_t kind)
{
    const CFTypeRef event = CreateEvent(kEventClassToolbar, kind);
    SendEventToEventTarget(event, toolbar);
    CFRelease(event);
}

// Asks the handlers for the default or allowed identifiers, in their order.
QStringList requestIdentifiers(CFTypeRef toolbar, std::uint32_t kind)
{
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

// A new item for the identifier with a count for the caller: the handlers' item, else a standard
// item of the platform; 0 when there is neither.
CFTypeRef requestItem(CFTypeRef toolbar, const QString &identifier)
{
    const CFTypeRef event = CreateEvent(kEventClassToolbar, kEventToolbarCreateItemWithIdentifier);
    const CFTypeRef string = CFStringCreateWithQString(identifier);
    SetEventParameter(event, kEventParamToolbarItemIdentifier, typeCFStringRef, string);
    CFRelease(string);
    CFTypeRef item = 0;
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

void attach(CFTypeRef toolbar, CFTypeRef item)
{
    if (HIToolbarItemGetBody(item))
        HIToolbarItemGetBody(item)->toolbar = toolbar;
}

// Gives back the toolbar's count on an item that left it.
void detach(CFTypeRef item)
{
    if (HIToolbarItemBody *body = HIToolbarItemGetBody(item)) {
        body->toolbar = 0;
        if (body->action)
            body->action->deleteLater();
    }
    CFRelease(item);
}

void saveConfiguration(const ToolbarBody *body)
{
    if (!(body->attributes & kHIToolbarAutoSavesConfig))
        return;
    QJsonArray identifiers;
    for (CFTypeRef item : body->items)
        if (const HIToolbarItemBody *itemBody = HIToolbarItemGetBody(item))
            identifiers.append(itemBody->identifier);
    const QJsonObject configuration{{QStringLiteral("items"), identifiers},
                                    {QStringLiteral("displayMode"), body->displayMode},
                                    {QStringLiteral("displaySize"), body->displaySize}};
    CFPreferencesSetAppValue(body->identifier, configuration, body->domain);
}

bool containsIdentifier(const QStringList &identifiers, const QString &identifier)
{
    return identifiers.contains(identifier, Qt::CaseInsensitive);
}

// Loads the items on first need: the saved configuration when there is one, else the default set.
void ensurePopulated(CFTypeRef toolbar)
{
    ToolbarBody *body = toolbarBody(toolbar);
    if (!body || body->populated)
        return;
    body->populated = true;
    QStringList identifiers;
    bool restored = false;
    if (body->attributes & kHIToolbarAutoSavesConfig) {
        const QJsonObject saved = CFPreferencesCopyAppValue(body->identifier, body->domain).toObject();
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
    body = toolbarBody(toolbar);
    for (CFTypeRef item : std::as_const(made)) {
        if (!body) {
            CFRelease(item);
            continue;
        }
        attach(toolbar, item);
        body->items.append(item);
    }
}

void performItemAction(CFTypeRef item)
{
    const HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    if (!body)
        return;
    if (body->kind == HIToolbarItemBody::Kind::Customize) {
        HIToolbarShowCustomizationSheet(body->toolbar);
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
    if (body->kind == Kind::Separator) {
        auto *action = new QAction(bar);
        action->setSeparator(true);
        return action;
    }
    if (body->kind == Kind::Space || body->kind == Kind::FlexibleSpace) {
        auto *action = new QWidgetAction(bar);
        auto *spacer = new QWidget;
        spacer->setObjectName(body->identifier);
        if (body->kind == Kind::Space)
            spacer->setFixedSize(24, 8);
        else
            spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        action->setDefaultWidget(spacer);
        return action;
    }
    auto *action = new QAction(bar);
    action->setObjectName(body->identifier);
    QObject::connect(action, &QAction::triggered, bar, [item] { performItemAction(item); });
    body->action = action;
    body->applyToAction();
    return action;
}

// Shows the items on the window's toolbar widget, in order, with the display mode and size.
void rebuild(CFTypeRef toolbar)
{
    ToolbarBody *body = toolbarBody(toolbar);
    if (!body || !body->bar)
        return;
    QToolBar *bar = body->bar;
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

// Whether the items kept in both lists stand in the same order.
bool sameOrder(const QList<CFTypeRef> &before, const QList<CFTypeRef> &after)
{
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

void applySheet(CFTypeRef toolbar, const ToolbarCustomizationSheet *sheet)
{
    ToolbarBody *body = toolbarBody(toolbar);
    if (!body)
        return;
    const QList<CFTypeRef> before = body->items;
    QList<CFTypeRef> after;
    int added = 0;
    for (const ToolbarSheetEntry &entry : sheet->currentEntries()) {
        if (entry.item != 0 && before.contains(entry.item) && !after.contains(entry.item)) {
            after.append(CFRetain(entry.item));
        } else if (const CFTypeRef item = requestItem(toolbar, entry.identifier)) {
            after.append(item);
            ++added;
        }
    }
    body = toolbarBody(toolbar);
    if (!body) {
        for (CFTypeRef item : std::as_const(after))
            CFRelease(item);
        return;
    }
    int removed = 0;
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
    const bool modeChanged = effectiveMode(sheet->displayMode()) != effectiveMode(body->displayMode);
    const bool sizeChanged = effectiveSize(sheet->displaySize()) != effectiveSize(body->displaySize);
    if (modeChanged)
        body->displayMode = sheet->displayMode();
    if (sizeChanged)
        body->displaySize = sheet->displaySize();
    saveConfiguration(body);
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

ToolbarSheetEntry sheetEntry(CFTypeRef item)
{
    const HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    ToolbarSheetEntry entry;
    entry.identifier = body->identifier;
    entry.label = body->label;
    entry.icon = body->icon();
    entry.allowDuplicates = body->attributes & kHIToolbarItemAllowDuplicates;
    entry.cantBeRemoved = body->attributes & kHIToolbarItemCantBeRemoved;
    entry.item = item;
    return entry;
}

} // namespace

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
    if (!identifierOk || !domainOk || !toolbar)
        return paramErr;
    *toolbar = CFRuntimeCreateInstance(HIToolbarGetTypeID(),
                                       std::make_unique<ToolbarBody>(name, domain, attributes));
    return *toolbar != 0 ? noErr : paramErr;
}

CFTypeRef GetControlEventTarget(CFTypeRef object)
{
    return HIObjectGetEventTarget(object);
}

OSStatus HIToolbarChangeAttributes(CFTypeRef toolbar, std::uint32_t attributesToSet,
                                   std::uint32_t attributesToClear)
{
    ToolbarBody *body = toolbarBody(toolbar);
    if (!body)
        return paramErr;
    body->attributes = (body->attributes | attributesToSet) & ~attributesToClear;
    return noErr;
}

OSStatus HIToolbarGetAttributes(CFTypeRef toolbar, std::uint32_t *attributes)
{
    const ToolbarBody *body = toolbarBody(toolbar);
    if (!body || !attributes)
        return paramErr;
    *attributes = body->attributes;
    return noErr;
}

OSStatus HIToolbarCopyIdentifier(CFTypeRef toolbar, CFTypeRef *identifier)
{
    const ToolbarBody *body = toolbarBody(toolbar);
    if (!body || !identifier)
        return paramErr;
    *identifier = CFStringCreateWithQString(body->identifier);
    return noErr;
}

OSStatus HIToolbarSetDisplayMode(CFTypeRef toolbar, int displayMode)
{
    ToolbarBody *body = toolbarBody(toolbar);
    if (!body || displayMode < kHIToolbarDisplayModeDefault || displayMode > kHIToolbarDisplayModeLabelOnly)
        return paramErr;
    ensurePopulated(toolbar);
    if (body->displayMode == displayMode)
        return noErr;
    body->displayMode = displayMode;
    saveConfiguration(body);
    rebuild(toolbar);
    notify(toolbar, kEventToolbarDisplayModeChanged);
    return noErr;
}

OSStatus HIToolbarGetDisplayMode(CFTypeRef toolbar, int *displayMode)
{
    const ToolbarBody *body = toolbarBody(toolbar);
    if (!body || !displayMode)
        return paramErr;
    *displayMode = body->displayMode;
    return noErr;
}

OSStatus HIToolbarSetDisplaySize(CFTypeRef toolbar, int displaySize)
{
    ToolbarBody *body = toolbarBody(toolbar);
    if (!body || displaySize < kHIToolbarDisplaySizeDefault || displaySize > kHIToolbarDisplaySizeSmall)
        return paramErr;
    ensurePopulated(toolbar);
    if (body->displaySize == displaySize)
        return noErr;
    body->displaySize = displaySize;
    saveConfiguration(body);
    rebuild(toolbar);
    notify(toolbar, kEventToolbarDisplaySizeChanged);
    return noErr;
}

OSStatus HIToolbarGetDisplaySize(CFTypeRef toolbar, int *displaySize)
{
    const ToolbarBody *body = toolbarBody(toolbar);
    if (!body || !displaySize)
        return paramErr;
    *displaySize = body->displaySize;
    return noErr;
}

OSStatus HIToolbarCopyItems(CFTypeRef toolbar, CFTypeRef *items)
{
    if (!toolbarBody(toolbar) || !items)
        return paramErr;
    ensurePopulated(toolbar);
    const ToolbarBody *body = toolbarBody(toolbar);
    if (!body)
        return paramErr;
    *items = CFArrayCreate(body->items, &kCFTypeArrayCallBacks);
    return *items != 0 ? noErr : paramErr;
}

OSStatus HIToolbarAppendItem(CFTypeRef toolbar, CFTypeRef item)
{
    if (!toolbarBody(toolbar))
        return paramErr;
    ensurePopulated(toolbar);
    const ToolbarBody *body = toolbarBody(toolbar);
    return body ? HIToolbarInsertItemAtIndex(toolbar, item, body->items.size()) : paramErr;
}

OSStatus HIToolbarInsertItemAtIndex(CFTypeRef toolbar, CFTypeRef item, CFIndex index)
{
    if (!toolbarBody(toolbar))
        return paramErr;
    ensurePopulated(toolbar);
    ToolbarBody *body = toolbarBody(toolbar);
    const HIToolbarItemBody *itemBody = HIToolbarItemGetBody(item);
    if (!body || !itemBody || itemBody->toolbar != 0 || index < 0 || index > body->items.size())
        return paramErr;
    body->items.insert(index, CFRetain(item));
    attach(toolbar, item);
    saveConfiguration(body);
    rebuild(toolbar);
    notify(toolbar, kEventToolbarItemAdded);
    return noErr;
}

OSStatus HIToolbarRemoveItemAtIndex(CFTypeRef toolbar, CFIndex index)
{
    if (!toolbarBody(toolbar))
        return paramErr;
    ensurePopulated(toolbar);
    ToolbarBody *body = toolbarBody(toolbar);
    if (!body || index < 0 || index >= body->items.size())
        return paramErr;
    const CFTypeRef item = body->items.takeAt(index);
    detach(item);
    saveConfiguration(body);
    rebuild(toolbar);
    notify(toolbar, kEventToolbarItemRemoved);
    return noErr;
}

QToolBar *GetWindowToolbarWidget(QMainWindow *window)
{
    if (!window)
        return nullptr;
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
    ToolbarBody *body = toolbarBody(toolbar);
    if (!body)
        return paramErr;
    if (body->bar)
        return body->window == window ? noErr : paramErr;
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
    bar->hide();
    // The window keeps the toolbar while its widget lives.
    CFRetain(toolbar);
    QObject::connect(bar, &QObject::destroyed, [toolbar] { CFRelease(toolbar); });
    body->window = window;
    body->bar = bar;
    ensurePopulated(toolbar);
    rebuild(toolbar);
    return noErr;
}

OSStatus ShowHideWindowToolbar(QMainWindow *window, bool show, bool animate)
{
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
    return bar && bar->isVisibleTo(window);
}

OSStatus ProcessHICommand(const HICommand &command)
{
    if (command.commandID != kHICommandCustomizeToolbar)
        return eventNotHandledErr;
    QToolBar *bar = GetWindowToolbarWidget(qobject_cast<QMainWindow *>(QApplication::activeWindow()));
    if (!bar)
        return eventNotHandledErr;
    return HIToolbarShowCustomizationSheet(bar->property(kToolbarProperty).value<quint64>());
}

OSStatus HIToolbarShowCustomizationSheet(CFTypeRef toolbar)
{
    ToolbarBody *body = toolbarBody(toolbar);
    if (!body)
        return paramErr;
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
    QList<ToolbarSheetEntry> allowedEntries;
    for (const QString &identifier : allowed)
        if (palette.contains(identifier.toLower()))
            allowedEntries.append(palette.value(identifier.toLower()));
    QList<ToolbarSheetEntry> defaultEntries;
    for (const QString &identifier : defaults)
        if (palette.contains(identifier.toLower()))
            defaultEntries.append(palette.value(identifier.toLower()));

    body = toolbarBody(toolbar);
    if (!body || !body->window)
        return errInvalidWindowRef;
    QList<ToolbarSheetEntry> current;
    for (CFTypeRef item : std::as_const(body->items))
        if (HIToolbarItemGetBody(item))
            current.append(sheetEntry(item));

    auto *sheet = new ToolbarCustomizationSheet(body->window, allowedEntries, defaultEntries, current,
                                                body->displayMode, body->displaySize);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(sheet, &QDialog::accepted, sheet, [toolbar, sheet] { applySheet(toolbar, sheet); });
    body->sheet = sheet;
    sheet->open();
    return noErr;
}
