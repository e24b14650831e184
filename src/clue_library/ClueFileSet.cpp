#include "clue_library/ClueFileSet.h"

#include "framework/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The whole record; anything else in its place (a record cut short) is no commit.
constexpr char recordText[] = "committed\n";

std::function<int(ClueFileSet::Step, int)> &failureHook()
{
    static std::function<int(ClueFileSet::Step, int)> hook;
    return hook;
}

// The errno a test wants a step to fail with, 0 to let it run.
int injected(ClueFileSet::Step step, int index)
{
    return failureHook() ? failureHook()(step, index) : 0;
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

QString because(int error)
{
    return SafeFile::errorText(error);
}

bool exists(const QString &path)
{
    struct stat info;
    return ::lstat(native(path).constData(), &info) == 0;
}

// Creates a fresh file at path whose mode (and owner, where allowed) are the model's from before the
// first byte, so that it is never readable by more users than the file it will replace; gives the
// descriptor, or -1 with *error set.
int createLike(const QString &path, const struct stat *model, int *error)
{
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          model ? 0600 : 0666);
    if (fd < 0) {
        *error = errno;
        return -1;
    }
    *error = 0;
    if (model) {
        if ((model->st_uid != ::geteuid() || model->st_gid != ::getegid()) &&
            ::fchown(fd, model->st_uid, model->st_gid) != 0 && errno != EPERM)
            *error = errno;
        if (*error == 0 && ::fchmod(fd, model->st_mode & 07777) != 0)
            *error = errno;
    }
    if (*error != 0) {
        ::close(fd);
        ::unlink(native(path).constData());
        return -1;
    }
    return fd;
}

int syncAndClose(int fd)
{
    int result = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && result == 0)
        result = errno;
    return result;
}

// Writes what `produce` makes to the file, then syncs and closes it; why it failed, empty when it did
// not: the errno of the first failure (EIO when the producer failed of its own), or the limit's refusal
// with the whole text's size.
QString writeSyncAndClose(int fd, const ClueFileSet::Producer &produce, const BoundedFile::Limit &limit)
{
    // Writeback is started every few megabytes as the text is made, so that the disk works while the
    // rest is made and the final sync has little left to wait for.
    constexpr off_t startEvery = off_t(4) << 20;
    off_t written = 0;
    off_t started = 0;
    qint64 size = 0;
    int error = 0;
    const bool produced = produce([&](const char *bytes, qsizetype length) {
        size += length;
        if (!limit.takes(size))
            return true; // the file is not kept: the rest is only counted
        error = SafeFile::writeAll(fd, bytes, length);
        written += off_t(length);
        if (error == 0 && written - started >= startEvery) {
            // Only a head start: a failure here is met again by the sync.
            static_cast<void>(::sync_file_range(fd, started, written - started, SYNC_FILE_RANGE_WRITE));
            started = written;
        }
        return error == 0;
    });
    if (!limit.takes(size)) {
        ::close(fd);
        return limit.refusal(size);
    }
    if (error == 0 && !produced)
        error = EIO;
    const int synced = syncAndClose(fd);
    if (error == 0)
        error = synced;
    return error != 0 ? because(error) : QString();
}

// Closes the files on a thread of its own: closing the last name of a large file frees its space, which
// the caller need not wait for. Where no thread can be started, they are closed here.
void closeLater(std::vector<int> files)
{
    if (files.empty())
        return;
    try {
        std::thread([files] {
            for (const int fd : files)
                ::close(fd);
        }).detach();
    } catch (const std::system_error &) {
        for (const int fd : files)
            ::close(fd);
    }
}

// A fresh file at path holding the bytes, synced.
int writeSynced(const QString &path, const QByteArray &bytes, const struct stat *model)
{
    int result = 0;
    const int fd = createLike(path, model, &result);
    if (fd < 0)
        return result;
    result = SafeFile::writeAll(fd, bytes.constData(), bytes.size());
    const int synced = syncAndClose(fd);
    if (result == 0)
        result = synced;
    if (result != 0)
        ::unlink(native(path).constData());
    return result;
}

} // namespace

ClueFileSet::ClueFileSet(const QString &folder, const QStringList &files)
    : m_folder(folder), m_files(files),
      m_ownLock(std::make_unique<ClueFolderLock>(folder, ClueFolderLock::Mode::Exclusive)),
      m_lock(m_ownLock.get())
{}

ClueFileSet::ClueFileSet(const ClueFolderLock &lock, const QStringList &files)
    : m_folder(lock.folder()), m_files(files), m_lock(&lock)
{}

ClueFileSet::~ClueFileSet()
{
    discard();
}

int ClueFileSet::lockProblem() const
{
    if (!m_lock->held())
        return m_lock->error();
    return m_lock->mode() == ClueFolderLock::Mode::Exclusive ? 0 : ENOLCK;
}

QString ClueFileSet::recordPath(const QString &folder)
{
    return folder + QStringLiteral("/.clues-commit");
}

QString ClueFileSet::stagedPath(const QString &file)
{
    const QFileInfo info(file);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".new");
}

void ClueFileSet::setFailureHook(std::function<int(Step, int)> hook)
{
    failureHook() = std::move(hook);
}

// The file a name stands for: a link is written through to the file it leads to; a link that leads
// nowhere is refused rather than replaced by a plain file.
QString ClueFileSet::resolved(int index, Failure *failure) const
{
    return resolved(m_files.at(index), index, failure);
}

QString ClueFileSet::resolved(const QString &file, int index, Failure *failure)
{
    const QFileInfo info(file);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString target = info.canonicalFilePath();
    if (target.isEmpty()) {
        struct stat ignored;
        const int error = ::stat(native(info.absoluteFilePath()).constData(), &ignored) == 0 ? ENOENT : errno;
        *failure = {index, because(error)};
    }
    return target;
}

bool ClueFileSet::pending(const QString &folder, const QStringList &files)
{
    if (exists(recordPath(folder)))
        return true;
    for (int i = 0; i < files.size(); ++i) {
        Failure ignored;
        const QString target = resolved(files.at(i), i, &ignored);
        if (!target.isEmpty() && exists(stagedPath(target)))
            return true;
    }
    return false;
}

ClueFileSet::Recovered ClueFileSet::recover()
{
    Recovered result;
    // Readers share the lock: none of them may change the files, nor may anyone without the lock.
    if (const int error = lockProblem(); error != 0) {
        result.failure = {-1, because(error)};
        return result;
    }
    const QString record = recordPath(m_folder);
    bool committed = false;
    bool recordFound = false;
    {
        QFile file(record);
        const QFileInfo info(record);
        if (info.exists() || info.isSymLink()) {
            recordFound = true;
            // Only a regular file is read, and only as far as a whole record goes.
            if (info.isFile() && !info.isSymLink() && file.open(QIODevice::ReadOnly))
                committed = file.read(sizeof recordText) == QByteArray(recordText);
        }
    }
    QSet<QString> folders;
    bool anyStaged = false;
    for (int i = 0; i < m_files.size(); ++i) {
        Failure ignored;
        const QString target = resolved(i, &ignored);
        if (target.isEmpty())
            continue;
        const QString staged = stagedPath(target);
        if (!exists(staged))
            continue;
        anyStaged = true;
        folders.insert(QFileInfo(target).absolutePath());
        if (!committed) {
            ::unlink(native(staged).constData());
        } else if (::rename(native(staged).constData(), native(target).constData()) != 0) {
            result.failure = {i, because(errno), true};
            return result; // the record stays for the next try
        }
    }
    if (!recordFound && !anyStaged)
        return result;
    // The renames are done; a folder that cannot be flushed leaves them to the system's own flush.
    for (const QString &folder : std::as_const(folders))
        static_cast<void>(SafeFile::syncFolder(folder));
    if (recordFound && ::unlink(native(record).constData()) != 0 && errno != ENOENT) {
        result.failure = {-1, because(errno), committed};
        return result;
    }
    // A record whose files were all in place already finished its work; only lost staged files count
    // as an undone save.
    result.what = committed ? Recovery::Finished : anyStaged ? Recovery::Undone : Recovery::Nothing;
    return result;
}

void ClueFileSet::discard()
{
    awaitSyncs();
    for (const QString &path : std::as_const(m_staged))
        ::unlink(native(path).constData());
    m_staged.clear();
    m_targets.clear();
}

std::pair<int, QString> ClueFileSet::awaitSyncs()
{
    std::pair<int, QString> first{-1, QString()};
    for (int i = 0; i < int(m_syncs.size()); ++i) {
        if (!m_syncs[i].valid())
            continue;
        const QString failure = m_syncs[i].get();
        if (!failure.isEmpty() && first.first < 0)
            first = {i, failure};
    }
    m_syncs.clear();
    return first;
}

ClueFileSet::Failure ClueFileSet::stage(int index, const QByteArray &text, const BoundedFile::Limit &limit)
{
    return stage(
        index, [text](const Writer &write) { return write(text.constData(), text.size()); }, limit);
}

ClueFileSet::Failure ClueFileSet::stage(int index, Producer produce, const BoundedFile::Limit &limit)
{
    if (const int error = lockProblem(); error != 0)
        return {index, because(error)};
    if (index != m_staged.size() || index >= m_files.size()) {
        discard();
        return {index, because(EINVAL)};
    }
    Failure failure;
    const QString target = resolved(index, &failure);
    if (failure.failed()) {
        discard();
        return failure;
    }
    struct stat info;
    const bool targetExists = ::stat(native(target).constData(), &info) == 0;
    int error = 0;
    if (targetExists) {
        // A folder or a file without any write permission is not replaced, even where the system would
        // let this user do it.
        if (S_ISDIR(info.st_mode))
            error = EISDIR;
        else if (!S_ISREG(info.st_mode))
            error = SafeFile::notRegularFile;
        else if (::access(native(target).constData(), W_OK) != 0)
            error = errno;
        else if ((info.st_mode & 0222) == 0)
            error = EACCES;
    }
    const QString path = stagedPath(target);
    if (error == 0 && !failure.failed())
        error = injected(Step::Stage, index);
    int fd = -1;
    if (error == 0 && !failure.failed())
        fd = createLike(path, targetExists ? &info : nullptr, &error);
    if (error != 0)
        failure = {index, because(error)};
    if (failure.failed()) {
        discard();
        return failure;
    }
    m_targets.append(target);
    m_staged.append(path);
    // The files' texts are made side by side, each overlapping its own writes to disk with the making
    // of the rest; the save then waits only for the slowest file. Where no thread can be started, the
    // file is written when it is awaited.
    m_syncs.push_back(std::async(std::launch::async | std::launch::deferred, writeSyncAndClose, fd,
                                 std::move(produce), limit));
    return {};
}

ClueFileSet::Failure ClueFileSet::commit()
{
    if (m_staged.size() != m_files.size()) {
        discard();
        return {-1, because(EINVAL)};
    }
    if (auto [index, failure] = awaitSyncs(); !failure.isEmpty()) {
        discard();
        return {index, failure};
    }
    // The commit point: once the record and the staged names are on disk, the new files win. The
    // renames need no sync of their own: until the record is gone, a recovery finishes them.
    QSet<QString> folders{QFileInfo(m_folder).absoluteFilePath()};
    for (const QString &target : std::as_const(m_targets))
        folders.insert(QFileInfo(target).absolutePath());
    const QString record = recordPath(m_folder);
    int error = injected(Step::Record, -1);
    if (error == 0)
        error = writeSynced(record, QByteArray(recordText), nullptr);
    for (const QString &folder : std::as_const(folders))
        if (error == 0)
            error = SafeFile::syncFolder(folder);
    if (error != 0) {
        ::unlink(native(record).constData());
        discard();
        return {-1, because(error)};
    }

    // The old files are held open while they are replaced, so that a rename does not wait for the
    // old file's space to be freed; that is done once they are closed, after the save.
    std::vector<int> oldFiles;
    for (const QString &target : std::as_const(m_targets))
        if (const int fd = ::open(native(target).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            fd >= 0)
            oldFiles.push_back(fd);
    const QStringList staged = std::exchange(m_staged, {});
    for (int i = 0; i < m_targets.size(); ++i) {
        error = injected(Step::Replace, i);
        if (error == 0 &&
            ::rename(native(staged.at(i)).constData(), native(m_targets.at(i)).constData()) != 0)
            error = errno;
        if (error != 0) {
            closeLater(std::move(oldFiles));
            return {i, because(error), true};
        }
    }
    ::unlink(native(record).constData());
    closeLater(std::move(oldFiles));
    return {};
}
