#include "storage/XMLPreferences.h"

#include "framework/MacFileCodes.h"
#include "framework/Prompts.h"
#include "storage/XMLDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Unlike the rest of the program, the store's messages break lines with the platform's line end.
const QString eol = QStringLiteral("\n");

// Set when the file could not be read at start, so that quit keeps it before overwriting it.
bool unreadableFile = false;

void show(const QString &text)
{
    Prompts::current().message(nullptr, text);
}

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

} // namespace

namespace XMLPreferences {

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

bool InitPrefFile(const QString &fileName)
{
    if (fileName.isEmpty())
        return true;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return false;
    if (isBadFileName(fileName)) {
        show(NoFileLocationMessage());
        return true;
    }
    prefs = PlistDict::create();
    prefFile = QDir(folder).filePath(fileName);
    unreadableFile = false;
    if (QFileInfo::exists(prefFile) && !XMLDictionary::LoadXML(prefs, prefFile)) {
        unreadableFile = true;
        show(ParseFailedMessage());
    }
    return true;
}

void WritePrefFile()
{
    if (NotInitialized())
        return;
    QDir().mkpath(QFileInfo(prefFile).absolutePath());
    if (unreadableFile && QFileInfo::exists(prefFile)) {
        // What could not be read is kept, never lost to the overwrite.
        const QString kept = prefFile + QStringLiteral(".bad");
        QFile::remove(kept);
        if (!QFile::copy(prefFile, kept)) {
            show(WriteFailedMessage());
            return;
        }
    }
    if (XMLDictionary::SaveXML(prefs, prefFile, true))
        unreadableFile = false;
    else
        show(WriteFailedMessage());
    MacFileCodes::set(prefFile, QStringLiteral("plist"), QStringLiteral("Tvln"));
}

QString GetPrefString(const QString &key, const QString &defaultValue)
{
    if (NotInitialized() || !prefs->contains(key) || !RightType(key, PlistValue(defaultValue)))
        return defaultValue;
    return prefs->value(key).toText();
}

qint32 GetPrefInteger(const QString &key, qint32 defaultValue)
{
    if (NotInitialized() || !prefs->contains(key) || !RightType(key, PlistValue(defaultValue)))
        return defaultValue;
    return prefs->value(key).toInteger();
}

bool GetPrefBoolean(const QString &key, bool defaultValue)
{
    if (NotInitialized() || !prefs->contains(key) || !RightType(key, PlistValue(defaultValue)))
        return defaultValue;
    return prefs->value(key).toBool();
}

void SetPrefString(const QString &key, const QString &value)
{
    if (!NotInitialized() && RightType(key, PlistValue(value)))
        prefs->insert(key, PlistValue(value));
}

void SetPrefInteger(const QString &key, qint32 value)
{
    if (!NotInitialized() && RightType(key, PlistValue(value)))
        prefs->insert(key, PlistValue(value));
}

void SetPrefBoolean(const QString &key, bool value)
{
    if (!NotInitialized() && RightType(key, PlistValue(value)))
        prefs->insert(key, PlistValue(value));
}

std::optional<WindowBounds> GetPrefWindow(const QString &key)
{
    if (NotInitialized() || !prefs->contains(key) || !RightType(key, PlistValue(PlistDict::create())))
        return std::nullopt;
    // Anything but a dictionary of all four bounds leaves the window as designed.
    const PlistDictRef bounds = prefs->value(key).toDict();
    if (!bounds)
        return std::nullopt;
    const std::optional<int> top = boundValue(bounds, boundKey(key, "_WindowTop"));
    const std::optional<int> left = boundValue(bounds, boundKey(key, "_WindowLeft"));
    const std::optional<int> width = boundValue(bounds, boundKey(key, "_WindowWidth"));
    const std::optional<int> height = boundValue(bounds, boundKey(key, "_WindowHeight"));
    if (!top || !left || !width || !height)
        return std::nullopt;
    return WindowBounds{*left, *top, *width, *height};
}

void SetPrefWindow(const QString &key, const WindowBounds &bounds)
{
    if (NotInitialized())
        return;
    if (prefs->contains(key)) {
        const PlistValue stored = prefs->value(key);
        if (stored.kind() != PlistValue::Kind::Dictionary) {
            show(NotAWindowMessage(stored.kindCode()));
            return;
        }
        prefs->remove(key);
    }
    const PlistDictRef entry = PlistDict::create();
    entry->insert(boundKey(key, "_WindowTop"), bounds.y);
    entry->insert(boundKey(key, "_WindowLeft"), bounds.x);
    entry->insert(boundKey(key, "_WindowWidth"), bounds.width);
    entry->insert(boundKey(key, "_WindowHeight"), bounds.height);
    prefs->insert(key, PlistValue(entry));
}

bool NotInitialized()
{
    if (prefs && !prefFile.isEmpty())
        return false;
    ErrorInitMsg();
    return true;
}

void ErrorInitMsg()
{
    show(NotInitializedMessage());
}

bool RightType(const QString &key, const PlistValue &value)
{
    if (!prefs->contains(key) || prefs->value(key).kindCode() == value.kindCode())
        return true;
    show(TypeMismatchMessage(key));
    return false;
}

} // namespace XMLPreferences
