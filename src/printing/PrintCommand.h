#pragma once

#include <QString>

class QWidget;

// The File menu's "Print" and "Page Setup" commands, handled for the main window.
namespace print_command {

// The caution dialogs of the print command: 1 for the action button, 3 for Cancel, 0 otherwise.
int No_print_setup(QWidget *window);
int print_without_clues(QWidget *window);

// A new page setup from the last accepted settings, made Globals::pageSetup, and its dialog on the
// window; true when the user accepted it (its settings text is then Globals::printer_settings).
bool page_setup_step(QWidget *window);

// The print command: its checks, alerts and questions in order, then the print layout. Always false.
bool doPrint(QWidget *window);

// The step that follows the checks: the pages are laid out and printed from here.
void show_print_layout();

} // namespace print_command
