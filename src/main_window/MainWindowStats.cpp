/*
 * Drives the across and down length lists beside the grid. A press in either list repaints a
 * numbered grid, which wipes the previous highlight. A cell click reads the word length from that
 * row's text and paints, in Globals::fill_colour, every square of every word that starts in that
 * direction with that length. The words and numbers are then drawn back on top.
 */
#include "main_window/MainWindow.h"

#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "model/GridLayout.h"
#include "model/GridMethods.h"
#include "window_services/ListBoxSettings.h"

namespace {

// The rows a click repaints: the blocks afresh (which wipes any earlier highlight), then the letters
// and numbers, which painting a cell erases.
void redrawCells()
{
    gridMethods::repaint_grid(gridMethods::RepaintOrder::LettersFirst);
}

} // namespace

int MainWindow::lengthFromRowText(const QString &text)
{
    // The number between "of" and "char": "12 words of 5 characters" gives 5.
    const qsizetype of = text.indexOf(QLatin1String("of"));
    const qsizetype characters = text.indexOf(QLatin1String("char"));
    if (of < 0 || characters < 0)
        return 0;
    const qsizetype from = of + 2;
    // An "of" at or after "char", or one with nothing between the two, yields 0.
    if (characters - from <= 0)
        return 0;
    const QString number = text.mid(from, characters - from).trimmed();
    qsizetype digits = 0;
    // Only ASCII digits count, and at most six of them: " 5 " gives 5, "12x" gives 12, and text
    // with no leading digit, or a seven-digit number, gives 0.
    while (digits < number.size() && number.at(digits).isDigit() && number.at(digits).unicode() < 128)
        ++digits;
    return digits == 0 || digits > 6 ? 0 : number.left(digits).toInt();
}

void MainWindow::openLengthList(ARListBox *list)
{
    ListBoxSettings::Open(*list);
}

void MainWindow::Listbox_across_Open()
{
    openLengthList(Listbox_across);
}

void MainWindow::Listbox_down_Open()
{
    openLengthList(Listbox_down);
}

bool MainWindow::Listbox_across_HeaderPressed(int)
{
    return true;
}

bool MainWindow::Listbox_down_HeaderPressed(int)
{
    return true;
}

bool MainWindow::Listbox_across_MouseDown(int, int)
{
    if (Globals::crossword_numbered)
        redrawCells();
    return false;
}

bool MainWindow::Listbox_down_MouseDown(int, int)
{
    if (Globals::crossword_numbered)
        redrawCells();
    return false;
}

bool MainWindow::Listbox_across_CellClick(int row, int column, int, int)
{
    highlight_lengths_across(lengthFromRowText(Listbox_across->Cell(row, column)));
    return false;
}

bool MainWindow::Listbox_down_CellClick(int row, int column, int, int)
{
    highlight_lengths_down(lengthFromRowText(Listbox_down->Cell(row, column)));
    return false;
}

void MainWindow::highlight_lengths_down(int length)
{
    highlight_lengths(WordDirection::Down, length);
}

void MainWindow::highlight_lengths_across(int length)
{
    highlight_lengths(WordDirection::Across, length);
}

void MainWindow::highlight_lengths(WordDirection way, int length)
{
    const bool across = way == WordDirection::Across;
    // Start direction 1 is a down start, 2 an across start, 3 both.
    const int start = across ? 2 : 1;
    const Globals::IntegerGrid &lengths =
        across ? Globals::length_across_word_grid : Globals::length_down_word_grid;
    const int size = gridMethods::cells_per_side();
    const GridLayout layout = gridMethods::screen_layout(size, Globals::CW_Grid_Size);
    edit_grid_canvas->setForeColor(Globals::fill_colour);
    for (int row = 1; row <= size; ++row) {
        for (int column = 1; column <= size; ++column) {
            const int direction = Globals::direction(row, column);
            // With a length of 0, which lengthFromRowText gives for unreadable text, the inner
            // loop paints nothing and only the redraw below runs.
            if ((direction == start || direction == 3) && lengths(row, column) == length) {
                for (int k = 0; k < length; ++k) {
                    // Across words step right along the row and down words step down the column:
                    // an across word of length 4 at (2,3) fills (2,3) through (2,6).
                    const QRect square = layout.square(across ? row : row + k, across ? column + k : column);
                    edit_grid_canvas->fillRect(square.x(), square.y(), square.width(), square.height());
                }
            }
        }
    }
    // Words and numbers go back on top because filling a square paints over them.
    draw_words_on_window();
    gridMethods::number_the_grid();
}
