#pragma once

#include "platform/CFArrayRuntime.h"
#include "platform/CFDictionaryRuntime.h"
#include "platform/CFRuntime.h"

#include <memory>

class CFObject;
class iCFDictionaryApplier;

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

// The key and value callbacks of the dictionaries the wrappers make; one record each for the run.
const CFDictionaryKeyCallBacks *DictionaryKeyCallbacks();
const CFDictionaryValueCallBacks *DictionaryValueCallbacks();
// The entry point a dictionary walk calls for each entry.
CFDictionaryApplierFunction GetDictionaryApplierFunction();
// Makes the applier the one that receives the entries of the walks that follow.
void CustomDictionaryApplier(iCFDictionaryApplier *applier);
iCFDictionaryApplier *CurrentDictionaryApplier();

// One dictionary walk: makes its applier current, and when the walk ran inside another walk's
// Apply, gives the outer walk its applier back when it ends, however it ends.
class ApplierWalk
{
public:
    explicit ApplierWalk(iCFDictionaryApplier *applier);
    ~ApplierWalk();
    ApplierWalk(const ApplierWalk &) = delete;
    ApplierWalk &operator=(const ApplierWalk &) = delete;

private:
    iCFDictionaryApplier *outer = nullptr;
    bool nested = false;
};

// Entry points the runtime calls on the array and dictionary elements.
CFTypeRef RetainCallback(const void *allocator, CFTypeRef value);
void ReleaseCallback(const void *allocator, CFTypeRef value);
CFTypeRef CopyDescriptionCallback(CFTypeRef value);
bool EqualCallback(CFTypeRef first, CFTypeRef second);
std::size_t HashCallback(CFTypeRef value);
// Wraps the key and value (each with a count of its own) and hands them to the current applier;
// does nothing when none is assigned.
void DictionaryApplierFunction(CFTypeRef key, CFTypeRef value, void *context);

} // namespace CoreFoundation
