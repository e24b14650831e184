#include "platform/CFPreferences.h"

#include "framework/BoundedFile.h"
#include "platform/CFStringRuntime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

using Domain = QHash<QString, QJsonValue>;

// Never destroyed: a toolbar that goes among the static objects at exit still synchronises.
QHash<QString, Domain> &waiting()
{
    static QHash<QString, Domain> &changes = *new QHash<QString, Domain>;
    return changes;
}

QJsonObject readFile()
{
    const BoundedFile::Result file =
        BoundedFile::read(CFPreferencesFilePath(), BoundedFile::preferencesLimit);
    if (!file.ok())
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.bytes);
    return document.isObject() ? document.object() : QJsonObject();
}

} // namespace

QString CFPreferencesFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tavelintoolbars.json");
}

QJsonValue CFPreferencesCopyAppValue(const QString &key, const QString &applicationID)
{
    const auto domain = waiting().constFind(applicationID);
    if (domain != waiting().constEnd() && domain->contains(key))
        return domain->value(key);
    return readFile().value(applicationID).toObject().value(key);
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
    QJsonObject all = readFile();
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = QJsonDocument(all).toJson(QJsonDocument::Indented);
    if (file.write(bytes) != bytes.size() || !file.commit())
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
