/*
 * Implements the runtime's array type. Each array is an ArrayBody held by a runtime instance of
 * the CFArray type, and every public function first looks up that body with arrayBody, or with
 * mutableBody for changes, which refuses immutable arrays. Elements are plain handles; the
 * optional callbacks decide whether an element is retained when stored and released when removed,
 * and how it is compared and described. Creation retains what it stores, removal and replacement
 * release, and the body's destructor releases whatever is left. A failing change is refused before
 * any element or count is touched.
 */
#include "platform/CFArrayRuntime.h"

#include "platform/CFStringRuntime.h"

#include <QStringList>

namespace {

// Adapters that give CFRetain and CFRelease the callback signature; the allocator argument is not
// used.
CFTypeRef retainValue(const void *, CFTypeRef value)
{
    return CFRetain(value);
}

void releaseValue(const void *, CFTypeRef value)
{
    CFRelease(value);
}

// State of one array: the stored handles, the callbacks fixed at creation, whether changes are
// allowed, and a capacity where 0 means no limit.
class ArrayBody : public CFRuntimeBody
{
public:
    ArrayBody(const CFArrayCallBacks *callBacks, bool isMutable, CFIndex capacity)
        : callBacks(callBacks), isMutable(isMutable), capacity(capacity)
    {}
    // The list is emptied before the releases run, so while a release callback executes, the body
    // no longer lists the element being released.
    ~ArrayBody() override
    {
        const QList<CFTypeRef> values = std::exchange(this->values, {});
        for (CFTypeRef value : values)
            release(value);
    }

    // The cast relies on the runtime handing over a body of the same type. Elements are compared
    // pairwise with this array's equal callback only, or by handle when there is none. Arrays of
    // different lengths are unequal at once.
    bool equals(const CFRuntimeBody &other) const override
    {
        const auto &that = static_cast<const ArrayBody &>(other);
        if (values.size() != that.values.size())
            return false;
        for (qsizetype i = 0; i < values.size(); ++i) {
            const bool same = callBacks && callBacks->equal
                                  ? callBacks->equal(values.at(i), that.values.at(i))
                                  : values.at(i) == that.values.at(i);
            if (!same)
                return false;
        }
        return true;
    }

    // Gives "(a, b, c)". Each element's text comes from copyDescription, whose returned string is
    // released after conversion, or else is the handle in hexadecimal, for example 0x1f. An empty
    // array gives "()".
    QString description() const override
    {
        QStringList parts;
        for (CFTypeRef value : values) {
            QString text;
            if (callBacks && callBacks->copyDescription) {
                const CFTypeRef description = callBacks->copyDescription(value);
                text = CFStringGetQString(description);
                CFRelease(description);
            } else {
                text = QStringLiteral("0x%1").arg(value, 0, 16);
            }
            parts.append(text);
        }
        return QLatin1Char('(') + parts.join(QLatin1String(", ")) + QLatin1Char(')');
    }

    // An element may be stored when it is a live object, or any handle when nothing retains it.
    bool acceptable(CFTypeRef value) const { return callBacks ? CFRuntimeIsLive(value) : value != 0; }
    // retain and release do nothing for an array without callbacks or without that callback, which
    // is how such an array only keeps handles.
    void retain(CFTypeRef value) const
    {
        if (callBacks && callBacks->retain)
            callBacks->retain(nullptr, value);
    }
    void release(CFTypeRef value) const
    {
        if (callBacks && callBacks->release)
            callBacks->release(nullptr, value);
    }
    // Only a positive capacity limits growth: with capacity 2 and two elements the array is full,
    // while capacity 0 never is.
    bool full() const { return capacity > 0 && values.size() >= capacity; }

    QList<CFTypeRef> values;
    // Not owned by the body, so the callbacks struct must outlive every array made with it, as the
    // static kCFTypeArrayCallBacks does.
    const CFArrayCallBacks *const callBacks;
    const bool isMutable;
    const CFIndex capacity;
};

// Null unless ref is an instance of the array type; mutableBody also returns null for arrays made
// by CFArrayCreate.
ArrayBody *arrayBody(CFTypeRef ref)
{
    return CFRuntimeBodyOf<ArrayBody>(ref, CFArrayGetTypeID());
}

ArrayBody *mutableBody(CFTypeRef ref)
{
    ArrayBody *body = arrayBody(ref);
    return body && body->isMutable ? body : nullptr;
}

CFTypeRef describe(CFTypeRef value)
{
    return CFCopyDescription(value);
}

} // namespace

// Version 0. Retains and releases through the runtime's counts, describes with CFCopyDescription
// and compares with CFEqual.
const CFArrayCallBacks kCFTypeArrayCallBacks{0, retainValue, releaseValue, describe, CFEqual};

// The class is registered once, on the first call; later calls return the same id.
CFTypeID CFArrayGetTypeID()
{
    static const CFTypeID id = CFRuntimeRegisterClass("CFArray");
    return id;
}

// Each element is checked and then retained in order, so a refused one stops creation after the
// earlier ones were retained. The result is immutable and has no capacity limit.
CFTypeRef CFArrayCreate(const QList<CFTypeRef> &values, const CFArrayCallBacks *callBacks)
{
    auto body = std::make_unique<ArrayBody>(callBacks, false, 0);
    for (CFTypeRef value : values) {
        if (!body->acceptable(value))
            return 0; // the body's destructor gives back what was retained so far
        body->retain(value);
        body->values.append(value);
    }
    return CFRuntimeCreateInstance(CFArrayGetTypeID(), std::move(body));
}

// A negative capacity fails with 0; otherwise the new array starts empty.
CFTypeRef CFArrayCreateMutable(CFIndex capacity, const CFArrayCallBacks *callBacks)
{
    if (capacity < 0)
        return 0;
    return CFRuntimeCreateInstance(CFArrayGetTypeID(),
                                   std::make_unique<ArrayBody>(callBacks, true, capacity));
}

// The capacity must be 0 or at least the source's count: a capacity of 2 for a three-element
// source gives 0. The elements are not rechecked, since the source accepted them under the same
// callbacks, but each is retained again for the copy. The source may be immutable.
CFTypeRef CFArrayCreateMutableCopy(CFIndex capacity, CFTypeRef array)
{
    const ArrayBody *source = arrayBody(array);
    if (!source || capacity < 0 || (capacity > 0 && capacity < source->values.size()))
        return 0;
    auto body = std::make_unique<ArrayBody>(source->callBacks, true, capacity);
    for (CFTypeRef value : source->values) {
        body->retain(value);
        body->values.append(value);
    }
    return CFRuntimeCreateInstance(CFArrayGetTypeID(), std::move(body));
}

bool CFArrayIsArray(CFTypeRef ref)
{
    return arrayBody(ref) != nullptr;
}

bool CFArrayIsMutable(CFTypeRef ref)
{
    return mutableBody(ref) != nullptr;
}

// A non-array counts as empty, which lets CFArrayAppendValue ask for the count before knowing
// whether the array is mutable.
CFIndex CFArrayGetCount(CFTypeRef array)
{
    const ArrayBody *body = arrayBody(array);
    return body ? body->values.size() : 0;
}

CFTypeRef CFArrayGetValueAtIndex(CFTypeRef array, CFIndex index)
{
    const ArrayBody *body = arrayBody(array);
    if (!body || index < 0 || index >= body->values.size())
        return 0;
    return body->values.at(index);
}

// The range check is written as count > size - start so that start + count cannot overflow. With
// five elements, start 5 and count 0 succeed with an empty list, while start 6 fails. On failure
// the output list is left untouched.
bool CFArrayGetValues(CFTypeRef array, CFIndex start, CFIndex count, QList<CFTypeRef> &values)
{
    const ArrayBody *body = arrayBody(array);
    if (!body || start < 0 || count < 0 || start > body->values.size() || count > body->values.size() - start)
        return false;
    values = body->values.mid(start, count);
    return true;
}

// Appending is inserting at the current count. For a non-array that count is 0, and the insert
// then fails on the mutable check.
bool CFArrayAppendValue(CFTypeRef array, CFTypeRef value)
{
    return CFArrayInsertValueAtIndex(array, CFArrayGetCount(array), value);
}

// Fails for an immutable array, an index outside 0..count, a full array or a value the callbacks
// refuse. Only after all checks pass is the value retained and stored, shifting later elements up
// by one.
bool CFArrayInsertValueAtIndex(CFTypeRef array, CFIndex index, CFTypeRef value)
{
    ArrayBody *body = mutableBody(array);
    if (!body || index < 0 || index > body->values.size() || body->full() || !body->acceptable(value))
        return false;
    body->retain(value);
    body->values.insert(index, value);
    return true;
}

// The new value is retained before the old one is released, so setting an element to the handle it
// already holds never drops its count to zero in between.
bool CFArraySetValueAtIndex(CFTypeRef array, CFIndex index, CFTypeRef value)
{
    ArrayBody *body = mutableBody(array);
    if (!body || index < 0 || index >= body->values.size() || !body->acceptable(value))
        return false;
    body->retain(value);
    const CFTypeRef old = std::exchange(body->values[index], value);
    body->release(old);
    return true;
}

// takeAt removes the handle from the list before the release, so a release callback never sees it
// still stored.
bool CFArrayRemoveValueAtIndex(CFTypeRef array, CFIndex index)
{
    ArrayBody *body = mutableBody(array);
    if (!body || index < 0 || index >= body->values.size())
        return false;
    const CFTypeRef old = body->values.takeAt(index);
    body->release(old);
    return true;
}

// Works on a detached copy like the destructor. The array stays mutable and keeps its capacity.
bool CFArrayRemoveAllValues(CFTypeRef array)
{
    ArrayBody *body = mutableBody(array);
    if (!body)
        return false;
    const QList<CFTypeRef> old = std::exchange(body->values, {});
    for (CFTypeRef value : old)
        body->release(value);
    return true;
}

// Only the order changes, so no retain or release is needed. Equal indices are accepted and leave
// the array as it is.
bool CFArrayExchangeValuesAtIndices(CFTypeRef array, CFIndex first, CFIndex second)
{
    ArrayBody *body = mutableBody(array);
    const CFIndex count = body ? body->values.size() : 0;
    if (!body || first < 0 || second < 0 || first >= count || second >= count)
        return false;
    body->values.swapItemsAt(first, second);
    return true;
}
