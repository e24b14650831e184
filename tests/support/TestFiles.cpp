/*
 * File helpers for tests: whole-file write and read, folder listing, inode and permission bits
 * from stat(), backdating the modification time and the support folder path; an absent readFile()
 * result prints as "(unreadable)".
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace TestFiles {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    // Any failure to open, write every byte or flush returns false; folders already made stay.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
           file.flush();
}

std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QStringList filesIn(const QString &folder)
{
    // Hidden files are included and names sorted, so dot-files left by a save show up too.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

bool fileContains(const QString &path, const QByteArray &part)
{
    const std::optional<QByteArray> bytes = readFile(path);
    return bytes && bytes->contains(part);
}

std::optional<quint64> inodeOf(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return quint64(info.st_ino);
}

std::optional<int> modeOf(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    // Keeps only the permission, setuid, setgid and sticky bits, such as 0644, dropping the
    // file-type bits.
    return int(info.st_mode & 07777);
}

std::optional<QDateTime> backdate(const QString &path)
{
    // Whole seconds, so that every file system keeps the time exactly.
    const QDateTime past = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 3600);
    QFile file(path);
    // ExistingOnly keeps a missing path from being created; the returned time lets a test check
    // later whether the file was rewritten.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) ||
        !file.setFileTime(past, QFileDevice::FileModificationTime))
        return std::nullopt;
    return past;
}

QDateTime modified(const QString &path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

QString supportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tavelin Support");
}

} // namespace TestFiles

template <> char *QTest::toString<std::optional<QByteArray>>(const std::optional<QByteArray> &bytes)
{
    return bytes ? QTest::toString(*bytes) : qstrdup("(unreadable)");
}
