#pragma once

#include <QString>
#include <QStringView>

// Number texts of property lists.
namespace PlistNumbers {

// The decimal number at the start of the text: optional white space, an optional sign, digits, an
// optional decimal point with digits (".25" and "3." included) and an optional exponent. A text that
// does not start with a number gives 0.
double leadingNumber(QStringView text);
// As leadingNumber, also taking the texts other writers use for reals that are not numbers
// ("nan", "inf", "+infinity", "-infinity").
double realNumber(QStringView text);
// A number as a 32-bit integer: the fraction dropped, values beyond the range clamped, NaN 0.
qint32 toInt32(double number);

// A real written as "-#.0##############": the integer part left out when it is 0, one to fifteen
// fraction digits (3 gives "3.0", 0.25 ".25", one third ".333333333333333").
QString formatReal(double number);
// An integer in decimal.
QString formatInteger(qint32 number);

} // namespace PlistNumbers
