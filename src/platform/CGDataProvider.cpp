/*
 * Wraps one image data provider. One constructor makes the provider over a data object, the other
 * adopts a reference, and the destructor releases it.
 */
#include "platform/CGDataProvider.h"

#include "platform/CFData.h"
#include "platform/QuartzRuntime.h"

CGDataProvider::CGDataProvider(const CFData &data) : pHandle(CGDataProviderCreateWithCFData(data.Handle())) {}

CGDataProvider::CGDataProvider(CFTypeRef reference) : pHandle(reference) {}

CGDataProvider::~CGDataProvider()
{
    CGDataProviderRelease(pHandle);
}
