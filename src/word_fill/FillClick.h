#pragma once

// The grid canvas's click on the fill page: selects the slot that starts in the clicked cell, marks it
// with the arrow, builds its search pattern and hands it to the window the modifier keys choose.
namespace wordFill {

// x, y: grid-canvas point. controlClick: the click counts as a Control-click (a right click); Control
// held down counts too. Always answers false: the canvas tracks no drag on the fill page.
bool fill_page_MouseDown(int x, int y, bool controlClick);

// Whether the fill page has a slot selected that typing can fill: the menu route to the input windows.
bool input_slot_selected();
// The input windows for the selected slot, as Alt+Shift-click and Alt-click open them.
void open_word_input();
void open_phrase_input();

} // namespace wordFill
