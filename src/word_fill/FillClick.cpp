/*
 * Handles a click on the fill page. It finds the clicked cell, picks the across or down slot
 * starting there, draws the arrow and reads the slot's pattern into Globals::search_pattern, then
 * records the cell and the grid for later staleness checks. For a slot with empty cells, Alt opens
 * an input window. A complete slot whose letters match a recorded phrase reopens that phrase for
 * editing. Otherwise the words window is refilled and the document is marked changed.
 */
#include "word_fill/FillClick.h"

#include "framework/KeyState.h"
#include "model/Globals.h"
#include "model/GridMethods.h"
#include "window_services/GridWindow.h"
#include "word_fill/DocumentMark.h"
#include "word_fill/PhraseInputWindow.h"
#include "word_fill/PhraseText.h"
#include "word_fill/SearchPattern.h"
#include "word_fill/SlotSelection.h"
#include "word_fill/WordErasing.h"
#include "word_fill/WordInputWindow.h"
#include "word_fill/WordsWindow.h"

#include <QLineEdit>

namespace wordFill {

bool fill_page_MouseDown(int x, int y, bool controlClick)
{
    const gridMethods::GridCell cell = gridMethods::cell_from_point(x, y);
    if (Globals::freeform || Globals::editing_grid)
        return false;
    const int n = gridMethods::cells_per_side();
    if (cell.row < 1 || cell.row > n || cell.column < 1 || cell.column > n)
        return false;
    // A click with Control held or passed in picks the down slot where both slots start in this
    // cell.
    const Slot slot =
        choose_slot(Globals::direction(cell.row, cell.column), controlClick || KeyState::controlDown());
    if (slot == Slot::None)
        return false;

    if (slot == Slot::Down) {
        draw_down_arrow(x, y);
        Globals::going_across = false;
        get_down_patttern(cell.row, cell.column);
    } else {
        draw_across_arrow(x, y);
        Globals::going_across = true;
        get_across_pattern(cell.row, cell.column);
    }
    GridWindow *window = GridWindows::get();
    window->arrow_in[1] = cell.row;
    window->arrow_in[2] = cell.column;
    // This must come after the pattern and arrow_in are set, because selection_is_current later
    // compares the grid against this snapshot.
    remember_selected_grid();

    const bool option = KeyState::optionDown();
    if (!SearchPattern::isComplete(Globals::search_pattern)) {
        if (option && KeyState::shiftDown()) {
            open_word_input();
            return false;
        }
        if (option) {
            open_phrase_input();
            return false;
        }
    } else if (const int entry =
                   PhraseText::entryWithLetters(SearchPattern::cells(Globals::search_pattern))) {
        const QString phrase = Globals::input_word_lengths.at(entry).full_word();
        delete_a_word();
        PhraseInputWindow *phraseWindow = phrase_input_window();
        phraseWindow->fill_word_field();
        phraseWindow->input_word_field->setText(phrase);
        return false;
    }

    words_window()->fill_with_words();
    gridMethods::draw_words_on_window();
    mark_document_changed();
    return false;
}

bool input_slot_selected()
{
    return !Globals::search_pattern.isEmpty() &&
           selection_is_current(SearchPattern::slotLength(Globals::search_pattern));
}

void open_word_input()
{
    word_input_window()->fill_word_field();
}

void open_phrase_input()
{
    phrase_input_window()->fill_word_field();
}

} // namespace wordFill
