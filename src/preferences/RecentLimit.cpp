#include "preferences/RecentLimit.h"

#include <cmath>

namespace RecentLimit {

namespace {

bool isDigit(const QString &text, qsizetype at)
{
    return at < text.size() && text.at(at) >= QLatin1Char('0') && text.at(at) <= QLatin1Char('9');
}

qsizetype skipDigits(const QString &text, qsizetype at)
{
    while (isDigit(text, at))
        ++at;
    return at;
}

} // namespace

double fieldValue(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && (text.at(at) == QLatin1Char(' ') || text.at(at) == QLatin1Char('\t')))
        ++at;
    const qsizetype start = at;
    if (at < text.size() && (text.at(at) == QLatin1Char('-') || text.at(at) == QLatin1Char('+')))
        ++at;
    const qsizetype integerStart = at;
    at = skipDigits(text, at);
    bool digits = at > integerStart;
    if (at < text.size() && text.at(at) == QLatin1Char('.')) {
        const qsizetype fractionStart = at + 1;
        const qsizetype fractionEnd = skipDigits(text, fractionStart);
        if (fractionEnd > fractionStart || digits) {
            digits = digits || fractionEnd > fractionStart;
            at = fractionEnd;
        }
    }
    if (!digits)
        return 0;
    // An exponent counts only when digits follow it.
    if (at < text.size() && (text.at(at) == QLatin1Char('e') || text.at(at) == QLatin1Char('E'))) {
        qsizetype exponent = at + 1;
        if (exponent < text.size() &&
            (text.at(exponent) == QLatin1Char('-') || text.at(exponent) == QLatin1Char('+')))
            ++exponent;
        if (isDigit(text, exponent))
            at = skipDigits(text, exponent);
    }
    bool ok = false;
    const double value = text.mid(start, at - start).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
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
    return int(std::trunc(value));
}

} // namespace RecentLimit
