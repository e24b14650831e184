#include "word_fill/WordErasing.h"

#include "framework/KeyPoll.h"
#include "framework/KeyState.h"
#include "model/Globals.h"
#include "model/GridMethods.h"
#include "window_services/GridWindow.h"
#include "window_services/OpenWindows.h"
#include "word_fill/DocumentMark.h"
#include "word_fill/SlotSelection.h"
#include "word_fill/WordPlacement.h"
#include "word_fill/WordsWindow.h"

namespace {

bool isLetter(const QString &cell)
{
    return cell != QLatin1String("@") && cell != QLatin1String(".") && !cell.isEmpty();
}

// Whether the cell's letter belongs to a crossing word: a neighbour across the slot holds a letter.
bool isCrossingLetter(int row, int column, bool across)
{
    auto letterAt = [](int r, int c) {
        return Globals::TextGrid::contains(r, c) && isLetter(Globals::word_grid(r, c));
    };
    if (across)
        return letterAt(row - 1, column) || letterAt(row + 1, column);
    return letterAt(row, column - 1) || letterAt(row, column + 1);
}

// Steps that keep the erase from running on a page or with a window where it does not belong.
bool eraseBlocked()
{
    return Globals::freeform || Globals::editing_grid || OpenWindows::isOpen(QStringLiteral("Clues")) ||
           OpenWindows::isOpen(QStringLiteral("Input a Phrase"));
}

} // namespace

namespace wordFill {

bool erase_selected_word(bool allLetters)
{
    const GridWindow *window = GridWindows::get();
    const int row = window->arrow_in[1];
    const int column = window->arrow_in[2];
    const bool across = Globals::going_across;
    // A selection made in another grid (the design page was visited since) is left alone.
    if (!selection_is_current(int(read_slot(row, column, across).size())))
        return false;

    const QStringList wordsBefore = Globals::the_words;
    const QStringList cluesBefore = Globals::the_clues;
    delete_word_and_clue(row, column);
    bool changed = wordsBefore != Globals::the_words || cluesBefore != Globals::the_clues;

    for (int r = row, c = column;
         Globals::TextGrid::contains(r, c) && Globals::word_grid(r, c) != QLatin1String("@") &&
         !Globals::word_grid(r, c).isEmpty();
         across ? ++c : ++r) {
        QString &cell = Globals::word_grid(r, c);
        if (!isLetter(cell) || (!allLetters && isCrossingLetter(r, c, across)))
            continue;
        cell = QStringLiteral(".");
        changed = true;
    }
    if (allLetters)
        gridMethods::get_words();

    gridMethods::draw_words_on_window();
    if (across) {
        draw_across_arrow(window->arrow_x, window->arrow_y);
        get_across_pattern(row, column);
    } else {
        draw_down_arrow(window->arrow_x, window->arrow_y);
        get_down_patttern(row, column);
    }
    words_window()->fill_with_words();
    if (changed)
        mark_document_changed();
    return changed;
}

bool Timer2_Action(KeyPoll &keys)
{
    // The keys first: on most ticks none was pressed, and the windows need not be looked at.
    if (!keys.due())
        return false;
    if (eraseBlocked() || !OpenWindows::isOpen(QStringLiteral("Available Words")))
        return false;
    // A tap may be over by the tick: Control counts when it was held at the press.
    erase_selected_word(KeyState::controlDown() ||
                        (keys.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)));
    return true;
}

void delete_a_word()
{
    if (eraseBlocked())
        return;
    erase_selected_word(false);
}

} // namespace wordFill
