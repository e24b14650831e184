/*
 * Keeps one process-wide Prompts service, which is made as DialogPrompts on first use unless one
 * was installed. It also holds the static helpers that subclasses share: line-break conversion,
 * default-suffix handling for save dialogs, and the mapping of the save-changes question to a
 * caution dialog and back.
 */
#include "framework/Prompts.h"

#include "framework/DialogPrompts.h"

#include <QFileInfo>
#include <QRegularExpression>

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
    // After install(nullptr) the slot is empty, so the next call makes the real dialogs again.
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
    // CRLF must go first. Otherwise "a\r\nb" would become "a\n\nb", with two line breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString Prompts::defaultSuffix(const QString &filter)
{
    // The pattern takes the first "*." and the characters after it that are not space, semicolon,
    // parenthesis or star. For example, "Text (*.txt *.text)" gives "txt", and "All (*)" gives
    // nothing.
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.([^\s;()*]+))"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString Prompts::withDefaultSuffix(const QString &path, const QString &suffix)
{
    if (path.isEmpty() || suffix.isEmpty())
        return path;
    // Any dot in the name counts, as in the file dialog's own rule.
    if (QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    // For example, "/docs/notes" with "tvd" gives "/docs/notes.tvd", while "/docs/notes.v2" is
    // returned unchanged.
    return path + QLatin1Char('.') + suffix;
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
    // Cancel ends here, as does any value outside the enum.
    return SaveChoice::Cancel;
}
