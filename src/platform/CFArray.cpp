/*
 * Wraps a runtime array reference, built from wrapped objects, from a block of raw references, or
 * from an existing reference. Every accessor first checks that the object is valid and then checks
 * the index or range. Elements come back raw (without a count of their own) or as new wrappers
 * made through CoreFoundation::CreateObjectFromReference.
 */
#include "platform/CFArray.h"

#include "platform/CFArrayRuntime.h"
#include "platform/CFException.h"
#include "platform/CFMutableArray.h"
#include "platform/CoreFoundation.h"

#include <QtEndian>

namespace {
const QString className = QStringLiteral("CFArray");
}

CFArray::CFArray()
{
    // Made with no element callbacks, so the array takes no count on its elements.
    pCFObjectRef = CFArrayCreate({}, nullptr);
    AssertValidObject(QStringLiteral("Constructor"), className);
}

CFArray::CFArray(const QList<const CFObject *> &objects)
{
    if (objects.isEmpty()) {
        // An empty list gives the same callback-less array as the default constructor.
        pCFObjectRef = CFArrayCreate({}, nullptr);
        AssertValidObject(QStringLiteral("Constructor"), className);
        return;
    }
    QList<CFTypeRef> references;
    for (const CFObject *object : objects) {
        // Every entry is checked before the array is created, so a null entry leaves no partial
        // array.
        if (!object)
            throw NilObjectException();
        references.append(object->GetReference());
    }
    pCFObjectRef = CFArrayCreate(references, CoreFoundation::ArrayCallbacks());
    AssertValidObject(QStringLiteral("Constructor"), className);
}

CFArray::CFArray(const std::optional<QByteArray> &values, CFIndex count)
{
    if (!values)
        throw NilObjectException();
    // Only whole values count: a 20-byte block holds 2, so a count of 3 raises.
    if (count < 0 || count > values->size() / kRawValueSize)
        throw CFRangeException(QStringLiteral("Constructor"), className);
    QList<CFTypeRef> references;
    for (CFIndex i = 0; i < count; ++i)
        references.append(RawValueAt(*values, i));
    pCFObjectRef = CFArrayCreate(references, CoreFoundation::ArrayCallbacks());
    AssertValidObject(QStringLiteral("Constructor"), className);
}

CFArray::CFArray(CFTypeRef reference, bool retain) : CFObject(reference, retain)
{
    // The reference must be an array; no further check is made on its elements.
    AssertType(CFArrayGetTypeID(), nullptr, className);
}

CFIndex CFArray::Count() const
{
    AssertValidObject(QStringLiteral("Count"), className);
    return CFArrayGetCount(pCFObjectRef);
}

void CFArray::CheckIndex(CFIndex index, const char *method, const QString &name) const
{
    // Reads the count directly; callers must check the object's validity first.
    if (index < 0 || index >= CFArrayGetCount(pCFObjectRef))
        throw CFRangeException(QString::fromLatin1(method), name);
}

CFTypeRef CFArray::RawValue(CFIndex index) const
{
    AssertValidObject(QStringLiteral("RawValue"), className);
    // Validity is checked before the index, so an invalid object is never asked for its count.
    CheckIndex(index, "RawValue", className);
    return CFArrayGetValueAtIndex(pCFObjectRef, index);
}

std::shared_ptr<CFObject> CFArray::Value(CFIndex index) const
{
    const CFTypeRef element = RawValue(index);
    // The wrapper takes a count of its own, so it stays valid after the array releases the
    // element.
    return element == 0 ? nullptr : CoreFoundation::CreateObjectFromReference(element, true);
}

QList<CFTypeRef> CFArray::RawValues(CFIndex start, CFIndex count) const
{
    AssertValidObject(QStringLiteral("RawValues"), className);
    // A negative count raises even when start lies beyond the end.
    if (count < 0)
        throw CFRangeException(QStringLiteral("RawValues"), className);
    const CFIndex size = CFArrayGetCount(pCFObjectRef);
    start = qMax<CFIndex>(start, 0);
    if (start >= size)
        return {};
    // For example, size 5, start 3 and count 10 read 2 values.
    count = qMin(count, size - start);
    QList<CFTypeRef> values;
    CFArrayGetValues(pCFObjectRef, start, count, values);
    return values;
}

QList<std::shared_ptr<CFObject>> CFArray::Values(CFIndex start, CFIndex count) const
{
    QList<std::shared_ptr<CFObject>> wrappers;
    for (CFTypeRef value : RawValues(start, count)) {
        // An array without callbacks may hold handles whose objects have gone; they are left out.
        if (value == 0 || !CFRuntimeIsLive(value))
            continue;
        // A reference that CreateObjectFromReference turns into no wrapper is left out as well.
        if (auto wrapper = CoreFoundation::CreateObjectFromReference(value, true))
            wrappers.append(wrapper);
    }
    return wrappers;
}

std::shared_ptr<CFMutableArray> CFArray::GetMutableCopy() const
{
    AssertValidObject(QStringLiteral("GetMutableCopy"), className);
    const CFTypeRef copy = CFArrayCreateMutableCopy(0, pCFObjectRef);
    if (copy == 0)
        return nullptr;
    // The copy is wrapped with retain false, unlike the borrowed elements in Value, which pass
    // true.
    return std::make_shared<CFMutableArray>(copy, false);
}

CFTypeRef CFArray::RawValueAt(const QByteArray &block, CFIndex index)
{
    // An index outside the block reads as 0 instead of raising, and trailing bytes short of a
    // whole value are ignored.
    if (index < 0 || index >= block.size() / kRawValueSize)
        return 0;
    return qFromLittleEndian<quint64>(block.constData() + index * kRawValueSize);
}

QByteArray CFArray::RawBlock(const QList<CFTypeRef> &references)
{
    // Each reference takes 8 bytes, so 3 references give a 24-byte block.
    QByteArray block(references.size() * kRawValueSize, '\0');
    for (qsizetype i = 0; i < references.size(); ++i)
        qToLittleEndian<quint64>(references.at(i), block.data() + i * kRawValueSize);
    return block;
}
