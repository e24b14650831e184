#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// Puts an exported file in place by safe replacement. A failure shows a message that names the file
// and says why, and nothing counts as exported.
namespace ExportFile {

inline const QString gridFailedHeading = QStringLiteral("The grid could not be exported");
inline const QString cluesFailedHeading = QStringLiteral("The clues could not be exported");

// True when the whole content reached the file; a failure is told on the parent.
[[nodiscard]] bool write(QWidget *parent, const QString &failedHeading, const QString &path,
                         const QByteArray &content);

// The message of a file that could not be written, with the errno of the failure.
QString writeFailedMessage(const QString &failedHeading, const QString &path, int error);
// The message of a picture that could not be encoded in the named format.
QString encodeFailedMessage(const QString &formatName);

} // namespace ExportFile
