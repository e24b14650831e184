#pragma once

#include "platform/CFRuntime.h"

// Numbers of the object runtime, with the widths of a 32-bit host (long and CFIndex take 4 bytes). A number
// keeps the value in the kind its type code names: integer codes as 64-bit integers cut to their width,
// floating codes as doubles (single precision rounded).

using CFNumberType = int;
constexpr CFNumberType kCFNumberSInt8Type = 1;
constexpr CFNumberType kCFNumberSInt16Type = 2;
constexpr CFNumberType kCFNumberSInt32Type = 3;
constexpr CFNumberType kCFNumberSInt64Type = 4;
constexpr CFNumberType kCFNumberFloat32Type = 5;
constexpr CFNumberType kCFNumberFloat64Type = 6;
constexpr CFNumberType kCFNumberCharType = 7;
constexpr CFNumberType kCFNumberShortType = 8;
constexpr CFNumberType kCFNumberIntType = 9;
constexpr CFNumberType kCFNumberLongType = 10;
constexpr CFNumberType kCFNumberLongLongType = 11;
constexpr CFNumberType kCFNumberFloatType = 12;
constexpr CFNumberType kCFNumberDoubleType = 13;
constexpr CFNumberType kCFNumberCFIndexType = 14;

enum CFComparisonResult { kCFCompareLessThan = -1, kCFCompareEqualTo = 0, kCFCompareGreaterThan = 1 };

CFTypeID CFNumberGetTypeID();
// Reads a value of the type's width from bytes (host byte order); 0 for an unknown type or no bytes.
CFTypeRef CFNumberCreate(CFNumberType type, const void *bytes);
// 0 for a dead handle.
CFNumberType CFNumberGetType(CFTypeRef number);
CFIndex CFNumberGetByteSize(CFTypeRef number);
bool CFNumberIsFloatType(CFTypeRef number);
// Writes the value converted to the type into out; false when the conversion is not exact or the
// handle names no number (out is then left alone).
bool CFNumberGetValue(CFTypeRef number, CFNumberType type, void *out);
// The numeric comparison; numbers that are not live compare equal.
CFComparisonResult CFNumberCompare(CFTypeRef first, CFTypeRef second, void *context);
// The width in bytes of a type code, 0 for an unknown one.
CFIndex CFNumberTypeByteSize(CFNumberType type);
