#include "printing/ScriptedPrintDialogs.h"

#include <QPrinter>

bool ScriptedPrintDialogs::pageSetup(QWidget *, QPrinter &printer)
{
    shown.append(QStringLiteral("page setup"));
    layoutsSeen.append(printer.pageLayout());
    const bool accepted = !answers.isEmpty() && answers.dequeue();
    if (accepted && !layouts.isEmpty())
        printer.setPageLayout(layouts.dequeue());
    return accepted;
}

bool ScriptedPrintDialogs::print(QPrinter &printer)
{
    shown.append(QStringLiteral("print"));
    layoutsSeen.append(printer.pageLayout());
    const bool accepted = !answers.isEmpty() && answers.dequeue();
    if (accepted) {
        const QPageLayout layout = printer.pageLayout();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
        printer.setPageLayout(layout);
    }
    return accepted;
}

ScriptedPrintDialogs *ScriptedPrintDialogs::install()
{
    auto dialogs = std::make_unique<ScriptedPrintDialogs>();
    ScriptedPrintDialogs *result = dialogs.get();
    PrintDialogs::install(std::move(dialogs));
    return result;
}
