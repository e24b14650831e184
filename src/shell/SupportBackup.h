#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <sys/types.h>

class QWidget;

// Backup and restore of the support folder. A backup is a copy of the whole folder in a folder the
// user chooses, named after the date and time; a restore puts such a copy in place of the support
// folder. Neither follows a symbolic link inside: a backup copies it as a link, a restore leaves it out.
// Both report every failure and never leave the support folder half replaced.
namespace SupportBackup {

inline const QString supportFolderName = QStringLiteral("Tavelin Support");

// The user's application-data folder, which holds the support folder.
QString applicationDataFolder();

// "Tavelin Support_7-Jan-2009_9-5-3": the folder's name, then the day, month name, year, hour, minute
// and second, without leading zeros.
QString backupName(const QString &folderName, const QDateTime &when);

// What a copy does with the links it meets: copies them as links, or leaves them out.
enum class Links { Copy, Leave };

// Copies a file, link or folder (with everything in it) to a new item at target, whose folder must
// exist and which must not exist yet. A folder is never copied into itself; a link is never followed.
// False, with a text naming the item and the reason, when anything could not be copied; the partial
// copy is removed.
[[nodiscard]] bool copyTree(const QString &source, const QString &target, QString *error,
                            Links links = Links::Copy);
// Deletes the item and, for a folder, everything in it; links are deleted, not followed.
[[nodiscard]] bool deleteRecursively(const QString &path, QString *error = nullptr);

// What writes a copied file's bytes: write(2) unless replaced. Tests put a full disk in its place;
// null restores write(2).
using WriteFunction = std::function<ssize_t(int fd, const void *data, size_t size)>;
void setWriteFunction(WriteFunction function);

// The offer before a maintenance window opens: true when the user chose "Backup".
bool want_to_backup(QWidget *sheetParent);
// Backs the support folder of the application-data folder up into a folder the user chooses. The
// backup is named after `started`, the time the command began.
void do_backup(QWidget *sheetParent, const QString &applicationData, const QDateTime &started);
// Replaces the support folder of the application-data folder by a backup the user chooses.
void do_restore(QWidget *sheetParent, const QString &applicationData);

// Messages; CR breaks their lines.
QString offerMessage();
QString offerExplanation();
// The support folder missing from the application-data folder, named with its place.
QString supportMissingMessage(const QString &applicationData);
QString backupProblemMessage(const QString &error);
QString backupSucceededMessage();
QString backupDestinationRefusedMessage();
QString backupExistsMessage(const QString &name);
QString restoreSourceRefusedMessage();
QString restoreConfirmMessage();
QString restoreConfirmExplanation(const QString &folderName);
QString restoreNotABackupMessage();
QString restoreFailedMessage(const QString &error);
QString restoreOldKeptMessage(const QString &oldFolder, const QString &error);
QString restoreSucceededMessage();

} // namespace SupportBackup

namespace Globals {

// Copies the source (a file or a folder with everything in it) into the destination folder as an item
// named `name`, or the source's own name when none is given. The copy is made under a hidden name and
// takes its name only when whole, never in place of an existing item; on failure nothing of it is left
// and *error names the item and the reason.
[[nodiscard]] bool backup(const QString &source, const QString &destination, QString *error,
                          SupportBackup::Links links = SupportBackup::Links::Copy,
                          const QString &name = QString());

} // namespace Globals
