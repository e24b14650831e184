/*
 * A thin front for the word checks: the messages come from WordRules, and acceptable and place
 * turn a refusal or a failed placement into a message over the given parent and a false answer.
 */
#include "word_fill/WordChecks.h"

#include "dictionaries/WordRules.h"
#include "framework/Prompts.h"
#include "window_services/GridWindow.h"

namespace WordChecks {

QString markerMessage(const QString &text)
{
    return WordRules::markerMessage(text);
}

QString unencodableMessage(const QString &text)
{
    return WordRules::unencodableMessage(text);
}

QString staleSlotMessage()
{
    return QStringLiteral("The space in the grid that this word was chosen for has changed. Select the "
                          "space again.");
}

QString refusal(const QString &text)
{
    return WordRules::refusal(text);
}

bool acceptable(QWidget *parent, const QString &text)
{
    const QString message = refusal(text);
    if (message.isEmpty())
        return true;
    Prompts::current().message(parent, message);
    return false;
}

bool place(QWidget *parent)
{
    // A false answer from add_word_to_array is always reported as the slot having changed, so no
    // other reason is shown here.
    if (GridWindows::get()->add_word_to_array())
        return true;
    Prompts::current().message(parent, staleSlotMessage());
    return false;
}

} // namespace WordChecks
