/*
 * Switches the fill page between its normal grid and a freeform view. The button's caption is the
 * switch. convert_to_freeform rebuilds the freeform layout, paints it, numbers it and draws the
 * words, then flips the caption and sets Globals::freeform. revert_from_freeform restores the
 * saved grid, repaints it and flips both back. The save_ variants do the model steps without
 * painting anything.
 */
#include "main_window/MainWindow.h"

#include "framework/Canvas.h"
#include "main_window/PickAlternateTypeWindow.h"
#include "model/Freeform.h"
#include "model/GridLayout.h"
#include "model/GridMethods.h"
#include "window_services/AppOperations.h"

#include <QPushButton>

namespace {

const QString convertCaption = QStringLiteral("Convert to Freeform");
const QString revertCaption = QStringLiteral("Revert from Freeform");

} // namespace

void MainWindow::freeform_button_Action()
{
    if (AppOperations *application = app_operations())
        application->close_windows();
    // The caption, matched without regard to case, decides the direction, so the caption and
    // Globals::freeform must always change together.
    if (freeform_button->text().compare(convertCaption, Qt::CaseInsensitive) == 0)
        convert_to_freeform();
    else
        revert_from_freeform();
}

void MainWindow::convert_to_freeform()
{
    gridMethods::make_freeform(true);
    fill_freeform_cells();
    gridMethods::number_the_grid();
    draw_words_on_window();
    freeform_button->setText(revertCaption);
    Globals::freeform = true;
}

void MainWindow::revert_from_freeform()
{
    gridMethods::restore_from_saved();
    edit_grid_canvas->refresh(true);
    gridMethods::repaint_grid(gridMethods::RepaintOrder::NumbersFirst);
    freeform_button->setText(convertCaption);
    Globals::freeform = false;
}

void MainWindow::fill_freeform_cells()
{
    const GridLayout layout =
        gridMethods::screen_layout(gridMethods::cells_per_side(), Globals::CW_Grid_Size);
    const int n = layout.cells();
    Canvas *canvas = edit_grid_canvas;
    // The window's own background, so that blocks vanish into it.
    canvas->setForeColor(palette().color(backgroundRole()));
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            // Each cell grows by two pixels up and left and one right and down, so a 30-pixel cell
            // at (60,60) is wiped as a 33-pixel square from (58,58), taking its border pixels with
            // it.
            const QRect around = layout.cell(r, c).adjusted(-2, -2, 1, 1);
            canvas->fillRect(around.x(), around.y(), around.width(), around.height());
        }
    // Only the cells that whiteCells returns for Globals::filled are drawn back, white with a
    // black outline.
    for (const QRect &cell : layout.whiteCells(Globals::filled)) {
        canvas->setForeColor(Qt::white);
        canvas->fillRect(cell.x(), cell.y(), cell.width(), cell.height());
        canvas->setForeColor(Qt::black);
        canvas->drawRect(cell.x(), cell.y(), cell.width() + 1, cell.height() + 1);
    }
}

void MainWindow::ready_for_convert()
{
    gridMethods::restore_from_saved();
}

void MainWindow::save_revert_from_freeform()
{
    gridMethods::restore_from_saved();
}

void MainWindow::save_convert_to_freeform()
{
    gridMethods::make_freeform(false);
    gridMethods::number_the_grid();
}

void MainWindow::show_pick_alternate_type_window()
{
    pick_alternate_type_window()->ShowModal();
}
