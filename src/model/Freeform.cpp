#include "model/Freeform.h"

#include "model/GridMethods.h"

namespace gridMethods {

namespace {

int listUpperBound(const QStringList &list)
{
    return int(list.size()) - 1;
}

// Lists count from 1 and keep element 0, so an upper bound of u means u + 1 elements.
void setListUpperBound(QStringList &list, int bound)
{
    list.resize(qMax(bound, 0) + 1);
}

} // namespace

bool is_freeform_block(const QString &cell)
{
    return cell.isEmpty() || cell == QLatin1String(".") || cell == QLatin1String("@");
}

void copy_to_saved(bool sizeLiveClues)
{
    const int n = cells_per_side();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            Globals::temp_filled(r, c) = Globals::filled(r, c);
            Globals::temp_direction(r, c) = Globals::direction(r, c);
        }

    const int words = listUpperBound(Globals::the_words);
    setListUpperBound(Globals::temp_the_words, words);
    setListUpperBound(Globals::temp_the_clues, listUpperBound(Globals::the_clues));
    if (sizeLiveClues && listUpperBound(Globals::the_clues) != words) {
        setListUpperBound(Globals::the_clues, words);
        setListUpperBound(Globals::temp_the_clues, words);
    }
    for (int i = 1; i <= words; ++i) {
        Globals::temp_the_words[i] = Globals::the_words.at(i);
        // A saved clue list shorter than the word list gets no entries past its end.
        if (i < Globals::temp_the_clues.size())
            Globals::temp_the_clues[i] = Globals::the_clues.value(i);
    }
}

void make_freeform_blocks()
{
    const int n = cells_per_side();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            if (is_freeform_block(Globals::word_grid(r, c)))
                Globals::filled(r, c) = true;
}

void make_freeform(bool sizeLiveClues)
{
    copy_to_saved(sizeLiveClues);
    make_freeform_blocks();
}

void restore_from_saved()
{
    const int n = cells_per_side();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            Globals::filled(r, c) = Globals::temp_filled(r, c);
            Globals::direction(r, c) = Globals::temp_direction(r, c);
        }

    const int words = listUpperBound(Globals::temp_the_words);
    setListUpperBound(Globals::the_words, words);
    setListUpperBound(Globals::the_clues, listUpperBound(Globals::temp_the_clues));
    for (int i = 1; i <= words; ++i) {
        Globals::the_words[i] = Globals::temp_the_words.at(i);
        // A clue list shorter than the word list gets no entries past its end.
        if (i < Globals::the_clues.size())
            Globals::the_clues[i] = Globals::temp_the_clues.value(i);
    }
}

} // namespace gridMethods
