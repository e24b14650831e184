#include "framework/LeadingNumber.h"

#include <QByteArray>
#include <limits>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isBlank(QChar c, bool anyWhiteSpace)
{
    return anyWhiteSpace ? c.isSpace() : c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

namespace LeadingNumber {

double value(QStringView text, const Reading &reading)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text.at(i), reading.anyWhiteSpace))
        ++i;
    // The number is rebuilt in the one notation the conversion surely takes: "-12.5e3".
    QByteArray number;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        if (text.at(i) == QLatin1Char('-'))
            number.append('-');
        ++i;
    }
    qsizetype digits = 0;
    QByteArray integerPart;
    while (i < n && isDigit(text.at(i))) {
        integerPart.append(char(text.at(i).unicode()));
        ++i;
        ++digits;
    }
    QByteArray fraction;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        qsizetype j = i + 1;
        while (j < n && isDigit(text.at(j))) {
            fraction.append(char(text.at(j).unicode()));
            ++j;
        }
        // A point with digits on neither side is left unread; digits stays 0, so the text gives 0.
        if (!fraction.isEmpty() || digits > 0)
            i = j;
        digits += fraction.size();
    }
    if (digits == 0)
        return 0.0;
    // A missing integer part becomes "0", so ".25" is converted as "0.25".
    number.append(integerPart.isEmpty() ? QByteArray("0") : integerPart);
    if (!fraction.isEmpty())
        number.append('.').append(fraction);
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        QByteArray exponent("e");
        if (j < n && (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+'))) {
            exponent.append(char(text.at(j).unicode()));
            ++j;
        }
        const qsizetype start = j;
        while (j < n && isDigit(text.at(j)) &&
               (reading.exponentDigits == 0 || j - start < reading.exponentDigits)) {
            exponent.append(char(text.at(j).unicode()));
            ++j;
        }
        // An "e" with no digits after it is dropped, so "2e" and "2e+" both give 2.
        if (j > start)
            number.append(exponent);
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok)
        return value;
    // Out of range: the conversion refuses what overflows or underflows.
    if (!reading.infinite)
        return 0.0;
    // A number with "e-" is taken as too small and becomes a zero of its sign, so "-1e-999" gives
    // -0.0; any other out-of-range number gives an infinity of its sign.
    if (number.contains("e-"))
        return number.startsWith('-') ? -0.0 : 0.0;
    return number.startsWith('-') ? -std::numeric_limits<double>::infinity()
                                  : std::numeric_limits<double>::infinity();
}

} // namespace LeadingNumber
