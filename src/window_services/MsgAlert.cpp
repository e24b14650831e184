/*
 * Beeps first, then shows the alert through the current prompts object.
 */
#include "window_services/MsgAlert.h"

#include "framework/Prompts.h"

void Globals::msgAlert(const QString &message, const QString &explanation, QWidget *window, int icon)
{
    Prompts::current().beep();
    Prompts::current().alert(window, message, explanation, icon);
}
