#include "shell/SupportBackup.h"

#include "clue_library/ClueFolderLock.h"
#include "framework/BoundedFile.h"
#include "framework/Prompts.h"
#include "framework/SafeFile.h"
#include "shell/HelpRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const QString cr2 = QStringLiteral("\r\r");

fs::path nativePath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

QString qtPath(const fs::path &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

bool fail(QString *error, const fs::path &item, const QString &reason)
{
    if (error)
        *error = qtPath(item) + QStringLiteral(": ") + reason;
    return false;
}

bool fail(QString *error, const fs::path &item, const std::error_code &code)
{
    return fail(error, item, QString::fromLocal8Bit(code.message()));
}

bool failErrno(QString *error, const fs::path &item, int code)
{
    return fail(error, item, QString::fromLocal8Bit(std::strerror(code)));
}

SupportBackup::WriteFunction &writeFunction()
{
    static SupportBackup::WriteFunction function;
    return function;
}

bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = writeFunction() ? writeFunction()(fd, data, size) : ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

// Copies a regular file byte by byte, so that a failed write is reported with its own reason (a full
// disk as such); the copy takes the source's permissions.
bool copyFile(const fs::path &source, const fs::path &target, QString *error)
{
    const int in = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return failErrno(error, source, errno);
    struct stat info
    {
    };
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int code = errno;
        ::close(in);
        return S_ISREG(info.st_mode) ? failErrno(error, source, code)
                                     : fail(error, source, QStringLiteral("not a file, folder or link"));
    }
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int code = errno;
        ::close(in);
        return failErrno(error, target, code);
    }
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ok = failErrno(error, source, errno);
            break;
        }
        if (got == 0)
            break;
        if (!writeAll(out, buffer.data(), size_t(got))) {
            ok = failErrno(error, target, errno);
            break;
        }
    }
    if (ok && ::fchmod(out, info.st_mode & 07777) != 0)
        ok = failErrno(error, target, errno);
    ::close(in);
    if (::close(out) != 0 && ok)
        ok = failErrno(error, target, errno);
    return ok;
}

// *created tells whether the target was made, so that a failed copy removes only its own work.
bool copyItem(const fs::path &source, const fs::path &target, SupportBackup::Links links, QString *error,
              bool *created = nullptr)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(source, ec);
    if (ec)
        return fail(error, source, ec);
    if (fs::exists(fs::symlink_status(target, ec)))
        return fail(error, target, QStringLiteral("an item of that name already exists"));
    switch (status.type()) {
    case fs::file_type::symlink:
        if (links == SupportBackup::Links::Leave)
            return true;
        fs::copy_symlink(source, target, ec);
        if (ec)
            return fail(error, source, ec);
        break;
    case fs::file_type::regular:
        if (!copyFile(source, target, error)) {
            fs::remove(target, ec);
            return false;
        }
        break;
    case fs::file_type::directory: {
        if (!fs::create_directory(target, ec))
            return ec ? fail(error, target, ec)
                      : fail(error, target, QStringLiteral("an item of that name already exists"));
        if (created)
            *created = true;
        fs::directory_iterator entries(source, ec);
        if (ec)
            return fail(error, source, ec);
        for (const fs::directory_entry &entry : entries)
            if (!copyItem(entry.path(), target / entry.path().filename(), links, error))
                return false;
        // The folder's own permissions last, so that a read-only folder could still be filled.
        fs::permissions(target, status.permissions(), ec);
        return ec ? fail(error, target, ec) : true;
    }
    default:
        return fail(error, source, QStringLiteral("not a file, folder or link"));
    }
    if (created)
        *created = true;
    return true;
}

bool deleteItem(const fs::path &item, QString *error)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(item, ec);
    if (status.type() == fs::file_type::not_found)
        return true;
    if (ec)
        return fail(error, item, ec);
    if (status.type() == fs::file_type::directory) {
        // A copied read-only folder must still be emptied.
        fs::permissions(item, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::directory_iterator entries(item, ec);
        if (ec)
            return fail(error, item, ec);
        for (const fs::directory_entry &entry : entries)
            if (!deleteItem(entry.path(), error))
                return false;
    }
    fs::remove(item, ec);
    return ec ? fail(error, item, ec) : true;
}

// Whether the path is the folder or lies inside it, links resolved. A path that does not exist is
// inside nothing.
bool isWithin(const QString &path, const QString &folder)
{
    const QString child = QFileInfo(path).canonicalFilePath();
    const QString parent = QFileInfo(folder).canonicalFilePath();
    if (child.isEmpty() || parent.isEmpty())
        return false;
    return child == parent ||
           child.startsWith(parent.endsWith(QLatin1Char('/')) ? parent : parent + QLatin1Char('/'));
}

// The item a path leads to, links resolved; a path that leads nowhere stays as it is, for the message.
QString resolved(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// A hidden name in the folder that no item has yet.
QString freeHiddenName(const QString &folder, const QString &stem)
{
    for (int n = 1;; ++n) {
        const QString path = QDir(folder).filePath(QStringLiteral(".%1-%2").arg(stem).arg(n));
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(nativePath(path), ec)))
            return path;
    }
}

QString errnoText(const QString &path, int code)
{
    return path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code));
}

// Puts the complete copy in place of the support folder, atomically where the file system can; the
// old folder ends at `old` (empty when there was none). False leaves the support folder as it was.
bool swapIn(const QString &copy, const QString &support, QString *old, QString *error)
{
    old->clear();
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(nativePath(support), ec))) {
        const int code = SafeFile::moveIntoPlace(copy, support);
        if (code != 0)
            *error = errnoText(support, code);
        return code == 0;
    }
    if (SafeFile::exchange(copy, support) == 0) {
        *old = copy;
        return true;
    }
    // Without an exchange: the old folder aside, the copy in, and the old folder back on failure.
    const QString aside = freeHiddenName(QFileInfo(support).absolutePath(),
                                         SupportBackup::supportFolderName + QStringLiteral("-old"));
    if (const int code = SafeFile::moveIntoPlace(support, aside); code != 0) {
        *error = errnoText(support, code);
        return false;
    }
    if (const int code = SafeFile::moveIntoPlace(copy, support); code != 0) {
        *error = errnoText(support, code);
        // Should the old folder not go back, the message names where it stays.
        if (const int back = SafeFile::moveIntoPlace(aside, support); back != 0)
            *error += cr2 + errnoText(aside, back);
        return false;
    }
    *old = aside;
    return true;
}

const char *const monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

namespace SupportBackup {

QString applicationDataFolder()
{
    // Without HOME, Qt gives "//.local/share"; the messages name the folder as it is spelt.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return folder.isEmpty() ? folder : QDir::cleanPath(folder);
}

QString backupName(const QString &folderName, const QDateTime &when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    return QStringLiteral("%1_%2-%3-%4_%5-%6-%7")
        .arg(folderName)
        .arg(date.day())
        .arg(QLatin1String(monthNames[date.month() - 1]))
        .arg(date.year())
        .arg(time.hour())
        .arg(time.minute())
        .arg(time.second());
}

bool copyTree(const QString &source, const QString &target, QString *error, Links links)
{
    if (isWithin(QFileInfo(target).absolutePath(), source) && QFileInfo(source).isDir() &&
        !QFileInfo(source).isSymLink())
        return fail(error, nativePath(source), QStringLiteral("a folder cannot be copied into itself"));
    bool created = false;
    if (copyItem(nativePath(source), nativePath(target), links, error, &created))
        return true;
    if (created)
        deleteItem(nativePath(target), nullptr);
    return false;
}

bool deleteRecursively(const QString &path, QString *error)
{
    return deleteItem(nativePath(path), error);
}

void setWriteFunction(WriteFunction function)
{
    writeFunction() = std::move(function);
}

bool want_to_backup(QWidget *sheetParent)
{
    Prompts::Caution offer;
    offer.message = offerMessage();
    offer.explanation = offerExplanation();
    offer.actionButton = QStringLiteral("Backup");
    offer.cancelButton = QStringLiteral(" Dont Backup");
    offer.icon = Prompts::CautionIcon;
    offer.sheet = true;
    return Prompts::current().caution(sheetParent, offer) == Prompts::Answer::Action;
}

void do_backup(QWidget *sheetParent, const QString &applicationData, const QDateTime &started)
{
    Prompts &prompts = Prompts::current();
    const QString support = QDir(applicationData).filePath(supportFolderName);
    const QString name = backupName(supportFolderName, started);
    if (!QFileInfo(support).isDir()) {
        prompts.beep();
        prompts.message(sheetParent, supportMissingMessage(applicationData));
        return;
    }
    const QString destination =
        prompts.chooseFolder(sheetParent, QStringLiteral("Select a folder in which to save the backup files"),
                             true, QStringLiteral("Select"));
    if (destination.isEmpty())
        return;
    // In the application-data folder the backup would sit beside the live folder it copies; inside the
    // support folder it would copy itself.
    if (isWithin(destination, support) ||
        QFileInfo(destination).canonicalFilePath() == QFileInfo(applicationData).canonicalFilePath()) {
        prompts.message(sheetParent, backupDestinationRefusedMessage());
        return;
    }
    const QString target = QDir(destination).filePath(name);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(nativePath(target), ec))) {
        prompts.message(sheetParent, backupExistsMessage(name));
        return;
    }
    QString error;
    bool copied = false;
    bool busy = false;
    {
        // The clue library is read as every reader reads it, under its folder's lock: the backup holds
        // the files of one save, and another program's save is kept out until the copy is done. A
        // program that keeps the lock past the wait ends the backup before anything is copied.
        const ClueFolderLock clueLock(QDir(resolved(support)).filePath(QStringLiteral("clues")),
                                      ClueFolderLock::Mode::Shared);
        if (clueLock.busy()) {
            busy = true;
            error = clueLock.problem();
        } else {
            // Links inside are copied as links, but a support folder that is itself a link is copied
            // whole.
            copied = Globals::backup(resolved(support), destination, &error, Links::Copy, name);
        }
    }
    if (busy) {
        prompts.message(sheetParent, backupProblemMessage(error));
        return;
    }
    if (!copied) {
        // Another backup may have taken the name while this one was copied.
        prompts.message(sheetParent, fs::exists(fs::symlink_status(nativePath(target), ec))
                                         ? backupExistsMessage(name)
                                         : backupProblemMessage(error));
        return;
    }
    prompts.message(sheetParent, backupSucceededMessage());
}

void do_restore(QWidget *sheetParent, const QString &applicationData)
{
    Prompts &prompts = Prompts::current();
    const QString support = QDir(applicationData).filePath(supportFolderName);
    const QString source = prompts.chooseFolder(sheetParent, QStringLiteral("Select the backup to restore"),
                                                true, QStringLiteral("Select Folder"));
    if (source.isEmpty())
        return;
    // The support folder cannot be restored from itself, nor from a folder that holds it.
    if (isWithin(source, support) || isWithin(applicationData, source)) {
        prompts.message(sheetParent, restoreSourceRefusedMessage());
        return;
    }
    Prompts::Caution confirm;
    confirm.message = restoreConfirmMessage();
    confirm.explanation = restoreConfirmExplanation(QFileInfo(source).fileName());
    confirm.actionButton = QStringLiteral("Restore");
    confirm.cancelButton = QStringLiteral("Cancel");
    confirm.icon = Prompts::CautionIcon;
    confirm.sheet = true;
    if (prompts.caution(sheetParent, confirm) != Prompts::Answer::Action)
        return;

    QString error;
    if (!QDir().mkpath(applicationData)) {
        prompts.message(sheetParent,
                        restoreFailedMessage(applicationData + QStringLiteral(": cannot be created")));
        return;
    }
    const QString copy = freeHiddenName(applicationData, supportFolderName + QStringLiteral("-restore"));
    // A link in a backup could lead anywhere, the live support folder included: only files and folders
    // are restored, and the main dictionary must read from the copy itself.
    if (!copyTree(resolved(source), copy, &error, Links::Leave)) {
        prompts.message(sheetParent, restoreFailedMessage(error));
        return;
    }
    if (!BoundedFile::read(QDir(copy).filePath(QStringLiteral("dictionaries/full_dict")),
                           BoundedFile::wordListLimit)
             .ok()) {
        // Clean-up after the failure, which is what the message reports.
        (void)deleteRecursively(copy);
        prompts.message(sheetParent, restoreNotABackupMessage());
        return;
    }
    QString old;
    if (!swapIn(copy, support, &old, &error)) {
        // Clean-up after the failure, which is what the message reports.
        (void)deleteRecursively(copy);
        prompts.message(sheetParent, restoreFailedMessage(error));
        return;
    }
    if (!old.isEmpty() && !deleteRecursively(old, &error)) {
        prompts.message(sheetParent, restoreOldKeptMessage(old, error));
        return;
    }
    prompts.message(sheetParent, restoreSucceededMessage());
}

QString offerMessage()
{
    return QStringLiteral("Do you want to backup the files before editing?");
}

QString offerExplanation()
{
    return QStringLiteral("You should always backup the dictionaries and clues before editing them.") + cr2 +
           QStringLiteral(
               "In the event of loss of these essential files you will then be able to restore them "
               "via the 'Restore a Backup' menu item");
}

QString supportMissingMessage(const QString &applicationData)
{
    return QStringLiteral("The Crossword support folder appears to be missing") + cr2 +
           QStringLiteral("The  folder called '") + supportFolderName +
           QStringLiteral("' should be in the folder '") + applicationData +
           QStringLiteral(
               "'. It does not, however, appear to be there. Please rectify this and try to backup "
               "again");
}

QString backupProblemMessage(const QString &error)
{
    return QStringLiteral("There was a problem while trying to backup") + cr2 +
           QStringLiteral("Please try again. If the problem persists then please contact '") +
           HelpRunner::supportAddress + QStringLiteral("' quoting the error number '") + error +
           QStringLiteral("'");
}

QString backupSucceededMessage()
{
    return QStringLiteral("The backup was successful");
}

QString backupDestinationRefusedMessage()
{
    return QStringLiteral("The backup cannot be saved in that folder") + cr2 +
           QStringLiteral("Please choose a folder that is neither the folder holding 'Tavelin Support' nor a "
                          "folder inside 'Tavelin Support'.");
}

QString backupExistsMessage(const QString &name)
{
    return QStringLiteral("A backup made in the same second is already there") + cr2 +
           QStringLiteral("The chosen folder already holds '") + name +
           QStringLiteral("'. It has been left as it was; please try again in a moment.");
}

QString restoreSourceRefusedMessage()
{
    return QStringLiteral("That folder cannot be restored") + cr2 +
           QStringLiteral(
               "A backup to restore must lie outside the 'Tavelin Support' folder and must not hold "
               "it. Please choose a backup folder.");
}

QString restoreConfirmMessage()
{
    return QStringLiteral("Do you want to replace the support files with this backup?");
}

QString restoreConfirmExplanation(const QString &folderName)
{
    return QStringLiteral(
               "The dictionaries, themes, clues and templates in 'Tavelin Support' will be replaced "
               "by those in '") +
           folderName + QStringLiteral("'. This cannot be undone.");
}

QString restoreNotABackupMessage()
{
    return QStringLiteral("The chosen folder is not a backup of the support files") + cr2 +
           QStringLiteral("It holds no main dictionary 'full_dict' in a folder called 'dictionaries'. The "
                          "support files have not been changed.");
}

QString restoreFailedMessage(const QString &error)
{
    return QStringLiteral("The backup could not be restored") + cr2 + error + cr2 +
           QStringLiteral("The support files have not been changed.");
}

QString restoreOldKeptMessage(const QString &oldFolder, const QString &error)
{
    return restoreSucceededMessage() + cr2 +
           QStringLiteral("The previous support files could not be deleted (") + error +
           QStringLiteral(") and are kept in '") + oldFolder + QStringLiteral("'.");
}

QString restoreSucceededMessage()
{
    return QStringLiteral("The files were successfully restored");
}

} // namespace SupportBackup

namespace Globals {

bool backup(const QString &source, const QString &destination, QString *error, SupportBackup::Links links,
            const QString &name)
{
    const QString itemName = name.isEmpty() ? QFileInfo(source).fileName() : name;
    const QString target = QDir(destination).filePath(itemName);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(nativePath(target), ec)))
        return fail(error, nativePath(target), QStringLiteral("an item of that name already exists"));
    const QString work = freeHiddenName(destination, itemName + QStringLiteral("-partial"));
    if (!SupportBackup::copyTree(source, work, error, links))
        return false;
    // The complete copy takes its name only now, and never in place of another item.
    if (const int code = SafeFile::moveIntoPlace(work, target); code != 0) {
        // Clean-up after the failure, which the error reports.
        (void)SupportBackup::deleteRecursively(work);
        return failErrno(error, nativePath(target), code);
    }
    return true;
}

} // namespace Globals
