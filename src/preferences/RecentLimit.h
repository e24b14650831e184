#pragma once

#include <QString>
#include <optional>

// The length of the Open Recent submenu as the preferences window edits it: a field whose leading
// number the arrows step and the close check tests against 5 to 30.
namespace RecentLimit {

inline const QString key = QStringLiteral("maxItemsInRecentOpenMenu");
constexpr int defaultLimit = 5;
constexpr int minimum = 5;
constexpr int maximum = 30;

// The leading number of the text as a floating-point value (spaces before it skipped, a sign, a
// fraction and an exponent read); 0 when the text begins with none.
double fieldValue(const QString &text);
// A value as the field shows it: "6" for 6, "6.5" for 6.5.
QString fieldText(double value);

// The field's text after an arrow; none when the arrow does nothing (at or beyond its bound). The
// value keeps a typed fraction.
std::optional<QString> stepUp(const QString &text);
std::optional<QString> stepDown(const QString &text);

// Why a value cannot be kept, and what the field then shows.
struct Refusal
{
    QString message;
    QString explanation;
    QString fieldText;

    friend bool operator==(const Refusal &, const Refusal &) = default;
};
// None when the value lies within the bounds.
std::optional<Refusal> check(double value);
// An accepted value as it is stored: its fraction dropped.
int stored(double value);

} // namespace RecentLimit
