#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The file-system calls beneath the file-reference wrappers, over POSIX. A file reference is an
// 80-byte block that finds its item again: the device and inode numbers, and the path's bytes when
// they fit, a longer path being kept in a table of this layer. Results are status codes, 0 for
// success; an errno becomes the code the wrappers know for it.
namespace FileManager {

using OSStatus = std::int32_t;

constexpr OSStatus noErr = 0;
constexpr OSStatus ioErr = -36;
constexpr OSStatus bdNamErr = -37;
constexpr OSStatus eofErr = -39;
constexpr OSStatus dskFulErr = -34;
constexpr OSStatus nsvErr = -35;
constexpr OSStatus fnfErr = -43;
constexpr OSStatus wPrErr = -44;
constexpr OSStatus fLckdErr = -45;
constexpr OSStatus vLckdErr = -46;
constexpr OSStatus dupFNErr = -48;
constexpr OSStatus paramErr = -50;
constexpr OSStatus permErr = -54;
constexpr OSStatus wrPermErr = -61;
constexpr OSStatus memFullErr = -108;
constexpr OSStatus dirNFErr = -120;
constexpr OSStatus errFSForkNotFound = -1409;
constexpr OSStatus afpAccessDenied = -5000;

constexpr int kFSRefSize = 80;
// Where the fields of a reference block lie (host byte order).
constexpr int kDeviceOffset = 0;      // 64-bit device number
constexpr int kInodeOffset = 8;       // 64-bit inode number
constexpr int kPathLengthOffset = 16; // 32-bit length of the path in bytes
constexpr int kPathTableOffset = 20;  // 32-bit key of a path kept in the table, 0 when in the block
constexpr int kPathOffset = 24;       // the path's bytes, when they fit
constexpr int kPathRoom = kFSRefSize - kPathOffset;

constexpr std::int32_t kRootParentID = 1; // the parent folder ID of a volume's root folder

// The code for an errno.
OSStatus statusFromErrno(int error);

// The device and inode of the item at the path, links not followed; false when there is none.
[[nodiscard]] bool identity(const QString &path, quint64 &device, quint64 &inode);

// A reference block for the item at the path (made absolute, links not followed).
[[nodiscard]] OSStatus makeRef(const QString &path, QByteArray &ref);
// A block holding the identity and path as given, whether or not an item is there.
QByteArray encodeRef(const QString &path, quint64 device, quint64 inode);
// What a block records; false when it is no reference block.
[[nodiscard]] bool decodeRef(const QByteArray &ref, QString &path, quint64 &device, quint64 &inode);
// The path of the item the block names: the recorded path when the item there is still the one
// recorded. nsvErr when no mounted volume has the recorded device, fnfErr when the item is gone.
[[nodiscard]] OSStatus resolveRef(const QByteArray &ref, QString &path);

// The volume reference number of a device (negative, as volumes number), and back.
std::int16_t volumeRefNum(quint64 device);
[[nodiscard]] std::optional<quint64> volumeDevice(std::int16_t vRefNum);
// The root folder of the mounted volume with the device, or empty.
QString volumeRoot(quint64 device);
// The folder ID (inode) of the folder holding the item; the folder is remembered so that it can be
// found again by its ID.
std::int32_t parentDirID(const QString &path);
// The folder a volume and folder ID name: the volume's root for ID 2 or the root's own inode, else a
// folder this layer has met. nsvErr for an unknown volume, dirNFErr for an unknown folder.
[[nodiscard]] OSStatus folderByID(std::int16_t vRefNum, std::int32_t dirID, QString &path);

} // namespace FileManager
