#pragma once

#include "platform/CFArrayRuntime.h"
#include "platform/CFRuntime.h"

#include <memory>

class CFObject;

// The one place that retains for the wrappers, the factory that wraps any reference in the wrapper
// of its kind, and the element callbacks the array wrappers give the runtime.
namespace CoreFoundation {

// Takes a count on a non-zero reference.
void Retain(CFTypeRef reference);
CFTypeID GetTypeOfObject(CFTypeRef reference);
// Builds the factory: one entry per kind of object that has a wrapper.
void InitFactory();
// A new wrapper of the object's kind owning one count (taken now with retain, else the caller's);
// null for 0. A dead reference raises CFNilObjectException and a kind without a wrapper
// CFTypeException, both ("CreateObjectFromReference", "CoreFoundation"), taking no count.
std::shared_ptr<CFObject> CreateObjectFromReference(CFTypeRef reference, bool retain);
// The element callbacks of the arrays the wrappers make; one record for the whole run.
const CFArrayCallBacks *ArrayCallbacks();

// Entry points the runtime calls on the array elements.
CFTypeRef RetainCallback(const void *allocator, CFTypeRef value);
void ReleaseCallback(const void *allocator, CFTypeRef value);
CFTypeRef CopyDescriptionCallback(CFTypeRef value);
bool EqualCallback(CFTypeRef first, CFTypeRef second);

} // namespace CoreFoundation
