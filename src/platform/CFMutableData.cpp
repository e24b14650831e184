/*
 * Wraps runtime byte data that can be changed in place. Each constructor starts from
 * CFData(NoData()) and then either builds mutable content with Build or takes over a reference and
 * checks that it is mutable byte data. Each editing method first calls AssertValidObject, then
 * checks its arguments against the current data length or the block's size, and only then calls
 * the runtime. Runtime calls that report success are passed to Check, which turns a refusal into
 * CFRangeException carrying the method's name.
 */
#include "platform/CFMutableData.h"

#include "platform/CFDataRuntime.h"
#include "platform/CFException.h"

namespace {
const QString className = QStringLiteral("CFMutableData");
}

CFMutableData::CFMutableData() : CFData(NoData())
{
    Build(QByteArray(), true, className);
}

CFMutableData::CFMutableData(const std::optional<QByteArray> &block, CFIndex count) : CFData(NoData())
{
    // The block goes through Prefix, tagged "Constructor", before Build makes the mutable data
    // from it.
    Build(Prefix(block, count, QStringLiteral("Constructor"), className), true, className);
}

CFMutableData::CFMutableData(const QByteArray &bytes) : CFData(NoData())
{
    Build(bytes, true, className);
}

CFMutableData::CFMutableData(CFTypeRef reference, bool retain) : CFData(NoData())
{
    // The reference is stored before AssertValidObject runs, because that check reads
    // pCFObjectRef. The count is taken only after the reference proves live, and the type check
    // comes last.
    pCFObjectRef = reference;
    AssertValidObject(QStringLiteral("Constructor"), className);
    if (retain)
        CFRetain(reference);
    AssertType(CFDataGetTypeID(), CFDataIsMutable, className);
}

CFMutableData &CFMutableData::operator=(const QByteArray &bytes)
{
    Build(bytes, true, className);
    return *this;
}

void CFMutableData::CheckRange(CFIndex start, CFIndex count, const char *method) const
{
    const CFIndex length = CFDataGetLength(pCFObjectRef);
    // Comparing count with length - start avoids overflowing start + count. With length 10, start
    // 8 and count 3, 3 > 2 raises; start 10 with count 0 passes as an empty range at the end.
    if (start < 0 || count < 0 || start > length || count > length - start)
        throw CFRangeException(QString::fromLatin1(method), className);
}

// A refusal left after the checks can only be the 32-bit length limit.
void CFMutableData::Check(bool done, const char *method) const
{
    if (!done)
        throw CFRangeException(QString::fromLatin1(method), className);
}

void CFMutableData::Append(const std::optional<QByteArray> &block)
{
    // The null check must come before block->size() is read.
    if (!block)
        throw NilObjectException();
    Append(block, block->size());
}

void CFMutableData::Append(const std::optional<QByteArray> &block, CFIndex count)
{
    AssertValidObject(QStringLiteral("Append"), className);
    if (!block)
        throw NilObjectException();
    // With a 5-byte block, a count of 6 raises, and a count of 0 appends nothing.
    if (count < 0 || count > block->size())
        throw CFRangeException(QStringLiteral("Append"), className);
    // first(count) passes only the leading count bytes of the block.
    Check(CFDataAppendBytes(pCFObjectRef, QByteArrayView(*block).first(count)), "Append");
}

void CFMutableData::Delete(CFIndex start, CFIndex count)
{
    AssertValidObject(QStringLiteral("Delete"), className);
    CheckRange(start, count, "Delete");
    CFDataDeleteBytes(pCFObjectRef, start, count);
}

void CFMutableData::Length(CFIndex length)
{
    AssertValidObject(QStringLiteral("Length"), className);
    // A negative length never reaches the runtime; it is reported like a refusal.
    Check(length >= 0 && CFDataSetLength(pCFObjectRef, length), "Length");
}

void CFMutableData::IncreaseLength(CFIndex extraLength)
{
    AssertValidObject(QStringLiteral("IncreaseLength"), className);
    Check(extraLength >= 0 && CFDataIncreaseLength(pCFObjectRef, extraLength), "IncreaseLength");
}

void CFMutableData::ReplaceBytes(CFIndex start, CFIndex count, const std::optional<QByteArray> &block)
{
    AssertValidObject(QStringLiteral("ReplaceBytes"), className);
    if (!block) {
        // Delete runs its own validity and range checks.
        Delete(start, count);
        return;
    }
    // The range is checked against the data before the runtime call, so only a runtime refusal
    // reaches Check.
    CheckRange(start, count, "ReplaceBytes");
    Check(CFDataReplaceBytes(pCFObjectRef, start, count, *block), "ReplaceBytes");
}
