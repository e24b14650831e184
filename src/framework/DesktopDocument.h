#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Opens a document (the tutorial PDF) with the desktop's usual application for it.
namespace DesktopDocument {

enum class Result { Opened, NotFound, Failed };

// Hands the file to the desktop's opener ("xdg-open" where it is installed). Opened means the opener
// started; when it then ends without having opened the file, failedLater runs from the event loop.
Result open(const QString &path, std::function<void()> failedLater = {});

// Openers started whose exit is still awaited.
int pendingLaunches();

// Replaces the hand-over to the desktop (tests); null restores the desktop's opener.
void setOpener(std::function<bool(const QUrl &)> opener);

} // namespace DesktopDocument
