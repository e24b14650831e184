#include "shell/App.h"

#include <QTimer>

bool App::_HelpCrosswordHelp_Action()
{
    return false;
}

bool App::_HelpAboutTavelin_Action()
{
    return false;
}

bool App::_HelpQuickstartfile_Action()
{
    return false;
}

void App::show_help_page(const QString &) {}

QTimer *App::makeHelpTimer()
{
    return new QTimer(this);
}

bool App::registerHelpBook()
{
    return false;
}
