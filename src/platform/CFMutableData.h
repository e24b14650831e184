#pragma once

#include "platform/CFData.h"

// Runtime byte data that can be changed. Every constructor makes mutable data. Ranges are checked
// against the data and counts against the block; a bad one raises CFRangeException.
class CFMutableData : public CFData
{
public:
    CFMutableData();
    CFMutableData(const std::optional<QByteArray> &block, CFIndex count);
    explicit CFMutableData(const QByteArray &bytes);
    // Wraps a reference; anything but mutable byte data raises CFTypeException.
    CFMutableData(CFTypeRef reference, bool retain);

    CFMutableData &operator=(const QByteArray &bytes);

    using CFData::Length;

    // A null block raises NilObjectException.
    void Append(const std::optional<QByteArray> &block);
    void Append(const std::optional<QByteArray> &block, CFIndex count);
    void Delete(CFIndex start, CFIndex count);
    // Sets the number of bytes; added bytes are zero.
    void Length(CFIndex length);
    void IncreaseLength(CFIndex extraLength);
    // Replaces the range by all of the block's bytes; a null block deletes the range.
    void ReplaceBytes(CFIndex start, CFIndex count, const std::optional<QByteArray> &block);

private:
    void CheckRange(CFIndex start, CFIndex count, const char *method) const;
    void Check(bool done, const char *method) const;
};
