/*
 * Maps between paths and file reference blocks and keeps the process-wide tables behind them.
 * makeRef reads a path's device and inode, and encodeRef packs them with the path bytes; a path
 * too long for the block is kept in a table under a numeric key. resolveRef decodes a block and
 * accepts its path only while the same device and inode are still found there. Volumes get
 * negative reference numbers in the order they are first seen. A folder's ID is its inode,
 * remembered along with its path so folderByID can find it again.
 */
#include "platform/FileManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QStorageInfo>
#include <QtEndian>

#include <cerrno>
#include <sys/stat.h>

namespace FileManager {

namespace {

// Entries are only ever added here, never removed, so every key, reference number and folder ID
// stays valid for the whole run.
struct Tables
{
    QHash<quint32, QByteArray> longPaths; // key -> path bytes too long for a block
    // The reverse of longPaths, so the same long path always gets the same key back.
    QHash<QByteArray, quint32> longPathKeys;
    QList<quint64> volumes;                               // volume n has the reference number -(n + 1)
    QHash<QPair<quint64, std::int32_t>, QString> folders; // (device, folder ID) -> path
};

// One instance shared by every function here, built on first use.
Tables &tables()
{
    static Tables instance;
    return instance;
}

// True when the root of any mounted volume lies on the device; resolveRef uses this to tell a
// missing item from an unmounted volume.
bool mounted(quint64 device)
{
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        quint64 d = 0;
        quint64 i = 0;
        if (identity(volume.rootPath(), d, i) && d == device)
            return true;
    }
    return false;
}

} // namespace

// Uses lstat, so a symbolic link is identified itself rather than its target; on failure the
// outputs are left unchanged.
bool identity(const QString &path, quint64 &device, quint64 &inode)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    device = quint64(info.st_dev);
    inode = quint64(info.st_ino);
    return true;
}

// Maps an errno value to a file system status; any value not listed becomes ioErr.
OSStatus statusFromErrno(int error)
{
    switch (error) {
    case 0:
        return noErr;
    case ENOENT:
        return fnfErr;
    case ENOTDIR:
        return dirNFErr;
    case EACCES:
    case EPERM:
        return afpAccessDenied;
    case EEXIST:
    case ENOTEMPTY:
        return dupFNErr;
    case ENOSPC:
    case EDQUOT:
        return dskFulErr;
    case EROFS:
        return wPrErr;
    case ENAMETOOLONG:
        return bdNamErr;
    case ENOMEM:
        return memFullErr;
    case EINVAL:
        return paramErr;
    default:
        return ioErr;
    }
}

QByteArray encodeRef(const QString &path, quint64 device, quint64 inode)
{
    // The block starts zero-filled, so fields that are not written, the table key of a short path
    // among them, stay zero.
    QByteArray ref(kFSRefSize, '\0');
    char *data = ref.data();
    qToLittleEndian<quint64>(device, data + kDeviceOffset);
    qToLittleEndian<quint64>(inode, data + kInodeOffset);
    const QByteArray bytes = QFile::encodeName(path);
    qToLittleEndian<quint32>(quint32(bytes.size()), data + kPathLengthOffset);
    // A path that fits kPathRoom is stored inline, and the length field tells decodeRef how many
    // bytes to read.
    if (bytes.size() <= kPathRoom) {
        std::copy(bytes.begin(), bytes.end(), data + kPathOffset);
        return ref;
    }
    Tables &t = tables();
    // value gives 0 for a path not seen before; keys start at 1, so the first long path gets 1 and
    // the second gets 2.
    quint32 key = t.longPathKeys.value(bytes);
    if (key == 0) {
        key = quint32(t.longPaths.size() + 1);
        t.longPaths.insert(key, bytes);
        t.longPathKeys.insert(bytes, key);
    }
    qToLittleEndian<quint32>(key, data + kPathTableOffset);
    // The block keeps the path's first bytes as well, so that it shows what it names.
    std::copy(bytes.begin(), bytes.begin() + kPathRoom, data + kPathOffset);
    return ref;
}

bool decodeRef(const QByteArray &ref, QString &path, quint64 &device, quint64 &inode)
{
    // A short block is refused before any offset is read.
    if (ref.size() < kFSRefSize)
        return false;
    const char *data = ref.constData();
    device = qFromLittleEndian<quint64>(data + kDeviceOffset);
    inode = qFromLittleEndian<quint64>(data + kInodeOffset);
    const quint32 length = qFromLittleEndian<quint32>(data + kPathLengthOffset);
    const quint32 key = qFromLittleEndian<quint32>(data + kPathTableOffset);
    QByteArray bytes;
    if (key != 0) {
        bytes = tables().longPaths.value(key);
        // The table entry must exist and match the recorded length, or the block is refused.
        if (bytes.isEmpty() || quint32(bytes.size()) != length)
            return false;
    } else {
        // An inline length past kPathRoom cannot be real, so it is refused rather than read beyond
        // the path area.
        if (length > quint32(kPathRoom))
            return false;
        bytes = QByteArray(data + kPathOffset, qsizetype(length));
    }
    if (bytes.isEmpty())
        return false;
    path = QFile::decodeName(bytes);
    return true;
}

OSStatus makeRef(const QString &path, QByteArray &ref)
{
    if (path.isEmpty())
        return fnfErr;
    // The path is made absolute and cleaned first, so equal items give equal blocks; /tmp/a/../b
    // is stored as /tmp/b.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    struct stat info;
    if (::lstat(QFile::encodeName(absolute).constData(), &info) != 0)
        return statusFromErrno(errno);
    ref = encodeRef(absolute, quint64(info.st_dev), quint64(info.st_ino));
    return noErr;
}

OSStatus resolveRef(const QByteArray &ref, QString &path)
{
    QString recorded;
    quint64 device = 0;
    quint64 inode = 0;
    if (!decodeRef(ref, recorded, device, inode))
        return paramErr;
    quint64 d = 0;
    quint64 i = 0;
    // The device and inode must both match, so a path now holding a different item, such as a file
    // deleted and made again, does not resolve.
    if (identity(recorded, d, i) && d == device && i == inode) {
        path = recorded;
        return noErr;
    }
    // The item is reported missing while its device is still mounted, and its volume as gone
    // otherwise.
    return mounted(device) ? fnfErr : nsvErr;
}

std::int16_t volumeRefNum(quint64 device)
{
    QList<quint64> &volumes = tables().volumes;
    // A device seen before keeps its number; a new one is appended, so the first device gets -1,
    // the second -2, and the first again gets -1.
    qsizetype n = volumes.indexOf(device);
    if (n < 0) {
        volumes.append(device);
        n = volumes.size() - 1;
    }
    return std::int16_t(-(n + 1));
}

std::optional<quint64> volumeDevice(std::int16_t vRefNum)
{
    const QList<quint64> &volumes = tables().volumes;
    // The inverse of volumeRefNum: -2 gives index 1, while zero, positive numbers and numbers past
    // the list give nullopt.
    const int n = -int(vRefNum) - 1;
    if (n < 0 || n >= volumes.size())
        return std::nullopt;
    return volumes.at(n);
}

QString volumeRoot(quint64 device)
{
    QString best;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        quint64 d = 0;
        quint64 i = 0;
        // Bind mounts show one device at several roots; the shortest root is the volume's own.
        if (identity(volume.rootPath(), d, i) && d == device &&
            (best.isEmpty() || volume.rootPath().size() < best.size()))
            best = volume.rootPath();
    }
    // Empty when no mounted volume lies on the device.
    return best;
}

std::int32_t parentDirID(const QString &path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The root has no holding folder, so it gets the fixed kRootParentID.
    if (absolute == QLatin1String("/"))
        return kRootParentID;
    const QString folder = QFileInfo(absolute).path();
    quint64 device = 0;
    quint64 inode = 0;
    if (!identity(folder, device, inode))
        return 0;
    // The holding folder's inode, truncated to 32 bits, is its ID; 0 is returned above when that
    // folder cannot be read.
    const auto id = std::int32_t(inode);
    // Remembered so folderByID can turn the ID back into this path.
    tables().folders.insert({device, id}, folder);
    return id;
}

OSStatus folderByID(std::int16_t vRefNum, std::int32_t dirID, QString &path)
{
    const std::optional<quint64> device = volumeDevice(vRefNum);
    if (!device)
        return nsvErr;
    quint64 d = 0;
    quint64 inode = 0;
    // A folder met before is found without reading the list of mounted volumes.
    const QString known = tables().folders.value({*device, dirID});
    // The cached path counts only if it still has the same device and the same truncated inode.
    if (!known.isEmpty() && identity(known, d, inode) && d == *device && std::int32_t(inode) == dirID) {
        path = known;
        return noErr;
    }
    const QString root = volumeRoot(*device);
    if (root.isEmpty())
        return nsvErr;
    // A dirID of 2 or the root's own truncated inode both give the root; any other ID not found
    // before gives dirNFErr.
    if (dirID == 2 || (identity(root, d, inode) && std::int32_t(inode) == dirID)) {
        path = root;
        return noErr;
    }
    return dirNFErr;
}

} // namespace FileManager
