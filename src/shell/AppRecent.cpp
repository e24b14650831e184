#include "shell/App.h"

#include "shell/RecentDocuments.h"

#include <QCoreApplication>

bool App::_OpenRecentClearMenu_Action()
{
    RecentDocuments::clear();
    return true;
}

bool App::rebuildRecentItems()
{
    if (!RecentDocuments::load())
        return false;
    // The last step of start-up before the main window: documents handed over on the command line
    // follow once it is shown.
    openCommandLineDocuments(QCoreApplication::arguments().mid(1));
    return true;
}

void App::storeRecentItems()
{
    RecentDocuments::store();
}

bool App::reopenRecentDocument(const Globals::FileReference &file)
{
    // The save prompt comes first, so a cancelled command leaves every window open.
    if (!save_prompt_guard())
        return true;
    close_windows();
    if (!open_general_cw(file))
        return true;
    return newDoOpen(file);
}
