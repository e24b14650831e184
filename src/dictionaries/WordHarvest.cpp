#include "dictionaries/WordHarvest.h"

#include "dictionaries/WordOrder.h"

#include <QSet>
#include <algorithm>

namespace WordHarvest {

namespace {

bool cutAt(char16_t u)
{
    return u == u'.' || u == u',' || u == u'!' || u == u'?';
}

// The word of a trimmed, lower-cased piece, or an empty text when it is rejected.
QString acceptedWord(QString word)
{
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (cutAt(word.at(i).unicode())) {
            word.truncate(i);
            break;
        }
    }
    if (word.size() < 3)
        return QString();
    for (const QChar c : word)
        if (c.unicode() < u'a' || c.unicode() > u'z')
            return QString();
    return word;
}

// The word of one piece, or an empty text when the piece is rejected.
QString wordOf(QStringView piece)
{
    piece = piece.trimmed();
    for (const QChar c : piece) {
        // Lower case first, as for any piece: a few characters become letters a to z only then.
        if (c.unicode() >= 0x80)
            return acceptedWord(piece.toString().toLower());
    }
    qsizetype length = 0;
    while (length < piece.size() && !cutAt(piece.at(length).unicode()))
        ++length;
    if (length < 3)
        return QString();
    QString word(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i) {
        char16_t u = piece.at(i).unicode();
        if (u >= u'A' && u <= u'Z')
            u = char16_t(u - u'A' + u'a');
        if (u < u'a' || u > u'z')
            return QString();
        word[i] = QChar(u);
    }
    return word;
}

template <typename Take> void forEachWord(const QString &text, Take take)
{
    const QStringView all(text);
    qsizetype start = 0;
    const qsizetype size = all.size();
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size) {
            const char16_t u = all.at(i).unicode();
            if (u != u' ' && u != u'\r' && u != u'\n')
                continue;
        }
        if (i > start) {
            const QString word = wordOf(all.mid(start, i - start));
            if (!word.isEmpty())
                take(word);
        }
        start = i + 1;
    }
}

} // namespace

QStringList pieces(const QString &text)
{
    QStringList words;
    forEachWord(text, [&words](const QString &word) { words.append(word); });
    return words;
}

int addTo(QStringList &rows, const QString &text)
{
    WordOrder::sort(rows);
    const auto less = [](const QString &a, const QString &b) { return WordOrder::compare(a, b) < 0; };
    QSet<QString> seen;
    QStringList added;
    forEachWord(text, [&](const QString &word) {
        if (seen.contains(word))
            return;
        seen.insert(word);
        const auto at = std::lower_bound(rows.cbegin(), rows.cend(), word, less);
        if (at == rows.cend() || WordOrder::compare(*at, word) != 0)
            added.append(word);
    });
    if (added.isEmpty())
        return 0;
    std::sort(added.begin(), added.end(), less);
    QStringList merged;
    merged.reserve(rows.size() + added.size());
    std::merge(rows.cbegin(), rows.cend(), added.cbegin(), added.cend(), std::back_inserter(merged), less);
    rows = std::move(merged);
    return int(added.size());
}

QString addedMessage(int count)
{
    return QString::number(count) + QStringLiteral(" words were added to the list");
}

} // namespace WordHarvest
