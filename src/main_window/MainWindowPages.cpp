#include "main_window/MainWindow.h"

void MainWindow::TabPanel1_Change() {}

int MainWindow::throw_away_changes()
{
    return 3;
}
