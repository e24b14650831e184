/*
 * Defines toolbar item bodies, the four standard items and the pictures the platform draws for
 * them. Each setter changes the body and then calls applyToAction, which copies label, icon,
 * enabled state and help into the item's QAction when one exists. Application items take their
 * icon from a counted CGImage, while the standard kinds draw theirs on every request.
 * HIToolbarItemSetIconRef turns an icon into PNG bytes and passes them through the data, provider
 * and image chain of the Quartz runtime before storing the image with HIToolbarItemSetImage.
 */
#include "platform/PlatformToolbarItem.h"

#include "platform/CFDataRuntime.h"
#include "platform/CFStringRuntime.h"
#include "platform/IconServices.h"
#include "platform/QuartzRuntime.h"

#include <QAction>
#include <QBuffer>
#include <QPainter>
#include <QPixmap>

namespace {

// The customize item's picture: a toolbar with three buttons and a pen across it.
QImage customizePicture()
{
    // The transparent fill leaves everything but the drawn shapes see-through.
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 70, 80), 1.5));
    p.setBrush(QColor(236, 236, 240));
    // Half-pixel coordinates put the outline strokes on pixel centres.
    p.drawRoundedRect(QRectF(2.5, 8.5, 27, 14), 3, 3);
    const QColor buttons[] = {QColor(66, 133, 244), QColor(52, 168, 83), QColor(234, 67, 53)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(buttons[i]);
        // Buttons start at x = 6, 13.5 and 21, each 5.5 wide, so the last ends at 26.5, inside the
        // bar's right edge at 29.5.
        p.drawRoundedRect(QRectF(6 + i * 7.5, 12, 5.5, 6), 1, 1);
    }
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(250, 200, 60));
    const QPointF pen[] = {QPointF(17, 30), QPointF(19, 24), QPointF(29, 14), QPointF(31, 16),
                           QPointF(21, 26)};
    p.drawPolygon(pen, 5);
    return image;
}

// How the customisation sheet shows the separator and the two spaces.
QImage spacePicture(HIToolbarItemBody::Kind kind)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The separator is only a vertical line and returns before the dashed outline that both spaces
    // get.
    if (kind == HIToolbarItemBody::Kind::Separator) {
        p.setPen(QPen(QColor(120, 120, 130), 2));
        p.drawLine(QPointF(16, 4), QPointF(16, 28));
        return image;
    }
    p.setPen(QPen(QColor(120, 120, 130), 1.2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4.5, 9.5, 23, 13));
    // A plain space is just the dashed box, while a flexible space adds a double-headed arrow
    // across it.
    if (kind == HIToolbarItemBody::Kind::FlexibleSpace) {
        p.setPen(QPen(QColor(90, 90, 100), 1.4));
        p.drawLine(QPointF(8, 16), QPointF(24, 16));
        const QPointF left[] = {QPointF(7, 16), QPointF(11, 13), QPointF(11, 19)};
        const QPointF right[] = {QPointF(25, 16), QPointF(21, 13), QPointF(21, 19)};
        p.setBrush(QColor(90, 90, 100));
        p.drawPolygon(left, 3);
        p.drawPolygon(right, 3);
    }
    return image;
}

} // namespace

HIToolbarItemBody::HIToolbarItemBody(const QString &identifier, Kind kind)
    : identifier(identifier), kind(kind)
{}

HIToolbarItemBody::~HIToolbarItemBody()
{
    // QPointer turns null if the action was already destroyed elsewhere, so the check keeps it
    // from being deleted twice.
    CGImageRelease(image);
    if (action)
        action->deleteLater();
}

QIcon HIToolbarItemBody::icon() const
{
    // Only Application items use the stored image; every other kind gets a freshly drawn picture.
    if (kind == Kind::Customize)
        return QIcon(QPixmap::fromImage(customizePicture()));
    if (kind != Kind::Application)
        return QIcon(QPixmap::fromImage(spacePicture(kind)));
    const QImage picture = CGImageGetQImage(image);
    // With no image set, CGImageGetQImage yields a null image, which becomes an empty icon.
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

void HIToolbarItemBody::applyToAction() const
{
    if (!action)
        return;
    action->setText(label);
    action->setIcon(icon());
    action->setEnabled(enabled);
    action->setToolTip(shortHelp);
    // The status tip falls back to the short help when there is no long help.
    action->setStatusTip(longHelp.isEmpty() ? shortHelp : longHelp);
}

CFTypeID HIToolbarItemGetTypeID()
{
    static const CFTypeID id = CFRuntimeRegisterClass("HIToolbarItem");
    return id;
}

HIToolbarItemBody *HIToolbarItemGetBody(CFTypeRef item)
{
    return CFRuntimeBodyOf<HIToolbarItemBody>(item, HIToolbarItemGetTypeID());
}

CFTypeRef HIToolbarCreateStandardItem(const QString &identifier)
{
    using Kind = HIToolbarItemBody::Kind;
    struct Standard
    {
        // Refers to the global identifier constants, which outlive this local array.
        const QString &identifier;
        Kind kind;
        const char *label;
        std::uint32_t attributes;
    };
    const Standard standards[] = {
        {kHIToolbarSeparatorIdentifier, Kind::Separator, "Separator", kHIToolbarItemAllowDuplicates},
        {kHIToolbarSpaceIdentifier, Kind::Space, "Space", kHIToolbarItemAllowDuplicates},
        {kHIToolbarFlexibleSpaceIdentifier, Kind::FlexibleSpace, "Flexible Space",
         kHIToolbarItemAllowDuplicates},
        {kHIToolbarCustomizeIdentifier, Kind::Customize, "Customize", kHIToolbarItemCantBeRemoved},
    };
    for (const Standard &standard : standards) {
        // The match ignores case, so "PLATFORM.TOOLBAR.SPACE" finds the space, but the item gets
        // the canonical constant as its identifier.
        if (identifier.compare(standard.identifier, Qt::CaseInsensitive) != 0)
            continue;
        auto body = std::make_unique<HIToolbarItemBody>(standard.identifier, standard.kind);
        body->label = QString::fromLatin1(standard.label);
        // Separators and spaces may appear more than once, and the customize item cannot be
        // removed.
        body->attributes = standard.attributes;
        return CFRuntimeCreateInstance(HIToolbarItemGetTypeID(), std::move(body));
    }
    return 0;
}

OSStatus HIToolbarItemCreate(CFTypeRef identifier, std::uint32_t options, CFTypeRef *item)
{
    // Options are ignored, and the new item starts with an empty label and no image.
    Q_UNUSED(options)
    bool ok = false;
    const QString text = CFStringGetQString(identifier, &ok);
    if (!ok || !item)
        return paramErr;
    auto body = std::make_unique<HIToolbarItemBody>(text, HIToolbarItemBody::Kind::Application);
    *item = CFRuntimeCreateInstance(HIToolbarItemGetTypeID(), std::move(body));
    return *item != 0 ? noErr : paramErr;
}

CFTypeRef HIObjectGetEventTarget(CFTypeRef object)
{
    // Returns the same reference without a count of its own, or 0 when the object cannot receive
    // events.
    return dynamic_cast<HIObjectBody *>(CFRuntimeGetAnyBody(object)) ? object : 0;
}

OSStatus HIToolbarItemCopyIdentifier(CFTypeRef item, CFTypeRef *identifier)
{
    const HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    if (!body || !identifier)
        return paramErr;
    *identifier = CFStringCreateWithQString(body->identifier);
    return noErr;
}

OSStatus HIToolbarItemSetLabel(CFTypeRef item, CFTypeRef label)
{
    HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    bool ok = false;
    const QString text = CFStringGetQString(label, &ok);
    if (!body || !ok)
        return paramErr;
    body->label = text;
    body->applyToAction();
    return noErr;
}

OSStatus HIToolbarItemCopyLabel(CFTypeRef item, CFTypeRef *label)
{
    const HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    if (!body || !label)
        return paramErr;
    *label = CFStringCreateWithQString(body->label);
    return noErr;
}

bool HIToolbarItemIsEnabled(CFTypeRef item)
{
    const HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    return body && body->enabled;
}

OSStatus HIToolbarItemSetEnabled(CFTypeRef item, bool enabled)
{
    HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    if (!body)
        return paramErr;
    body->enabled = enabled;
    body->applyToAction();
    return noErr;
}

OSStatus HIToolbarItemSetHelpText(CFTypeRef item, CFTypeRef shortText, CFTypeRef longText)
{
    HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    bool shortOk = false;
    bool longOk = false;
    const QString shortHelp = CFStringGetQString(shortText, &shortOk);
    const QString longHelp = CFStringGetQString(longText, &longOk);
    // A short text is required, while a long text of 0 is accepted; any other long text must
    // convert.
    if (!body || !shortOk || (longText != 0 && !longOk))
        return paramErr;
    body->shortHelp = shortHelp;
    body->longHelp = longHelp;
    body->applyToAction();
    return noErr;
}

OSStatus HIToolbarItemChangeAttributes(CFTypeRef item, std::uint32_t attributesToSet,
                                       std::uint32_t attributesToClear)
{
    HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    if (!body)
        return paramErr;
    // As with toolbar attributes, a bit both set and cleared ends up cleared.
    body->attributes = (body->attributes | attributesToSet) & ~attributesToClear;
    return noErr;
}

OSStatus HIToolbarItemGetAttributes(CFTypeRef item, std::uint32_t *attributes)
{
    const HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    if (!body || !attributes)
        return paramErr;
    *attributes = body->attributes;
    return noErr;
}

CFTypeRef HIToolbarItemGetToolbar(CFTypeRef item)
{
    const HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    return body ? body->toolbar : 0;
}

OSStatus HIToolbarItemGetCommandID(CFTypeRef item, std::uint32_t *commandID)
{
    const HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    if (!body || !commandID)
        return paramErr;
    *commandID = body->commandID;
    return noErr;
}

OSStatus HIToolbarItemSetCommandID(CFTypeRef item, std::uint32_t commandID)
{
    HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    if (!body)
        return paramErr;
    // Only stored; nothing is pushed to the action.
    body->commandID = commandID;
    return noErr;
}

OSStatus HIToolbarItemSetImage(CFTypeRef item, CFTypeRef image)
{
    HIToolbarItemBody *body = HIToolbarItemGetBody(item);
    // The image must be a CGImage instance.
    if (!body || !CFRuntimeGetBody(image, CGImageGetTypeID()))
        return paramErr;
    // The count is taken before the previous image is released, so setting the same image again
    // keeps it alive; exchange hands back the previous image, or 0.
    CGImageRetain(image);
    CGImageRelease(std::exchange(body->image, image));
    body->applyToAction();
    return noErr;
}

OSStatus HIToolbarItemSetIconRef(CFTypeRef item, CFTypeRef icon)
{
    // A null icon or a non-item gives paramErr before any encoding.
    const QIcon picture = IconRefGetQIcon(icon);
    if (!HIToolbarItemGetBody(item) || picture.isNull())
        return paramErr;
    QByteArray png;
    QBuffer buffer(&png);
    // The icon is drawn at 32 by 32 and encoded as PNG into memory.
    if (!buffer.open(QIODevice::WriteOnly) || !picture.pixmap(32, 32).toImage().save(&buffer, "PNG"))
        return paramErr;
    const CFTypeRef data = CFDataCreate(png);
    const CFTypeRef provider = CGDataProviderCreateWithCFData(data);
    // No decode array, no interpolation and rendering intent 0.
    const CFTypeRef image = CGImageCreateWithPNGDataProvider(provider, nullptr, false, 0);
    const OSStatus status = image == 0 ? paramErr : HIToolbarItemSetImage(item, image);
    // Only the local counts are given back here: the item holds the image, the image holds its
    // provider and the provider holds the data, so releasing in this order frees nothing still in
    // use.
    CGImageRelease(image);
    CGDataProviderRelease(provider);
    CFRelease(data);
    return status;
}
