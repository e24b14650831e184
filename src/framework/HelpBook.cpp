#include "framework/HelpBook.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>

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
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++m_pages;
        const QString html = QString::fromUtf8(file.readAll());
        const QString path = QFileInfo(file).absoluteFilePath();
        auto matches = anchorAttribute.globalMatch(html);
        while (matches.hasNext()) {
            const auto match = matches.next();
            const QString anchor = match.captured(1).isNull() ? match.captured(2) : match.captured(1);
            if (!anchor.isEmpty() && !m_anchorPages.contains(anchor))
                m_anchorPages.insert(anchor, path);
        }
    }
    if (m_pages == 0)
        m_error = ENOENT;
}

QString HelpBook::pageOf(const QString &anchor) const
{
    return m_anchorPages.value(anchor);
}
