#pragma once

#include "platform/CFObject.h"
#include "platform/CFPropertyList.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class CFMutableData;

// Runtime byte data. Bytes cross as they stand, with no text conversion. Starts and counts are
// checked: a bad one raises CFRangeException with the operation's name.
class CFData : public CFObject, public CFPropertyList
{
public:
    // Empty data.
    CFData();
    // A copy of the block's first count bytes; count 0 makes empty data without looking at the
    // block. Otherwise a null block raises NilObjectException and a count below 0 or beyond the
    // block CFRangeException.
    CFData(const std::optional<QByteArray> &block, CFIndex count);
    // All of the block's bytes; a null block raises NilObjectException.
    explicit CFData(const std::optional<QByteArray> &block);
    // The bytes of a byte string.
    explicit CFData(const QByteArray &bytes);
    // Wraps a reference (see CFObject); anything but byte data raises CFTypeException.
    CFData(CFTypeRef reference, bool retain);

    // Replaces the held data by new data with the bytes (the conversion from a byte string).
    CFData &operator=(const QByteArray &bytes);
    // The conversion to a byte string: all the bytes.
    explicit operator QByteArray() const { return Value(); }

    CFIndex Length() const;
    std::shared_ptr<CFMutableData> GetMutableCopy() const;
    QByteArray Value() const;
    // count bytes from start (count 0: to the end); the range ends at the data's end at the latest.
    // A start outside 0 to Length or a negative count raises CFRangeException.
    QByteArray Value(CFIndex start, CFIndex count) const;
    // Parses the bytes as an XML property list: the wrapper of the result, or null with the parser's
    // fault in errorText.
    std::shared_ptr<CFObject> CreateObjectFromPropertyList(QString &errorText) const;

protected:
    struct NoData
    {
    };
    explicit CFData(NoData) {}
    // Replaces the held reference by new data with the bytes.
    void Build(const QByteArray &bytes, bool isMutable, const QString &className);
    static QByteArray Prefix(const std::optional<QByteArray> &block, CFIndex count, const QString &method,
                             const QString &className);

private:
    QByteArray GetBytes(CFIndex start, CFIndex count) const;
};
