#include "main_window/ListBoxSettings.h"

#include "framework/ARListBox.h"
#include "storage/XMLPreferences.h"

void ListBoxSettings::Open(ARListBox &list)
{
    list.setGridLinesHorizontal(XMLPreferences::GetPrefInteger(linesKey, ARListBox::NoLines));
    list.setBAlternateRows(XMLPreferences::GetPrefBoolean(tintKey, false));
}
