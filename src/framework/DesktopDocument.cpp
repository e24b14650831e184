#include "framework/DesktopDocument.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {
std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> installed;
    return installed;
}
} // namespace

DesktopDocument::Result DesktopDocument::open(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return Result::NotFound;
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    const bool opened = opener() ? opener()(url) : QDesktopServices::openUrl(url);
    return opened ? Result::Opened : Result::Failed;
}

void DesktopDocument::setOpener(std::function<bool(const QUrl &)> replacement)
{
    opener() = std::move(replacement);
}
