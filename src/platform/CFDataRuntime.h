#pragma once

#include "platform/CFRuntime.h"

#include <QByteArray>
#include <QByteArrayView>

// Byte data of the object runtime, immutable or mutable, and the property-list parser. Ranges and
// lengths are checked; a call with a bad one fails and changes nothing. Lengths stay within 32 bits.

constexpr CFIndex kCFDataMaximumLength = 0x7fffffff;

CFTypeID CFDataGetTypeID();
CFTypeRef CFDataCreate(QByteArrayView bytes);
// capacity 0 means no limit.
CFTypeRef CFDataCreateMutable(CFIndex capacity);
CFTypeRef CFDataCreateMutableCopy(CFIndex capacity, CFTypeRef data);

bool CFDataIsData(CFTypeRef ref);
bool CFDataIsMutable(CFTypeRef ref);
CFIndex CFDataGetLength(CFTypeRef data);
// The bytes of the range; false when it does not lie within the data.
bool CFDataGetBytes(CFTypeRef data, CFIndex start, CFIndex length, QByteArray &bytes);
// All the bytes; ok (when given) tells whether the handle named byte data.
QByteArray CFDataGetQByteArray(CFTypeRef data, bool *ok = nullptr);

bool CFDataAppendBytes(CFTypeRef data, QByteArrayView bytes);
bool CFDataDeleteBytes(CFTypeRef data, CFIndex start, CFIndex length);
// Added bytes are zero.
bool CFDataSetLength(CFTypeRef data, CFIndex length);
bool CFDataIncreaseLength(CFTypeRef data, CFIndex extraLength);
bool CFDataReplaceBytes(CFTypeRef data, CFIndex start, CFIndex length, QByteArrayView bytes);

constexpr int kCFPropertyListImmutable = 0;
// Parses an XML property list of texts, byte data, numbers, Booleans, dates, arrays and dictionaries. Answers
// a new object, or 0 with a new string describing the fault in errorString (when given). External entities
// are never resolved and nesting deeper than 512 levels is refused.
CFTypeRef CFPropertyListCreateFromXMLData(CFTypeRef data, int mutabilityOption, CFTypeRef *errorString);
