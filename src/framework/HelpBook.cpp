/*
 * Indexes a folder of help pages. The constructor checks the folder, then reads each .htm or .html
 * file up to a size limit. It maps every name or id attribute value to that page's absolute path,
 * which pageOf then looks up.
 */
#include "framework/HelpBook.h"

#include "framework/BoundedFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>

namespace {

// Larger than any page of the book; a file beyond it is no help page.
constexpr qint64 helpPageLimit = 16LL * 1024 * 1024;

} // namespace

HelpBook::HelpBook(const QString &folder) : m_folder(folder)
{
    const QFileInfo info(folder);
    if (!info.exists()) {
        m_error = ENOENT;
        return;
    }
    if (!info.isDir()) {
        m_error = ENOTDIR;
        return;
    }
    if (!info.isReadable() || !info.isExecutable()) {
        m_error = EACCES;
        return;
    }
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")},
                                            QDir::Files | QDir::Readable, QDir::Name);
    static const QRegularExpression anchorAttribute(
        QString::fromLatin1(R"re((?:\bname|\bid)\s*=\s*(?:"([^"]*)"|'([^']*)'))re"),
        QRegularExpression::CaseInsensitiveOption);
    // Only the last failure is kept; it explains an empty book when no page could be read.
    int unreadable = 0; // why the last page that could not be read was refused
    for (const QString &name : files) {
        const QString path = QFileInfo(dir.filePath(name)).absoluteFilePath();
        const BoundedFile::Result page = BoundedFile::read(path, helpPageLimit);
        if (!page.ok()) {
            unreadable = page.error ? page.error : EIO;
            continue;
        }
        ++m_pages;
        const QString html = QString::fromUtf8(page.bytes);
        auto matches = anchorAttribute.globalMatch(html);
        while (matches.hasNext()) {
            const auto match = matches.next();
            const QString anchor = match.captured(1).isNull() ? match.captured(2) : match.captured(1);
            // Files come sorted by name and an anchor already seen is kept, so the first page in
            // name order wins.
            if (!anchor.isEmpty() && !m_anchorPages.contains(anchor))
                m_anchorPages.insert(anchor, path);
        }
    }
    // An empty folder yields ENOENT. A folder whose pages all failed yields the last read error,
    // or EIO when the read gave none.
    if (m_pages == 0)
        m_error = unreadable ? unreadable : ENOENT;
}

QString HelpBook::pageOf(const QString &anchor) const
{
    return m_anchorPages.value(anchor);
}
