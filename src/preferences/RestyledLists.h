#pragma once

#include <QList>
#include <QString>
#include <functional>

class ARListBox;

// The lists of the other windows that the list appearance settings reach. A window is looked for among
// the open windows by its title (letter case ignored) and then reached through an accessor that only
// returns an open window, so restyling never creates a window.
namespace RestyledLists {

struct Window
{
    QString title;
    // The window's lists; empty when no such window is open.
    std::function<QList<ARListBox *>()> lists;
};

// Every window with lists but the main window and the preferences window. A window with lists is
// added here.
const QList<Window> &windows();

// The main window's two word-length lists, when the main window is open.
QList<ARListBox *> mainWindowLists();
// The lists of the open windows whose titles match the table, in the order the windows are found. The
// scan runs only when more than one window is open.
QList<ARListBox *> scan();

} // namespace RestyledLists
