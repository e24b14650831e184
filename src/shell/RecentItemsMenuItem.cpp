/*
 * Ties a recent-document menu entry to its QAction as a QObject child, so of() can find the entry
 * from the action and action() can get back to it. The constructor saves the file's location as an
 * alias and captions the action. Event_Action and IsValid both resolve the alias through file()
 * each time they run. When a chosen file is missing, the entry reports it and removes itself from
 * RecentDocuments.
 */
#include "shell/RecentItemsMenuItem.h"

#include "framework/Prompts.h"
#include "shell/RecentDocuments.h"

#include <QAction>
#include <QFileInfo>

RecentItemsMenuItem::RecentItemsMenuItem(const QString &file, QAction *action) : QObject(action)
{
    alias = RecentDocuments::savedLocation(file);
    // Captioned at once, so that the same document opened again before the menus are next brought up
    // to date is recognised by its name.
    setCaption(QFileInfo(file).fileName());
}

bool RecentItemsMenuItem::Event_Action()
{
    const QString path = file();
    if (QFileInfo(path).isFile())
        return RecentDocuments::runOpenCommand(path);
    Prompts::current().message(nullptr, fileGoneMessage());
    RecentDocuments::remove(this);
    return false;
}

bool RecentItemsMenuItem::IsValid()
{
    const QFileInfo info(file());
    setCaption(info.fileName());
    return info.isFile();
}

QString RecentItemsMenuItem::file() const
{
    return RecentDocuments::resolveLocation(alias);
}

QAction *RecentItemsMenuItem::action() const
{
    return qobject_cast<QAction *>(parent());
}

RecentItemsMenuItem *RecentItemsMenuItem::of(QAction *action)
{
    return action ? action->findChild<RecentItemsMenuItem *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QString RecentItemsMenuItem::fileGoneMessage()
{
    return QStringLiteral(
        "The file no longer exists\r\rThe file no longer exists and will be removed from the menu");
}

void RecentItemsMenuItem::setCaption(const QString &name)
{
    m_caption = name;
    // The caption is stored even when there is no action. In the menu text each "&" is doubled, so
    // "R&D.txt" shows as written rather than giving Qt a shortcut.
    if (QAction *entry = action())
        entry->setText(QString(name).replace(QLatin1Char('&'), QLatin1String("&&")));
}
