#pragma once

#include "platform/PlatformEvents.h"

#include <QIcon>
#include <QPointer>
#include <QString>

class QAction;

// Items of the window toolbar platform. An item is a runtime object; its creator owns one count and
// a toolbar that holds the item keeps one of its own. A status other than noErr means nothing was
// changed.

constexpr std::uint32_t kHIToolbarItemNoAttributes = 0;
constexpr std::uint32_t kHIToolbarItemAllowDuplicates = 1;
constexpr std::uint32_t kHIToolbarItemCantBeRemoved = 2;
constexpr std::uint32_t kHIToolbarItemAnchoredLeft = 4;
constexpr std::uint32_t kHIToolbarItemSelected = 128;

// The platform's own items, which it makes when no handler makes an item for these identifiers.
inline const QString kHIToolbarSeparatorIdentifier = QStringLiteral("platform.toolbar.separator");
inline const QString kHIToolbarSpaceIdentifier = QStringLiteral("platform.toolbar.space");
inline const QString kHIToolbarFlexibleSpaceIdentifier = QStringLiteral("platform.toolbar.flexiblespace");
inline const QString kHIToolbarCustomizeIdentifier = QStringLiteral("platform.toolbar.customize");

class HIToolbarItemBody : public HIObjectBody
{
public:
    enum class Kind { Application, Separator, Space, FlexibleSpace, Customize };

    HIToolbarItemBody(const QString &identifier, Kind kind);
    ~HIToolbarItemBody() override;

    QIcon icon() const;
    // Brings the item's action (when it is on a shown toolbar) in line with the item.
    void applyToAction() const;

    const QString identifier;
    const Kind kind;
    QString label;
    QString shortHelp;
    QString longHelp;
    bool enabled = true;
    std::uint32_t attributes = kHIToolbarItemNoAttributes;
    std::uint32_t commandID = 0;
    CFTypeRef image = 0;   // a counted image, or 0
    CFTypeRef toolbar = 0; // the toolbar that holds the item, without a count
    QPointer<QAction> action;
};

CFTypeID HIToolbarItemGetTypeID();
HIToolbarItemBody *HIToolbarItemGetBody(CFTypeRef item);
// A standard item for one of the four identifiers above, or 0.
CFTypeRef HIToolbarCreateStandardItem(const QString &identifier);

OSStatus HIToolbarItemCreate(CFTypeRef identifier, std::uint32_t options, CFTypeRef *item);
CFTypeRef HIObjectGetEventTarget(CFTypeRef object);
OSStatus HIToolbarItemCopyIdentifier(CFTypeRef item, CFTypeRef *identifier);
OSStatus HIToolbarItemSetLabel(CFTypeRef item, CFTypeRef label);
OSStatus HIToolbarItemCopyLabel(CFTypeRef item, CFTypeRef *label);
bool HIToolbarItemIsEnabled(CFTypeRef item);
OSStatus HIToolbarItemSetEnabled(CFTypeRef item, bool enabled);
// longText may be 0 for none.
OSStatus HIToolbarItemSetHelpText(CFTypeRef item, CFTypeRef shortText, CFTypeRef longText);
OSStatus HIToolbarItemChangeAttributes(CFTypeRef item, std::uint32_t attributesToSet,
                                       std::uint32_t attributesToClear);
OSStatus HIToolbarItemGetAttributes(CFTypeRef item, std::uint32_t *attributes);
// The toolbar that holds the item, without a count; 0 when none.
CFTypeRef HIToolbarItemGetToolbar(CFTypeRef item);
OSStatus HIToolbarItemGetCommandID(CFTypeRef item, std::uint32_t *commandID);
OSStatus HIToolbarItemSetCommandID(CFTypeRef item, std::uint32_t commandID);
// The item keeps a count on the image.
OSStatus HIToolbarItemSetImage(CFTypeRef item, CFTypeRef image);
// The icon, drawn at toolbar size, becomes the item's image; paramErr for no icon or no item.
OSStatus HIToolbarItemSetIconRef(CFTypeRef item, CFTypeRef icon);
