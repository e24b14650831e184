#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Opens a document (the tutorial PDF) with the desktop's usual application for it.
namespace DesktopDocument {

// NoOpener: no opener could be started. NoApplication: the desktop has no application for the
// document's kind; NoOpenerNorApplication: neither. Failed: the replaced hand-over refused the document.
enum class Result { Opened, NotFound, Failed, NoOpener, NoApplication, NoOpenerNorApplication };

// Hands the file to the desktop's opener ("xdg-open" where it is installed). Opened means the opener
// started; when it then ends without having opened the file, failedLater runs from the event loop.
// Given the document's MIME type, the desktop must have an application for it first: without one
// nothing is started and the answer comes at once, where the opener would look for one at length.
Result open(const QString &path, std::function<void()> failedLater = {}, const QString &mimeType = {});

// Openers started whose exit is still awaited.
int pendingLaunches();

// Replaces the hand-over to the desktop (tests); null restores the desktop's opener.
void setOpener(std::function<bool(const QUrl &)> opener);

} // namespace DesktopDocument
