/*
 * Converts between QDateTime and runtime dates by shifting epoch seconds by the reference moment.
 * The constructor subtracts the moment's seconds, and the conversion back adds them and rounds to
 * whole milliseconds.
 */
#include "platform/CFDate.h"

#include "platform/CFDateRuntime.h"
#include "platform/CFException.h"

#include <cmath>

namespace {
const QString className = QStringLiteral("CFDate");

double totalSeconds(const QDateTime &date)
{
    return double(date.toMSecsSinceEpoch()) / 1000.0;
}
} // namespace

QDateTime CFDate::ReferenceMoment()
{
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0, 0), Qt::UTC);
}

CFDate::CFDate(const QDateTime &date)
{
    if (!date.isValid())
        throw NilObjectException();
    // Example: 2001-01-01T00:00:10Z becomes 10.0.
    pCFObjectRef = CFDateCreate(totalSeconds(date) - totalSeconds(ReferenceMoment()));
    AssertValidObject(QStringLiteral("Constructor"), className);
}

CFDate::CFDate(CFTypeRef reference, bool retain) : CFObject(reference, retain)
{
    AssertType(CFDateGetTypeID(), nullptr, className);
}

CFDate::operator QDateTime() const
{
    const double t = CFDateGetAbsoluteTime(pCFObjectRef);
    const double seconds = t + totalSeconds(ReferenceMoment());
    // QDateTime keeps milliseconds, so the seconds are rounded to the nearest one. Example: 60.25
    // becomes 60250 ms past the reference moment.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), Qt::UTC);
}
