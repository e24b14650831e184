#include "shell/App.h"

bool App::_Maintenancethemes_Action()
{
    return false;
}

bool App::_MaintenanceClues_Action()
{
    return false;
}

bool App::_MaintenanceBackupFiles_Action()
{
    return false;
}

bool App::_MaintenanceRestoreaBackup_Action()
{
    return false;
}

void App::do_backup() {}

bool App::want_to_backup()
{
    return false;
}

void App::do_restore() {}

void App::DeleteRecursively(const Globals::FileReference &) {}
