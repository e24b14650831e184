/*
 * Routes preference-store results through the shared prompts so their messages appear;
 * bindWindowBounds hands RememberedBounds a reader and a writer that each show the store's
 * message.
 */
#include "window_services/PrefPrompts.h"

#include "framework/Prompts.h"
#include "framework/RememberedBounds.h"

namespace PrefPrompts {

void show(const XMLPreferences::PrefStatus &status)
{
    const QString text = XMLPreferences::StatusMessage(status);
    if (!text.isEmpty())
        Prompts::current().message(nullptr, text);
}

void bindWindowBounds()
{
    RememberedBounds::installStore(
        [](const QString &key) { return value(XMLPreferences::GetPrefWindow(key)); },
        [](const QString &key, const WindowBounds &bounds) {
            show(XMLPreferences::SetPrefWindow(key, bounds));
        });
}

} // namespace PrefPrompts
