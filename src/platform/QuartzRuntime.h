#pragma once

#include "platform/CFRuntime.h"

#include <QImage>

// Image objects of the runtime: a data provider over byte data, and an image decoded from PNG bytes.
// Both are ordinary runtime objects, counted like the others; the release functions ignore 0.

CFTypeID CGDataProviderGetTypeID();
CFTypeID CGImageGetTypeID();

// A provider holding its own count on the data; 0 when data is no live byte data.
CFTypeRef CGDataProviderCreateWithCFData(CFTypeRef data);
CFTypeRef CGDataProviderRetain(CFTypeRef provider);
void CGDataProviderRelease(CFTypeRef provider);
// The provider's bytes, empty for a dead provider.
QByteArray CGDataProviderCopyBytes(CFTypeRef provider);

// An image decoded from the provider's PNG bytes, holding its own count on the provider; 0 when
// the bytes are no PNG image. decode and interpolate are accepted and not used.
CFTypeRef CGImageCreateWithPNGDataProvider(CFTypeRef provider, const double *decode, bool shouldInterpolate,
                                           int intent);
CFTypeRef CGImageRetain(CFTypeRef image);
void CGImageRelease(CFTypeRef image);
CFIndex CGImageGetWidth(CFTypeRef image);
CFIndex CGImageGetHeight(CFTypeRef image);
CFIndex CGImageGetBitsPerComponent(CFTypeRef image);
CFIndex CGImageGetBitsPerPixel(CFTypeRef image);
CFIndex CGImageGetBytesPerRow(CFTypeRef image);
int CGImageGetRenderingIntent(CFTypeRef image);
bool CGImageIsMask(CFTypeRef image);
// The image's provider, without a count of its own.
CFTypeRef CGImageGetDataProvider(CFTypeRef image);
// The decoded picture; a null image for a dead handle.
QImage CGImageGetQImage(CFTypeRef image);
