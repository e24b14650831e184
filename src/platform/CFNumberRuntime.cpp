/*
 * Implements numbers for the object runtime. CFNumberCreate reads the bytes as the width and kind
 * named by the type code, then stores them in a NumberBody. An integer code fills the integer
 * field and a float code fills the real field; type says which field holds the value. Readers
 * fetch the body through numberBody and get 0, false or "equal" when the handle names no live
 * number. CFNumberGetValue converts the stored value to the requested code and reports whether the
 * conversion was exact.
 */
#include "platform/CFNumberRuntime.h"

#include <QHash>

#include <cmath>
#include <cstring>

namespace {

// Codes 5, 6, 12 and 13 are float codes; every other known code holds an integer.
bool isFloatCode(CFNumberType type)
{
    return type == kCFNumberFloat32Type || type == kCFNumberFloat64Type || type == kCFNumberFloatType ||
           type == kCFNumberDoubleType;
}

class NumberBody : public CFRuntimeBody
{
public:
    NumberBody(CFNumberType type, qint64 integer, double real) : type(type), integer(integer), real(real) {}
    // Only the field that type selects holds a value; the other keeps its 0 from creation.
    double asDouble() const { return isFloatCode(type) ? real : double(integer); }
    bool equals(const CFRuntimeBody &other) const override
    {
        // Equality goes through compare, so an integer 3 equals a float 3.0.
        return compare(static_cast<const NumberBody &>(other)) == kCFCompareEqualTo;
    }
    // Hashing the double makes 3 and 3.0 hash alike, matching equals.
    std::size_t hash() const override { return qHash(asDouble()); }
    QString description() const override
    {
        // With 17 significant digits, the text of a double reads back as the same double.
        return isFloatCode(type) ? QString::number(real, 'g', 17) : QString::number(integer);
    }
    CFComparisonResult compare(const NumberBody &other) const
    {
        // When both numbers are integers, they are compared as 64-bit values, so integers beyond
        // 2^53 that differ still order correctly.
        if (!isFloatCode(type) && !isFloatCode(other.type))
            return integer < other.integer   ? kCFCompareLessThan
                   : integer > other.integer ? kCFCompareGreaterThan
                                             : kCFCompareEqualTo;
        const double a = asDouble();
        const double b = other.asDouble();
        // A NaN is neither less nor greater than anything, so it compares equal.
        return a < b ? kCFCompareLessThan : a > b ? kCFCompareGreaterThan : kCFCompareEqualTo;
    }

    const CFNumberType type;
    const qint64 integer;
    const double real;
};

const NumberBody *numberBody(CFTypeRef ref)
{
    return CFRuntimeBodyOf<NumberBody>(ref, CFNumberGetTypeID());
}

// memcpy reads the bytes without any alignment requirement on the source.
template <class T> T readAs(const void *bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

template <class T> bool writeInteger(const NumberBody &body, void *out)
{
    const double d = body.asDouble();
    // A float value is first cut toward zero.
    const qint64 whole = isFloatCode(body.type) ? qint64(std::trunc(d)) : body.integer;
    const T value = T(whole);
    std::memcpy(out, &value, sizeof value);
    // Reports exactness. Float 3.5 written as qint32 stores 3 and returns false because 3.0 !=
    // 3.5. Integer 300 written as qint8 stores 44 and returns false because 44 != 300.
    return qint64(value) == whole && (!isFloatCode(body.type) || double(whole) == d);
}

} // namespace

CFTypeID CFNumberGetTypeID()
{
    // The class is registered once, on the first call; later calls return the same id.
    static const CFTypeID id = CFRuntimeRegisterClass("CFNumber");
    return id;
}

CFIndex CFNumberTypeByteSize(CFNumberType type)
{
    switch (type) {
    case kCFNumberSInt8Type:
    case kCFNumberCharType:
        return 1;
    case kCFNumberSInt16Type:
    case kCFNumberShortType:
        return 2;
    case kCFNumberSInt32Type:
    case kCFNumberIntType:
    case kCFNumberFloat32Type:
    case kCFNumberFloatType:
    case kCFNumberLongType:
    case kCFNumberCFIndexType:
        return 4;
    case kCFNumberSInt64Type:
    case kCFNumberLongLongType:
    case kCFNumberFloat64Type:
    case kCFNumberDoubleType:
        return 8;
    default:
        return 0;
    }
}

CFTypeRef CFNumberCreate(CFNumberType type, const void *bytes)
{
    const CFIndex size = CFNumberTypeByteSize(type);
    // A size of 0 stands for an unknown code, so unknown codes are refused here along with missing
    // bytes.
    if (size == 0 || !bytes)
        return 0;
    qint64 integer = 0;
    double real = 0;
    if (isFloatCode(type))
        real = size == 4 ? double(readAs<float>(bytes)) : readAs<double>(bytes);
    else if (size == 1)
        integer = readAs<qint8>(bytes);
    else if (size == 2)
        integer = readAs<qint16>(bytes);
    else if (size == 4)
        integer = readAs<qint32>(bytes);
    else
        integer = readAs<qint64>(bytes);
    return CFRuntimeCreateInstance(CFNumberGetTypeID(), std::make_unique<NumberBody>(type, integer, real));
}

CFNumberType CFNumberGetType(CFTypeRef number)
{
    const NumberBody *body = numberBody(number);
    return body ? body->type : 0;
}

CFIndex CFNumberGetByteSize(CFTypeRef number)
{
    return CFNumberTypeByteSize(CFNumberGetType(number));
}

bool CFNumberIsFloatType(CFTypeRef number)
{
    const NumberBody *body = numberBody(number);
    return body && isFloatCode(body->type);
}

bool CFNumberGetValue(CFTypeRef number, CFNumberType type, void *out)
{
    const NumberBody *body = numberBody(number);
    const CFIndex size = CFNumberTypeByteSize(type);
    // Nothing is written for a dead handle or an unknown target code.
    if (!body || size == 0 || !out)
        return false;
    if (isFloatCode(type)) {
        const double d = body->asDouble();
        if (size == 4) {
            const float f = float(d);
            std::memcpy(out, &f, sizeof f);
            // Exact only when the float holds the same value: 0.5 passes and 0.1 fails.
            return double(f) == d;
        }
        std::memcpy(out, &d, sizeof d);
        // An integer body is exact unless its double loses digits; 2^53 + 1 becomes 2^53 and
        // reports false.
        return isFloatCode(body->type) || qint64(d) == body->integer;
    }
    switch (size) {
    case 1:
        return writeInteger<qint8>(*body, out);
    case 2:
        return writeInteger<qint16>(*body, out);
    case 4:
        return writeInteger<qint32>(*body, out);
    default:
        return writeInteger<qint64>(*body, out);
    }
}

CFComparisonResult CFNumberCompare(CFTypeRef first, CFTypeRef second, void *)
{
    const NumberBody *a = numberBody(first);
    const NumberBody *b = numberBody(second);
    if (!a || !b)
        return kCFCompareEqualTo;
    return a->compare(*b);
}
