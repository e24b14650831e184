/*
 * Builds file reference blocks through FileManager and works on them. Constructors turn a path, a
 * volume number, or a volume plus folder ID into a block, and throw FSRefException on failure. A
 * path is handled by first building the reference of its holding folder and then naming the item
 * within it. The other operations resolve the block back to a path on each call. They read or
 * write owner, group and mode with lstat, lchown and chmod, or open and delete the resource fork
 * named by CarbonFileSystem, and report their status through the result and pLastError.
 */
#include "platform/FSRef.h"

#include "platform/AliasData.h"
#include "platform/CFException.h"
#include "platform/CarbonFileSystem.h"
#include "platform/FSCatalogInfo.h"
#include "platform/FSRefException.h"
#include "platform/FileManager.h"
#include "platform/ForkManager.h"
#include "platform/ForkRef.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where the fields of the permission bytes lie: owner, group, access byte, mode bits.
constexpr int kOwnerOffset = 0;
// Owner and group take 4 bytes each and the mode 2 bytes at offset 10; the remaining permission
// bytes stay zero.
constexpr int kGroupOffset = 4;
constexpr int kModeOffset = 10;

// Resolves the path against the working folder and cleans it, so /tmp/a/../b becomes /tmp/b.
QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

FSRef::FSRef(const QString &folderItem)
{
    MakeFromFolderItem(folderItem);
}

void FSRef::MakeFromFolderItem(const QString &folderItem)
{
    try {
        // isSymLink covers a dangling link, which exists reports as missing because it follows the
        // link.
        if (folderItem.isEmpty() || !(QFileInfo::exists(folderItem) || QFileInfo(folderItem).isSymLink()))
            throw FSRefException(2);
        const QString path = absolute(folderItem);
        // The root has no holding folder, so it is taken as the root of its volume.
        if (path == QLatin1String("/")) {
            MakeFromVolume(MacVRefNum(path));
            return;
        }
        // The holding folder first, as the item is found by its name within it.
        const FSRef folder(MacVRefNum(QFileInfo(path).path()), MacDirID(path));
        // The folder is resolved back to a path, and the item's path is rebuilt from that path
        // plus the item's own name.
        QString folderPath;
        if (!folder.pFSRefStruct ||
            FileManager::resolveRef(*folder.pFSRefStruct, folderPath) != FileManager::noErr)
            throw FSRefException(4);
        QByteArray ref;
        const FileManager::OSStatus status =
            FileManager::makeRef(folderPath + QLatin1Char('/') + QFileInfo(path).fileName(), ref);
        if (status != FileManager::noErr)
            throw FSRefException(status);
        pFSRefStruct = std::make_shared<QByteArray>(ref);
    } catch (const FSRefException &) {
        // A failed build leaves no block, and the caught code is raised again unchanged.
        pFSRefStruct.reset();
        throw;
    } catch (...) {
        pFSRefStruct.reset();
        // Any other exception becomes code 4.
        throw FSRefException(4);
    }
}

FSRef::FSRef(std::int16_t vRefNum, std::int32_t dirID)
{
    QString path;
    // A failed folder lookup skips makeRef, and its status is the one raised.
    const FileManager::OSStatus status = FileManager::folderByID(vRefNum, dirID, path);
    QByteArray ref;
    const FileManager::OSStatus made =
        status == FileManager::noErr ? FileManager::makeRef(path, ref) : status;
    if (made != FileManager::noErr) {
        pLastError = made;
        throw FSRefException(made);
    }
    pFSRefStruct = std::make_shared<QByteArray>(ref);
}

FSRef::FSRef(std::int16_t vRefNum)
{
    MakeFromVolume(vRefNum);
}

void FSRef::MakeFromVolume(std::int16_t vRefNum)
{
    // The number must have come from volumeRefNum in this run; an unknown one gives no device, so
    // the root is empty and nsvErr is raised.
    const std::optional<quint64> device = FileManager::volumeDevice(vRefNum);
    const QString root = device ? FileManager::volumeRoot(*device) : QString();
    QByteArray ref;
    const FileManager::OSStatus status =
        root.isEmpty() ? FileManager::nsvErr : FileManager::makeRef(root, ref);
    if (status != FileManager::noErr) {
        pFSRefStruct.reset();
        pLastError = status;
        throw FSRefException(status);
    }
    pFSRefStruct = std::make_shared<QByteArray>(ref);
}

FSRef::FSRef(std::shared_ptr<QByteArray> block) : pFSRefStruct(std::move(block)) {}

std::int16_t FSRef::MacVRefNum(const QString &folderItem)
{
    struct stat info;
    // lstat is used, so a link counts on its own volume; an item that cannot be read gives 0
    // without registering any volume.
    if (::lstat(QFile::encodeName(absolute(folderItem)).constData(), &info) != 0)
        return 0;
    // Registers the device if it is new, so the first device seen maps to -1 and the second to -2.
    return FileManager::volumeRefNum(quint64(info.st_dev));
}

std::int32_t FSRef::MacDirID(const QString &folderItem)
{
    // The holding folder's inode serves as its ID; the result is 0 when that folder cannot be
    // read.
    return FileManager::parentDirID(folderItem);
}

QString FSRef::GetFolderItem()
{
    // 3 marks a reference with no block.
    if (!pFSRefStruct) {
        pLastError = 3;
        return QString();
    }
    QString path;
    // Each call resolves the block afresh, so a replaced or moved item yields an error status
    // rather than an old path.
    pLastError = FileManager::resolveRef(*pFSRefStruct, path);
    return pLastError == FileManager::noErr ? path : QString();
}

std::shared_ptr<FSCatalogInfo> FSRef::GetCatalogInfo(std::uint32_t bitmap) const
{
    if (!pFSRefStruct)
        throw NilObjectException();
    // Fields the bitmap does not ask for stay zero in the new record.
    auto info = std::make_shared<FSCatalogInfo>();
    QString path;
    if (const FileManager::OSStatus status = FileManager::resolveRef(*pFSRefStruct, path);
        status != FileManager::noErr)
        throw FSRefException(status);
    struct stat st;
    // lstat describes a link itself rather than its target.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        throw FSRefException(FileManager::statusFromErrno(errno));
    QByteArray &record = *info->GetFSCatalogInfoStruct();
    // FSCatalogInfo has no setter for the parent ID, so the ID is written into the record bytes
    // directly.
    if (bitmap & kFSCatInfoParentDirID)
        qToLittleEndian<qint32>(FileManager::parentDirID(path),
                                record.data() + FSCatalogInfo::kParentDirIDOffset);
    if (bitmap & kFSCatInfoNodeID)
        info->NodeID(std::int32_t(st.st_ino));
    if (bitmap & kFSCatInfoPermissions) {
        QByteArray permissions(FSCatalogInfo::kPermissionsSize, '\0');
        qToLittleEndian<quint32>(quint32(st.st_uid), permissions.data() + kOwnerOffset);
        qToLittleEndian<quint32>(quint32(st.st_gid), permissions.data() + kGroupOffset);
        // The mode keeps its file type bits as well; a regular file with 0644 is stored as
        // 0100644, which fits in 16 bits.
        qToLittleEndian<quint16>(quint16(st.st_mode), permissions.data() + kModeOffset);
        info->Permissions(permissions);
    }
    return info;
}

QByteArray FSRef::GetPermissions() const
{
    // Raises whatever GetCatalogInfo raises; LastError is not set on this path.
    return GetCatalogInfo(kFSCatInfoPermissions)->Permissions();
}

int FSRef::SetCatalogInfo(const FSCatalogInfo *info, std::uint32_t bitmap)
{
    try {
        // Each assignment both records the status in LastError and returns it.
        if (!info || !pFSRefStruct)
            return pLastError = 3;
        QString path;
        if (const FileManager::OSStatus status = FileManager::resolveRef(*pFSRefStruct, path);
            status != FileManager::noErr)
            return pLastError = status;
        // Of what can be set, the file system here keeps only the permissions; the node ID and the
        // parent are the file system's own and are left as they are.
        if (bitmap & kFSCatInfoPermissions) {
            const QByteArray permissions = info->Permissions();
            const uid_t owner = qFromLittleEndian<quint32>(permissions.constData() + kOwnerOffset);
            const gid_t group = qFromLittleEndian<quint32>(permissions.constData() + kGroupOffset);
            // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops
            // the type bits that GetCatalogInfo stored, so 0100644 becomes 0644.
            const mode_t mode = qFromLittleEndian<quint16>(permissions.constData() + kModeOffset) & 07777;
            const QByteArray name = QFile::encodeName(path);
            struct stat st;
            if (::lstat(name.constData(), &st) != 0)
                return pLastError = FileManager::statusFromErrno(errno);
            // lchown runs only when owner or group differ from what is on disk, and it acts on a
            // link itself.
            if ((st.st_uid != owner || st.st_gid != group) && ::lchown(name.constData(), owner, group) != 0)
                return pLastError = FileManager::statusFromErrno(errno);
            // chmod follows links, so a link is skipped rather than changing the mode of its
            // target.
            if (!S_ISLNK(st.st_mode) && ::chmod(name.constData(), mode) != 0)
                return pLastError = FileManager::statusFromErrno(errno);
        }
        return pLastError = FileManager::noErr;
    } catch (...) {
        // Any exception, such as FSRefException 4 from a record that is missing, becomes 3.
        return pLastError = 3;
    }
}

int FSRef::SetPermissions(const std::optional<QByteArray> &permissions)
{
    FSCatalogInfo info;
    try {
        // A null or short block fails here and becomes 3 before anything on disk is touched.
        info.Permissions(permissions);
    } catch (...) {
        return pLastError = 3;
    }
    return SetCatalogInfo(&info, kFSCatInfoPermissions);
}

int FSRef::CopyPermissions(FSRef *source)
{
    if (!source)
        return pLastError = 3;
    // All 16 bytes read from the source are written here unchanged, owner and group included.
    const QByteArray permissions = source->GetPermissions();
    if (permissions.isEmpty() || source->LastError() != 0)
        return source->LastError();
    return SetPermissions(permissions);
}

std::unique_ptr<AliasData> FSRef::GetAlias(const FSRef *fromFile) const
{
    return std::make_unique<AliasData>(this, fromFile);
}

std::unique_ptr<ForkRef> FSRef::OpenResFork(bool writable)
{
    if (!pFSRefStruct) {
        pLastError = 3;
        return nullptr;
    }
    // The fork's name is fetched first; if that fails, its status is passed on and no fork is
    // opened.
    const QString name = CarbonFileSystem::GetResForkName();
    if (CarbonFileSystem::LastError() != 0) {
        pLastError = CarbonFileSystem::LastError();
        return nullptr;
    }
    std::int16_t refNum = 0;
    // writable picks write-only permission, otherwise read-only.
    pLastError = ForkManager::openFork(*pFSRefStruct, name,
                                       writable ? ForkManager::fsWrPerm : ForkManager::fsRdPerm, refNum);
    // The ForkRef takes over the opened reference number.
    return pLastError == FileManager::noErr ? std::make_unique<ForkRef>(refNum) : nullptr;
}

int FSRef::DeleteResourceFork()
{
    if (!pFSRefStruct)
        return pLastError = 3;
    const QString name = CarbonFileSystem::GetResForkName();
    if (CarbonFileSystem::LastError() != 0)
        return pLastError = CarbonFileSystem::LastError();
    // The fork is deleted by the same name that OpenResFork uses.
    return pLastError = ForkManager::deleteFork(*pFSRefStruct, name);
}
