/*
 * Runs the print command's checks in order, then shows the print window. The page setup in force
 * is kept in Globals::pageSetup and its settings text in Globals::printer_settings, so each setup
 * dialog starts from the last accepted layout.
 */
#include "printing/PrintCommand.h"

#include "framework/Prompts.h"
#include "model/Globals.h"
#include "printing/PageSetupText.h"
#include "printing/PrintChecks.h"
#include "printing/PrintDialogs.h"
#include "printing/PrintProperties.h"
#include "printing/PrintWindow.h"
#include "window_services/AppOperations.h"
#include "window_services/MsgAlert.h"

#include <QPrinter>

namespace print_command {

namespace {

int cautionResult(QWidget *window, const QString &message, const QString &explanation, const QString &action)
{
    Prompts::Caution dialog;
    dialog.message = message;
    dialog.explanation = explanation;
    dialog.actionButton = action;
    dialog.cancelButton = QStringLiteral("Cancel");
    dialog.icon = Prompts::CautionIcon;
    // Alternate maps to 0, which callers treat as neither the action nor Cancel.
    switch (Prompts::current().caution(window, dialog)) {
    case Prompts::Answer::Action:
        return 1;
    case Prompts::Answer::Cancel:
        return 3;
    case Prompts::Answer::Alternate:
        break;
    }
    return 0;
}

} // namespace

int No_print_setup(QWidget *window)
{
    return cautionResult(window, QStringLiteral("You need to set the paper size"),
                         QStringLiteral("The paper size and orientation needs to be set up before printing"),
                         QStringLiteral("Goto Print Setup"));
}

int print_without_clues(QWidget *window)
{
    return cautionResult(
        window, QStringLiteral("There are some words without clues"),
        QStringLiteral("Do you wish to continue printing even though some words do not have a "
                       "clue attached to them?"),
        QStringLiteral("&Print"));
}

bool page_setup_step(QWidget *window)
{
    QPrinter printer(QPrinter::HighResolution);
    // Settings text that does not read back leaves the printer on its default layout.
    if (!Globals::printer_settings.isEmpty())
        if (const auto layout = page_setup_text::read(Globals::printer_settings))
            printer.setPageLayout(*layout);
    const bool accepted = PrintDialogs::current().pageSetup(window, printer);
    // The printer's layout is taken even when the dialog is cancelled, so a later print no longer
    // asks for a setup. Only accepted settings are saved as text.
    Globals::pageSetup = printer.pageLayout();
    if (accepted)
        Globals::printer_settings = page_setup_text::write(printer.pageLayout());
    return accepted;
}

bool doPrint(QWidget *window)
{
    if (Globals::total_words_in_cw == 0) {
        Globals::msgAlert(QStringLiteral("Unable to print"),
                          QStringLiteral("The crossword is not complete therefore there is nothing to print"),
                          window, Prompts::NoteIcon);
        return false;
    }
    if (AppOperations *application = app_operations())
        application->close_windows();
    if (print_checks::count_clues() == 0) {
        Globals::msgAlert(
            QStringLiteral("Unable to print"),
            QStringLiteral("I am unable to print the crossword because none of the words have clues "
                           "associated with them"),
            window, Prompts::NoteIcon);
        return false;
    }
    if (!Globals::pageSetup) {
        // Only Cancel (3) stops the command here; any other answer goes on to the setup dialog.
        if (No_print_setup(window) == 3)
            return false;
        if (!page_setup_step(window))
            return false;
    }
    // A count differing from the number of words means some word lacks a clue. Only then is the
    // question asked, and only Cancel stops.
    if (print_checks::count_word_clues() != Globals::total_words_in_cw && print_without_clues(window) == 3)
        return false;
    print_properties::scroll_horiz_offset = 0;
    print_properties::scroll_vert_offset = 0;
    show_print_layout();
    // The result is false whether or not the layout was shown.
    return false;
}

void show_print_layout()
{
    print_window()->ShowModal();
}

} // namespace print_command
