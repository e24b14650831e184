#pragma once

#include "framework/WindowBounds.h"
#include "storage/PlistDict.h"

#include <QString>
#include <optional>

// The settings of the program: one dictionary in memory, mirrored in one property-list file in the
// user's configuration folder. Getters take a default; setters change memory only; the file is written
// by WritePrefFile at quit. A key keeps the kind it was first given. The store shows nothing: each
// call returns how it went, and the caller shows StatusMessage() of a failure and goes on.
namespace XMLPreferences {

// Why a call of the store failed.
enum class PrefError {
    None,
    NoConfigFolder, // the platform gives no configuration folder; the store stays unbound
    NoFileLocation, // the file name stands for no item of the folder; the store keeps its state
    ParseFailed,    // the file could not be read; the store is bound to it, empty
    NotInitialized, // InitPrefFile has not bound the store yet
    WriteFailed,    // the file, or the copy of an unreadable one, could not be written
    TypeMismatch,   // the key holds a value of another kind
    NotAWindow,     // the key holds something other than window bounds
};

// The outcome of one call: the failure, with what its message names.
struct PrefStatus
{
    PrefError error = PrefError::None;
    QString key;      // the key of a TypeMismatch
    int kindCode = 0; // the kind code of what a NotAWindow key holds
    QString detail;   // for a file that could not be read or written: its path and the system's reason

    bool ok() const { return error == PrefError::None; }
    friend bool operator==(const PrefStatus &, const PrefStatus &) = default;
};

// A getter's outcome: the stored value, or the default when the call failed or the key is absent.
template <typename T> struct PrefRead
{
    T value;
    PrefStatus status;
};

// The store's state; both present once InitPrefFile has bound it to a file.
inline PlistDictRef prefs;
inline QString prefFile;

// Binds the store to the named file in the configuration folder and loads it when it exists. An empty
// name does nothing. NoConfigFolder, which has no message of the store, is reported by the caller as
// missing support files.
[[nodiscard]] PrefStatus InitPrefFile(const QString &fileName);
// Writes the whole store to its file by safe replacement, then gives it type "plist" and creator
// "Tvln". A file that could not be read at start is first kept as <name>.bad (<name>.bad-2, … when
// one kept earlier is there).
[[nodiscard]] PrefStatus WritePrefFile();

// A getter that meets a value of another kind reports it once: the value is then replaced by the
// getter's default, so the message does not come back at every start.
[[nodiscard]] PrefRead<QString> GetPrefString(const QString &key, const QString &defaultValue);
[[nodiscard]] PrefRead<qint32> GetPrefInteger(const QString &key, qint32 defaultValue);
[[nodiscard]] PrefRead<bool> GetPrefBoolean(const QString &key, bool defaultValue);
[[nodiscard]] PrefStatus SetPrefString(const QString &key, const QString &value);
[[nodiscard]] PrefStatus SetPrefInteger(const QString &key, qint32 value);
[[nodiscard]] PrefStatus SetPrefBoolean(const QString &key, bool value);

// The window bounds stored under the key; none unless it holds a dictionary of all four bounds.
[[nodiscard]] PrefRead<std::optional<WindowBounds>> GetPrefWindow(const QString &key);
// Stores window bounds under the key, as a dictionary of four integers.
[[nodiscard]] PrefStatus SetPrefWindow(const QString &key, const WindowBounds &bounds);

// Internal steps: whether the store is not bound yet, and whether the key is absent or holds a value
// of the given value's kind.
bool NotInitialized();
bool RightType(const QString &key, const PlistValue &value);

// The message of a failed call; empty for success and for NoConfigFolder. A status with a detail has
// it as a last paragraph.
QString StatusMessage(const PrefStatus &status);

// The store's messages; their line breaks are the platform's line end.
QString NotInitializedMessage();
QString WriteFailedMessage();
QString NoFileLocationMessage();
QString ParseFailedMessage();
QString TypeMismatchMessage(const QString &key);
QString NotAWindowMessage(int kindCode);

} // namespace XMLPreferences
