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
    QUrl url(prefix, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return QUrl();
    // The word goes into the prefix's query when it has one, else at the end of its path, as one
    // encoded value: no sign of it can end the value, reach the host or add a step to the path.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(word));
    if (url.hasQuery()) {
        url.setQuery(url.query(QUrl::FullyEncoded) + encoded, QUrl::StrictMode);
        return url;
    }
    QString path = url.path(QUrl::FullyEncoded);
    if (path.isEmpty())
        path = QStringLiteral("/");
    // A step "." or ".." would move up the path however it is written: addresses keep or restore the
    // dots of "%2E", and browsers read "%2E%2E" as "..". Such a word is looked up nowhere.
    if (path.endsWith(QLatin1Char('/')) && (word == QLatin1String(".") || word == QLatin1String("..")))
        return QUrl();
    url.setPath(path + encoded, QUrl::StrictMode);
    return url;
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
