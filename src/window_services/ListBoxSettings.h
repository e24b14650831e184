#pragma once

#include <QList>
#include <QString>

class ARListBox;
class QWidget;

// The two list settings the user chooses in the preferences. Every list of the program takes them in
// its open step, which also registers it, and the preferences window sets them again on the registered
// lists when they change.
namespace ListBoxSettings {

inline const QString linesKey = QStringLiteral("listBoxesHaveLines");
inline const QString tintKey = QStringLiteral("alternateRowsAreColoured");

// The stored horizontal grid-line style (default 0, none) and row tint (default off), each read after
// showing the store's message for a failed read.
int storedLines();
bool storedTint();

// Gives the list the stored line style and row tint, replacing whatever the window design set, and
// registers it for restyling.
void Open(ARListBox &list);

// The registered lists that a change restyles now, but those in `except`'s window: the main window's
// always, and those of every other open window while more than one window is open. No window is made.
QList<ARListBox *> restyled(const QWidget *except = nullptr);

} // namespace ListBoxSettings
