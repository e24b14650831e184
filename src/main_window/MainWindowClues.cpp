#include "main_window/MainWindow.h"

void MainWindow::PushButton1_Action() {}
