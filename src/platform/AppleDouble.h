#pragma once

#include "platform/FileManager.h"

#include <QByteArray>
#include <QString>

// The side file that keeps a file's resource fork and Finder information on file systems without
// forks: "._<name>" beside the file, in the AppleDouble layout (big-endian header with magic
// 0x00051607 and version 0x00020000, 16 filler bytes, an entry count, then entries of id, offset
// and length; the resource fork is entry 2, the Finder information entry 9).
namespace AppleDouble {

constexpr quint32 kMagic = 0x00051607;
constexpr quint32 kVersion = 0x00020000;
constexpr quint32 kResourceForkID = 2;
constexpr quint32 kFinderInfoID = 9;
constexpr int kFinderInfoSize = 32;
// A side file larger than this is refused rather than read.
constexpr qint64 kSideFileLimit = 64LL * 1024 * 1024;

// The side file's path for the file at path.
QString sideFilePath(const QString &path);

// The resource fork kept for the file; an absent side file is an empty fork. ioErr for a side file
// that is no regular file, too large or not in the layout.
[[nodiscard]] FileManager::OSStatus readResourceFork(const QString &path, QByteArray &fork);
// Replaces the side file by one holding the fork (and the Finder information the old one had),
// written whole and synced before it takes the old one's place.
[[nodiscard]] FileManager::OSStatus writeResourceFork(const QString &path, const QByteArray &fork);
// errFSForkNotFound when there is no side file.
[[nodiscard]] FileManager::OSStatus deleteResourceFork(const QString &path);

// The side file's bytes for a fork and Finder information.
QByteArray encode(const QByteArray &fork, const QByteArray &finderInfo);

} // namespace AppleDouble
