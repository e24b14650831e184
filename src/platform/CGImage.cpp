/*
 * Wraps one image reference and reads its size, layout, intent and mask flag straight from the
 * runtime. The destructor releases the adopted count.
 */
#include "platform/CGImage.h"

#include "platform/CGDataProvider.h"
#include "platform/QuartzRuntime.h"

CGImage::CGImage(CFTypeRef reference) : pHandle(reference) {}

CGImage::~CGImage()
{
    CGImageRelease(pHandle);
}

CFIndex CGImage::BitsPerComponent() const
{
    return CGImageGetBitsPerComponent(pHandle);
}

CFIndex CGImage::BitsPerPixel() const
{
    return CGImageGetBitsPerPixel(pHandle);
}

CFIndex CGImage::BytesPerRow() const
{
    return CGImageGetBytesPerRow(pHandle);
}

std::shared_ptr<CGDataProvider> CGImage::DataProvider() const
{
    // The provider is retained before it is wrapped, so the wrapper's release on destruction gives
    // up this count and leaves the image's own.
    const CFTypeRef provider = CGDataProviderRetain(CGImageGetDataProvider(pHandle));
    return provider == 0 ? nullptr : std::make_shared<CGDataProvider>(provider);
}

CFIndex CGImage::Height() const
{
    return CGImageGetHeight(pHandle);
}

int CGImage::RenderingIntent() const
{
    return CGImageGetRenderingIntent(pHandle);
}

CFIndex CGImage::Width() const
{
    return CGImageGetWidth(pHandle);
}

bool CGImage::IsMask() const
{
    return CGImageIsMask(pHandle);
}
