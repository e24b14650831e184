#include "printing/PrintDialogs.h"

#include "framework/WindowHold.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

class PlatformPrintDialogs : public PrintDialogs
{
public:
    bool pageSetup(QWidget *window, QPrinter &printer) override
    {
        QPageSetupDialog dialog(&printer, window);
        const WindowHold hold(window);
        return dialog.exec() == QDialog::Accepted;
    }

    bool print(QPrinter &printer, int pageCount) override
    {
        QPrintDialog dialog(&printer);
        // The page size stays the page setup's, which the pages are laid out on. The job prints the
        // range itself, so it holds for every printer, a PDF file too.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                          QAbstractPrintDialog::PrintPageRange);
        dialog.setMinMax(1, std::max(pageCount, 1));
        dialog.setFromTo(1, std::max(pageCount, 1));
        return dialog.exec() == QDialog::Accepted;
    }
};

std::unique_ptr<PrintDialogs> &installed()
{
    static std::unique_ptr<PrintDialogs> dialogs;
    return dialogs;
}

} // namespace

PrintDialogs &PrintDialogs::current()
{
    auto &dialogs = installed();
    if (!dialogs)
        dialogs = std::make_unique<PlatformPrintDialogs>();
    return *dialogs;
}

void PrintDialogs::install(std::unique_ptr<PrintDialogs> dialogs)
{
    installed() = std::move(dialogs);
}
