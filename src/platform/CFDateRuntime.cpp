/*
 * Dates of the object runtime: each date is a runtime instance whose body holds one fixed time,
 * and it is compared, hashed and described by that time.
 */
#include "platform/CFDateRuntime.h"

#include <QHash>

namespace {

class DateBody : public CFRuntimeBody
{
public:
    explicit DateBody(CFAbsoluteTime time) : time(time) {}
    bool equals(const CFRuntimeBody &other) const override
    {
        // The runtime calls equals only between bodies of the same registered type, so the cast
        // cannot meet a body of another kind.
        return time == static_cast<const DateBody &>(other).time;
    }
    std::size_t hash() const override { return qHash(time); }
    // Three decimals: a time of 12.34567 reads as 12.346.
    QString description() const override { return QString::number(time, 'f', 3); }
    const CFAbsoluteTime time;
};

} // namespace

CFTypeID CFDateGetTypeID()
{
    static const CFTypeID id = CFRuntimeRegisterClass("CFDate");
    return id;
}

CFTypeRef CFDateCreate(CFAbsoluteTime time)
{
    return CFRuntimeCreateInstance(CFDateGetTypeID(), std::make_unique<DateBody>(time));
}

CFAbsoluteTime CFDateGetAbsoluteTime(CFTypeRef date)
{
    const auto *body = CFRuntimeBodyOf<DateBody>(date, CFDateGetTypeID());
    // A dead or non-date handle gives 0, the same as the reference instant itself.
    return body ? body->time : 0;
}
