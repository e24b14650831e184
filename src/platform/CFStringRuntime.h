#pragma once

#include "platform/CFRuntime.h"

#include <QByteArray>
#include <QStringView>

// Strings of the object runtime: UTF-16 code units, immutable or mutable. Every start, index and
// length is checked; a call with a bad one fails and changes nothing.

using CFStringEncoding = std::uint32_t;
constexpr CFStringEncoding kCFStringEncodingUTF8 = 0x08000100;
constexpr CFStringEncoding kCFStringEncodingUTF16 = 0x0100; // host byte order

using CFOptionFlags = std::uint32_t;
constexpr CFOptionFlags kCFCompareCaseInsensitive = 1;

CFTypeID CFStringGetTypeID();
CFTypeRef CFStringCreateWithCharacters(QStringView characters);
CFTypeRef CFStringCreateWithQString(const QString &text);
CFTypeRef CFStringCreateCopy(CFTypeRef string);
// 0 when the range does not lie within the string.
CFTypeRef CFStringCreateWithSubstring(CFTypeRef string, CFIndex start, CFIndex length);
CFTypeRef CFStringCreateMutable();
CFTypeRef CFStringCreateMutableCopy(CFTypeRef string);

bool CFStringIsString(CFTypeRef ref);
bool CFStringIsMutable(CFTypeRef ref);
// 0 for a dead handle.
CFIndex CFStringGetLength(CFTypeRef string);
// The content; ok (when given) tells whether the handle named a string.
QString CFStringGetQString(CFTypeRef string, bool *ok = nullptr);
// Writes the string in the encoding, then a terminator, into buffer; false when it does not fit
// in bufferSize bytes or the encoding is not one of the two above.
bool CFStringGetCString(CFTypeRef string, QByteArray &buffer, CFIndex bufferSize, CFStringEncoding encoding);
// -1, 0 or 1; kCFCompareCaseInsensitive is the one flag looked at.
int CFStringCompare(CFTypeRef first, CFTypeRef second, CFOptionFlags options);

// Editing a mutable string; false for a dead or immutable string or a bad argument.
bool CFStringAppend(CFTypeRef string, CFTypeRef appended);
bool CFStringCapitalize(CFTypeRef string);
bool CFStringDelete(CFTypeRef string, CFIndex start, CFIndex length);
bool CFStringInsert(CFTypeRef string, CFIndex index, CFTypeRef inserted);
bool CFStringLowercase(CFTypeRef string);
bool CFStringUppercase(CFTypeRef string);
// Cuts the string to length, or extends it with repeats of padString from padIndex on.
bool CFStringPad(CFTypeRef string, CFTypeRef padString, CFIndex length, CFIndex padIndex);
bool CFStringTrim(CFTypeRef string, CFTypeRef trimString);
bool CFStringTrimWhitespace(CFTypeRef string);
