/*
 * Each scripted dialog logs its name and the printer's layout before it takes the next queued
 * answer, so a test can check what was shown and in what state.
 */
#include "printing/ScriptedPrintDialogs.h"

#include <QPrinter>

bool ScriptedPrintDialogs::pageSetup(QWidget *, QPrinter &printer)
{
    shown.append(QStringLiteral("page setup"));
    layoutsSeen.append(printer.pageLayout());
    // An empty queue counts as cancelled and dequeues nothing.
    const bool accepted = !answers.isEmpty() && answers.dequeue();
    if (accepted && !layouts.isEmpty())
        printer.setPageLayout(layouts.dequeue());
    return accepted;
}

bool ScriptedPrintDialogs::print(QPrinter &printer, int pageCount)
{
    shown.append(QStringLiteral("print"));
    pageCounts.append(pageCount);
    layoutsSeen.append(printer.pageLayout());
    const bool accepted = !answers.isEmpty() && answers.dequeue();
    if (accepted) {
        // The layout is taken before the output becomes a PDF file and put back after, so the job
        // keeps the layout the dialog opened with.
        const QPageLayout layout = printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
        printer.setPageLayout(layout);
        if (range) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(range->first, range->second);
        }
    }
    return accepted;
}

ScriptedPrintDialogs *ScriptedPrintDialogs::install()
{
    auto dialogs = std::make_unique<ScriptedPrintDialogs>();
    ScriptedPrintDialogs *result = dialogs.get();
    // Ownership passes to PrintDialogs; the returned pointer is not the caller's to delete.
    PrintDialogs::install(std::move(dialogs));
    return result;
}
