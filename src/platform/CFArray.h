#pragma once

#include "platform/CFObject.h"
#include "platform/CFPropertyList.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <optional>

class CFMutableArray;

// A runtime array of object references. Raw values are the references themselves; in a byte block
// each takes kRawValueSize bytes, little-endian. Indexes count from 0 and are checked: an index
// outside the array raises CFRangeException with the operation's name.
class CFArray : public CFObject, public CFPropertyList
{
public:
    static constexpr CFIndex kRawValueSize = 8;

    // An empty array without element callbacks.
    CFArray();
    // An array of the objects (an empty list makes the empty array); a null entry raises
    // NilObjectException. The array takes a count on each element.
    explicit CFArray(const QList<const CFObject *> &objects);
    // An array of the first count references of the block. A null block raises NilObjectException,
    // a count below 0 or beyond the block CFRangeException, a reference to no live object
    // CFNilObjectException ("Constructor", "CFArray").
    CFArray(const std::optional<QByteArray> &values, CFIndex count);
    // Wraps a reference (see CFObject); anything but an array raises CFTypeException.
    CFArray(CFTypeRef reference, bool retain);

    CFIndex Count() const;
    // A new wrapper of the element's kind holding a count of its own; null for a 0 element.
    std::shared_ptr<CFObject> Value(CFIndex index) const;
    // The wrappers of the elements of the range, 0 elements left out. A start below 0 is taken as 0
    // and the range ends at the array's end at the latest; a negative count raises CFRangeException.
    QList<std::shared_ptr<CFObject>> Values(CFIndex start, CFIndex count) const;
    // The element without a count of its own, valid while the array holds it.
    CFTypeRef RawValue(CFIndex index) const;
    QList<CFTypeRef> RawValues(CFIndex start, CFIndex count) const;
    // A mutable copy with the same elements and callbacks; null when none is made.
    std::shared_ptr<CFMutableArray> GetMutableCopy() const;

    // Reads the reference at a raw value's place in a block.
    static CFTypeRef RawValueAt(const QByteArray &block, CFIndex index);
    // A block holding the references.
    static QByteArray RawBlock(const QList<CFTypeRef> &references);

protected:
    struct NoArray
    {
    };
    explicit CFArray(NoArray) {}
    void CheckIndex(CFIndex index, const char *method, const QString &className) const;
};
