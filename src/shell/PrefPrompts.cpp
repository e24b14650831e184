/*
 * Shows the status message of a preference read or write, and stays silent when XMLPreferences
 * gives no text.
 */
#include "shell/PrefPrompts.h"

#include "framework/Prompts.h"

namespace PrefPrompts {

void show(const XMLPreferences::PrefStatus &status)
{
    const QString text = XMLPreferences::StatusMessage(status);
    if (!text.isEmpty())
        Prompts::current().message(nullptr, text);
}

} // namespace PrefPrompts
