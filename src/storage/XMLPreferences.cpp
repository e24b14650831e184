#include "storage/XMLPreferences.h"

#include "framework/BadFile.h"
#include "framework/MacFileCodes.h"
#include "framework/SafeFile.h"
#include "storage/XMLDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

// Unlike the rest of the program, the store's messages break lines with the platform's line end.
const QString eol = QStringLiteral("\n");

// Set when the file could not be read at start, so that quit keeps it before overwriting it.
bool unreadableFile = false;

// A name that cannot stand for one item of the folder.
bool isBadFileName(const QString &name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QChar(0)) || name == QLatin1String(".") ||
           name == QLatin1String("..");
}

// A stored bound: integers, or what a hand-edited file may hold instead.
std::optional<int> boundValue(const PlistDictRef &bounds, const QString &key)
{
    const PlistValue value = bounds->value(key);
    switch (value.kind()) {
    case PlistValue::Kind::Integer:
    case PlistValue::Kind::Real:
    case PlistValue::Kind::Text:
        return value.toInteger();
    default:
        return std::nullopt;
    }
}

QString boundKey(const QString &key, const char *suffix)
{
    return key + QLatin1String(suffix);
}

XMLPreferences::PrefStatus failure(XMLPreferences::PrefError error, const QString &detail = QString())
{
    return {error, QString(), 0, detail};
}

QString pathAndReason(const QString &path, const QString &reason)
{
    return path + QStringLiteral(": ") + reason;
}

QString systemReason(int error)
{
    return SafeFile::errorText(error);
}

// Whether anything stands under the path, a link that leads nowhere included.
bool itemExists(const QString &path)
{
    struct stat item;
    return ::lstat(QFile::encodeName(path).constData(), &item) == 0;
}

// Why a read or write of the key with a value of this kind cannot go ahead, if it cannot.
XMLPreferences::PrefStatus accessStatus(const QString &key, const PlistValue &value)
{
    using namespace XMLPreferences;
    if (NotInitialized())
        return failure(PrefError::NotInitialized);
    if (!RightType(key, value))
        return {PrefError::TypeMismatch, key, 0};
    return {};
}

template <typename T, typename Convert>
XMLPreferences::PrefRead<T> readPref(const QString &key, const T &defaultValue, Convert convert)
{
    const XMLPreferences::PrefStatus status = accessStatus(key, PlistValue(defaultValue));
    if (status.error == XMLPreferences::PrefError::TypeMismatch) {
        XMLPreferences::prefs->remove(key);
        XMLPreferences::prefs->insert(key, PlistValue(defaultValue));
    }
    if (!status.ok() || !XMLPreferences::prefs->contains(key))
        return {defaultValue, status};
    return {convert(XMLPreferences::prefs->value(key)), status};
}

template <typename T> XMLPreferences::PrefStatus writePref(const QString &key, const T &value)
{
    const XMLPreferences::PrefStatus status = accessStatus(key, PlistValue(value));
    if (status.ok())
        XMLPreferences::prefs->insert(key, PlistValue(value));
    return status;
}

} // namespace

namespace XMLPreferences {

namespace {

QString messageOf(const PrefStatus &status);

} // namespace

QString NotInitializedMessage()
{
    return QStringLiteral("Error Creating Preferences File!!!") + eol + eol +
           QStringLiteral("You must call InitPrefFile() to initialize the preferences first!");
}

QString WriteFailedMessage()
{
    return QStringLiteral("Error Creating Preferences File!!!") + eol + eol +
           QStringLiteral("You must call InitPrefFile to initialize the preferences first!");
}

QString NoFileLocationMessage()
{
    return QStringLiteral("Error Creating Preferences File!!!") + eol + eol +
           QStringLiteral("The FolderItem was NIL! <InitPrefFile>");
}

QString ParseFailedMessage()
{
    return QStringLiteral("Error Parsing the Preference File!!") + eol + eol +
           QStringLiteral("The FolderItem used may not be the correct type of file!");
}

QString TypeMismatchMessage(const QString &key)
{
    return QStringLiteral("Preferences Error!") + eol + eol +
           QStringLiteral("This Key does not match the assigned Type!") + eol + QStringLiteral("Key: ") + key;
}

QString NotAWindowMessage(int kindCode)
{
    return QStringLiteral("Error!") + eol + eol + QStringLiteral("This Key is not a Window!") + eol +
           QStringLiteral("VarType: ") + QString::number(kindCode);
}

QString StatusMessage(const PrefStatus &status)
{
    const QString message = messageOf(status);
    return status.detail.isEmpty() || message.isEmpty() ? message : message + eol + eol + status.detail;
}

namespace {

QString messageOf(const PrefStatus &status)
{
    switch (status.error) {
    case PrefError::None:
    case PrefError::NoConfigFolder:
        return QString();
    case PrefError::NoFileLocation:
        return NoFileLocationMessage();
    case PrefError::ParseFailed:
        return ParseFailedMessage();
    case PrefError::NotInitialized:
        return NotInitializedMessage();
    case PrefError::WriteFailed:
        return WriteFailedMessage();
    case PrefError::TypeMismatch:
        return TypeMismatchMessage(status.key);
    case PrefError::NotAWindow:
        return NotAWindowMessage(status.kindCode);
    }
    return QString();
}

} // namespace

PrefStatus InitPrefFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return failure(PrefError::NoConfigFolder);
    if (isBadFileName(fileName))
        return failure(PrefError::NoFileLocation);
    prefs = PlistDict::create();
    prefFile = QDir(folder).filePath(fileName);
    QString reason;
    unreadableFile = itemExists(prefFile) &&
                     !XMLDictionary::LoadXML(prefs, prefFile, BoundedFile::preferencesLimit, &reason);
    return unreadableFile ? failure(PrefError::ParseFailed, pathAndReason(prefFile, reason)) : PrefStatus();
}

PrefStatus WritePrefFile()
{
    if (NotInitialized())
        return failure(PrefError::NotInitialized);
    // A folder that cannot be made shows when the file cannot be written.
    const QString folder = QFileInfo(prefFile).absolutePath();
    if (!QDir().mkpath(folder))
        return failure(PrefError::WriteFailed, pathAndReason(folder, QStringLiteral("cannot be created")));
    if (unreadableFile && itemExists(prefFile)) {
        // What could not be read is kept, never lost to the overwrite: the item itself is moved aside,
        // never opened, so a FIFO cannot hold the quit up and a link is kept as the link it is.
        int error = 0;
        if (BadFile::keep(prefFile, &error).isEmpty())
            return failure(PrefError::WriteFailed,
                           pathAndReason(prefFile + QStringLiteral(".bad"), systemReason(error)));
    }
    QString reason;
    if (!XMLDictionary::SaveXML(prefs, prefFile, true, BoundedFile::preferences, &reason))
        return failure(PrefError::WriteFailed, pathAndReason(prefFile, reason));
    unreadableFile = false;
    // File systems without extended attributes keep no codes; the file is whole without them.
    MacFileCodes::set(prefFile, QStringLiteral("plist"), QStringLiteral("Tvln"));
    return {};
}

PrefRead<QString> GetPrefString(const QString &key, const QString &defaultValue)
{
    return readPref(key, defaultValue, [](const PlistValue &value) { return value.toText(); });
}

PrefRead<qint32> GetPrefInteger(const QString &key, qint32 defaultValue)
{
    return readPref(key, defaultValue, [](const PlistValue &value) { return value.toInteger(); });
}

PrefRead<bool> GetPrefBoolean(const QString &key, bool defaultValue)
{
    return readPref(key, defaultValue, [](const PlistValue &value) { return value.toBool(); });
}

PrefStatus SetPrefString(const QString &key, const QString &value)
{
    return writePref(key, value);
}

PrefStatus SetPrefInteger(const QString &key, qint32 value)
{
    return writePref(key, value);
}

PrefStatus SetPrefBoolean(const QString &key, bool value)
{
    return writePref(key, value);
}

PrefRead<std::optional<WindowBounds>> GetPrefWindow(const QString &key)
{
    if (NotInitialized())
        return {std::nullopt, failure(PrefError::NotInitialized)};
    if (!prefs->contains(key))
        return {};
    if (!RightType(key, PlistValue(PlistDict::create()))) {
        // Once reported, the stray value goes: the window keeps its designed bounds meanwhile.
        prefs->remove(key);
        return {std::nullopt, {PrefError::TypeMismatch, key, 0}};
    }
    // Anything but a dictionary of all four bounds leaves the window as designed.
    const PlistDictRef bounds = prefs->value(key).toDict();
    if (!bounds)
        return {};
    const std::optional<int> top = boundValue(bounds, boundKey(key, "_WindowTop"));
    const std::optional<int> left = boundValue(bounds, boundKey(key, "_WindowLeft"));
    const std::optional<int> width = boundValue(bounds, boundKey(key, "_WindowWidth"));
    const std::optional<int> height = boundValue(bounds, boundKey(key, "_WindowHeight"));
    if (!top || !left || !width || !height)
        return {};
    return {WindowBounds{*left, *top, *width, *height}, {}};
}

PrefStatus SetPrefWindow(const QString &key, const WindowBounds &bounds)
{
    if (NotInitialized())
        return failure(PrefError::NotInitialized);
    if (prefs->contains(key)) {
        const PlistValue stored = prefs->value(key);
        if (stored.kind() != PlistValue::Kind::Dictionary)
            return {PrefError::NotAWindow, QString(), stored.kindCode()};
        prefs->remove(key);
    }
    const PlistDictRef entry = PlistDict::create();
    entry->insert(boundKey(key, "_WindowTop"), bounds.y);
    entry->insert(boundKey(key, "_WindowLeft"), bounds.x);
    entry->insert(boundKey(key, "_WindowWidth"), bounds.width);
    entry->insert(boundKey(key, "_WindowHeight"), bounds.height);
    prefs->insert(key, PlistValue(entry));
    return {};
}

bool NotInitialized()
{
    return !prefs || prefFile.isEmpty();
}

bool RightType(const QString &key, const PlistValue &value)
{
    return !prefs->contains(key) || prefs->value(key).kindCode() == value.kindCode();
}

} // namespace XMLPreferences
