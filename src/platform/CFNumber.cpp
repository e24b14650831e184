/*
 * Wraps a runtime number whose values cross as doubles. CreateNumberOfType backs every constructor
 * and setter. It narrows the double into an 8-byte block in the layout of the requested type code
 * and calls CFNumberCreate with the block. It then Adopts the result, so each setter replaces the
 * held number rather than changing it. Readers assert a live object and ask the runtime for the
 * number's type, width, value or ordering.
 */
#include "platform/CFNumber.h"

#include "platform/CFException.h"
#include "platform/CFNumberRuntime.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {
const QString className = QStringLiteral("CFNumber");

// The framework's conversion of a double to a 32-bit integer: toward zero, saturating, NaN as 0.
qint32 toInteger(double value)
{
    if (std::isnan(value))
        return 0;
    // 3e9 becomes 2147483647. Values inside the range fall through to the cast, which drops the
    // fraction: -2.7 becomes -2.
    if (value >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (value <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(value);
}
} // namespace

CFNumber::CFNumber(double value, int numberType)
{
    CreateNumberOfType(value, numberType, QStringLiteral("Constructor"));
}

CFNumber::CFNumber(double value)
{
    CreateNumberOfType(value, kCFNumberFloat64Type, QStringLiteral("Operator_Convert"));
}

CFNumber::CFNumber(CFTypeRef reference, bool retain) : CFObject(reference, retain)
{
    AssertType(CFNumberGetTypeID(), nullptr, className);
}

CFNumber &CFNumber::operator=(double value)
{
    CreateNumberOfType(value, kCFNumberFloat64Type, QStringLiteral("Operator_Convert"));
    return *this;
}

void CFNumber::CreateNumberOfType(double value, int numberType, const QString &method)
{
    // The block is zeroed and sized for the widest type (8 bytes), so narrower writes leave the
    // remaining bytes at 0.
    unsigned char block[8] = {};
    int code = numberType;
    const qint32 whole = toInteger(value);
    switch (numberType) {
    case kCFNumberSInt8Type:
    case kCFNumberCharType: {
        // Narrow widths take the already saturated 32-bit value and keep its low bits: 300 as
        // SInt8 is stored as 44.
        const qint8 b = qint8(whole);
        std::memcpy(block, &b, 1);
        break;
    }
    case kCFNumberSInt16Type:
    case kCFNumberShortType: {
        const qint16 s = qint16(whole);
        std::memcpy(block, &s, 2);
        break;
    }
    case kCFNumberSInt32Type:
    case kCFNumberIntType:
    // Long and CFIndex are 4 bytes wide in this runtime, so they share the 32-bit path.
    case kCFNumberLongType:
    case kCFNumberCFIndexType:
        std::memcpy(block, &whole, 4);
        break;
    case kCFNumberFloat32Type: {
        const float f = float(value);
        std::memcpy(block, &f, 4);
        break;
    }
    case kCFNumberFloat64Type:
    case kCFNumberDoubleType:
        std::memcpy(block, &value, 8);
        break;
    default:
        std::memcpy(block, &value, 8);
        // The block holds a double here, so the code must become Float64 to match how the bytes
        // are read back.
        code = kCFNumberFloat64Type;
        break;
    }
    // If creation returns 0, AssertValidObject raises with the caller's method name, after the old
    // number has already been released.
    Adopt(CFNumberCreate(code, block));
    AssertValidObject(method, className);
}

int CFNumber::Type() const
{
    AssertValidObject(QStringLiteral("Type"), className);
    return CFNumberGetType(pCFObjectRef);
}

bool CFNumber::IsFloatType() const
{
    AssertValidObject(QStringLiteral("IsFloat"), className);
    return CFNumberIsFloatType(pCFObjectRef);
}

int CFNumber::ByteSize() const
{
    AssertValidObject(QStringLiteral("ByteSize"), className);
    return int(CFNumberGetByteSize(pCFObjectRef));
}

double CFNumber::Value() const
{
    AssertValidObject(QStringLiteral("Value"), className);
    double value = 0;
    // The success flag is not checked. An integer number is read back as its double even when that
    // conversion is inexact, and a float number as its stored double.
    CFNumberGetValue(pCFObjectRef, kCFNumberFloat64Type, &value);
    return value;
}

void CFNumber::Value(double value)
{
    CreateNumberOfType(value, kCFNumberFloat64Type, QStringLiteral("Value"));
}

void CFNumber::SetValue(double value, int numberType)
{
    CreateNumberOfType(value, numberType, QStringLiteral("SetValue"));
}

int CFNumber::Compare(const CFNumber *other) const
{
    AssertValidObject(QStringLiteral("Compare"), className);
    if (!other)
        throw NilObjectException();
    other->AssertValidObject(QStringLiteral("Compare"), className);
    // The runtime compares the numbers by value, so an integer 3 and a float 3.0 compare equal.
    return CFNumberCompare(pCFObjectRef, other->GetReference(), nullptr);
}
