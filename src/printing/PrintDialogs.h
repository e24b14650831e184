#pragma once

#include <memory>

class QPrinter;
class QWidget;

// The platform's page setup and print dialogs as one injectable service, so tests can answer them.
class PrintDialogs
{
public:
    virtual ~PrintDialogs() = default;

    // The page setup dialog over the printer, attached to the window; true when the user accepted it,
    // and the printer then holds the chosen page layout.
    virtual bool pageSetup(QWidget *window, QPrinter &printer) = 0;
    // The print dialog on the printer, with no parent window, offering a range of the job's pageCount
    // pages; true when the user chose to print, and the printer then holds the range chosen.
    virtual bool print(QPrinter &printer, int pageCount) = 0;

    // The service in use: the real dialogs unless another one was installed.
    static PrintDialogs &current();
    // Installs a service (tests install a scripted one); null restores the real dialogs.
    static void install(std::unique_ptr<PrintDialogs> dialogs);
};
