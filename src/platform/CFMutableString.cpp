/*
 * Wraps a runtime string that is edited in place. Each edit calls AssertValidObject on this
 * wrapper, and on any CFString argument, before touching the runtime. Start, index and length
 * arguments go through rangeCheck, which raises CFRangeException named after the operation.
 * Construction from text and assignment share Assign, which swaps in a fresh empty mutable string
 * and appends the text, so an assignment replaces the held object instead of editing it.
 */
#include "platform/CFMutableString.h"

#include "platform/CFException.h"
#include "platform/CFStringRuntime.h"

namespace {
const QString className = QStringLiteral("CFMutableString");

// Turns a false condition into CFRangeException tagged with the method name and this class.
void rangeCheck(bool ok, const char *method)
{
    if (!ok)
        throw CFRangeException(QString::fromLatin1(method), className);
}
} // namespace

CFMutableString::CFMutableString() : CFString(NoString())
{
    pCFObjectRef = CFStringCreateMutable();
    AssertValidObject(QStringLiteral("Constructor"), className);
}

CFMutableString::CFMutableString(const QString &text) : CFString(NoString())
{
    Assign(text);
}

CFMutableString::CFMutableString(CFTypeRef reference, bool retain) : CFString(NoString())
{
    pCFObjectRef = reference;
    AssertValidObject(QStringLiteral("Constructor"), className);
    // The count is taken only once the reference is known to be live; the mutability check comes
    // after it.
    if (retain)
        CFRetain(reference);
    AssertType(CFStringGetTypeID(), CFStringIsMutable, className);
}

CFMutableString &CFMutableString::operator=(const QString &text)
{
    Assign(text);
    return *this;
}

void CFMutableString::Assign(const QString &text)
{
    // Adopt releases the old string before holding the new one. A failed creation is reported as
    // "Constructor", even when it happens through operator=.
    Adopt(CFStringCreateMutable());
    AssertValidObject(QStringLiteral("Constructor"), className);
    // The temporary wrapper lives only until Assign returns; the text reaches the held string
    // through Append.
    const CFString appended(text);
    Append(&appended);
}

void CFMutableString::Append(const CFString *other)
{
    AssertValidObject(QStringLiteral("Append"), className);
    if (!other)
        throw NilObjectException();
    other->AssertValidObject(QStringLiteral("Append"), className);
    CFStringAppend(pCFObjectRef, other->Handle());
}

void CFMutableString::Capitalize()
{
    AssertValidObject(QStringLiteral("Capitalize"), className);
    CFStringCapitalize(pCFObjectRef);
}

void CFMutableString::Delete(CFIndex start, CFIndex length)
{
    AssertValidObject(QStringLiteral("Delete"), className);
    const CFIndex size = CFStringGetLength(pCFObjectRef);
    // Subtracting instead of adding avoids overflow. With size 5, start 3 and length 3, 3 > 2
    // raises; start 5 with length 0 passes.
    rangeCheck(start >= 0 && length >= 0 && start <= size && length <= size - start, "Delete");
    CFStringDelete(pCFObjectRef, start, length);
}

void CFMutableString::Insert(CFIndex index, const CFString *other)
{
    AssertValidObject(QStringLiteral("Insert"), className);
    if (!other)
        throw NilObjectException();
    other->AssertValidObject(QStringLiteral("Insert"), className);
    // An index equal to the length is allowed, so inserting there appends.
    rangeCheck(index >= 0 && index <= CFStringGetLength(pCFObjectRef), "Insert");
    CFStringInsert(pCFObjectRef, index, other->Handle());
}

void CFMutableString::ToLowercase()
{
    AssertValidObject(QStringLiteral("ToLowercase"), className);
    CFStringLowercase(pCFObjectRef);
}

void CFMutableString::ToUppercase()
{
    AssertValidObject(QStringLiteral("ToUppercase"), className);
    CFStringUppercase(pCFObjectRef);
}

void CFMutableString::Pad(CFIndex length, const CFString *padString, CFIndex padIndex)
{
    AssertValidObject(QStringLiteral("Pad"), className);
    if (!padString)
        throw NilObjectException();
    padString->AssertValidObject(QStringLiteral("Pad"), className);
    const CFIndex padLength = CFStringGetLength(padString->Handle());
    const bool extends = length > CFStringGetLength(pCFObjectRef);
    // padIndex must fall inside padString, except that 0 is also accepted when the string does not
    // grow. For "abc" with an empty pad string, length 2 passes and shortens the string, while
    // length 5 raises.
    rangeCheck(length >= 0 && padIndex >= 0 && (padIndex < padLength || (!extends && padIndex == 0)), "Pad");
    CFStringPad(pCFObjectRef, padString->Handle(), length, padIndex);
}

void CFMutableString::Trim(const CFString *trimString)
{
    AssertValidObject(QStringLiteral("Trim(CFString)"), className);
    if (!trimString)
        throw NilObjectException();
    trimString->AssertValidObject(QStringLiteral("Trim(CFString)"), className);
    CFStringTrim(pCFObjectRef, trimString->Handle());
}

void CFMutableString::Trim()
{
    AssertValidObject(QStringLiteral("Trim"), className);
    CFStringTrimWhitespace(pCFObjectRef);
}

void CFMutableString::Truncate(CFIndex length)
{
    AssertValidObject(QStringLiteral("Truncate"), className);
    const CFIndex size = CFStringGetLength(pCFObjectRef);
    // For size 5 and length 2, Delete removes 3 units starting at index 2 and repeats the range
    // check itself.
    rangeCheck(length >= 0 && length <= size, "Truncate");
    Delete(length, size - length);
}
