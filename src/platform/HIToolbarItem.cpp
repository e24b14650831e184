/*
 * Wraps one platform toolbar item. Each setter and getter forwards to the item's handle and sends
 * a refusal to HandleError, after which a getter answers an empty string or 0. An item made from
 * an identifier owns a count on its new handle and installs the click handler; one made from a
 * reference only borrows it. Help texts live on the wrapper, and images arrive as PNG bytes or as
 * a system icon reference.
 */
#include "platform/HIToolbarItem.h"

#include "framework/MacRomanText.h"

#include "platform/CFData.h"
#include "platform/CFString.h"
#include "platform/CGDataProvider.h"
#include "platform/CGImage.h"
#include "platform/HIToolbarModule.h"
#include "platform/IconServices.h"
#include "platform/PlatformToolbarItem.h"
#include "platform/QuartzRuntime.h"

#include <QImage>

HIToolbarItem::HIToolbarItem(const QString &identifier)
{
    const CFString string(identifier);
    // On failure the handle is reset to 0 and nothing is owned, so the destructor releases nothing
    // and no handler is installed.
    const OSStatus status = HIToolbarItemCreate(string.Handle(), 0, &pHandle);
    if (status != noErr) {
        pHandle = 0;
        HandleError(status);
        return;
    }
    pOwnsHandle = true;
    // The handler's data is the item's own handle, which ToolbarDelegate wraps again with the
    // reference constructor to find the holding toolbar.
    InstallCarbonEventsHandler();
}

// Names an existing item without taking a count: the destructor never releases it, and both help
// texts start empty.
HIToolbarItem::HIToolbarItem(CFTypeRef reference) : pHandle(reference) {}

HIToolbarItem::~HIToolbarItem()
{
    if (pOwnsHandle)
        CFRelease(pHandle);
}

HIToolbarItem::HIToolbarItem(HIToolbarItem &&other) noexcept
    : pShortHelpTag(std::move(other.pShortHelpTag)), pLongHelpTag(std::move(other.pLongHelpTag)),
      pHandle(std::exchange(other.pHandle, 0)), pOwnsHandle(std::exchange(other.pOwnsHandle, false))
{}

HIToolbarItem &HIToolbarItem::operator=(HIToolbarItem &&other) noexcept
{
    if (this != &other) {
        // The count this wrapper owned is given back before it takes over the other's handle, and
        // the self-check keeps a self-move from releasing the handle it keeps.
        if (pOwnsHandle)
            CFRelease(pHandle);
        pShortHelpTag = std::move(other.pShortHelpTag);
        pLongHelpTag = std::move(other.pLongHelpTag);
        pHandle = std::exchange(other.pHandle, 0);
        pOwnsHandle = std::exchange(other.pOwnsHandle, false);
    }
    return *this;
}

bool HIToolbarItem::InstallCarbonEventsHandler()
{
    const CFTypeRef target = HIObjectGetEventTarget(pHandle);
    const QList<EventTypeSpec> types{{kEventClassToolbarItem, kEventToolbarItemPerformAction}};
    return InstallEventHandler(target, HIToolbarModule::ToolbarDelegate, types, pHandle) == noErr;
}

QString HIToolbarItem::Identifier() const
{
    CFTypeRef copy = 0;
    if (const OSStatus status = HIToolbarItemCopyIdentifier(pHandle, &copy); status != noErr) {
        HandleError(status);
        return QString();
    }
    return CFString(copy, false).Value();
}

void HIToolbarItem::Caption(const QString &caption)
{
    const CFString label(caption);
    if (const OSStatus status = HIToolbarItemSetLabel(pHandle, label.Handle()); status != noErr)
        HandleError(status);
}

QString HIToolbarItem::Caption() const
{
    CFTypeRef copy = 0;
    if (const OSStatus status = HIToolbarItemCopyLabel(pHandle, &copy); status != noErr) {
        HandleError(status);
        return QString();
    }
    return CFString(copy, false).Value();
}

void HIToolbarItem::Enabled(bool enabled)
{
    if (const OSStatus status = HIToolbarItemSetEnabled(pHandle, enabled); status != noErr)
        HandleError(status);
}

bool HIToolbarItem::Enabled() const
{
    return HIToolbarItemIsEnabled(pHandle);
}

void HIToolbarItem::HelpTag(const QString &text)
{
    pShortHelpTag = text;
    SetHelpTags();
}

void HIToolbarItem::LongHelpTag(const QString &text)
{
    pLongHelpTag = text;
    SetHelpTags();
}

void HIToolbarItem::SetHelpTags()
{
    const CFString shortText(pShortHelpTag);
    // The short text is always sent, even when empty, but an empty long text is passed as 0. Both
    // are sent together, so setting one keeps the other as last stored.
    std::optional<CFString> longText;
    if (!pLongHelpTag.isEmpty())
        longText.emplace(pLongHelpTag);
    const OSStatus status =
        HIToolbarItemSetHelpText(pHandle, shortText.Handle(), longText ? longText->Handle() : 0);
    if (status != noErr)
        HandleError(status);
}

void HIToolbarItem::ChangeAttributes(std::uint32_t attributesToSet, std::uint32_t attributesToClear)
{
    if (const OSStatus status = HIToolbarItemChangeAttributes(pHandle, attributesToSet, attributesToClear);
        status != noErr)
        HandleError(status);
}

std::uint32_t HIToolbarItem::GetAttributes() const
{
    std::uint32_t attributes = 0;
    if (const OSStatus status = HIToolbarItemGetAttributes(pHandle, &attributes); status != noErr) {
        HandleError(status);
        return 0;
    }
    return attributes;
}

void HIToolbarItem::SetAttribute(std::uint32_t bit, bool value)
{
    // Sets or clears only this bit; the other attributes stay as they were.
    if (value)
        ChangeAttributes(bit, 0);
    else
        ChangeAttributes(0, bit);
}

HIToolbar *HIToolbarItem::Toolbar() const
{
    const CFTypeRef toolbar = ToolbarHandle();
    // Only toolbars in HIToolbarModule's registry are found; an item on no toolbar, or on one that
    // isn't registered, gives null.
    return toolbar == 0 ? nullptr : HIToolbarModule::FindToolbar(toolbar);
}

CFTypeRef HIToolbarItem::ToolbarHandle() const
{
    return HIToolbarItemGetToolbar(pHandle);
}

QString HIToolbarItem::CommandID() const
{
    std::uint32_t command = 0;
    if (const OSStatus status = HIToolbarItemGetCommandID(pHandle, &command); status != noErr) {
        HandleError(status);
        return QString();
    }
    // The code is split most significant byte first, the reverse of OSTypeToUInt32: 0x61626364
    // gives the bytes "abcd".
    const char bytes[4] = {char(command >> 24), char(command >> 16), char(command >> 8), char(command)};
    return MacRomanText::decode(QByteArray(bytes, 4));
}

void HIToolbarItem::CommandID(const QString &code)
{
    // The text is encoded as MacRoman bytes. OSTypeToUInt32 then keeps the first four bytes and
    // pads a shorter code with zero bytes, so "ab" becomes 0x61620000.
    const QByteArray bytes = MacRomanText::encodeSubstituting(code);
    if (const OSStatus status = HIToolbarItemSetCommandID(pHandle, HIToolbarModule::OSTypeToUInt32(bytes));
        status != noErr)
        HandleError(status);
}

void HIToolbarItem::HandleError(OSStatus status) const
{
    Q_UNUSED(status)
}

void HIToolbarItem::SetImageFromIcon(const QString &creator, const QString &iconType)
{
    const auto toCode = [](const QString &text) {
        return HIToolbarModule::OSTypeToUInt32(MacRomanText::encodeSubstituting(text));
    };
    CFTypeRef icon = 0;
    // A failed lookup, such as a creator other than the system's or an icon the theme lacks,
    // returns before the item is touched.
    if (GetIconRef(kOnAppropriateDisk, toCode(creator), toCode(iconType), &icon) != noErr)
        return;
    HIToolbarItemSetIconRef(pHandle, icon);
    // The item keeps the picture it made; the icon reference is given back here.
    ReleaseIconRef(icon);
}

void HIToolbarItem::SetImage(const QImage &picture)
{
    SetImageFromPNG(HIToolbarModule::AsMemoryBlock(picture));
}

void HIToolbarItem::SetImageFromFile(const QString &filePath)
{
    SetImageFromPNG(HIToolbarModule::AsMemoryBlock(filePath));
}

void HIToolbarItem::SetImageFromPNG(const QByteArray &png)
{
    const CFData data(png);
    const CGDataProvider provider(data);
    // Bytes that are not a decodable PNG give 0 here, and the method returns quietly without
    // calling HandleError.
    const CFTypeRef reference = CGImageCreateWithPNGDataProvider(provider.Handle(), nullptr, false, 0);
    if (reference == 0)
        return;
    const CGImage image(reference);
    if (const OSStatus status = HIToolbarItemSetImage(pHandle, image.Handle()); status != noErr)
        HandleError(status);
}
