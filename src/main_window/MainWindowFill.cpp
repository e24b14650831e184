#include "main_window/MainWindow.h"

#include "model/GridMethods.h"

bool MainWindow::fill_page_MouseDown(int, int)
{
    return false;
}

void MainWindow::draw_across_arrow(int, int) {}

void MainWindow::draw_down_arrow(int, int) {}

void MainWindow::get_across_pattern(int, int) {}

void MainWindow::get_down_patttern(int, int) {}

void MainWindow::clear_words_array()
{
    gridMethods::clear_words_array();
}

void MainWindow::set_word_array()
{
    gridMethods::set_word_array();
}

void MainWindow::draw_words_on_window()
{
    gridMethods::draw_words_on_window();
}

bool MainWindow::there_are_words() const
{
    for (qsizetype i = 1; i < Globals::the_words.size(); ++i)
        if (!Globals::the_words.at(i).isEmpty())
            return true;
    return false;
}

void MainWindow::add_word_to_array() {}

void MainWindow::delete_word_and_clue(int, int) {}

void MainWindow::delete_a_word() {}

void MainWindow::Timer2_Action() {}
