#pragma once

#include "platform/CFObject.h"
#include "platform/CFPropertyList.h"

#include <QByteArray>
#include <QString>

#include <memory>

class CFMutableString;

// A runtime string: text as UTF-16 code units. Lengths, starts and indexes count code units from 0;
// Characters counts characters of the text from 1.
class CFString : public CFObject, public CFPropertyList
{
public:
    // An empty string.
    CFString();
    // A string with the text; raises CFNilObjectException ("Constructor", "CFString") when none is made.
    explicit CFString(const QString &text);
    // Wraps a reference (see CFObject); a reference to anything but a string raises CFTypeException.
    CFString(CFTypeRef reference, bool retain);
    // A copy of other; a null other raises NilObjectException.
    explicit CFString(const CFString *other);
    // A copy of length code units of other from start; a range outside it raises CFRangeException.
    CFString(const CFString *other, CFIndex start, CFIndex length);

    // Replaces the held string by a new one with the text (the conversion from text).
    CFString &operator=(const QString &text);

    CFIndex Length() const;
    QString Value() const;
    // The text in the named encoding (as QStringEncoder names them); null gives the UTF-16 code units
    // in host byte order, untagged. An encoding the system does not know gives an empty block.
    QByteArray Value(const char *encoding) const;
    QString NativeString() const { return Value(); }
    QByteArray NativeString(const char *encoding) const { return Value(encoding); }
    QByteArray ASCIIString() const;
    QByteArray UTF8String() const;
    // length characters from the 1-based position start; start below 1 or a negative length raise
    // CFRangeException.
    QString Characters(CFIndex start, CFIndex length) const;

    explicit operator QString() const { return Value(); }
    // Three-way comparison of the texts, code unit by code unit.
    int Operator_Compare(const QString &text) const;
    // -1 for a null other.
    int Operator_Compare(const CFString *other) const;
    // CFStringCompare with the options; a null other raises NilObjectException.
    int Compare(const CFString *other, std::uint32_t options) const;

    std::shared_ptr<CFMutableString> GetMutableCopy() const;
    std::shared_ptr<CFString> Copy() const;

protected:
    struct NoString
    {
    };
    explicit CFString(NoString) {}
    void Build(const QString &text);
};

QString operator+(const CFString &string, const QString &text);
QString operator+(const QString &text, const CFString &string);
inline bool operator==(const CFString &string, const QString &text)
{
    return string.Operator_Compare(text) == 0;
}
inline bool operator!=(const CFString &string, const QString &text)
{
    return string.Operator_Compare(text) != 0;
}
inline bool operator<(const CFString &string, const QString &text)
{
    return string.Operator_Compare(text) < 0;
}
inline bool operator>(const CFString &string, const QString &text)
{
    return string.Operator_Compare(text) > 0;
}
