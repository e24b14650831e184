#pragma once

#include <QList>
#include <QString>

class QWidget;

// The application's open windows, as the windows look for them by title and close them.
namespace OpenWindows {

// The visible top-level windows (popups and tool tips are not windows here).
QList<QWidget *> all();
// Whether an open window has the title, letter case ignored.
bool isOpen(const QString &title);
// The open main window, without creating one; null when none is open.
QWidget *mainWindow();
// Closes every open window that is neither the main window nor `keep`, in the order all() lists them
// (Qt's list of the top-level windows), from a list taken before the first one closes: a window that a
// closing one opens stays open.
void closeOthers(QWidget *keep);

} // namespace OpenWindows
