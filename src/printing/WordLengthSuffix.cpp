/*
 * Builds the clue suffix from the word list and the entered word lengths: an entered enumeration
 * matching the word wins over its letter count.
 */
#include "printing/WordLengthSuffix.h"

#include "model/Globals.h"
#include "printing/PrintProperties.h"

namespace print_layout {

QString word_length(int index)
{
    // An index outside the word list measures an empty word, giving "  (0)" while lengths are on.
    return word_length_of(index >= 0 && index < Globals::the_words.size() ? Globals::the_words.at(index)
                                                                          : QString());
}

QString word_length_of(const QString &word)
{
    if (!print_properties::include_word_lengths)
        return QString();
    // Entry 0 is skipped and the first case-insensitive match wins; a word with no entry, such as
    // "ICECREAM", gets its letter count, "  (8)".
    for (qsizetype i = 1; i < Globals::input_word_lengths.size(); ++i) {
        const Globals::in_wrd_lens &phrase = Globals::input_word_lengths.at(i);
        if (phrase.word().compare(word, Qt::CaseInsensitive) == 0)
            return QStringLiteral("  (") + phrase.length() + QLatin1Char(')');
    }
    return QStringLiteral("  (") + QString::number(word.size()) + QLatin1Char(')');
}

} // namespace print_layout
