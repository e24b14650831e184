#include "framework/HexColour.h"

namespace HexColour {

namespace {

constexpr quint32 lowBytes = 0xFFFFFF;

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

quint32 leadingValue(const QString &text)
{
    quint32 value = 0;
    for (const QChar c : text) {
        const int digit = hexDigit(c);
        if (digit < 0)
            break;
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
