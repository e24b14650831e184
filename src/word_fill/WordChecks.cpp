#include "word_fill/WordChecks.h"

#include "framework/MacRomanText.h"
#include "framework/Prompts.h"
#include "main_window/MainWindow.h"

namespace WordChecks {

QString markerMessage(const QString &text)
{
    return QStringLiteral("The text '") + text +
           QStringLiteral("' contains \".\" or \"@\", which cannot be placed in the crossword");
}

QString unencodableMessage(const QString &text)
{
    return QStringLiteral("The text '") + text +
           QStringLiteral("' contains a character that cannot be stored in a word list");
}

QString staleSlotMessage()
{
    return QStringLiteral("The space in the grid that this word was chosen for has changed. Select the "
                          "space again.");
}

QString refusal(const QString &text)
{
    if (text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('@')))
        return markerMessage(text);
    QByteArray bytes;
    if (!MacRomanText::encodeMacRoman(text, bytes))
        return unencodableMessage(text);
    return QString();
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
    if (main_window()->add_word_to_array())
        return true;
    Prompts::current().message(parent, staleSlotMessage());
    return false;
}

} // namespace WordChecks
