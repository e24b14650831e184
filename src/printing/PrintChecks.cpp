#include "printing/PrintChecks.h"

#include "model/Globals.h"

namespace print_checks {

int count_clues()
{
    const QStringList &clues = Globals::freeform ? Globals::temp_the_clues : Globals::the_clues;
    const qsizetype last = std::min<qsizetype>(Globals::total_words_in_cw, clues.size() - 1);
    int count = 0;
    for (qsizetype i = 1; i <= last; ++i)
        if (!clues.at(i).isEmpty())
            ++count;
    return count;
}

} // namespace print_checks
