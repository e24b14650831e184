#pragma once

#include <QHash>
#include <QString>

// The application's own help pages: a folder of HTML files and the anchors they hold, so that help can
// be opened at an anchor without knowing its page.
class HelpBook
{
public:
    HelpBook() = default;
    // Reads the anchors (name="..." and id="..." attributes) of every .htm and .html file in the folder.
    explicit HelpBook(const QString &folder);

    QString folder() const { return m_folder; }
    // Whether the folder could be read and holds at least one page.
    bool isValid() const { return m_pages > 0; }
    // Why the book is not valid, as an errno value: ENOENT (no folder, or no page in it), ENOTDIR,
    // EACCES (the folder cannot be listed); 0 when it is valid.
    int error() const { return m_error; }
    // The absolute path of the page holding the anchor (the first page in name order); empty when no
    // page holds it.
    QString pageOf(const QString &anchor) const;

private:
    QString m_folder;
    int m_pages = 0;
    int m_error = 0;
    QHash<QString, QString> m_anchorPages;
};
