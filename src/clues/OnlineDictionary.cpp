#include "clues/OnlineDictionary.h"

#include <array>

namespace OnlineDictionary {

namespace {

// Public dictionaries, each answering a word's lookup at its service's address shape.
const std::array<QString, services + 1> kDefaults = {
    QString(),
    QStringLiteral("https://www.wordwebonline.com/search.pl?w="),
    QStringLiteral("https://www.dictionary.com/browse/"),
    QStringLiteral("https://www.thefreedictionary.com/"),
    QStringLiteral("https://dict.org/?Query="),
};

std::function<QString(int)> &prefixSource()
{
    static std::function<QString(int)> source;
    return source;
}

bool validService(int service)
{
    return service >= 1 && service <= services;
}

} // namespace

QString defaultPrefix(int service)
{
    return validService(service) ? kDefaults.at(service) : QString();
}

QString prefix(int service)
{
    if (!validService(service))
        return {};
    return prefixSource() ? prefixSource()(service) : defaultPrefix(service);
}

void setPrefixSource(std::function<QString(int)> source)
{
    prefixSource() = std::move(source);
}

QUrl address(const QString &prefix, const QString &word)
{
    // Every character that could end the path or the query value is encoded, so the word stays one
    // value wherever the prefix puts it.
    return QUrl(prefix + QString::fromLatin1(QUrl::toPercentEncoding(word)), QUrl::StrictMode);
}

QString asClue(const QString &text)
{
    if (text.isEmpty())
        return text;
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first);
}

QString serviceLabel(int service)
{
    return QStringLiteral("Getting definition from dictionary number ") + QString::number(service);
}

} // namespace OnlineDictionary
