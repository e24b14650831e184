#pragma once

#include "platform/CFRuntime.h"

#include <QList>

#include <cstddef>

// Dictionaries of the object runtime. A dictionary made with callbacks retains each key and value
// it stores and releases them when they leave, compares them with the callbacks' equality and
// hashes keys with the key hash; it refuses a key or value that is no live object. Without
// callbacks it keeps the handles and compares keys by handle.

struct CFDictionaryKeyCallBacks
{
    CFIndex version = 0;
    CFTypeRef (*retain)(const void *allocator, CFTypeRef value) = nullptr;
    void (*release)(const void *allocator, CFTypeRef value) = nullptr;
    CFTypeRef (*copyDescription)(CFTypeRef value) = nullptr;
    bool (*equal)(CFTypeRef first, CFTypeRef second) = nullptr;
    std::size_t (*hash)(CFTypeRef value) = nullptr;
};

struct CFDictionaryValueCallBacks
{
    CFIndex version = 0;
    CFTypeRef (*retain)(const void *allocator, CFTypeRef value) = nullptr;
    void (*release)(const void *allocator, CFTypeRef value) = nullptr;
    CFTypeRef (*copyDescription)(CFTypeRef value) = nullptr;
    bool (*equal)(CFTypeRef first, CFTypeRef second) = nullptr;
};

// The runtime's own callbacks: retain, release, describe, compare and hash every key and value.
extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

using CFDictionaryApplierFunction = void (*)(CFTypeRef key, CFTypeRef value, void *context);

CFTypeID CFDictionaryGetTypeID();
// Key i goes with value i; a later key equal to an earlier one replaces its value.
CFTypeRef CFDictionaryCreate(const QList<CFTypeRef> &keys, const QList<CFTypeRef> &values,
                             const CFDictionaryKeyCallBacks *keyCallBacks,
                             const CFDictionaryValueCallBacks *valueCallBacks);
// capacity 0 means no limit.
CFTypeRef CFDictionaryCreateMutable(CFIndex capacity, const CFDictionaryKeyCallBacks *keyCallBacks,
                                    const CFDictionaryValueCallBacks *valueCallBacks);
// The copy keeps the callbacks of the dictionary it was made from.
CFTypeRef CFDictionaryCreateMutableCopy(CFIndex capacity, CFTypeRef dictionary);

bool CFDictionaryIsDictionary(CFTypeRef ref);
bool CFDictionaryIsMutable(CFTypeRef ref);
CFIndex CFDictionaryGetCount(CFTypeRef dictionary);
// The value under the key without a count of its own, or 0.
CFTypeRef CFDictionaryGetValue(CFTypeRef dictionary, CFTypeRef key);
bool CFDictionaryContainsKey(CFTypeRef dictionary, CFTypeRef key);
// The keys and values in the dictionary's order, key i with value i; either list may be null.
bool CFDictionaryGetKeysAndValues(CFTypeRef dictionary, QList<CFTypeRef> *keys, QList<CFTypeRef> *values);
// Calls the applier once for each entry present when the walk starts, each key and value holding a
// count for the call; an exception from the applier ends the walk and passes on.
void CFDictionaryApplyFunction(CFTypeRef dictionary, CFDictionaryApplierFunction applier, void *context);

bool CFDictionarySetValue(CFTypeRef dictionary, CFTypeRef key, CFTypeRef value);
bool CFDictionaryRemoveValue(CFTypeRef dictionary, CFTypeRef key);
bool CFDictionaryRemoveAllValues(CFTypeRef dictionary);
