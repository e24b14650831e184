/*
 * Wraps runtime byte data: every constructor and the assignment go through Build, which creates an
 * immutable or mutable runtime object, adopts it into pCFObjectRef and checks it. Prefix validates
 * a block-and-count pair before any object is made. Reads go through GetBytes, which clamps the
 * count to the data's end before copying. CreateObjectFromPropertyList hands the parsed result to
 * CoreFoundation for wrapping.
 */
#include "platform/CFData.h"

#include "platform/CFDataRuntime.h"
#include "platform/CFException.h"
#include "platform/CFMutableData.h"
#include "platform/CFString.h"
#include "platform/CoreFoundation.h"

namespace {
const QString className = QStringLiteral("CFData");
}

CFData::CFData()
{
    Build(QByteArray(), false, className);
}

CFData::CFData(const std::optional<QByteArray> &block, CFIndex count)
{
    Build(Prefix(block, count, QStringLiteral("Constructor"), className), false, className);
}

CFData::CFData(const std::optional<QByteArray> &block)
{
    if (!block)
        throw NilObjectException();
    Build(*block, false, className);
}

CFData::CFData(const QByteArray &bytes)
{
    Build(bytes, false, className);
}

CFData::CFData(CFTypeRef reference, bool retain) : CFObject(reference, retain)
{
    AssertType(CFDataGetTypeID(), nullptr, className);
}

CFData &CFData::operator=(const QByteArray &bytes)
{
    Build(bytes, false, className);
    return *this;
}

// For mutable data the bytes are appended to a new mutable object with capacity 0, which means no
// limit. If the append fails, that object is released and 0 is adopted, so the check after Adopt
// sees no object.
void CFData::Build(const QByteArray &bytes, bool isMutable, const QString &name)
{
    CFTypeRef data = 0;
    if (isMutable) {
        data = CFDataCreateMutable(0);
        if (!CFDataAppendBytes(data, bytes)) {
            CFRelease(data);
            data = 0;
        }
    } else {
        data = CFDataCreate(bytes);
    }
    Adopt(data);
    AssertValidObject(QStringLiteral("Constructor"), name);
}

QByteArray CFData::Prefix(const std::optional<QByteArray> &block, CFIndex count, const QString &method,
                          const QString &name)
{
    // Count 0 is tested before the null check, so (no block, 0) gives empty data instead of
    // raising NilObjectException.
    if (count == 0)
        return QByteArray();
    if (!block)
        throw NilObjectException();
    if (count < 0 || count > block->size())
        throw CFRangeException(method, name);
    // Example: with a 10-byte block, count 4 gives the first 4 bytes and count 11 raises.
    return block->left(count);
}

CFIndex CFData::Length() const
{
    AssertValidObject(QStringLiteral("Length"), className);
    return CFDataGetLength(pCFObjectRef);
}

std::shared_ptr<CFMutableData> CFData::GetMutableCopy() const
{
    AssertValidObject(QStringLiteral("GetMutableCopy"), className);
    const CFTypeRef copy = CFDataCreateMutableCopy(0, pCFObjectRef);
    if (copy == 0)
        return nullptr;
    return std::make_shared<CFMutableData>(copy, false);
}

QByteArray CFData::Value() const
{
    return GetBytes(0, 0);
}

QByteArray CFData::Value(CFIndex start, CFIndex count) const
{
    return GetBytes(start, count);
}

QByteArray CFData::GetBytes(CFIndex start, CFIndex count) const
{
    AssertValidObject(QStringLiteral("GetBytes"), className);
    const CFIndex length = CFDataGetLength(pCFObjectRef);
    if (start < 0 || start > length || count < 0)
        throw CFRangeException(QStringLiteral("GetBytes"), className);
    // Example: with length 10 and start 4, count 0 or count 20 both give 6 bytes, and start 10
    // gives none. The range therefore always lies within the data, so CFDataGetBytes accepts it.
    const CFIndex n = count == 0 ? length - start : qMin(count, length - start);
    QByteArray bytes;
    CFDataGetBytes(pCFObjectRef, start, n, bytes);
    return bytes;
}

std::shared_ptr<CFObject> CFData::CreateObjectFromPropertyList(QString &errorText) const
{
    AssertValidObject(QStringLiteral("CreateObjectFromPropertyList"), className);
    errorText.clear();
    CFTypeRef error = 0;
    // On failure the parser hands back a new string in error; it is wrapped with retain false
    // below.
    const CFTypeRef result = CFPropertyListCreateFromXMLData(pCFObjectRef, kCFPropertyListImmutable, &error);
    if (result != 0)
        return CoreFoundation::CreateObjectFromReference(result, false);
    if (error != 0)
        errorText = CFString(error, false).Value();
    return nullptr;
}
