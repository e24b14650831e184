/*
 * Checks a typed theme name and creates or deletes theme files through POSIX calls. create tests
 * in a fixed order: empty name, underscore, unsafeReason, a case-insensitive clash with any folder
 * entry, an exclusive open, then whether the file's real folder is the themes folder. The first
 * test that fails returns its outcome and message. remove deletes a file only when it lies
 * directly in the folder and is a regular file rather than a link. System errors are reported
 * through strerror in the local encoding.
 */
#include "dictionaries/ThemeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ThemeFolder {

namespace {

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Canonical paths resolve links and "..", so a folder reached through a link matches its target. A
// path that does not exist has an empty canonical path and matches nothing, even another missing
// path.
bool sameFolder(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

QString existsMessage(const QString &name)
{
    return QStringLiteral("A theme dictionary with the name '") + name +
           QStringLiteral("' already exists. Please choose another name");
}

// The characters are checked first, and the first bad one is reported. A leading '.' is checked
// next, which refuses "." and ".." too. Length is counted in UTF-8 bytes, so "é" counts 2 toward
// maxNameBytes.
QString unsafeReason(const QString &name)
{
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return QStringLiteral("it holds the character '") + c + QLatin1Char('\'');
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("it holds a control character");
    }
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("it begins with '.'");
    if (name.toUtf8().size() > maxNameBytes)
        return QStringLiteral("it is longer than %1 bytes").arg(maxNameBytes);
    return QString();
}

Creation create(const QString &folder, const QString &name)
{
    Creation result;
    if (name.isEmpty())
        return result;
    // From here every early return is a refusal carrying a message. An empty name returns Empty
    // with no message.
    result.outcome = Creation::Outcome::Refused;
    if (name.contains(QLatin1Char('_'))) {
        result.message = underscoreMessage;
        return result;
    }
    if (const QString reason = unsafeReason(name); !reason.isEmpty()) {
        result.message = QStringLiteral("Sorry, but the name '") + name +
                         QStringLiteral("' cannot be used for a theme dictionary: ") + reason;
        return result;
    }
    const QString fileName = name + fileSuffix;
    // Hidden and system entries are listed too. Comparing without case refuses "pets" when
    // "Pets_dict.thm" exists, even on a case-sensitive file system.
    const QStringList present =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &item : present) {
        if (item.compare(fileName, Qt::CaseInsensitive) == 0) {
            result.message = existsMessage(name);
            return result;
        }
    }
    const QString path = folder + QLatin1Char('/') + fileName;
    const QByteArray encoded = QFile::encodeName(path);
    // Exclusive: an item that appeared since the listing is never truncated.
    const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    result.outcome = Creation::Outcome::Failed;
    if (fd < 0) {
        const int error = errno;
        // EEXIST means an entry appeared after the listing, so it counts as a refusal. Every other
        // error is a failure.
        result.message = error == EEXIST ? existsMessage(name)
                                         : QStringLiteral("The theme dictionary \"") + path +
                                               QStringLiteral("\" could not be created: ") + errorText(error);
        if (error == EEXIST)
            result.outcome = Creation::Outcome::Refused;
        return result;
    }
    ::close(fd);
    // A file that landed outside the themes folder is deleted again and reported as a failure.
    if (!sameFolder(QFileInfo(path).absolutePath(), folder)) {
        ::unlink(encoded.constData());
        result.message = QStringLiteral("The theme dictionary \"") + path +
                         QStringLiteral("\" could not be created: it is not in the themes folder");
        return result;
    }
    result.outcome = Creation::Outcome::Created;
    result.path = path;
    return result;
}

bool remove(const QString &folder, const QString &file, QString *reason)
{
    const auto fail = [reason](const QString &text) {
        if (reason)
            *reason = text;
        return false;
    };
    if (file.isEmpty())
        return fail(QStringLiteral("no theme is chosen"));
    // lstat looks at the entry itself, so a link is refused as not regular rather than followed.
    if (!sameFolder(QFileInfo(file).absolutePath(), folder))
        return fail(QStringLiteral("it is not in the themes folder"));
    const QByteArray encoded = QFile::encodeName(file);
    struct stat info
    {
    };
    if (::lstat(encoded.constData(), &info) != 0)
        return fail(errorText(errno));
    if (!S_ISREG(info.st_mode))
        return fail(QStringLiteral("it is not a regular file"));
    if (::unlink(encoded.constData()) != 0)
        return fail(errorText(errno));
    return true;
}

} // namespace ThemeFolder
