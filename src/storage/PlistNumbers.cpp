#include "storage/PlistNumbers.h"

#include "framework/LeadingNumber.h"

#include <cmath>
#include <limits>

namespace PlistNumbers {

double leadingNumber(QStringView text)
{
    return LeadingNumber::value(text, LeadingNumber::written);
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
