/*
 * Makes items at a path that a reader must refuse, and fills the test rows naming each with the
 * reason expected. make creates each kind with POSIX or Qt calls and reports false on any failure
 * rather than replacing what is there; makeEarlierKept builds its leftovers on make.
 */
#include "HostileFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HostileFiles {

bool make(Kind kind, const QString &path, qint64 size)
{
    // The POSIX calls need the path as encoded bytes.
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Kind::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case Kind::DevZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Kind::DevUrandom:
        return QFile::link(QStringLiteral("/dev/urandom"), path);
    case Kind::Folder:
        return QDir().mkdir(path);
    case Kind::Oversized: {
        // O_EXCL makes the open fail when the path already exists; ftruncate then extends the file
        // to size + 1 without writing data, so a size of 1024 gives 1025 bytes.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const bool sized = ::ftruncate(fd, off_t(size + 1)) == 0;
        // The descriptor is closed even when ftruncate failed; both must succeed.
        return ::close(fd) == 0 && sized;
    }
    case Kind::FolderLink:
        // The link is made only after its target folder was made.
        return QDir().mkdir(path + QStringLiteral(".folder")) &&
               QFile::link(path + QStringLiteral(".folder"), path);
    case Kind::DanglingLink:
        return QFile::link(path + QStringLiteral(".nowhere"), path);
    case Kind::LinkLoop:
        // The two links name each other: path leads to path.loop and path.loop back to path.
        return QFile::link(path + QStringLiteral(".loop"), path) &&
               QFile::link(path, path + QStringLiteral(".loop"));
    }
    return false;
}

bool makeEarlierKept(const QString &kind, const QString &path)
{
    if (kind == QLatin1String("file")) {
        QFile file(path);
        // NewOnly fails when the path exists, and all five bytes must be written.
        return file.open(QIODevice::NewOnly) && file.write("first") == 5;
    }
    if (kind == QLatin1String("link"))
        return make(Kind::DanglingLink, path);
    // Any other kind text gives false and makes nothing.
    return kind == QLatin1String("folder") && make(Kind::Folder, path);
}

void addRefusalRows(const char *oversizedRow)
{
    QTest::newRow("missing") << "missing"
                             << "not found";
    QTest::newRow("named pipe") << "fifo"
                                << "not a regular file";
    QTest::newRow("link to /dev/zero") << "zero"
                                       << "not a regular file";
    QTest::newRow("link to /dev/urandom") << "urandom"
                                          << "not a regular file";
    QTest::newRow("folder") << "folder"
                            << "Is a directory";
    QTest::newRow("dangling link") << "dangling"
                                   << "not found";
    QTest::newRow("link loop") << "loop"
                               << "not readable (Too many levels of symbolic links)";
    QTest::newRow(oversizedRow) << "oversized"
                                << "too large";
}

} // namespace HostileFiles
