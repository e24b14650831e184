#include "shell/App.h"

bool App::_OpenRecentClearMenu_Action()
{
    return false;
}

void App::rebuildRecentItems() {}

void App::storeRecentItems() {}
