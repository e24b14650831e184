/*
 * Flattens each recorded prompt into one line, kind first, then message, explanation and buttons
 * where present.
 */
#include "PromptTexts.h"

#include "framework/ScriptedPrompts.h"

QStringList shownTexts(const ScriptedPrompts *prompts)
{
    QStringList texts;
    for (const ScriptedPrompts::Shown &shown : prompts->shown) {
        QString text = shown.kind;
        // An empty part leaves out its separator too, so a prompt with only a kind yields just the
        // kind.
        if (!shown.message.isEmpty())
            text += QStringLiteral(": ") + shown.message;
        if (!shown.explanation.isEmpty())
            text += QStringLiteral(" | ") + shown.explanation;
        if (!shown.buttons.isEmpty())
            text += QStringLiteral(" [") + shown.buttons.join(QStringLiteral(", ")) + QLatin1Char(']');
        texts.append(text);
    }
    return texts;
}
