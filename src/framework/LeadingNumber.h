#pragma once

#include <QStringView>

// The decimal number at the start of a text: white space, an optional sign, digits, an optional
// decimal point with digits (".25" and "3." included) and an optional exponent that counts only when
// digits follow it. A text that does not start with a number gives 0. The two readings differ in what
// they skip before the number, how many exponent digits they read and what a number beyond a double
// gives.
namespace LeadingNumber {

struct Reading
{
    // Every kind of white space (tabs, line ends, no-break spaces), or only spaces and tabs.
    bool anyWhiteSpace;
    // The most exponent digits read; 0 for no limit.
    int exponentDigits;
    // Beyond the range: infinity of the sign (and a signed zero below it), or 0.
    bool infinite;
};

// Numbers written in files: any white space skipped, six exponent digits, infinity beyond the range.
inline constexpr Reading written{true, 6, true};
// Numbers typed into a field: spaces and tabs skipped, every exponent digit, 0 beyond the range.
inline constexpr Reading typed{false, 0, false};

double value(QStringView text, const Reading &reading);

} // namespace LeadingNumber
