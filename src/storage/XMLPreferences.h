#pragma once

#include "framework/WindowBounds.h"
#include "storage/PlistDict.h"

#include <QString>
#include <optional>

// The settings of the program: one dictionary in memory, mirrored in one property-list file in the
// user's configuration folder. Getters take a default; setters change memory only; the file is written
// by WritePrefFile at quit. A key keeps the kind it was first given. Failures show a message and the
// caller goes on.
namespace XMLPreferences {

// The store's state; both present once InitPrefFile has bound it to a file.
inline PlistDictRef prefs;
inline QString prefFile;

// Binds the store to the named file in the configuration folder and loads it when it exists. An empty
// name does nothing. False only when the platform gives no configuration folder, which the caller
// reports as missing support files.
bool InitPrefFile(const QString &fileName);
// Writes the whole store to its file by safe replacement, then gives it type "plist" and creator
// "Tvln". A file that could not be read at start is first kept as <name>.bad.
void WritePrefFile();

QString GetPrefString(const QString &key, const QString &defaultValue);
qint32 GetPrefInteger(const QString &key, qint32 defaultValue);
bool GetPrefBoolean(const QString &key, bool defaultValue);
void SetPrefString(const QString &key, const QString &value);
void SetPrefInteger(const QString &key, qint32 value);
void SetPrefBoolean(const QString &key, bool value);

// The window bounds stored under the key; none unless it holds a dictionary of all four bounds.
[[nodiscard]] std::optional<WindowBounds> GetPrefWindow(const QString &key);
// Stores window bounds under the key, as a dictionary of four integers.
void SetPrefWindow(const QString &key, const WindowBounds &bounds);

// Internal steps: whether the store is not bound yet (showing the message when so), the message
// itself, and whether the key is absent or holds a value of the given value's kind.
bool NotInitialized();
void ErrorInitMsg();
bool RightType(const QString &key, const PlistValue &value);

// The store's messages; their line breaks are the platform's line end.
QString NotInitializedMessage();
QString WriteFailedMessage();
QString NoFileLocationMessage();
QString ParseFailedMessage();
QString TypeMismatchMessage(const QString &key);
QString NotAWindowMessage(int kindCode);

} // namespace XMLPreferences
