/*
 * Converts between colours and "#RRGGBB" text. Parsing removes one "#", folds the leading
 * hexadecimal digits into a 24-bit value and splits it into red, green and blue bytes. Formatting
 * writes each channel back as two upper-case digits.
 */
#include "framework/HexColour.h"

#include "framework/HexDigit.h"

namespace HexColour {

namespace {

constexpr quint32 lowBytes = 0xFFFFFF;

} // namespace

quint32 leadingValue(const QString &text)
{
    quint32 value = 0;
    for (const QChar c : text) {
        const int digit = hexDigit(c.unicode());
        if (digit < 0)
            break;
        // Masking after each shift keeps only the last six digits, so "1234567" gives 0x234567.
        value = ((value << 4) | quint32(digit)) & lowBytes;
    }
    return value;
}

QColor colourOf(qint64 n)
{
    const quint32 bytes = quint32(n & lowBytes);
    return QColor(int(bytes >> 16), int((bytes >> 8) & 0xFF), int(bytes & 0xFF));
}

QColor parse(const QString &text)
{
    QString digits = text;
    const qsizetype hash = digits.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        digits.remove(hash, 1);
    return colourOf(leadingValue(digits));
}

QString format(const QColor &colour)
{
    auto byte = [](int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); };
    return QLatin1Char('#') + byte(colour.red()) + byte(colour.green()) + byte(colour.blue());
}

} // namespace HexColour
