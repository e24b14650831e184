/*
 * Implements the nine wrapper constructors. Each TypeID returns the runtime's type ID for its kind
 * of object. Each CreateObject wraps the given reference in the matching wrapper class and returns
 * it through a shared pointer to the common CFObject base. A caller can compare an object's type
 * ID with TypeID to pick a constructor, then call its CreateObject. None of these classes hold
 * state, so one instance of each can serve every call.
 */
#include "platform/iCFConstructor.h"

#include "platform/CFArray.h"
#include "platform/CFArrayRuntime.h"
#include "platform/CFBoolean.h"
#include "platform/CFBooleanRuntime.h"
#include "platform/CFBundle.h"
#include "platform/CFBundleRuntime.h"
#include "platform/CFData.h"
#include "platform/CFDataRuntime.h"
#include "platform/CFDate.h"
#include "platform/CFDateRuntime.h"
#include "platform/CFDictionary.h"
#include "platform/CFDictionaryRuntime.h"
#include "platform/CFNumber.h"
#include "platform/CFNumberRuntime.h"
#include "platform/CFString.h"
#include "platform/CFStringRuntime.h"
#include "platform/CFURL.h"
#include "platform/CFURLRuntime.h"

// Returns the string type's ID, the same value the runtime gives every string object.
CFTypeID CFStringConstructor::TypeID() const
{
    return CFStringGetTypeID();
}

std::shared_ptr<CFObject> CFStringConstructor::CreateObject(CFTypeRef reference) const
{
    // Passes false as the wrapper's second argument, as every CreateObject in this file does. The
    // reference is handed over as the interface describes: no further count is taken, and the
    // wrapper does not check that the reference is of its kind.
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

CFTypeID CFBooleanConstructor::TypeID() const
{
    return CFBooleanGetTypeID();
}

std::shared_ptr<CFObject> CFBooleanConstructor::CreateObject(CFTypeRef reference) const
{
    return std::make_shared<CFBoolean>(reference, false);
}

CFTypeID CFURLConstructor::TypeID() const
{
    return CFURLGetTypeID();
}

std::shared_ptr<CFObject> CFURLConstructor::CreateObject(CFTypeRef reference) const
{
    return std::make_shared<CFURL>(reference, false);
}

CFTypeID CFBundleConstructor::TypeID() const
{
    return CFBundleGetTypeID();
}

std::shared_ptr<CFObject> CFBundleConstructor::CreateObject(CFTypeRef reference) const
{
    return std::make_shared<CFBundle>(reference, false);
}

CFTypeID CFNumberConstructor::TypeID() const
{
    return CFNumberGetTypeID();
}

std::shared_ptr<CFObject> CFNumberConstructor::CreateObject(CFTypeRef reference) const
{
    return std::make_shared<CFNumber>(reference, false);
}

CFTypeID CFDateConstructor::TypeID() const
{
    return CFDateGetTypeID();
}

std::shared_ptr<CFObject> CFDateConstructor::CreateObject(CFTypeRef reference) const
{
    return std::make_shared<CFDate>(reference, false);
}

// The dictionary pair completes the nine; adding a kind means another such pair of methods here
// and a class in the header.
CFTypeID CFDictionaryConstructor::TypeID() const
{
    return CFDictionaryGetTypeID();
}

std::shared_ptr<CFObject> CFDictionaryConstructor::CreateObject(CFTypeRef reference) const
{
    return std::make_shared<CFDictionary>(reference, false);
}
