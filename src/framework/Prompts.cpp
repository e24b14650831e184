#include "framework/Prompts.h"

#include "framework/DialogPrompts.h"

namespace {
std::unique_ptr<Prompts> &installed()
{
    static std::unique_ptr<Prompts> prompts;
    return prompts;
}
} // namespace

Prompts &Prompts::current()
{
    auto &prompts = installed();
    if (!prompts)
        prompts = std::make_unique<DialogPrompts>();
    return *prompts;
}

void Prompts::install(std::unique_ptr<Prompts> prompts)
{
    installed() = std::move(prompts);
}

QString Prompts::shownText(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

Prompts::Caution Prompts::saveChangesDialog(const QString &message, const QString &explanation, bool sheet)
{
    Caution dialog;
    dialog.icon = CautionIcon;
    dialog.message = message;
    dialog.explanation = explanation;
    dialog.actionButton = QStringLiteral("&Save");
    dialog.alternateButton = QStringLiteral("&Don't Save");
    dialog.cancelButton = QStringLiteral("Cancel");
    dialog.sheet = sheet;
    return dialog;
}

Prompts::SaveChoice Prompts::saveChoice(Answer answer)
{
    switch (answer) {
    case Answer::Action:
        return SaveChoice::Save;
    case Answer::Alternate:
        return SaveChoice::DontSave;
    case Answer::Cancel:
        break;
    }
    return SaveChoice::Cancel;
}
