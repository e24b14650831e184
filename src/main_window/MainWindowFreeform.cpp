#include "main_window/MainWindow.h"

void MainWindow::freeform_button_Action() {}

void MainWindow::convert_to_freeform() {}

void MainWindow::revert_from_freeform() {}

void MainWindow::fill_freeform_cells() {}

void MainWindow::ready_for_convert() {}

void MainWindow::save_revert_from_freeform() {}

void MainWindow::save_convert_to_freeform() {}

void MainWindow::show_pick_alternate_type_window() {}
