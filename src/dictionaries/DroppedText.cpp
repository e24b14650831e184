/*
 * Reads what a drag brings to a word list. items collects the drop's local files, or else its
 * text, and accepts weighs those items against a FileType. readFile turns a file of at most
 * fileLimit bytes into text, one character per byte.
 */
#include "dictionaries/DroppedText.h"

#include "framework/BoundedFile.h"
#include "framework/MacFileCodes.h"
#include "storage/FileType.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace DroppedText {

QList<Item> items(const QMimeData &data)
{
    QList<Item> found;
    // Addresses win over text: addresses that are not local files are skipped, so a drop of only
    // web links gives no items and accepts refuses it.
    if (data.hasUrls()) {
        for (const QUrl &url : data.urls())
            if (url.isLocalFile())
                found.append({Item::Kind::File, url.toLocalFile()});
        return found;
    }
    if (data.hasText())
        found.append({Item::Kind::Text, data.text()});
    return found;
}

bool isOfType(const QString &path, const FileType &type)
{
    const QString name = QFileInfo(path).fileName();
    for (QString extension : type.extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // With extensions "txt;.text", both become ".txt" and ".text" before the comparison.
        if (!extension.startsWith(QLatin1Char('.')))
            extension.prepend(QLatin1Char('.'));
        // The name must be longer than the extension: "notes.TXT" matches ".txt", but a file named
        // just ".txt" does not.
        if (name.size() > extension.size() && name.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    // Checked only when no extension matched, and only when the type has a type code.
    return !type.macType.isEmpty() && MacFileCodes::type(path) == type.macType;
}

bool accepts(const QMimeData &data, const FileType &type)
{
    // Any one text item, or any one file of the type, is enough; files of other types among them
    // do not matter.
    for (const Item &item : items(data))
        if (item.kind == Item::Kind::Text || isOfType(item.value, type))
            return true;
    return false;
}

bool readFile(const QString &path, QString &text, QString *reason)
{
    const BoundedFile::Result file = BoundedFile::read(path, fileLimit);
    if (!file.ok()) {
        if (reason)
            *reason = file.reason();
        return false;
    }
    text = QString::fromLatin1(file.bytes);
    return true;
}

QString readFailedMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("The file \"") + path + QStringLiteral("\" could not be read: ") + reason +
           QStringLiteral(".\rNo words were taken from it.");
}

} // namespace DroppedText
