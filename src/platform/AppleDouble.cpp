/*
 * Reads, writes and deletes the "._" side file that holds a file's resource fork. parse checks the
 * header and entry table and picks out the fork and Finder information entries; readSide gets the
 * bytes through a size-bounded read. writeResourceFork first reads any existing side file so that
 * its Finder information survives. It then encodes a new two-entry file and has SafeFile replace
 * the old one.
 */
#include "platform/AppleDouble.h"

#include "framework/BoundedFile.h"
#include "framework/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <unistd.h>

namespace AppleDouble {

namespace {

// Magic 4 + version 4 + filler 16 + count 2 bytes.
constexpr int kHeaderSize = 26;
// Three 32-bit fields: id, offset and length.
constexpr int kEntrySize = 12;

struct Parsed
{
    QByteArray fork;
    QByteArray finderInfo;
};

bool parse(const QByteArray &bytes, Parsed &parsed)
{
    if (bytes.size() < kHeaderSize)
        return false;
    const uchar *data = reinterpret_cast<const uchar *>(bytes.constData());
    if (qFromBigEndian<quint32>(data) != kMagic || qFromBigEndian<quint32>(data + 4) != kVersion)
        return false;
    const int count = qFromBigEndian<quint16>(data + 24);
    // Computed in 64 bits so that 65535 entries × 12 cannot overflow; the whole table must lie
    // inside the bytes.
    if (kHeaderSize + qint64(count) * kEntrySize > bytes.size())
        return false;
    for (int i = 0; i < count; ++i) {
        const uchar *entry = data + kHeaderSize + i * kEntrySize;
        const quint32 id = qFromBigEndian<quint32>(entry);
        // Widened to 64 bits so that offset + length of two 32-bit values cannot wrap, for example
        // 0xFFFFFFFF + 1.
        const quint64 offset = qFromBigEndian<quint32>(entry + 4);
        const quint64 length = qFromBigEndian<quint32>(entry + 8);
        if (offset + length > quint64(bytes.size()))
            return false;
        const QByteArray content = bytes.mid(qsizetype(offset), qsizetype(length));
        // Other ids are skipped; when an id repeats, the last entry wins, and a missing entry
        // leaves its field empty.
        if (id == kResourceForkID)
            parsed.fork = content;
        else if (id == kFinderInfoID)
            parsed.finderInfo = content;
    }
    return true;
}

FileManager::OSStatus readSide(const QString &side, Parsed &parsed, bool &present)
{
    // A dangling link counts as present, so reading it reports an error instead of passing as an
    // absent side file.
    present = QFileInfo::exists(side) || QFileInfo(side).isSymLink();
    if (!present)
        return FileManager::noErr;
    const BoundedFile::Result read = BoundedFile::read(side, kSideFileLimit);
    if (!read.ok())
        return read.failure == BoundedFile::Failure::NotReadable ? FileManager::statusFromErrno(read.error)
                                                                 : FileManager::ioErr;
    return parse(read.bytes, parsed) ? FileManager::noErr : FileManager::ioErr;
}

} // namespace

QString sideFilePath(const QString &path)
{
    const QFileInfo info(path);
    // For example, /d/song.txt gives /d/._song.txt.
    return info.path() + QLatin1String("/._") + info.fileName();
}

QByteArray encode(const QByteArray &fork, const QByteArray &finderInfo)
{
    QByteArray info = finderInfo.left(kFinderInfoSize);
    // Finder information is cut or zero-padded to exactly 32 bytes.
    info.append(QByteArray(kFinderInfoSize - info.size(), '\0'));
    const int entries = 2;
    // 26 + 2 × 12 = 50, so the fork starts at 50 + 32 = 82.
    const quint32 infoOffset = kHeaderSize + entries * kEntrySize;
    const quint32 forkOffset = infoOffset + kFinderInfoSize;
    // Zero-filled, so the 16 filler bytes stay zero.
    QByteArray bytes(qsizetype(forkOffset), '\0');
    uchar *data = reinterpret_cast<uchar *>(bytes.data());
    qToBigEndian<quint32>(kMagic, data);
    qToBigEndian<quint32>(kVersion, data + 4);
    qToBigEndian<quint16>(entries, data + 24);
    uchar *entry = data + kHeaderSize;
    qToBigEndian<quint32>(kFinderInfoID, entry);
    qToBigEndian<quint32>(infoOffset, entry + 4);
    qToBigEndian<quint32>(kFinderInfoSize, entry + 8);
    entry += kEntrySize;
    qToBigEndian<quint32>(kResourceForkID, entry);
    qToBigEndian<quint32>(forkOffset, entry + 4);
    qToBigEndian<quint32>(quint32(fork.size()), entry + 8);
    std::copy(info.begin(), info.end(), bytes.begin() + infoOffset);
    bytes.append(fork);
    return bytes;
}

FileManager::OSStatus readResourceFork(const QString &path, QByteArray &fork)
{
    Parsed parsed;
    bool present = false;
    const FileManager::OSStatus status = readSide(sideFilePath(path), parsed, present);
    if (status == FileManager::noErr)
        fork = parsed.fork;
    return status;
}

FileManager::OSStatus writeResourceFork(const QString &path, const QByteArray &fork)
{
    // Keeps 256 bytes of room for the 82-byte header and Finder information, so the written file
    // stays under the limit that readSide accepts.
    if (fork.size() > kSideFileLimit - 256)
        return FileManager::dskFulErr;
    const QString side = sideFilePath(path);
    Parsed parsed;
    bool present = false;
    // A malformed or unreadable old side file stops the write, so its Finder information is not
    // replaced.
    if (const FileManager::OSStatus status = readSide(side, parsed, present); status != FileManager::noErr)
        return status;
    int error = 0;
    if (!SafeFile::replace(side, encode(fork, parsed.finderInfo), &error))
        return FileManager::statusFromErrno(error);
    return FileManager::noErr;
}

FileManager::OSStatus deleteResourceFork(const QString &path)
{
    const QString side = sideFilePath(path);
    if (::unlink(QFile::encodeName(side).constData()) == 0)
        return FileManager::noErr;
    // A missing side file is reported as errFSForkNotFound, distinct from other unlink failures.
    return errno == ENOENT ? FileManager::errFSForkNotFound : FileManager::statusFromErrno(errno);
}

} // namespace AppleDouble
