#pragma once

#include "platform/CFArray.h"

// A runtime array that grows and shrinks. A missing value (null wrapper, null block, raw value 0,
// or a reference to no live object) raises CFNilObjectException before anything is stored; Insert
// moves an index outside the array to the nearer end, the Value assignments to the first or last
// element; Remove outside the array does nothing; Exchange and an assignment on an empty array
// raise CFRangeException.
class CFMutableArray : public CFArray
{
public:
    // An empty array that retains its elements.
    CFMutableArray();
    // Wraps a reference; anything but a mutable array raises CFTypeException.
    CFMutableArray(CFTypeRef reference, bool retain);

    using CFArray::RawValue;
    using CFArray::Value;

    void Append(const CFObject *value);
    // The reference held by the block's first raw value.
    void RawAppend(const std::optional<QByteArray> &value);
    void RawAppend(CFTypeRef value);
    void Insert(CFIndex index, const CFObject *value);
    void RawInsert(CFIndex index, const std::optional<QByteArray> &value);
    void RawInsert(CFIndex index, CFTypeRef value);
    // The assignments of an element.
    void Value(CFIndex index, const CFObject *value);
    void RawValue(CFIndex index, const std::optional<QByteArray> &value);
    void RawValue(CFIndex index, CFTypeRef value);
    void Remove(CFIndex index);
    void RemoveAll();
    void Exchange(CFIndex index1, CFIndex index2);

private:
    CFTypeRef Present(const CFObject *value, const char *method) const;
    CFTypeRef Present(const std::optional<QByteArray> &value, const char *method) const;
    CFTypeRef Present(CFTypeRef value, const char *method) const;
    void InsertAt(CFIndex index, CFTypeRef value, const char *method);
    void SetAt(CFIndex index, CFTypeRef value, const char *method);
};
