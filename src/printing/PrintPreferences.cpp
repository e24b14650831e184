/*
 * Maps each print preference setting to its preference key, its default as text and the
 * print_properties field it mirrors, all in one table in entryOf. key, default_value, read and
 * write each look a setting up there. A font setting points at a QString field and a size setting
 * at a qint32 field, and read and write choose the string or integer preference call by which of
 * the two pointers is set.
 */
#include "printing/PrintPreferences.h"

#include "printing/PrintProperties.h"

namespace print_preferences {

namespace {

// Exactly one of text and number is set for each setting; read and write test text first and
// otherwise use number.
struct Entry
{
    const char *key;
    const char *defaultText;
    QString *text;  // a font field
    qint32 *number; // a size field
};

Entry entryOf(Setting setting)
{
    using namespace print_properties;
    switch (setting) {
    case Setting::TitleFont:
        return {"title_font", "Times New Roman", &title_font, nullptr};
    case Setting::TitleFontSize:
        return {"title_font_size", "24", nullptr, &title_font_size};
    case Setting::CluesFont:
        return {"clues_font", "Times New Roman", &clues_font, nullptr};
    case Setting::CluesFontSize:
        // Not the field's initial 12: a missing key reads as 14.
        return {"clues_font_size", "14", nullptr, &clues_font_size};
    case Setting::NumbersFont:
        return {"numbers_font", "Helvetica", &numbers_font, nullptr};
    case Setting::InitialLetterFont:
        return {"initial_letter_font", "Times New Roman", &initial_letter_font, nullptr};
    }
    // Reached only for a value outside the enumeration, since each of the six settings returns
    // above.
    Q_UNREACHABLE();
}

} // namespace

QString key(Setting setting)
{
    return QLatin1String(entryOf(setting).key);
}

QString default_value(Setting setting)
{
    return QLatin1String(entryOf(setting).defaultText);
}

XMLPreferences::PrefStatus read(Setting setting)
{
    const Entry entry = entryOf(setting);
    if (entry.text) {
        const auto stored = XMLPreferences::GetPrefString(key(setting), default_value(setting));
        *entry.text = stored.value;
        return stored.status;
    }
    // A size keeps its default as text and converts it here, so the clue size's "14" becomes 14.
    const auto stored = XMLPreferences::GetPrefInteger(key(setting), default_value(setting).toInt());
    *entry.number = stored.value;
    return stored.status;
}

XMLPreferences::PrefStatus write(Setting setting)
{
    const Entry entry = entryOf(setting);
    if (entry.text)
        return XMLPreferences::SetPrefString(key(setting), *entry.text);
    return XMLPreferences::SetPrefInteger(key(setting), *entry.number);
}

} // namespace print_preferences
