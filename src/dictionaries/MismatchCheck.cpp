/*
 * For each theme word, tells whether the main dictionary text lacks it (compared ignoring case),
 * and builds the label that reports how many are lacking. check searches the text's sorted
 * beginning line by line, then compares each word still unfound with every line behind that
 * beginning. When more than 256 lines lie behind it, check falls back to a word set made from the
 * whole text.
 */
#include "dictionaries/MismatchCheck.h"

#include "dictionaries/MainWordSet.h"
#include "dictionaries/WordListLines.h"
#include "dictionaries/WordOrder.h"

#include <algorithm>

namespace MismatchCheck {

std::vector<bool> missing(const QStringList &words, const QString &mainText)
{
    const std::shared_ptr<const MainWordSet> set = MainWordSet::of(mainText);
    std::vector<bool> flags;
    flags.reserve(std::size_t(words.size()));
    for (const QString &word : words)
        flags.push_back(!set->contains(word));
    return flags;
}

std::vector<bool> missingFromSorted(const QStringList &words, QStringView sortedText)
{
    std::vector<bool> flags;
    flags.reserve(std::size_t(words.size()));
    for (const QString &word : words) {
        // The line found is the first not ordered before the word. It runs to the next carriage
        // return or the text's end, and the word counts as missing when no line is left or that
        // line differs from it.
        const qsizetype at = WordOrder::lineLowerBound(sortedText, word);
        qsizetype end = sortedText.indexOf(QLatin1Char('\r'), at);
        if (end < 0)
            end = sortedText.size();
        flags.push_back(at >= sortedText.size() ||
                        sortedText.sliced(at, end - at).compare(word, Qt::CaseInsensitive) != 0);
    }
    return flags;
}

std::vector<bool> check(const QStringList &words, const QString &mainText)
{
    // An empty word list returns at once, without walking the text for its ordered beginning.
    return words.isEmpty() ? std::vector<bool>() : check(words, mainText, WordOrder::orderedPrefix(mainText));
}

std::vector<bool> check(const QStringList &words, const QString &mainText, qsizetype ordered)
{
    if (words.isEmpty())
        return {};
    // Lines behind the part in order, each looked at for every word not found before them.
    constexpr qsizetype fewLines = 256;
    const QStringView tail = QStringView(mainText).sliced(ordered);
    std::vector<QStringView> behind;
    bool few = true;
    // The walk stops once the 257th line is stored, since the callback then returns false.
    WordListLines::forEach(tail, [&](qsizetype start, qsizetype length, bool) {
        behind.push_back(tail.sliced(start, length));
        few = qsizetype(behind.size()) <= fewLines;
        return few;
    });
    if (!few)
        return missing(words, mainText);
    // Only words the sorted part lacks are compared with the lines behind it.
    std::vector<bool> flags = missingFromSorted(words, QStringView(mainText).first(ordered));
    for (qsizetype w = 0; w < words.size(); ++w) {
        if (!flags[std::size_t(w)])
            continue;
        const QString &word = words.at(w);
        flags[std::size_t(w)] = std::none_of(behind.begin(), behind.end(), [&word](QStringView line) {
            return line.compare(word, Qt::CaseInsensitive) == 0;
        });
    }
    return flags;
}

QString labelText(int count, const QString &first, const QString &second)
{
    // The counts 1 and 0 have whole sentences of their own; any other count sits between the two
    // parts, so 3 with the window's parts gives "There are 3 words in the theme dictionary…".
    if (count == 1)
        return QStringLiteral("There is 1 word in the theme dictionary that is not in the main dictionary");
    if (count == 0)
        return QStringLiteral(
            "There are no words in the theme dictionary that are not in the main dictionary");
    return first + QLatin1Char(' ') + QString::number(count) + QLatin1Char(' ') + second;
}

} // namespace MismatchCheck
