#include "shell/App.h"

#include "shell/RecentDocuments.h"

bool App::_OpenRecentClearMenu_Action()
{
    RecentDocuments::clear();
    return true;
}

bool App::rebuildRecentItems()
{
    return RecentDocuments::load();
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
