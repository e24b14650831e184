/*
 * Converts the Open Recent field's text to a number and back, steps it by one within 5 to 30, and
 * judges it when the window closes. The steps work on the parsed value, so a typed fraction
 * survives: "7.5" goes up to "8.5". check names the bound that was crossed and the text the field
 * then takes.
 */
#include "preferences/RecentLimit.h"

#include "framework/LeadingNumber.h"

#include <cmath>

namespace RecentLimit {

double fieldValue(const QString &text)
{
    return LeadingNumber::value(text, LeadingNumber::typed);
}

QString fieldText(double value)
{
    return QString::number(value, 'g', 15);
}

std::optional<QString> stepUp(const QString &text)
{
    const double value = fieldValue(text);
    if (value < maximum)
        return fieldText(value + 1);
    return std::nullopt;
}

std::optional<QString> stepDown(const QString &text)
{
    const double value = fieldValue(text);
    if (value > minimum)
        return fieldText(value - 1);
    return std::nullopt;
}

std::optional<Refusal> check(double value)
{
    // Two carriage returns set the range sentence apart from the first one, and the bound that the
    // field is given follows it.
    const QString range = QStringLiteral("\r\rThe value must be between 5 and 30. I will set it to ");
    if (value > maximum)
        return Refusal{
            QStringLiteral("Maximum value of Open recent menu is too big"),
            QStringLiteral("The maximum number of items in the Open Recent menu may not exceed 30.") + range +
                QStringLiteral("30"),
            QStringLiteral("30")};
    if (value < minimum)
        return Refusal{
            QStringLiteral("Maximum value of Open recent menu is too small"),
            QStringLiteral("The maximum number of items in the Open Recent menu may not be less than 5.") +
                range + QStringLiteral("5"),
            QStringLiteral("5")};
    return std::nullopt;
}

int stored(double value)
{
    // Truncation drops the fraction toward zero: 12.9 is stored as 12.
    return int(std::trunc(value));
}

} // namespace RecentLimit
