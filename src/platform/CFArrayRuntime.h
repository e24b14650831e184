#pragma once

#include "platform/CFRuntime.h"

#include <QList>

// Arrays of the object runtime. An array made with callbacks retains each element it stores and
// releases it when it is removed or the array goes; it refuses an element that is no live object.
// An array without callbacks only keeps the handles. Indexes are checked; a call with a bad one
// fails and changes nothing.

struct CFArrayCallBacks
{
    CFIndex version = 0;
    CFTypeRef (*retain)(const void *allocator, CFTypeRef value) = nullptr;
    void (*release)(const void *allocator, CFTypeRef value) = nullptr;
    CFTypeRef (*copyDescription)(CFTypeRef value) = nullptr;
    bool (*equal)(CFTypeRef first, CFTypeRef second) = nullptr;
};

// The runtime's own callbacks: retain, release, describe and compare every element.
extern const CFArrayCallBacks kCFTypeArrayCallBacks;

CFTypeID CFArrayGetTypeID();
CFTypeRef CFArrayCreate(const QList<CFTypeRef> &values, const CFArrayCallBacks *callBacks);
// capacity 0 means no limit.
CFTypeRef CFArrayCreateMutable(CFIndex capacity, const CFArrayCallBacks *callBacks);
// The copy keeps the callbacks of the array it was made from.
CFTypeRef CFArrayCreateMutableCopy(CFIndex capacity, CFTypeRef array);

bool CFArrayIsArray(CFTypeRef ref);
bool CFArrayIsMutable(CFTypeRef ref);
CFIndex CFArrayGetCount(CFTypeRef array);
// 0 for a bad index; the element comes without a count of its own.
CFTypeRef CFArrayGetValueAtIndex(CFTypeRef array, CFIndex index);
bool CFArrayGetValues(CFTypeRef array, CFIndex start, CFIndex count, QList<CFTypeRef> &values);

bool CFArrayAppendValue(CFTypeRef array, CFTypeRef value);
// index may equal the count, which appends.
bool CFArrayInsertValueAtIndex(CFTypeRef array, CFIndex index, CFTypeRef value);
bool CFArraySetValueAtIndex(CFTypeRef array, CFIndex index, CFTypeRef value);
bool CFArrayRemoveValueAtIndex(CFTypeRef array, CFIndex index);
bool CFArrayRemoveAllValues(CFTypeRef array);
bool CFArrayExchangeValuesAtIndices(CFTypeRef array, CFIndex first, CFIndex second);
