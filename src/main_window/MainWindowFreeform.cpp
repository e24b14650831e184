#include "main_window/MainWindow.h"

#include "framework/Canvas.h"
#include "main_window/PickAlternateTypeWindow.h"
#include "model/GridMethods.h"
#include "shell/App.h"

#include <QPushButton>

namespace {

const QString convertCaption = QStringLiteral("Convert to Freeform");
const QString revertCaption = QStringLiteral("Revert from Freeform");

int upperBound(const QStringList &list)
{
    return int(list.size()) - 1;
}

// Lists count from 1 and keep element 0, so an upper bound of u means u + 1 elements.
void setUpperBound(QStringList &list, int bound)
{
    list.resize(qMax(bound, 0) + 1);
}

// The copying steps: the designed grid, directions, words and clues into the saved copies. A
// conversion also brings the live clue list to the word list's length when they differ.
void copyToSaved(bool sizeLiveClues)
{
    const int n = gridMethods::cells_per_side();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            Globals::temp_filled(r, c) = Globals::filled(r, c);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            Globals::temp_direction(r, c) = Globals::direction(r, c);

    const int words = upperBound(Globals::the_words);
    setUpperBound(Globals::temp_the_words, words);
    setUpperBound(Globals::temp_the_clues, upperBound(Globals::the_clues));
    if (sizeLiveClues && upperBound(Globals::the_clues) != words) {
        setUpperBound(Globals::the_clues, words);
        setUpperBound(Globals::temp_the_clues, words);
    }
    for (int i = 1; i <= words; ++i) {
        Globals::temp_the_words[i] = Globals::the_words.at(i);
        // A saved clue list shorter than the word list gets no entries past its end.
        if (i < Globals::temp_the_clues.size())
            Globals::temp_the_clues[i] = i < Globals::the_clues.size() ? Globals::the_clues.at(i) : QString();
    }
}

// The block step: every cell without a letter becomes a block. Only the empty-cell and block markers
// count as no letter; any other text in a cell stays a white cell.
void makeFreeformBlocks()
{
    const int n = gridMethods::cells_per_side();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            const QString &cell = Globals::word_grid(r, c);
            if (cell.isEmpty() || cell == QLatin1String(".") || cell == QLatin1String("@"))
                Globals::filled(r, c) = true;
        }
}

// The restoring steps: the designed crossword back from the saved copies.
void restoreFromSaved()
{
    const int n = gridMethods::cells_per_side();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            Globals::filled(r, c) = Globals::temp_filled(r, c);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            Globals::direction(r, c) = Globals::temp_direction(r, c);

    const int words = upperBound(Globals::temp_the_words);
    setUpperBound(Globals::the_words, words);
    setUpperBound(Globals::the_clues, upperBound(Globals::temp_the_clues));
    for (int i = 1; i <= words; ++i) {
        Globals::the_words[i] = Globals::temp_the_words.at(i);
        if (i < Globals::the_clues.size())
            Globals::the_clues[i] =
                i < Globals::temp_the_clues.size() ? Globals::temp_the_clues.at(i) : QString();
    }
}

} // namespace

void MainWindow::freeform_button_Action()
{
    if (App *application = app())
        application->close_windows();
    if (freeform_button->text().compare(convertCaption, Qt::CaseInsensitive) == 0)
        convert_to_freeform();
    else
        revert_from_freeform();
}

void MainWindow::convert_to_freeform()
{
    copyToSaved(true);
    makeFreeformBlocks();
    fill_freeform_cells();
    gridMethods::number_the_grid();
    draw_words_on_window();
    freeform_button->setText(revertCaption);
    Globals::freeform = true;
}

void MainWindow::revert_from_freeform()
{
    restoreFromSaved();
    edit_grid_canvas->refresh(true);
    gridMethods::fill_cells(gridPicture(), gridMethods::cells_per_side(), Globals::CW_Grid_Size,
                            Globals::filled);
    gridMethods::number_the_grid();
    draw_words_on_window();
    freeform_button->setText(convertCaption);
    Globals::freeform = false;
}

void MainWindow::fill_freeform_cells()
{
    const int n = gridMethods::cells_per_side();
    const int gs = Globals::CW_Grid_Size;
    Canvas *canvas = edit_grid_canvas;
    // The window's own background, so that blocks vanish into it.
    canvas->setForeColor(palette().color(backgroundRole()));
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            canvas->fillRect((c - 1) * gs - 1, (r - 1) * gs - 1, gs + 3, gs + 3);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            if (Globals::filled(r, c))
                continue;
            canvas->setForeColor(Qt::white);
            canvas->fillRect((c - 1) * gs + 1, (r - 1) * gs + 1, gs, gs);
            canvas->setForeColor(Qt::black);
            canvas->drawRect((c - 1) * gs + 1, (r - 1) * gs + 1, gs + 1, gs + 1);
        }
}

void MainWindow::ready_for_convert()
{
    restoreFromSaved();
}

void MainWindow::save_revert_from_freeform()
{
    restoreFromSaved();
}

void MainWindow::save_convert_to_freeform()
{
    copyToSaved(false);
    makeFreeformBlocks();
    gridMethods::number_the_grid();
}

void MainWindow::show_pick_alternate_type_window()
{
    pick_alternate_type_window()->ShowModal();
}
