#include "shell/App.h"

#include "shell/AboutWindow.h"
#include "shell/HelpRunner.h"
#include "shell/HelpTimer.h"

bool App::_HelpCrosswordHelp_Action()
{
    // A missing help book has been told; the command ran either way.
    (void)HelpRunner::openHelpStartPage(HelpRunner::resourcesFolder());
    return true;
}

bool App::_HelpAboutTavelin_Action()
{
    AboutWindow *box = about_window();
    box->show();
    box->raise();
    box->activateWindow();
    return true;
}

bool App::_HelpQuickstartfile_Action()
{
    return HelpRunner::openTutorial(HelpRunner::resourcesFolder());
}

void App::show_help_page(const QString &pageName)
{
    // A missing page has been told with a beep.
    (void)HelpRunner::openHelpPage(HelpRunner::resourcesFolder(), pageName);
}

QTimer *App::makeHelpTimer()
{
    return new HelpTimer(this);
}

bool App::registerHelpBook()
{
    return HelpRunner::RegisterAppleHelp();
}
