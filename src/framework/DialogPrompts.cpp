/*
 * Implements the prompts with Qt's message boxes and file dialogs, each run modally through a run
 * helper. The helper holds the parent's window with a WindowHold for as long as the dialog runs.
 * For message boxes it also makes KeyState ignore keys held from before. caution builds a box from
 * a Caution description and maps the clicked button back to an Answer, and saveChanges reuses it
 * through saveChoice. The save and folder dialogs come from static factories that configure them
 * before saveFile and chooseFolder run them.
 */
#include "framework/DialogPrompts.h"

#include "framework/KeyState.h"
#include "framework/WindowHold.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Maps the Prompts icon constants to message box icons; any value not listed here gets the Warning
// icon.
QMessageBox::Icon boxIcon(int icon)
{
    switch (icon) {
    case Prompts::NoteIcon:
        return QMessageBox::Information;
    case Prompts::StopIcon:
        return QMessageBox::Critical;
    case Prompts::QuestionIcon:
        return QMessageBox::Question;
    default:
        return QMessageBox::Warning;
    }
}

// A key held since before the box opened (a Return held in a field) neither answers it by the desktop's
// repeats nor reaches it by its release: the box waits for a fresh press or a click. The box lives on
// the stack, a child of its parent: the parent's window is held until it returns.
void run(QMessageBox &box)
{
    KeyState::ignoreHeldKeys(&box);
    const WindowHold hold(box.parentWidget());
    box.exec();
}

// A file dialog, made on the stack or owned by its caller, run over its parent's window likewise.
int run(QFileDialog &dialog)
{
    const WindowHold hold(dialog.parentWidget());
    return dialog.exec();
}

} // namespace

void DialogPrompts::message(QWidget *parent, const QString &text)
{
    // A plain box with no icon or informative text and a single Ok button.
    QMessageBox box(parent);
    box.setText(shownText(text));
    box.setStandardButtons(QMessageBox::Ok);
    run(box);
}

void DialogPrompts::alert(QWidget *parent, const QString &message, const QString &explanation, int icon)
{
    QMessageBox box(boxIcon(icon), QString(), shownText(message), QMessageBox::Ok, parent);
    box.setInformativeText(shownText(explanation));
    run(box);
}

Prompts::Answer DialogPrompts::caution(QWidget *parent, const Caution &dialog)
{
    QMessageBox box(boxIcon(dialog.icon), QString(), shownText(dialog.message), QMessageBox::NoButton,
                    parent);
    box.setInformativeText(shownText(dialog.explanation));
    // Window-modal only when there is a parent to attach to; otherwise exec shows it
    // application-modal.
    if (dialog.sheet && parent)
        box.setWindowModality(Qt::WindowModal);
    // Buttons are added by role so the style orders them. The action button is always present; the
    // alternate and cancel buttons appear only when given a caption.
    QPushButton *action = box.addButton(dialog.actionButton, QMessageBox::AcceptRole);
    QPushButton *cancel = nullptr;
    QPushButton *alternate = nullptr;
    if (!dialog.alternateButton.isEmpty())
        alternate = box.addButton(dialog.alternateButton, QMessageBox::DestructiveRole);
    if (!dialog.cancelButton.isEmpty())
        cancel = box.addButton(dialog.cancelButton, QMessageBox::RejectRole);
    box.setDefaultButton(action);
    // Without a cancel button, the Escape key is left to the message box's own handling.
    if (cancel)
        box.setEscapeButton(cancel);
    run(box);
    // Anything other than the action or alternate button, including closing with no button
    // clicked, counts as Cancel.
    if (box.clickedButton() == action)
        return Answer::Action;
    if (alternate && box.clickedButton() == alternate)
        return Answer::Alternate;
    return Answer::Cancel;
}

Prompts::SaveChoice DialogPrompts::saveChanges(QWidget *parent, const QString &message,
                                               const QString &explanation, bool sheet)
{
    return saveChoice(caution(parent, saveChangesDialog(message, explanation, sheet)));
}

QString DialogPrompts::openFile(QWidget *parent, const QString &title, const QString &filter)
{
    // The static dialog gives no object to pass to run, so the hold is taken here around the call.
    const WindowHold hold(parent);
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString DialogPrompts::saveFile(QWidget *parent, const QString &title, const QString &suggestedName,
                                const QString &filter)
{
    const std::unique_ptr<QFileDialog> dialog = saveDialog(parent, title, suggestedName, filter);
    // A rejected dialog and an empty selection both give an empty string, which callers read as
    // cancelled.
    if (run(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

std::unique_ptr<QFileDialog> DialogPrompts::saveDialog(QWidget *parent, const QString &title,
                                                       const QString &suggestedName, const QString &filter)
{
    // Starts in the dialog's default directory; only the file name can be preselected.
    auto dialog = std::make_unique<QFileDialog>(parent, title, QString(), filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The dialog adds it before its replace question, so that question names the real file.
    dialog->setDefaultSuffix(defaultSuffix(filter));
    // With an empty suggestion the name field starts empty.
    if (!suggestedName.isEmpty())
        dialog->selectFile(suggestedName);
    return dialog;
}

QString DialogPrompts::chooseFolder(QWidget *parent, const QString &title, bool sheet,
                                    const QString &acceptCaption)
{
    const std::unique_ptr<QFileDialog> dialog = folderDialog(parent, title, sheet, acceptCaption);
    if (run(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

std::unique_ptr<QFileDialog> DialogPrompts::folderDialog(QWidget *parent, const QString &title, bool sheet,
                                                         const QString &acceptCaption)
{
    auto dialog = std::make_unique<QFileDialog>(parent, title);
    dialog->setFileMode(QFileDialog::Directory);
    // Only folders are listed, so a file can never be picked.
    dialog->setOption(QFileDialog::ShowDirsOnly);
    // An empty caption keeps the dialog's own label on the accept button.
    if (!acceptCaption.isEmpty())
        dialog->setLabelText(QFileDialog::Accept, acceptCaption);
    // Shown as a sheet only when there is a parent window for it to attach to.
    if (sheet && parent)
        dialog->setWindowModality(Qt::WindowModal);
    return dialog;
}
void DialogPrompts::beep()
{
    // Uses the platform's alert sound through QApplication.
    QApplication::beep();
}
