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
    // The other windows close before the save prompt, so they are closed even when it is cancelled.
    close_windows();
    if (!save_prompt_guard())
        return true;
    if (!open_general_cw(file))
        return true;
    return newDoOpen(file);
}
