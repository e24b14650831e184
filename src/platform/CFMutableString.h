#pragma once

#include "platform/CFString.h"

// A runtime string that can be edited in place. Every start, index and length is checked against
// the string and a bad one raises CFRangeException with the operation's name.
class CFMutableString : public CFString
{
public:
    // An empty mutable string.
    CFMutableString();
    // A mutable string with the text.
    explicit CFMutableString(const QString &text);
    // Wraps a reference; anything but a mutable string raises CFTypeException.
    CFMutableString(CFTypeRef reference, bool retain);

    // Replaces the held string by a new mutable string with the text.
    CFMutableString &operator=(const QString &text);

    // Null arguments raise NilObjectException.
    void Append(const CFString *other);
    void Capitalize();
    void Delete(CFIndex start, CFIndex length);
    // index from 0 to Length; Length appends.
    void Insert(CFIndex index, const CFString *other);
    void ToLowercase();
    void ToUppercase();
    // Cuts the string to length or extends it with repeats of padString from padIndex on.
    void Pad(CFIndex length, const CFString *padString, CFIndex padIndex);
    void Trim(const CFString *trimString);
    void Trim();
    // Keeps the first length code units.
    void Truncate(CFIndex length);

private:
    void Assign(const QString &text);
};
