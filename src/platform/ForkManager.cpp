/*
 * Keeps a table of open resource forks keyed by a positive 16-bit reference number; each entry
 * holds the file's reference block, its permission and a write position. Nothing is cached. Every
 * size, read and write first resolves the block to a path and reads the whole fork from the file's
 * AppleDouble side file, so each call sees the present content. A write edits that copy and hands
 * it back to AppleDouble whole.
 */
#include "platform/ForkManager.h"

#include "platform/AppleDouble.h"

#include <QHash>

namespace ForkManager {

namespace {

struct OpenFork
{
    QByteArray ref;
    std::uint8_t permission = 0;
    qint64 position = 0;
};

struct Forks
{
    QHash<std::int16_t, OpenFork> open;
    std::int16_t next = 1;
};

Forks &forks()
{
    static Forks instance;
    return instance;
}

// The path of the file whose fork is open.
FileManager::OSStatus filePath(const OpenFork &fork, QString &path)
{
    return FileManager::resolveRef(fork.ref, path);
}

// The present content of an open fork, and the path of its file.
FileManager::OSStatus forkContent(const OpenFork &open, QString &path, QByteArray &fork)
{
    if (const FileManager::OSStatus status = filePath(open, path); status != FileManager::noErr)
        return status;
    return AppleDouble::readResourceFork(path, fork);
}

} // namespace

QString resourceForkName()
{
    return QStringLiteral("RESOURCE_FORK");
}

FileManager::OSStatus openFork(const QByteArray &ref, const QString &forkName, std::uint8_t permission,
                               std::int16_t &refNum)
{
    if (forkName != resourceForkName())
        return FileManager::errFSForkNotFound;
    // Read and write together (3) is refused, so a fork opened for writing can't be read and one
    // opened for reading can't be written.
    if (permission != fsRdPerm && permission != fsWrPerm)
        return FileManager::paramErr;
    QString path;
    if (const FileManager::OSStatus status = FileManager::resolveRef(ref, path); status != FileManager::noErr)
        return status;
    Forks &f = forks();
    // Capping the table below 32767 entries leaves at least one positive number free, so the
    // search always ends. When next passes 32767 it becomes non-positive and restarts at 1,
    // skipping numbers still in use.
    if (f.open.size() >= 0x7ffe)
        return FileManager::memFullErr;
    while (f.open.contains(f.next) || f.next <= 0)
        f.next = f.next <= 0 ? 1 : std::int16_t(f.next + 1);
    refNum = f.next;
    f.next = std::int16_t(f.next + 1);
    f.open.insert(refNum, OpenFork{ref, permission, 0});
    return FileManager::noErr;
}

FileManager::OSStatus forkSize(std::int16_t refNum, qint64 &size)
{
    const auto it = forks().open.constFind(refNum);
    if (it == forks().open.constEnd())
        return FileManager::paramErr;
    QString path;
    QByteArray fork;
    if (const FileManager::OSStatus status = forkContent(*it, path, fork); status != FileManager::noErr)
        return status;
    size = fork.size();
    return FileManager::noErr;
}

FileManager::OSStatus readFork(std::int16_t refNum, qint64 offset, qint64 count, QByteArray &bytes)
{
    const auto it = forks().open.find(refNum);
    if (it == forks().open.end() || offset < 0 || count < 0)
        return FileManager::paramErr;
    if (!(it->permission & fsRdPerm))
        return FileManager::afpAccessDenied;
    QString path;
    QByteArray fork;
    if (const FileManager::OSStatus status = forkContent(*it, path, fork); status != FileManager::noErr)
        return status;
    // An offset at or past the end reads nothing and gives eofErr; that includes offset 0 on an
    // empty fork.
    if (offset >= fork.size())
        return FileManager::eofErr;
    bytes = fork.mid(offset, count);
    it->position = offset + bytes.size();
    // A short read still returns its bytes and moves the position. With 10 bytes, offset 6 and
    // count 8, it gives 4 bytes, position 10 and eofErr.
    return bytes.size() < count ? FileManager::eofErr : FileManager::noErr;
}

FileManager::OSStatus writeFork(std::int16_t refNum, const QByteArray &bytes)
{
    const auto it = forks().open.find(refNum);
    if (it == forks().open.end())
        return FileManager::paramErr;
    if (!(it->permission & fsWrPerm))
        return FileManager::wrPermErr;
    QString path;
    QByteArray fork;
    if (const FileManager::OSStatus status = forkContent(*it, path, fork); status != FileManager::noErr)
        return status;
    // Only writes move the position of a fork opened for writing, so successive writes follow one
    // another from 0.
    const qint64 position = it->position;
    if (position > fork.size())
        fork.append(QByteArray(position - fork.size(), '\0'));
    // The call overwrites what lies under the new bytes and extends the fork with the rest. With
    // 10 bytes, position 8 and 5 new bytes, 2 are replaced and the fork grows to 13.
    fork.replace(position, qMin<qint64>(bytes.size(), fork.size() - position), bytes);
    if (const FileManager::OSStatus status = AppleDouble::writeResourceFork(path, fork);
        status != FileManager::noErr)
        return status;
    // The position moves only once the side file was written.
    it->position = position + bytes.size();
    return FileManager::noErr;
}

FileManager::OSStatus closeFork(std::int16_t refNum)
{
    return forks().open.remove(refNum) ? FileManager::noErr : FileManager::paramErr;
}

FileManager::OSStatus deleteFork(const QByteArray &ref, const QString &forkName)
{
    if (forkName != resourceForkName())
        return FileManager::errFSForkNotFound;
    QString path;
    if (const FileManager::OSStatus status = FileManager::resolveRef(ref, path); status != FileManager::noErr)
        return status;
    // Forks open on the file stay in the table.
    return AppleDouble::deleteResourceFork(path);
}

} // namespace ForkManager
