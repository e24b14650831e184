#include "shell/App.h"

void App::Event_EnableMenuItems() {}

void App::MenuBar1() {}

void App::bindMenuHandlers() {}
