/*
 * Keeps a zero-filled 144-byte catalog record in a shared byte array. It reads and writes the
 * record's fields as little-endian values at fixed offsets, checking the record on every access.
 */
#include "platform/FSCatalogInfo.h"

#include "platform/CFException.h"
#include "platform/FSRefException.h"

#include <QtEndian>

FSCatalogInfo::FSCatalogInfo() : pFSCatalogInfoStruct(std::make_shared<QByteArray>(kSize, '\0')) {}

QByteArray &FSCatalogInfo::Record() const
{
    // A missing record and a truncated one both raise 4, since every field offset must lie within
    // the 144 bytes.
    if (!pFSCatalogInfoStruct || pFSCatalogInfoStruct->size() < kSize)
        throw FSRefException(4);
    return *pFSCatalogInfoStruct;
}

std::int32_t FSCatalogInfo::NodeID() const
{
    return qFromLittleEndian<qint32>(Record().constData() + kNodeIDOffset);
}

void FSCatalogInfo::NodeID(std::int32_t id)
{
    qToLittleEndian<qint32>(id, Record().data() + kNodeIDOffset);
}

QByteArray FSCatalogInfo::Permissions() const
{
    return Record().mid(kPermissionsOffset, kPermissionsSize);
}

void FSCatalogInfo::Permissions(const std::optional<QByteArray> &block)
{
    // The record is checked first, so a missing record raises 4 even when the block is also null.
    QByteArray &record = Record();
    if (!block)
        throw NilObjectException();
    if (block->size() < kPermissionsSize)
        throw FSRefException(3);
    // Only the first 16 bytes are copied; the tail of a longer block is dropped.
    record.replace(kPermissionsOffset, kPermissionsSize, block->left(kPermissionsSize));
}
