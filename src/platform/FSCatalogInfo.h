#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

// One 144-byte catalog-information record: the parent folder ID at offset 4, the node ID (the
// inode) at 8 and the permissions at 56 (owner, group, access byte and mode bits, 16 bytes).
class FSCatalogInfo
{
public:
    static constexpr int kSize = 144;
    static constexpr int kParentDirIDOffset = 4;
    static constexpr int kNodeIDOffset = 8;
    static constexpr int kPermissionsOffset = 56;
    static constexpr int kPermissionsSize = 16;

    FSCatalogInfo();
    // The record itself, shared with the caller.
    std::shared_ptr<QByteArray> GetFSCatalogInfoStruct() const { return pFSCatalogInfoStruct; }
    // Each accessor raises FSRefException 4 when the record is missing.
    std::int32_t NodeID() const;
    void NodeID(std::int32_t id);
    // A copy of the 16 permission bytes.
    QByteArray Permissions() const;
    // Copies the block's first 16 bytes in; a null block raises NilObjectException, a shorter one
    // FSRefException 3.
    void Permissions(const std::optional<QByteArray> &block);

private:
    QByteArray &Record() const;

    std::shared_ptr<QByteArray> pFSCatalogInfoStruct;
};
