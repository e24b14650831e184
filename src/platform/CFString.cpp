/*
 * Wraps a handle from the string runtime in an object that checks it. Constructors make the handle
 * with a CFString runtime call and then have AssertValidObject check that one was made. Value
 * reads the text back as UTF-16 through CFStringGetCString, and the encodings, Characters and the
 * comparison operators all work on that text. Compare and the copies go back to the runtime with
 * the held handle.
 */
#include "platform/CFString.h"

#include "platform/CFException.h"
#include "platform/CFMutableString.h"
#include "platform/CFStringRuntime.h"

#include <QStringEncoder>

namespace {
const QString className = QStringLiteral("CFString");
}

CFString::CFString()
{
    // The empty view makes a string of length 0 rather than a failure.
    pCFObjectRef = CFStringCreateWithCharacters(QStringView());
    AssertValidObject(QStringLiteral("Constructor"), className);
}

CFString::CFString(const QString &text)
{
    Build(text);
}

// The null argument gives AssertType no method name to report.
CFString::CFString(CFTypeRef reference, bool retain) : CFObject(reference, retain)
{
    AssertType(CFStringGetTypeID(), nullptr, className);
}

CFString::CFString(const CFString *other)
{
    if (!other)
        throw NilObjectException();
    pCFObjectRef = CFStringCreateCopy(other->Handle());
    AssertValidObject(QStringLiteral("Constructor"), className);
}

CFString::CFString(const CFString *other, CFIndex start, CFIndex length)
{
    if (!other)
        throw NilObjectException();
    other->AssertValidObject(QStringLiteral("Constructor"), className);
    const CFIndex size = CFStringGetLength(other->Handle());
    // Checking length against size - start keeps start + length from overflowing; with size 5,
    // start 3 allows length 2 but not 3.
    if (start < 0 || length < 0 || start > size || length > size - start)
        throw CFRangeException(QStringLiteral("Constructor"), className);
    pCFObjectRef = CFStringCreateWithSubstring(other->Handle(), start, length);
    AssertValidObject(QStringLiteral("Constructor"), className);
}

void CFString::Build(const QString &text)
{
    Adopt(CFStringCreateWithCharacters(text));
    AssertValidObject(QStringLiteral("Constructor"), className);
}

CFString &CFString::operator=(const QString &text)
{
    Build(text);
    return *this;
}

CFIndex CFString::Length() const
{
    AssertValidObject(QStringLiteral("Length"), className);
    return CFStringGetLength(pCFObjectRef);
}

QString CFString::Value() const
{
    AssertValidObject(QStringLiteral("Value"), className);
    const CFIndex n = CFStringGetLength(pCFObjectRef);
    // An empty string returns early, as it has no code units to copy.
    if (n == 0)
        return QString();
    QByteArray buffer;
    // The buffer holds 2 bytes per code unit plus a 2-byte terminator: "abc" needs 3 × 2 + 2 = 8
    // bytes.
    if (!CFStringGetCString(pCFObjectRef, buffer, 2 * n + 2, kCFStringEncodingUTF16))
        return QString();
    // Only the first n code units are read, which leaves the terminator out.
    return QString(reinterpret_cast<const QChar *>(buffer.constData()), n);
}

QByteArray CFString::Value(const char *encoding) const
{
    const QString text = Value();
    if (!encoding)
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QStringEncoder encoder(encoding);
    if (!encoder.isValid())
        return QByteArray();
    // An encoding that can't show a character is left for the encoder to handle.
    return encoder.encode(text);
}

QByteArray CFString::ASCIIString() const
{
    return Value("US-ASCII");
}

QByteArray CFString::UTF8String() const
{
    return Value("UTF-8");
}

QString CFString::Characters(CFIndex start, CFIndex length) const
{
    if (start < 1 || length < 0)
        throw CFRangeException(QStringLiteral("Characters"), className);
    // start is moved to 0-based for mid: on "Hello", Characters(2, 3) gives "ell"; a start past
    // the end gives an empty text.
    return Value().mid(start - 1, length);
}

int CFString::Operator_Compare(const QString &text) const
{
    const int order = Value().compare(text, Qt::CaseSensitive);
    // QString::compare can give any negative or positive number, so it is cut to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int CFString::Operator_Compare(const CFString *other) const
{
    // A null other always ranks after this string.
    return other ? Operator_Compare(other->Value()) : -1;
}

int CFString::Compare(const CFString *other, std::uint32_t options) const
{
    AssertValidObject(QStringLiteral("Compare"), className);
    if (!other)
        throw NilObjectException();
    other->AssertValidObject(QStringLiteral("Compare"), className);
    // Of the options, only kCFCompareCaseInsensitive has any effect.
    return CFStringCompare(pCFObjectRef, other->Handle(), options);
}

std::shared_ptr<CFMutableString> CFString::GetMutableCopy() const
{
    AssertValidObject(QStringLiteral("GetMutableCopy"), className);
    const CFTypeRef copy = CFStringCreateMutableCopy(pCFObjectRef);
    if (copy == 0)
        return nullptr;
    // The new handle's single count passes to the wrapper, so it is not retained again.
    return std::make_shared<CFMutableString>(copy, false);
}

std::shared_ptr<CFString> CFString::Copy() const
{
    AssertValidObject(QStringLiteral("Copy"), className);
    // The copy's count likewise goes to the wrapper without a second retain.
    return std::make_shared<CFString>(CFStringCreateCopy(pCFObjectRef), false);
}

QString operator+(const CFString &string, const QString &text)
{
    return string.Value() + text;
}

QString operator+(const QString &text, const CFString &string)
{
    return text + string.Value();
}
