/*
 * Opens the clues window once the word lists are rebuilt and the active list, freeform or normal,
 * holds enough slots, then repaints the grid if it is numbered.
 */
#include "main_window/MainWindow.h"

#include "clues/CluesWindow.h"
#include "model/GridMethods.h"

void MainWindow::PushButton1_Action()
{
    gridMethods::get_words();
    const QStringList &words = Globals::freeform ? Globals::temp_the_words : Globals::the_words;
    // Lists count from 1: two word slots or more.
    if (words.size() - 1 > 1) {
        CluesWindow *window = clues_window();
        window->show();
        window->raise();
        window->activateWindow();
    }
    if (Globals::crossword_numbered)
        gridMethods::repaint_grid(gridMethods::RepaintOrder::LettersFirst);
}
