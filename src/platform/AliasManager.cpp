/*
 * Keeps alias records as byte blocks in a process-wide table keyed by numeric handles. makeRecord
 * resolves a reference block to a path, stores the identity of the target and its folder, and
 * serializes that with a magic number and version. FSResolveAlias decodes a record, finds the
 * target by relative path, by recorded path, or by inode inside the recorded folder, and then
 * writes the refreshed record back through the table pointer. Handles must be made with NewHandle
 * before HandleBytes or FSResolveAlias can see them.
 */
#include "platform/AliasManager.h"

#include "platform/FileManager.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <dirent.h>
#include <sys/stat.h>

namespace AliasManager {

namespace {

constexpr quint32 kRecordMagic = 0x54764161; // "TvAa"
// decode refuses any other version.
constexpr quint16 kRecordVersion = 1;

struct Handles
{
    QHash<Handle, QByteArray> blocks;
    // Handles start at 1 and only count up, so 0 never names a block and a disposed number is not
    // handed out again.
    Handle next = 1;
};

Handles &handles()
{
    // The one table is built on first use and shared by every handle call.
    static Handles instance;
    return instance;
}

struct Record
{
    QString path;
    quint64 device = 0;
    quint64 inode = 0;
    // Folder holding the target, with its identity for the inode search.
    QString folder;
    quint64 folderDevice = 0;
    quint64 folderInode = 0;
    QString relative; // from the folder of the file the alias was made from; empty when none
};

// The record's folder and its identity; a folder that cannot be examined gets none (0), which no
// folder matches later.
void setFolder(Record &record, const QString &folder)
{
    record.folder = folder;
    if (!FileManager::identity(folder, record.folderDevice, record.folderInode)) {
        record.folderDevice = 0;
        record.folderInode = 0;
    }
}

QByteArray encode(const Record &record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version is fixed so that bytes written now decode the same way later.
    out.setVersion(QDataStream::Qt_6_0);
    // decode reads the fields in this same order after the magic and version.
    out << kRecordMagic << kRecordVersion << record.path << record.device << record.inode << record.folder
        << record.folderDevice << record.folderInode << record.relative;
    return bytes;
}

bool decode(const QByteArray &bytes, Record &record)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    // Foreign bytes are refused before any string is read from them.
    if (magic != kRecordMagic || version != kRecordVersion)
        return false;
    in >> record.path >> record.device >> record.inode >> record.folder >> record.folderDevice >>
        record.folderInode >> record.relative;
    // A truncated stream leaves the status not Ok, and a record without a path is refused as well.
    return in.status() == QDataStream::Ok && !record.path.isEmpty();
}

// The entry of the folder with the inode, or empty.
QString findByInode(const QString &folder, quint64 inode)
{
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return QString();
    QString found;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        // "." and ".." name the folder itself and its parent, not entries in it.
        if (name == "." || name == "..")
            continue;
        quint64 d = 0;
        quint64 i = 0;
        const QString candidate = folder + QLatin1Char('/') + QFile::decodeName(name);
        // Only the inode is compared here; FSResolveAlias has already matched the folder's device
        // and inode before calling. Entries that cannot be examined are skipped.
        if (FileManager::identity(candidate, d, i) && i == inode) {
            found = candidate;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

FileManager::OSStatus makeRecord(const QByteArray *fromFile, const QByteArray &target, Handle &alias)
{
    // alias stays 0 on every failure return.
    alias = 0;
    Record record;
    if (const FileManager::OSStatus status = FileManager::resolveRef(target, record.path);
        status != FileManager::noErr)
        return status;
    if (!FileManager::identity(record.path, record.device, record.inode))
        return FileManager::fnfErr;
    setFolder(record, QFileInfo(record.path).path());
    if (fromFile) {
        QString from;
        if (const FileManager::OSStatus status = FileManager::resolveRef(*fromFile, from);
            status != FileManager::noErr)
            return status;
        // For example, from /a/b/doc and target /a/c/x this stores "../c/x".
        record.relative = QDir(QFileInfo(from).path()).relativeFilePath(record.path);
    }
    // A handle is made only once the whole record is built.
    alias = NewHandle(encode(record));
    return FileManager::noErr;
}

} // namespace

Handle NewHandle(const QByteArray &bytes)
{
    Handles &h = handles();
    const Handle handle = h.next++;
    h.blocks.insert(handle, bytes);
    return handle;
}

QByteArray *HandleBytes(Handle handle)
{
    Handles &h = handles();
    const auto it = h.blocks.find(handle);
    // The pointer refers into the table itself, so writing through it changes the handle's bytes;
    // FSResolveAlias relies on this.
    return it == h.blocks.end() ? nullptr : &*it;
}

void DisposeHandle(Handle handle)
{
    // Removing a handle that is not there does nothing.
    handles().blocks.remove(handle);
}

FileManager::OSStatus FSNewAlias(const QByteArray *fromFile, const QByteArray &target, Handle &alias)
{
    return makeRecord(fromFile, target, alias);
}

FileManager::OSStatus FSNewAliasMinimal(const QByteArray &target, Handle &alias)
{
    return makeRecord(nullptr, target, alias);
}

FileManager::OSStatus FSResolveAlias(const QByteArray *fromFile, Handle alias, QByteArray &target,
                                     bool &wasChanged)
{
    QByteArray *bytes = HandleBytes(alias);
    Record record;
    if (!bytes || !decode(*bytes, record))
        return FileManager::paramErr;
    QString found;
    if (fromFile && !record.relative.isEmpty()) {
        QString from;
        if (FileManager::resolveRef(*fromFile, from) == FileManager::noErr) {
            // For example, relative "../c/x" from /m/b/doc becomes /m/c/x once cleaned.
            const QString candidate =
                QDir::cleanPath(QFileInfo(from).path() + QLatin1Char('/') + record.relative);
            // exists follows links, so isSymLink also accepts a link whose target is gone.
            if (QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink())
                found = candidate;
        }
    }
    if (found.isEmpty() && (QFileInfo::exists(record.path) || QFileInfo(record.path).isSymLink()))
        found = record.path;
    if (found.isEmpty()) {
        quint64 d = 0;
        quint64 i = 0;
        // Only a folder with the recorded device and inode is searched, so a different folder now
        // at the same path is not; a folder recorded as 0, 0 never matches.
        if (FileManager::identity(record.folder, d, i) && d == record.folderDevice && i == record.folderInode)
            found = findByInode(record.folder, record.inode);
    }
    if (found.isEmpty())
        return FileManager::fnfErr;
    if (const FileManager::OSStatus status = FileManager::makeRef(found, target);
        status != FileManager::noErr)
        return status;
    quint64 device = 0;
    quint64 inode = 0;
    // The item found a moment ago is gone.
    if (!FileManager::identity(found, device, inode))
        return FileManager::fnfErr;
    // A target found through the relative path, or by inode under a new name, differs from the
    // recorded path, so the record is rewritten.
    wasChanged = found != record.path || device != record.device || inode != record.inode;
    if (wasChanged) {
        record.path = found;
        record.device = device;
        record.inode = inode;
        // The folder is recorded again at the new place, so a later inode search looks there.
        setFolder(record, QFileInfo(found).path());
        *bytes = encode(record);
    }
    return FileManager::noErr;
}

} // namespace AliasManager
