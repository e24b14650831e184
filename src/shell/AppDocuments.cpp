#include "shell/App.h"

void App::Event_OpenDocument(const Globals::FileReference &) {}

bool App::Event_CancelClose()
{
    return false;
}

bool App::_FileSave_Action()
{
    return false;
}

bool App::_FileOpen_Action()
{
    return false;
}

bool App::_FileSaveAs_Action()
{
    return false;
}

bool App::_FileREVERT_Action()
{
    return false;
}

bool App::_FileNew_Action()
{
    return false;
}

void App::save_general_cw(const Globals::FileReference &) {}

bool App::open_general_cw(const Globals::FileReference &)
{
    return false;
}

void App::set_gumdrop(int) {}

bool App::save_as_general_cw()
{
    return false;
}

QByteArray App::FolderItemToFSRef(const Globals::FileReference &)
{
    return QByteArray();
}

void App::swapFiles(const Globals::FileReference &, const Globals::FileReference &) {}

Globals::FileReference App::getTempFile(const Globals::FileReference &)
{
    return Globals::FileReference();
}

void App::do_save() {}

bool App::revert_to_last_saved_version()
{
    return false;
}

int App::save_before_quit()
{
    return 0;
}

void App::do_new() {}

void App::close_windows() {}

void App::delete_unwanted_words() {}

bool App::doNewMenuItem()
{
    return false;
}

bool App::doOpen()
{
    return false;
}

bool App::newDoOpen(const Globals::FileReference &)
{
    return false;
}

bool App::mainWindowCancelClose()
{
    return false;
}
