/*
 * Saves a widget's grab as a PNG in a folder that folder() looks up, and makes when missing, on
 * every call; failures give a warning and an empty path or false, never a stopped test.
 */
#include "TestPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>
#include <QtDebug>

namespace TestPictures {

QString folder()
{
    // An empty variable counts the same as an unset one.
    const QString named = qEnvironmentVariable("TAVELIN_SCREENSHOTS");
    const QString path =
        named.isEmpty()
            ? QDir::tempPath() + QStringLiteral("/pictures")
            : QDir(named).filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName() +
                                   QLatin1Char('-') + QString::number(QCoreApplication::applicationPid()));
    if (!QDir().mkpath(path)) {
        qWarning().noquote() << "The folder for pictures" << path << "could not be made";
        return QString();
    }
    return path;
}

bool save(QWidget *widget, const QString &name)
{
    const QString dir = folder();
    if (dir.isEmpty())
        return false;
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    // grab() renders the widget as it is shown now into a pixmap.
    if (widget->grab().save(path, "PNG"))
        return true;
    qWarning().noquote() << "The picture" << path << "could not be written";
    return false;
}

} // namespace TestPictures
