#pragma once

#include "storage/XMLPreferences.h"

#include <QString>

// The six font and size settings of printing that are preferences: each is read into its field when its
// pop-up opens and written from it when the pop-up's selection changes.
namespace print_preferences {

enum class Setting { TitleFont, TitleFontSize, CluesFont, CluesFontSize, NumbersFont, InitialLetterFont };

// The preference key of a setting.
QString key(Setting setting);
// Its default when the key is missing, as text (sizes in decimal).
QString default_value(Setting setting);

// Reads the preference into its print_properties field; the default when it is missing or unreadable.
[[nodiscard]] XMLPreferences::PrefStatus read(Setting setting);
// Stores the field's current value under the setting's key.
[[nodiscard]] XMLPreferences::PrefStatus write(Setting setting);

} // namespace print_preferences
