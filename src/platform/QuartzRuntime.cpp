/*
 * Provides data providers that each hold a counted CFData, and images decoded from PNG bytes that
 * each hold a counted provider, so an image keeps its bytes alive through the chain. The Retain
 * and Release calls act only on objects of their own type and do nothing for others. Every getter
 * returns 0, false or an empty value for anything that is not an image. The decoded QImage is
 * fixed at creation, and width, depth, row length and mask status are all read from it.
 */
#include "platform/QuartzRuntime.h"

#include "platform/CFDataRuntime.h"

namespace {

class ProviderBody : public CFRuntimeBody
{
public:
    // Takes a count on the data, which the destructor gives back.
    explicit ProviderBody(CFTypeRef data) : data(CFRetain(data)) {}
    ~ProviderBody() override { CFRelease(data); }
    const CFTypeRef data;
};

class ImageBody : public CFRuntimeBody
{
public:
    // Each image keeps its provider alive; CGImageGetDataProvider hands it out without a count.
    ImageBody(QImage image, CFTypeRef provider, int intent)
        : image(std::move(image)), provider(CFRetain(provider)), intent(intent)
    {}
    ~ImageBody() override { CFRelease(provider); }
    const QImage image;
    const CFTypeRef provider;
    const int intent;
};

const ImageBody *imageBody(CFTypeRef ref)
{
    return CFRuntimeBodyOf<ImageBody>(ref, CGImageGetTypeID());
}

} // namespace

CFTypeID CGDataProviderGetTypeID()
{
    static const CFTypeID id = CFRuntimeRegisterClass("CGDataProvider");
    return id;
}

CFTypeID CGImageGetTypeID()
{
    static const CFTypeID id = CFRuntimeRegisterClass("CGImage");
    return id;
}

CFTypeRef CGDataProviderCreateWithCFData(CFTypeRef data)
{
    // Only CFData is accepted; anything else gives 0.
    if (!CFDataIsData(data))
        return 0;
    return CFRuntimeCreateInstance(CGDataProviderGetTypeID(), std::make_unique<ProviderBody>(data));
}

CFTypeRef CGDataProviderRetain(CFTypeRef provider)
{
    // Anything that is not a provider gives 0 instead of having its count changed.
    return CFRuntimeGetBody(provider, CGDataProviderGetTypeID()) ? CFRetain(provider) : 0;
}

void CGDataProviderRelease(CFTypeRef provider)
{
    if (CFRuntimeGetBody(provider, CGDataProviderGetTypeID()))
        CFRelease(provider);
}

QByteArray CGDataProviderCopyBytes(CFTypeRef provider)
{
    const auto *body = CFRuntimeBodyOf<ProviderBody>(provider, CGDataProviderGetTypeID());
    return body ? CFDataGetQByteArray(body->data) : QByteArray();
}

CFTypeRef CGImageCreateWithPNGDataProvider(CFTypeRef provider, const double *decode, bool shouldInterpolate,
                                           int intent)
{
    Q_UNUSED(decode)
    Q_UNUSED(shouldInterpolate)
    if (!CFRuntimeGetBody(provider, CGDataProviderGetTypeID()))
        return 0;
    const QByteArray bytes = CGDataProviderCopyBytes(provider);
    // Bytes must begin with the 8-byte PNG signature, so other formats that QImage could decode
    // are refused.
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.startsWith(signature))
        return 0;
    QImage image;
    if (!image.loadFromData(bytes, "PNG") || image.isNull())
        return 0;
    // The intent is stored as given, while decode and shouldInterpolate are ignored.
    return CFRuntimeCreateInstance(CGImageGetTypeID(), std::make_unique<ImageBody>(image, provider, intent));
}

CFTypeRef CGImageRetain(CFTypeRef image)
{
    return imageBody(image) ? CFRetain(image) : 0;
}

void CGImageRelease(CFTypeRef image)
{
    if (imageBody(image))
        CFRelease(image);
}

CFIndex CGImageGetWidth(CFTypeRef image)
{
    const ImageBody *body = imageBody(image);
    return body ? body->image.width() : 0;
}

CFIndex CGImageGetHeight(CFTypeRef image)
{
    const ImageBody *body = imageBody(image);
    return body ? body->image.height() : 0;
}

CFIndex CGImageGetBitsPerComponent(CFTypeRef image)
{
    const ImageBody *body = imageBody(image);
    if (!body)
        return 0;
    // Depth 1 reports 1 bit per component and every other depth reports 8, so a 32-bit ARGB image
    // gives 8 here and 32 from CGImageGetBitsPerPixel.
    return body->image.depth() == 1 ? 1 : 8;
}

CFIndex CGImageGetBitsPerPixel(CFTypeRef image)
{
    const ImageBody *body = imageBody(image);
    return body ? body->image.depth() : 0;
}

CFIndex CGImageGetBytesPerRow(CFTypeRef image)
{
    const ImageBody *body = imageBody(image);
    return body ? body->image.bytesPerLine() : 0;
}

int CGImageGetRenderingIntent(CFTypeRef image)
{
    const ImageBody *body = imageBody(image);
    return body ? body->intent : 0;
}

bool CGImageIsMask(CFTypeRef image)
{
    const ImageBody *body = imageBody(image);
    // Only an Alpha8 image counts as a mask.
    return body && body->image.format() == QImage::Format_Alpha8;
}

CFTypeRef CGImageGetDataProvider(CFTypeRef image)
{
    const ImageBody *body = imageBody(image);
    return body ? body->provider : 0;
}

QImage CGImageGetQImage(CFTypeRef image)
{
    const ImageBody *body = imageBody(image);
    // The returned QImage shares its pixels with the stored one until either is changed, as Qt's
    // implicit sharing does.
    return body ? body->image : QImage();
}
