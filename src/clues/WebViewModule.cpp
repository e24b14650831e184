/*
 * Loads the web-view plugin and hands back its factory. load checks the remembered root first,
 * then that the file exists, then the plugin's instance, then its interface. Only a plugin that
 * passes every check has its root kept, in a QPointer. A failure comes back with a reason and
 * keeps nothing, so the next call tries again.
 */
#include "clues/WebViewModule.h"

#include "clues/WebViewFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QPointer>

namespace WebViewModule {

namespace {

QString &folderOverride()
{
    static QString path;
    return path;
}

QPointer<QObject> &loadedModule()
{
    static QPointer<QObject> root;
    return root;
}

} // namespace

QString folder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    // For example, a program in /opt/app/bin looks in /opt/app/lib/tavelin.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/tavelin"));
}

void setFolder(const QString &path)
{
    folderOverride() = path;
}

Loaded load()
{
    // The QPointer turns null if the root object is deleted, and load then loads the module again.
    if (QObject *root = loadedModule().data())
        return {qobject_cast<WebViewFactory *>(root), {}};
    const QString path = QDir(folder()).filePath(fileName);
    // Qt's own text for a missing file does not say which.
    if (!QFileInfo::exists(path))
        return {nullptr, QStringLiteral("%1 was not found").arg(path)};
    QPluginLoader loader(path);
    QObject *root = loader.instance();
    if (!root)
        return {nullptr, loader.errorString()};
    auto *factory = qobject_cast<WebViewFactory *>(root);
    if (!factory) {
        const QString error = QStringLiteral("%1 is not a web-view module").arg(path);
        // Unloading deletes the root object.
        loader.unload();
        return {nullptr, error};
    }
    loadedModule() = root;
    return {factory, {}};
}

} // namespace WebViewModule
