#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Opens a document (the tutorial PDF) with the desktop's usual application for it.
namespace DesktopDocument {

enum class Result { Opened, NotFound, Failed };

Result open(const QString &path);

// Replaces the hand-over to the desktop (tests); null restores QDesktopServices.
void setOpener(std::function<bool(const QUrl &)> opener);

} // namespace DesktopDocument
