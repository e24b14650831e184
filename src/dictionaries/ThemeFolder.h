#pragma once

#include <QString>

// Creating and deleting theme files in the themes folder. A theme's file is its name followed by
// "_dict.thm"; a name must make a plain file directly in that folder.
namespace ThemeFolder {

inline const QString fileSuffix = QStringLiteral("_dict.thm");
// The longest name in UTF-8 bytes: with the suffix it fits a file name of 255 bytes.
inline constexpr int maxNameBytes = 200;

inline const QString underscoreMessage =
    QStringLiteral("Sorry, but you may not include the underline character in the name");
QString existsMessage(const QString &name);
// Why the name cannot be a file name of the themes folder; empty when it can.
QString unsafeReason(const QString &name);

struct Creation
{
    enum class Outcome { Empty, Refused, Created, Failed };
    Outcome outcome = Outcome::Empty;
    // The created file; the message of a refusal or failure.
    QString path;
    QString message;
};
// Creates the empty file of a new theme typed as name. An empty name is ignored; a name with "_",
// one that makes no plain file name, or one whose file exists in any letter case is refused.
Creation create(const QString &folder, const QString &name);

// Deletes a theme file: only a regular file directly inside the folder. False with *reason set
// otherwise, or when the file system refuses.
[[nodiscard]] bool remove(const QString &folder, const QString &file, QString *reason = nullptr);

} // namespace ThemeFolder
