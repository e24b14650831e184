#include "platform/CFPreferences.h"

#include "framework/BadFile.h"
#include "framework/BoundedFile.h"
#include "framework/SafeFile.h"
#include "platform/CFStringRuntime.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <QStandardPaths>

namespace {

using Domain = QHash<QString, QJsonValue>;

// Never destroyed: a toolbar that goes among the static objects at exit still synchronises.
QHash<QString, Domain> &waiting()
{
    static QHash<QString, Domain> &changes = *new QHash<QString, Domain>;
    return changes;
}

// What the file holds; a problem names the file and why it could not be read. A missing file holds
// nothing and is no problem; a link that leads nowhere is one, since a write would create the file it
// names, wherever that is.
struct FileContent
{
    QJsonObject object;
    QString problem;
    bool regular = false; // a regular file (or a link to one) stands at the path
};

FileContent readFile()
{
    FileContent content;
    const QString path = CFPreferencesFilePath();
    const BoundedFile::Result file = BoundedFile::read(path, BoundedFile::preferencesLimit);
    if (file.failure == BoundedFile::Failure::NotFound && !QFileInfo(path).isSymLink())
        return content;
    content.regular = file.ok() || file.failure == BoundedFile::Failure::TooLarge ||
                      (file.failure == BoundedFile::Failure::NotReadable && QFileInfo(path).isFile());
    if (!file.ok()) {
        content.problem = path + QStringLiteral(": ") + file.reason();
        return content;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.bytes, &error);
    if (error.error != QJsonParseError::NoError)
        content.problem = path + QStringLiteral(": ") + error.errorString();
    else if (!document.isObject())
        content.problem = path + QStringLiteral(": not a JSON object");
    else
        content.object = document.object();
    return content;
}

std::function<void(const QString &)> &problemHandler()
{
    static std::function<void(const QString &)> &handler = *new std::function<void(const QString &)>;
    return handler;
}

// Problems already reported, so that each is reported once however often the file is read.
QSet<QString> &reported()
{
    static QSet<QString> &problems = *new QSet<QString>;
    return problems;
}

// The file's content; one that cannot be read is reported, and a regular one is kept as ".bad" so that
// what it held is never lost to the next write. False when something that cannot be read is still in
// the way, which no write may replace.
bool readUsable(QJsonObject *object)
{
    const FileContent content = readFile();
    *object = content.object;
    if (content.problem.isEmpty())
        return true;
    const QString kept = content.regular ? BadFile::keep(CFPreferencesFilePath()) : QString();
    if (!reported().contains(content.problem)) {
        reported().insert(content.problem);
        if (problemHandler())
            problemHandler()(CFPreferencesUnreadableMessage(content.problem, kept));
    }
    return !kept.isEmpty();
}

} // namespace

QString CFPreferencesFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tavelintoolbars.json");
}

void CFPreferencesSetProblemHandler(std::function<void(const QString &)> handler)
{
    problemHandler() = std::move(handler);
    reported().clear();
}

QString CFPreferencesUnreadableMessage(const QString &problem, const QString &keptAs)
{
    return QStringLiteral("The toolbar settings could not be read") + QStringLiteral("\r") + problem +
           QStringLiteral("\r\r") +
           (keptAs.isEmpty()
                ? QStringLiteral(
                      "The standard toolbar is shown; changes to the toolbar are not saved while that "
                      "item is there.")
                : QStringLiteral("The file has been kept as '") + keptAs +
                      QStringLiteral("' and the standard toolbar is shown."));
}

QJsonValue CFPreferencesCopyAppValue(const QString &key, const QString &applicationID)
{
    const auto domain = waiting().constFind(applicationID);
    if (domain != waiting().constEnd() && domain->contains(key))
        return domain->value(key);
    QJsonObject all;
    readUsable(&all);
    return all.value(applicationID).toObject().value(key);
}

void CFPreferencesSetAppValue(const QString &key, const QJsonValue &value, const QString &applicationID)
{
    if (!applicationID.isEmpty())
        waiting()[applicationID].insert(key, value);
}

bool CFPreferencesSynchronizeDomain(const QString &applicationID)
{
    if (applicationID.isEmpty())
        return false;
    const auto changes = waiting().constFind(applicationID);
    if (changes == waiting().constEnd() || changes->isEmpty())
        return true;
    QJsonObject all;
    if (!readUsable(&all))
        return false;
    QJsonObject domain = all.value(applicationID).toObject();
    for (auto it = changes->cbegin(); it != changes->cend(); ++it) {
        if (it.value().isUndefined())
            domain.remove(it.key());
        else
            domain.insert(it.key(), it.value());
    }
    all.insert(applicationID, domain);

    const QString path = CFPreferencesFilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // Written as every other file of the program: through a link to its file; a link that leads
    // nowhere, a folder, a FIFO or a device is refused.
    if (!SafeFile::replace(path, QJsonDocument(all).toJson(QJsonDocument::Indented), BoundedFile::toolbarFile,
                           nullptr))
        return false;
    waiting().remove(applicationID);
    return true;
}

bool CFPreferencesAppSynchronize(CFTypeRef applicationID)
{
    bool ok = false;
    const QString domain = CFStringGetQString(applicationID, &ok);
    return ok && CFPreferencesSynchronizeDomain(domain);
}
