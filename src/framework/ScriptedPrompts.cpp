/*
 * Each prompt call appends a Shown record of its kind and texts to the public list `shown`, and a
 * prompt that returns something answers from the front of `answers` or `paths`. The queues are
 * read in call order, so a test fills them in the order the code under test asks. saveChanges goes
 * through caution, so it is recorded as a "caution" and takes its answer from `answers`.
 */
#include "framework/ScriptedPrompts.h"

void ScriptedPrompts::message(QWidget *, const QString &text)
{
    shown.append({QStringLiteral("message"), text, QString(), 0, {}});
}

void ScriptedPrompts::alert(QWidget *, const QString &message, const QString &explanation, int icon)
{
    shown.append({QStringLiteral("alert"), message, explanation, icon, {}});
}

Prompts::Answer ScriptedPrompts::caution(QWidget *, const Caution &dialog)
{
    // Buttons are recorded in the dialog's order: the action button first, then the alternate and
    // cancel buttons only when they have a text.
    QStringList buttons{dialog.actionButton};
    if (!dialog.alternateButton.isEmpty())
        buttons.append(dialog.alternateButton);
    if (!dialog.cancelButton.isEmpty())
        buttons.append(dialog.cancelButton);
    shown.append({QStringLiteral("caution"), dialog.message, dialog.explanation, dialog.icon, buttons});
    // With no scripted answer left, the dialog is taken as cancelled.
    return answers.isEmpty() ? Answer::Cancel : answers.dequeue();
}

Prompts::SaveChoice ScriptedPrompts::saveChanges(QWidget *parent, const QString &message,
                                                 const QString &explanation, bool sheet)
{
    // The question is recorded and answered as the caution dialog that saveChangesDialog builds,
    // and saveChoice turns that answer into the save choice.
    return saveChoice(caution(parent, saveChangesDialog(message, explanation, sheet)));
}

QString ScriptedPrompts::openFile(QWidget *, const QString &title, const QString &filter)
{
    shown.append({QStringLiteral("open"), title, filter, 0, {}});
    return paths.isEmpty() ? QString() : paths.dequeue();
}

QString ScriptedPrompts::saveFile(QWidget *, const QString &title, const QString &suggestedName,
                                  const QString &filter)
{
    // The suggested name and the filter share the explanation field, joined by a newline.
    shown.append({QStringLiteral("save"), title, suggestedName + QLatin1Char('\n') + filter, 0, {}});
    // The typed name gets the filter's extension as the real dialog gives it.
    return paths.isEmpty() ? QString() : withDefaultSuffix(paths.dequeue(), defaultSuffix(filter));
}

QString ScriptedPrompts::chooseFolder(QWidget *, const QString &title, bool, const QString &acceptCaption)
{
    // The accept caption is recorded as the only button, or no button when it is empty.
    shown.append({QStringLiteral("folder"), title, QString(), 0,
                  acceptCaption.isEmpty() ? QStringList() : QStringList{acceptCaption}});
    return paths.isEmpty() ? QString() : paths.dequeue();
}

void ScriptedPrompts::beep()
{
    shown.append({QStringLiteral("beep"), QString(), QString(), 0, {}});
}

ScriptedPrompts *ScriptedPrompts::install()
{
    // Prompts takes ownership, so the raw pointer is kept to give the test its handle on the
    // installed service.
    auto prompts = std::make_unique<ScriptedPrompts>();
    ScriptedPrompts *raw = prompts.get();
    Prompts::install(std::move(prompts));
    return raw;
}

QStringList ScriptedPrompts::messages() const
{
    QStringList texts;
    // Beeps carry no text and are skipped; for open, save and folder records the message is the
    // dialog's title.
    for (const Shown &s : shown)
        if (s.kind != QLatin1String("beep"))
            texts.append(s.message);
    return texts;
}
