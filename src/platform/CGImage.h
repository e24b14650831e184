#pragma once

#include "platform/CFRuntime.h"

#include <memory>

class CGDataProvider;

// Owns one image and gives it up once, when it goes.
class CGImage
{
public:
    // Takes the reference over.
    explicit CGImage(CFTypeRef reference);
    ~CGImage();
    CGImage(const CGImage &) = delete;
    CGImage &operator=(const CGImage &) = delete;

    CFTypeRef Handle() const { return pHandle; }
    CFIndex BitsPerComponent() const;
    CFIndex BitsPerPixel() const;
    CFIndex BytesPerRow() const;
    // The image's provider in a wrapper of its own count, so the image keeps its own; null when none.
    std::shared_ptr<CGDataProvider> DataProvider() const;
    CFIndex Height() const;
    int RenderingIntent() const;
    CFIndex Width() const;
    bool IsMask() const;

private:
    CFTypeRef pHandle = 0;
};
