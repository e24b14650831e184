#pragma once

#include "platform/CFObject.h"
#include "platform/CFPropertyList.h"

// A runtime number. Values cross as doubles; Type tells how the number is stored. The integer
// codes keep the value cut to their width; 64-bit integer codes, code 12 and unknown codes are
// stored as 64-bit floats (code 6).
class CFNumber : public CFObject, public CFPropertyList
{
public:
    // A number of the type holding the value.
    CFNumber(double value, int numberType);
    // The conversion from a double: a 64-bit float number.
    explicit CFNumber(double value);
    // Wraps a reference (see CFObject); anything but a number raises CFTypeException.
    CFNumber(CFTypeRef reference, bool retain);

    CFNumber &operator=(double value);
    explicit operator double() const { return Value(); }

    int Type() const;
    int GetType() const { return Type(); }
    bool IsFloatType() const;
    int ByteSize() const;
    double Value() const;
    double GetValue() const { return Value(); }
    // Replaces the held number by a 64-bit float number.
    void Value(double value);
    void SetValue(double value, int numberType);
    // -1, 0 or 1; a null other raises NilObjectException.
    int Compare(const CFNumber *other) const;
    bool GreaterThan(const CFNumber *other) const { return Compare(other) == 1; }
    bool LessThan(const CFNumber *other) const { return Compare(other) == -1; }

private:
    void CreateNumberOfType(double value, int numberType, const QString &method);
};
