/*
 * Counts the clues with text from index 1 on, leaving out index 0.
 */
#include "printing/PrintChecks.h"

#include "model/Globals.h"

#include <limits>

namespace print_checks {

namespace {

int countUpTo(qsizetype last)
{
    const QStringList &clues = Globals::freeform ? Globals::temp_the_clues : Globals::the_clues;
    // The cap keeps the loop within the list, so a limit past the end counts up to the last clue.
    last = std::min(last, clues.size() - 1);
    int count = 0;
    for (qsizetype i = 1; i <= last; ++i)
        if (!clues.at(i).isEmpty())
            ++count;
    return count;
}

} // namespace

int count_clues()
{
    return countUpTo(std::numeric_limits<qsizetype>::max());
}

int count_word_clues()
{
    return countUpTo(Globals::total_words_in_cw);
}

} // namespace print_checks
