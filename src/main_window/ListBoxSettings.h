#pragma once

#include <QString>

class ARListBox;

// The two list settings the user chooses in the preferences. Every list of the program takes them in
// its open step, and the preferences window sets them again on the open lists when they change.
namespace ListBoxSettings {

inline const QString linesKey = QStringLiteral("listBoxesHaveLines");
inline const QString tintKey = QStringLiteral("alternateRowsAreColoured");

// Horizontal grid-line style from "listBoxesHaveLines" (default 0, none) and the row tint from
// "alternateRowsAreColoured" (default off), replacing whatever the window design set.
void Open(ARListBox &list);

} // namespace ListBoxSettings
