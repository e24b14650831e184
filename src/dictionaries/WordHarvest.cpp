#include "dictionaries/WordHarvest.h"

#include "dictionaries/WordOrder.h"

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
    QStringList found;
    forEachWord(text, [&found](const QString &word) { found.append(word); });
    // Words of the letters a to z only: their plain order is the list's order among them.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // One walk through both sorted lists: a word is new unless the row where it belongs equals it.
    QStringList merged;
    merged.reserve(rows.size() + found.size());
    const qsizetype count = rows.size();
    qsizetype row = 0;
    int added = 0;
    for (const QString &word : std::as_const(found)) {
        while (row < count && WordOrder::compare(rows.at(row), word) < 0)
            merged.append(rows.at(row++));
        if (row < count && WordOrder::compare(rows.at(row), word) == 0)
            continue;
        merged.append(word);
        ++added;
    }
    if (added == 0)
        return 0;
    while (row < count)
        merged.append(rows.at(row++));
    rows = std::move(merged);
    return added;
}

QString addedMessage(int count)
{
    return QString::number(count) + QStringLiteral(" words were added to the list");
}

} // namespace WordHarvest
