/*
 * Thin forwarders that let the fill page reach the free functions in wordFill and gridMethods.
 * Each MainWindow method passes its arguments through unchanged and keeps no state of its own. The
 * one exception is the delete-key poll, which also decides whether Timer2 is rearmed.
 */
#include "main_window/MainWindow.h"

#include "model/GridMethods.h"
#include "word_fill/FillClick.h"
#include "word_fill/SlotSelection.h"
#include "word_fill/WordErasing.h"
#include "word_fill/WordPlacement.h"

#include <QGuiApplication>

bool MainWindow::fill_page_MouseDown(int x, int y)
{
    // The handler runs inside the press, so the buttons held are those of this click.
    return wordFill::fill_page_MouseDown(x, y, QGuiApplication::mouseButtons().testFlag(Qt::RightButton));
}

void MainWindow::draw_across_arrow(int x, int y)
{
    wordFill::draw_across_arrow(x, y);
}

void MainWindow::draw_down_arrow(int x, int y)
{
    wordFill::draw_down_arrow(x, y);
}

void MainWindow::get_across_pattern(int row, int column)
{
    wordFill::get_across_pattern(row, column);
}

void MainWindow::get_down_patttern(int row, int column)
{
    wordFill::get_down_patttern(row, column);
}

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
    return wordFill::there_are_words();
}

bool MainWindow::add_word_to_array()
{
    return wordFill::add_word_to_array();
}

void MainWindow::delete_word_and_clue(int row, int column)
{
    wordFill::delete_word_and_clue(row, column);
}

void MainWindow::delete_a_word()
{
    wordFill::delete_a_word();
}

void MainWindow::Timer2_Action()
{
    // Timer2 is rearmed only when the poll over m_deleteKeys returns true; on false this handler
    // leaves it alone.
    if (wordFill::Timer2_Action(m_deleteKeys))
        KeyPoll::rearm(*Timer2);
}
