#pragma once

#include "platform/CFRuntime.h"

class CFData;

// Owns one image data provider and gives it up once, when it goes.
class CGDataProvider
{
public:
    // A provider over the data's bytes; it keeps the runtime data itself, so the CFData wrapper may
    // go first. Handle is 0 when no provider was made.
    explicit CGDataProvider(const CFData &data);
    // Takes the reference over.
    explicit CGDataProvider(CFTypeRef reference);
    ~CGDataProvider();
    CGDataProvider(const CGDataProvider &) = delete;
    CGDataProvider &operator=(const CGDataProvider &) = delete;

    // Without a count of its own: valid while the wrapper lives.
    CFTypeRef Handle() const { return pHandle; }

private:
    CFTypeRef pHandle = 0;
};
