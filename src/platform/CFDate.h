#pragma once

#include "platform/CFObject.h"

#include <QDateTime>

// A runtime date. Its absolute time counts seconds from the reference moment, 1 January 2001,
// 00:00:00 UTC; the conversions both ways use that moment, so a date survives the round trip.
class CFDate : public CFObject
{
public:
    // An invalid date raises NilObjectException.
    explicit CFDate(const QDateTime &date);
    // Wraps a reference (see CFObject); anything but a date raises CFTypeException.
    CFDate(CFTypeRef reference, bool retain);

    explicit operator QDateTime() const;

    static QDateTime ReferenceMoment();
};
