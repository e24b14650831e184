/*
 * Runs the Maintenance commands by forwarding them to SupportBackup, with the main window as
 * parent and the application data folder as the source. Opening the dictionary or clue maintenance
 * window first offers a backup. Every handler returns true once it has run, whatever the outcome.
 */
#include "shell/App.h"

#include "clue_library/MaintainCluesWindow.h"
#include "dictionaries/MaintainDictionariesWindow.h"
#include "main_window/MainWindow.h"
#include "shell/SupportBackup.h"

#include <QDateTime>

bool App::_Maintenancethemes_Action()
{
    // The backup question comes before the window is shown, so a backup the user accepts runs
    // first.
    if (want_to_backup())
        do_backup();
    MaintainDictionariesWindow *window = maintain_dictionaries_window();
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

bool App::_MaintenanceClues_Action()
{
    if (want_to_backup())
        do_backup();
    MaintainCluesWindow *window = maintain_clues_window();
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

bool App::_MaintenanceBackupFiles_Action()
{
    // Backs up straight away, without the question the maintenance windows ask first.
    do_backup();
    return true;
}

bool App::_MaintenanceRestoreaBackup_Action()
{
    do_restore();
    return true;
}

void App::do_backup()
{
    // The backup is named after the moment the command starts, before the folder dialog.
    const QDateTime started = QDateTime::currentDateTime();
    SupportBackup::do_backup(main_window(), SupportBackup::applicationDataFolder(), started);
}

bool App::want_to_backup()
{
    return SupportBackup::want_to_backup(main_window());
}

void App::do_restore()
{
    SupportBackup::do_restore(main_window(), SupportBackup::applicationDataFolder());
}

bool App::DeleteRecursively(const Globals::FileReference &item)
{
    return SupportBackup::deleteRecursively(item);
}
