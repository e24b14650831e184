/*
 * Builds the paths word filling reads from, all under one support folder in the platform's
 * writable generic data location, and lists the theme files there. themeFiles reads the folder
 * again on each call; extract_theme_name works on the file name alone.
 */
#include "word_fill/ThemeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>

namespace ThemeFiles {

QString supportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tavelin Support");
}

QString mainDictionaryFile()
{
    return supportFolder() + QStringLiteral("/dictionaries/full_dict");
}

QString themesFolder()
{
    return supportFolder() + QStringLiteral("/themes");
}

QList<Globals::FileReference> themeFiles()
{
    // Hidden items are left out; the name order keeps the pop-up's rows the same on every system.
    const QFileInfoList items =
        QDir(themesFolder())
            .entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::System, QDir::Name | QDir::IgnoreCase);
    QList<Globals::FileReference> files;
    for (const QFileInfo &item : items) {
        // Regular files only: no links, folders, devices or pipes.
        struct stat info
        {
        };
        // lstat does not follow a symbolic link, so a link is left out even when it points at a
        // regular file; an entry that fails lstat is skipped.
        if (::lstat(QFile::encodeName(item.absoluteFilePath()).constData(), &info) == 0 &&
            S_ISREG(info.st_mode))
            files.append(item.absoluteFilePath());
    }
    return files;
}

QString extract_theme_name(const Globals::FileReference &file)
{
    QString name = QFileInfo(file).fileName();
    // E.g. "space_words.txt" becomes "space", then "Space"; with no "_" the extension stays, as
    // "birds.txt" gives "Birds.txt", and a leading "_" gives an empty name.
    if (const qsizetype underscore = name.indexOf(QLatin1Char('_')); underscore >= 0)
        name.truncate(underscore);
    bool wordStart = true;
    for (QChar &c : name) {
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = c.isSpace();
    }
    return name;
}

} // namespace ThemeFiles
