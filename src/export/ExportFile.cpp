/*
 * Writes exported files through SafeFile::replace and composes the messages shown when writing or
 * encoding fails. write() shows its own failure, so callers only need its result.
 */
#include "export/ExportFile.h"

#include "framework/Prompts.h"
#include "framework/SafeFile.h"

namespace ExportFile {

bool write(QWidget *parent, const QString &failedHeading, const QString &path, const QByteArray &content)
{
    int error = 0;
    // On failure replace() fills `error`, which SafeFile::errorText() turns into words for the
    // message.
    if (SafeFile::replace(path, content, &error))
        return true;
    Prompts::current().message(parent, writeFailedMessage(failedHeading, path, error));
    return false;
}

QString writeFailedMessage(const QString &failedHeading, const QString &path, int error)
{
    // The two CRs leave a blank line between the heading and the detail.
    return failedHeading + QStringLiteral("\r\rThe file \"") + path +
           QStringLiteral("\" could not be written: ") + SafeFile::errorText(error) + QLatin1Char('.');
}

QString encodeFailedMessage(const QString &formatName)
{
    // The heading is always the grid's, whatever format is named.
    return gridFailedHeading + QStringLiteral("\r\rThe picture could not be encoded as ") + formatName +
           QLatin1Char('.');
}

} // namespace ExportFile
