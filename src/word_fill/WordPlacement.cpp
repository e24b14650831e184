/*
 * Keeps the global letter grid and the word and clue lists in step for the selected slot.
 * add_word_to_array writes Globals::word_to_be_inserted from the arrow's start cell, then redraws
 * and rebuilds the word list. delete_word_and_clue reads a slot with read_slot and blanks one
 * matching entry. Both word-list loops start at index 1, so entry 0 is never read as a word.
 */
#include "word_fill/WordPlacement.h"

#include "model/Globals.h"
#include "model/GridMethods.h"
#include "window_services/GridWindow.h"
#include "word_fill/DocumentMark.h"
#include "word_fill/SlotSelection.h"

namespace wordFill {

QString read_slot(int row, int column, bool across)
{
    QString word;
    // Stops at the grid's edge, at a "@" cell or at an empty cell; reading across from a start
    // holding "c", "a", "t", "@" gives "cat".
    while (Globals::TextGrid::contains(row, column) &&
           Globals::word_grid(row, column) != QLatin1String("@") &&
           !Globals::word_grid(row, column).isEmpty()) {
        word += Globals::word_grid(row, column);
        across ? ++column : ++row;
    }
    return word;
}

bool add_word_to_array()
{
    Globals::word_to_be_inserted = Globals::word_to_be_inserted.toLower();
    const QString &word = Globals::word_to_be_inserted;
    if (!selection_is_current(int(word.size())))
        return false;
    const GridWindow *window = GridWindows::get();
    // The arrow's start cell, taken as row then column.
    const int row = window->arrow_in[1];
    const int column = window->arrow_in[2];
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (Globals::going_across)
            Globals::word_grid(row, column + int(i)) = word.at(i);
        else
            Globals::word_grid(row + int(i), column) = word.at(i);
    }
    gridMethods::draw_words_on_window();
    if (Globals::going_across)
        draw_across_arrow(window->arrow_x, window->arrow_y);
    else
        draw_down_arrow(window->arrow_x, window->arrow_y);
    // Runs after the letters are written, so the rebuilt list holds the new word.
    gridMethods::get_words();
    mark_document_changed();
    return true;
}

void delete_word_and_clue(int row, int column)
{
    const QString word = read_slot(row, column, Globals::going_across);
    // A "." marks an unfilled cell, so an incomplete slot or an empty read clears nothing.
    if (word.isEmpty() || word.contains(QLatin1Char('.')))
        return;
    // Lists of two entries or fewer are left untouched.
    if (Globals::the_words.size() <= 2)
        return;
    const auto blank = [](qsizetype i) {
        Globals::the_words[i].clear();
        // The clue list may be shorter than the word list, so the index is checked first.
        if (i < Globals::the_clues.size())
            Globals::the_clues[i].clear();
    };
    // The selected slot's own entry, so that a word standing in two slots keeps the other one's clue.
    const int own = gridMethods::slot_index(row, column, Globals::going_across ? 2 : 1);
    if (own >= 1 && own < Globals::the_words.size() &&
        Globals::the_words.at(own).compare(word, Qt::CaseInsensitive) == 0) {
        blank(own);
        return;
    }
    // Fallback: the first entry from index 1 on that equals the word, ignoring case.
    for (qsizetype i = 1; i < Globals::the_words.size(); ++i) {
        if (Globals::the_words.at(i).compare(word, Qt::CaseInsensitive) != 0)
            continue;
        blank(i);
        return;
    }
}

bool there_are_words()
{
    for (qsizetype i = 1; i < Globals::the_words.size(); ++i)
        if (!Globals::the_words.at(i).isEmpty())
            return true;
    return false;
}

} // namespace wordFill
