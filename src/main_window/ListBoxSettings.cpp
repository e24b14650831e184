/*
 * Reads the two stored list preferences, grid-line style and alternating row tint, and applies
 * them to the given list, each with a default.
 */
#include "main_window/ListBoxSettings.h"

#include "framework/ARListBox.h"
#include "shell/PrefPrompts.h"
#include "storage/XMLPreferences.h"

void ListBoxSettings::Open(ARListBox &list)
{
    list.setGridLinesHorizontal(
        PrefPrompts::value(XMLPreferences::GetPrefInteger(linesKey, ARListBox::NoLines)));
    list.setBAlternateRows(PrefPrompts::value(XMLPreferences::GetPrefBoolean(tintKey, false)));
}
