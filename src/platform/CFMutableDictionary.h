#pragma once

#include "platform/CFDictionary.h"

// A runtime dictionary that can be changed.
class CFMutableDictionary : public CFDictionary
{
public:
    // An empty dictionary that retains its keys and values.
    CFMutableDictionary();
    // Wraps a reference; anything but a mutable dictionary raises CFTypeException.
    CFMutableDictionary(CFTypeRef reference, bool retain);

    using CFDictionary::RawValue;
    using CFDictionary::Value;

    // Stores the value under the key; a null value removes the key. A null key raises
    // CFNilObjectException ("Value", "CFMutableDictionary").
    void Value(const CFObject *key, const CFObject *value);
    // The same with raw references; a raw value of 0 removes the key, a raw key of 0 raises
    // CFNilObjectException ("RawValue", "CFMutableDictionary").
    void RawValue(CFTypeRef key, CFTypeRef value);
    // A null key raises NilObjectException.
    void Remove(const CFObject *key);
    // A raw key of 0 raises CFNilObjectException ("Remove", "CFMutableDictionary").
    void RemoveRaw(CFTypeRef key);
    void RemoveAll();
};
