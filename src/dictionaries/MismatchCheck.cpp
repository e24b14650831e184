#include "dictionaries/MismatchCheck.h"

#include "dictionaries/MainWordSet.h"
#include "dictionaries/WordOrder.h"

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
        const qsizetype at = WordOrder::lineLowerBound(sortedText, word);
        qsizetype end = sortedText.indexOf(QLatin1Char('\r'), at);
        if (end < 0)
            end = sortedText.size();
        flags.push_back(at >= sortedText.size() ||
                        sortedText.sliced(at, end - at).compare(word, Qt::CaseInsensitive) != 0);
    }
    return flags;
}

QString labelText(int count, const QString &first, const QString &second)
{
    if (count == 1)
        return QStringLiteral("There is 1 word in the theme dictionary that is not in the main dictionary");
    if (count == 0)
        return QStringLiteral(
            "There are no words in the theme dictionary that are not in the main dictionary");
    return first + QLatin1Char(' ') + QString::number(count) + QLatin1Char(' ') + second;
}

} // namespace MismatchCheck
