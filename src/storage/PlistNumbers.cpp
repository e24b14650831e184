#include "storage/PlistNumbers.h"

#include <cmath>
#include <limits>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

namespace PlistNumbers {

double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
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
        if (!fraction.isEmpty() || digits > 0)
            i = j;
        digits += fraction.size();
    }
    if (digits == 0)
        return 0.0;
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
        while (j < n && isDigit(text.at(j)) && j - start < 6) {
            exponent.append(char(text.at(j).unicode()));
            ++j;
        }
        if (j > start)
            number.append(exponent);
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok)
        return value;
    // Out of range: the conversion refuses what overflows or underflows.
    if (number.contains("e-"))
        return number.startsWith('-') ? -0.0 : 0.0;
    return number.startsWith('-') ? -std::numeric_limits<double>::infinity()
                                  : std::numeric_limits<double>::infinity();
}

double realNumber(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    auto is = [&](const char *word) {
        return trimmed.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    if (is("nan") || is("+nan") || is("-nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (is("inf") || is("+inf") || is("infinity") || is("+infinity"))
        return std::numeric_limits<double>::infinity();
    if (is("-inf") || is("-infinity"))
        return -std::numeric_limits<double>::infinity();
    return leadingNumber(text);
}

qint32 toInt32(double number)
{
    if (std::isnan(number))
        return 0;
    if (number >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (number <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(number);
}

QString formatReal(double number)
{
    if (std::isnan(number))
        return QStringLiteral("nan");
    if (std::isinf(number))
        return number > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
    QString text = QString::number(std::fabs(number), 'f', 15);
    qsizetype end = text.size();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    while (end > point + 2 && text.at(end - 1) == QLatin1Char('0'))
        --end;
    text.truncate(end);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    if (number < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString formatInteger(qint32 number)
{
    return QString::number(number);
}

} // namespace PlistNumbers
