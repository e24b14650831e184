#pragma once

#include <QList>
#include <QString>

class QMimeData;
struct FileType;

// What a drop onto a word list holds: texts, and local files of the plain-text file type.
namespace DroppedText {

// The largest dropped file that is read.
inline constexpr qint64 fileLimit = 50LL * 1024 * 1024;

struct Item
{
    enum class Kind { Text, File };
    Kind kind = Kind::Text;
    // The text itself, or the file's local path.
    QString value;
};

// The items of a drop in order: its local files when it carries addresses (the text that comes with
// them names the same files), otherwise its text.
QList<Item> items(const QMimeData &data);

// Whether a file counts as of the type: its name ends in one of the type's extensions (letter case
// ignored), or its stored type code is the type's.
bool isOfType(const QString &path, const FileType &type);
// Whether a list takes the drop: it holds a text, or a file of the type.
bool accepts(const QMimeData &data, const FileType &type);

// The bytes of a regular file of at most fileLimit bytes, each byte one character of the same code.
// False with *reason set when it cannot be read.
[[nodiscard]] bool readFile(const QString &path, QString &text, QString *reason = nullptr);
QString readFailedMessage(const QString &path, const QString &reason);

} // namespace DroppedText
