#include "framework/DesktopApplications.h"

#include "framework/BoundedFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>

namespace {

// Desktop files and association lists are a few kilobytes; anything larger is no such file.
constexpr qint64 entryLimit = 1024 * 1024;

// The keys of one group of a desktop or association file ("[Desktop Entry]"), as key and value.
QHash<QString, QString> group(const QString &path, const QString &name)
{
    QHash<QString, QString> keys;
    const BoundedFile::Result read = BoundedFile::read(path, entryLimit);
    if (!read.ok())
        return keys;
    const QString header = QLatin1Char('[') + name + QLatin1Char(']');
    bool inGroup = false;
    for (const QString &raw : QString::fromUtf8(read.bytes).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == header;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inGroup || line.startsWith(QLatin1Char('#')) || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first of a repeated key counts.
        if (!keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    return keys;
}

QStringList listValue(const QString &value)
{
    QStringList items = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString &item : items)
        item = item.trimmed();
    return items;
}

// The type and its aliases, in lower case: a viewer may name any of them.
QSet<QString> typeNames(const QString &mimeType)
{
    QSet<QString> names{mimeType.toLower()};
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    if (type.isValid()) {
        names.insert(type.name().toLower());
        for (const QString &alias : type.aliases())
            names.insert(alias.toLower());
    }
    return names;
}

bool namesAType(const QString &value, const QSet<QString> &names)
{
    for (const QString &item : listValue(value))
        if (names.contains(item.toLower()))
            return true;
    return false;
}

// Every desktop file of the applications folders by its desktop ID ("kde4-okular.desktop" for
// kde4/okular.desktop); a folder earlier in the search order hides the same ID in a later one.
QHash<QString, QString> desktopFiles(const QStringList &folders)
{
    QHash<QString, QString> files;
    for (const QString &folder : folders) {
        const QDir root(folder);
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString id = root.relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (!files.contains(id))
                files.insert(id, path);
        }
    }
    return files;
}

bool programPresent(const QString &program)
{
    if (QDir::isAbsolutePath(program)) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// An entry that counts: an application, not hidden, and its TryExec program (when it names one) there.
bool usable(const QHash<QString, QString> &entry)
{
    if (entry.isEmpty() || entry.value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return false;
    if (const QString type = entry.value(QStringLiteral("Type"));
        !type.isEmpty() && type != QLatin1String("Application"))
        return false;
    const QString tryExec = entry.value(QStringLiteral("TryExec"));
    return tryExec.isEmpty() || programPresent(tryExec);
}

// The association lists, those of the current desktops ("gnome-mimeapps.list") beside the common ones.
QStringList associationLists(const QStringList &applicationFolders)
{
    QStringList names;
    for (const QString &desktop :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        names << desktop.toLower() + QStringLiteral("-mimeapps.list");
    names << QStringLiteral("mimeapps.list");
    QStringList lists;
    const QStringList folders =
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation) + applicationFolders;
    for (const QString &folder : folders)
        for (const QString &name : std::as_const(names))
            lists << QDir(folder).filePath(name);
    return lists;
}

} // namespace

namespace DesktopApplications {

bool opens(const QString &mimeType)
{
    const QSet<QString> names = typeNames(mimeType);
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    const QHash<QString, QString> files = desktopFiles(folders);
    const auto entry = [&files](const QString &id) {
        const QString path = files.value(id);
        return path.isEmpty() ? QHash<QString, QString>() : group(path, QStringLiteral("Desktop Entry"));
    };

    for (const QString &list : associationLists(folders)) {
        if (!QFileInfo(list).isFile())
            continue;
        for (const char *section : {"Default Applications", "Added Associations"}) {
            const QHash<QString, QString> associations = group(list, QLatin1String(section));
            for (auto it = associations.cbegin(); it != associations.cend(); ++it) {
                if (!names.contains(it.key().toLower()))
                    continue;
                for (const QString &id : listValue(it.value()))
                    if (usable(entry(id)))
                        return true;
            }
        }
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QHash<QString, QString> desktop = group(it.value(), QStringLiteral("Desktop Entry"));
        if (namesAType(desktop.value(QStringLiteral("MimeType")), names) && usable(desktop))
            return true;
    }
    return false;
}

} // namespace DesktopApplications
