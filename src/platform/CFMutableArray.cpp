/*
 * Mutable array wrapper over the runtime array. Each public change first asserts a live array. It
 * then runs the argument through a Present overload, which turns a wrapper or raw block into a
 * reference and rejects anything that is not live. Finally InsertAt or SetAt clamps the index and
 * calls the runtime. The method name string is threaded through so that every exception names the
 * public call that raised it. Remove and Exchange go straight to the runtime, after their own
 * index handling.
 */
#include "platform/CFMutableArray.h"

#include "platform/CFArrayRuntime.h"
#include "platform/CFException.h"
#include "platform/CoreFoundation.h"

namespace {
const QString className = QStringLiteral("CFMutableArray");

QString name(const char *method)
{
    return QString::fromLatin1(method);
}
} // namespace

// NoArray keeps the base from building an object of its own, so this constructor sets the only
// reference.
CFMutableArray::CFMutableArray() : CFArray(NoArray())
{
    pCFObjectRef = CFArrayCreateMutable(0, CoreFoundation::ArrayCallbacks());
    AssertValidObject(QStringLiteral("Constructor"), className);
}

CFMutableArray::CFMutableArray(CFTypeRef reference, bool retain) : CFArray(NoArray())
{
    // The reference is asserted live before it is retained, so a dead handle raises
    // CFNilObjectException without being counted.
    pCFObjectRef = reference;
    AssertValidObject(QStringLiteral("Constructor"), className);
    if (retain)
        CFRetain(reference);
    // CFArrayIsMutable makes an immutable array fail the type check even though its type ID
    // matches.
    AssertType(CFArrayGetTypeID(), CFArrayIsMutable, className);
}

CFTypeRef CFMutableArray::Present(const CFObject *value, const char *method) const
{
    if (!value)
        throw CFNilObjectException(name(method), className);
    return Present(value->GetReference(), method);
}

CFTypeRef CFMutableArray::Present(const std::optional<QByteArray> &value, const char *method) const
{
    if (!value)
        throw CFNilObjectException(name(method), className);
    // A block shorter than one raw value holds no reference at all, so it raises CFRangeException
    // rather than CFNilObjectException.
    if (value->size() < kRawValueSize)
        throw CFRangeException(name(method), className);
    return Present(RawValueAt(*value, 0), method);
}

CFTypeRef CFMutableArray::Present(CFTypeRef value, const char *method) const
{
    // Both 0 and a handle of an object that is no longer live count as a missing value.
    if (value == 0 || !CFRuntimeIsLive(value))
        throw CFNilObjectException(name(method), className);
    return value;
}

void CFMutableArray::InsertAt(CFIndex index, CFTypeRef value, const char *method)
{
    const CFIndex count = CFArrayGetCount(pCFObjectRef);
    // Indices are clamped to [0, count], not rejected. With 3 elements, index 7 appends at 3 and
    // index -2 inserts at 0.
    index = qBound<CFIndex>(0, index, count);
    // A runtime refusal is reported as a missing object, the same way as a value rejected by
    // Present.
    if (!CFArrayInsertValueAtIndex(pCFObjectRef, index, value))
        throw CFNilObjectException(name(method), className);
}

void CFMutableArray::SetAt(CFIndex index, CFTypeRef value, const char *method)
{
    const CFIndex count = CFArrayGetCount(pCFObjectRef);
    // An empty array has no element to clamp to, so any index raises CFRangeException.
    if (count == 0)
        throw CFRangeException(name(method), className);
    // With 3 elements, index 9 assigns element 2 and index -1 assigns element 0.
    index = qBound<CFIndex>(0, index, count - 1);
    if (!CFArraySetValueAtIndex(pCFObjectRef, index, value))
        throw CFNilObjectException(name(method), className);
}

void CFMutableArray::Append(const CFObject *value)
{
    AssertValidObject(QStringLiteral("Append"), className);
    // The count is read again after Present, so append always targets the current end.
    InsertAt(CFArrayGetCount(pCFObjectRef), Present(value, "Append"), "Append");
}

void CFMutableArray::RawAppend(const std::optional<QByteArray> &value)
{
    AssertValidObject(QStringLiteral("RawAppend:MemoryBlock"), className);
    InsertAt(CFArrayGetCount(pCFObjectRef), Present(value, "RawAppend:MemoryBlock"), "RawAppend:MemoryBlock");
}

void CFMutableArray::RawAppend(CFTypeRef value)
{
    AssertValidObject(QStringLiteral("RawAppend:Integer"), className);
    InsertAt(CFArrayGetCount(pCFObjectRef), Present(value, "RawAppend:Integer"), "RawAppend:Integer");
}

void CFMutableArray::Insert(CFIndex index, const CFObject *value)
{
    AssertValidObject(QStringLiteral("Insert"), className);
    InsertAt(index, Present(value, "Insert"), "Insert");
}

void CFMutableArray::RawInsert(CFIndex index, const std::optional<QByteArray> &value)
{
    AssertValidObject(QStringLiteral("RawInsert:MemoryBlock"), className);
    InsertAt(index, Present(value, "RawInsert:MemoryBlock"), "RawInsert:MemoryBlock");
}

void CFMutableArray::RawInsert(CFIndex index, CFTypeRef value)
{
    AssertValidObject(QStringLiteral("RawInsert:Integer"), className);
    InsertAt(index, Present(value, "RawInsert:Integer"), "RawInsert:Integer");
}

void CFMutableArray::Value(CFIndex index, const CFObject *value)
{
    AssertValidObject(QStringLiteral("Value"), className);
    SetAt(index, Present(value, "Value"), "Value");
}

void CFMutableArray::RawValue(CFIndex index, const std::optional<QByteArray> &value)
{
    AssertValidObject(QStringLiteral("RawValue:MemoryBlock"), className);
    SetAt(index, Present(value, "RawValue:MemoryBlock"), "RawValue:MemoryBlock");
}

void CFMutableArray::RawValue(CFIndex index, CFTypeRef value)
{
    AssertValidObject(QStringLiteral("RawValue:Integer"), className);
    SetAt(index, Present(value, "RawValue:Integer"), "RawValue:Integer");
}

void CFMutableArray::Remove(CFIndex index)
{
    AssertValidObject(QStringLiteral("Remove"), className);
    // An index outside the array is ignored, not raised; with 3 elements, Remove(3) changes
    // nothing.
    if (index >= 0 && index < CFArrayGetCount(pCFObjectRef))
        CFArrayRemoveValueAtIndex(pCFObjectRef, index);
}

void CFMutableArray::RemoveAll()
{
    AssertValidObject(QStringLiteral("RemoveAll"), className);
    CFArrayRemoveAllValues(pCFObjectRef);
}

void CFMutableArray::Exchange(CFIndex index1, CFIndex index2)
{
    AssertValidObject(QStringLiteral("Exchange"), className);
    // Both indices are checked before any change, so a bad second index leaves the array
    // untouched.
    CheckIndex(index1, "Exchange", className);
    CheckIndex(index2, "Exchange", className);
    CFArrayExchangeValuesAtIndices(pCFObjectRef, index1, index2);
}
