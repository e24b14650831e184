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
// Closes every open window that is neither the main window nor `keep`, in no set order: Qt keeps no
// front-to-back order of windows, and all() lists them as Qt's list of top-level windows has them. The
// list is taken before the first one closes, so a window that a closing one opens stays open.
void closeOthers(QWidget *keep);

} // namespace OpenWindows
