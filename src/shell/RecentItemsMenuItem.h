#pragma once

#include <QObject>
#include <QString>

class QAction;

// A document entry of the Open Recent submenu. It lives as a child of the entry's menu action and
// keeps where the document is; the action's caption is the document's file name.
class RecentItemsMenuItem : public QObject
{
    Q_OBJECT
public:
    // Makes the entry for the file on the action, captioned with the file's name.
    RecentItemsMenuItem(const QString &file, QAction *action);

    // The entry was chosen: reopens its document, or when the file is gone says so and leaves the menu
    // and the list. False after the missing-file message, true otherwise.
    bool Event_Action();
    // Renames the entry after its file; true while the file exists.
    bool IsValid();

    // The document's file, resolved from the saved location.
    QString file() const;
    // The file name shown, without the menu's "&" escapes.
    QString caption() const { return m_caption; }
    QAction *action() const;

    // The entry behind a submenu action; null for the separator, Clear Menu and anything else.
    static RecentItemsMenuItem *of(QAction *action);

    // The message of a chosen entry whose file has gone.
    static QString fileGoneMessage();

protected:
    // Where the file is, as a saved-location text with no base folder.
    QString alias;

private:
    void setCaption(const QString &name);

    QString m_caption;
};
