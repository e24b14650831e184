#include "shell/App.h"

// The export windows come later; until then the commands do nothing.

bool App::_FileExportasGraphic_Action()
{
    return false;
}

bool App::_FileExportClues_Action()
{
    return false;
}

bool App::doExportClues()
{
    return false;
}
