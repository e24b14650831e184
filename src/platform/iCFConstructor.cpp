#include "platform/iCFConstructor.h"

#include "platform/CFArray.h"
#include "platform/CFArrayRuntime.h"
#include "platform/CFData.h"
#include "platform/CFDataRuntime.h"
#include "platform/CFString.h"
#include "platform/CFStringRuntime.h"

CFTypeID CFStringConstructor::TypeID() const
{
    return CFStringGetTypeID();
}

std::shared_ptr<CFObject> CFStringConstructor::CreateObject(CFTypeRef reference) const
{
    return std::make_shared<CFString>(reference, false);
}

CFTypeID CFDataConstructor::TypeID() const
{
    return CFDataGetTypeID();
}

std::shared_ptr<CFObject> CFDataConstructor::CreateObject(CFTypeRef reference) const
{
    return std::make_shared<CFData>(reference, false);
}

CFTypeID CFArrayConstructor::TypeID() const
{
    return CFArrayGetTypeID();
}

std::shared_ptr<CFObject> CFArrayConstructor::CreateObject(CFTypeRef reference) const
{
    return std::make_shared<CFArray>(reference, false);
}
