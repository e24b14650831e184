#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class AliasData;
class FSCatalogInfo;
class ForkRef;

// A file reference: an 80-byte block that finds one file or folder again (see FileManager for its
// layout). Folder items are absolute paths; an empty path is no item. Constructors raise
// FSRefException; the other operations report through their result and LastError.
class FSRef
{
public:
    static constexpr std::uint32_t kFSCatInfoParentDirID = 0x8;
    static constexpr std::uint32_t kFSCatInfoNodeID = 0x10;
    static constexpr std::uint32_t kFSCatInfoPermissions = 0x400;

    // The reference of an existing item: 2 when it is missing, otherwise the status of the failure.
    explicit FSRef(const QString &folderItem);
    // The folder a volume and folder ID name.
    FSRef(std::int16_t vRefNum, std::int32_t dirID);
    // The root folder of the volume.
    explicit FSRef(std::int16_t vRefNum);
    // Takes the block as the reference, shared with the caller, without looking at it.
    explicit FSRef(std::shared_ptr<QByteArray> block);

    std::shared_ptr<QByteArray> GetFSRefStruct() const { return pFSRefStruct; }
    int LastError() const { return pLastError; }

    // The item the reference names, or empty with LastError set (-35 its volume is not mounted,
    // -43 the item is gone, 3 no block).
    QString GetFolderItem();
    explicit operator QString() { return GetFolderItem(); }

    // The catalog information the bitmap asks for; raises NilObjectException without a block and
    // FSRefException with the status of a failure.
    std::shared_ptr<FSCatalogInfo> GetCatalogInfo(std::uint32_t bitmap) const;
    QByteArray GetPermissions() const;
    // The status, also kept in LastError; 3 for no information.
    int SetCatalogInfo(const FSCatalogInfo *info, std::uint32_t bitmap);
    int SetPermissions(const std::optional<QByteArray> &permissions);
    // The source's permissions written here; the source's LastError when it has none to give.
    int CopyPermissions(FSRef *source);

    // An alias of this item, relative to fromFile when one is given.
    std::unique_ptr<AliasData> GetAlias(const FSRef *fromFile) const;

    // The resource fork opened for writing only or for reading only; null with LastError set.
    [[nodiscard]] std::unique_ptr<ForkRef> OpenResFork(bool writable);
    int DeleteResourceFork();

    // The item's volume reference number and the folder ID of the folder holding it.
    static std::int16_t MacVRefNum(const QString &folderItem);
    static std::int32_t MacDirID(const QString &folderItem);

private:
    void MakeFromFolderItem(const QString &folderItem);
    void MakeFromVolume(std::int16_t vRefNum);

    std::shared_ptr<QByteArray> pFSRefStruct;
    int pLastError = 0;
};
