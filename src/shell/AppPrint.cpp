#include "shell/App.h"

#include "framework/Prompts.h"
#include "main_window/MainWindow.h"
#include "printing/FontMetricsMeasure.h"
#include "printing/PrintDialogs.h"
#include "printing/PrintLayout.h"
#include "printing/PrintProperties.h"
#include "printing/PrintWindow.h"
#include "printing/PrinterJob.h"
#include "printing/WordLengthSuffix.h"

#include <QPrinter>
#include <QScopeGuard>

void App::print_page_one()
{
    // The printer pages are laid out with the fonts' own measure, the one the preview used, whose lines
    // of long clues the job needs no longer once it ends.
    const auto forget = qScopeGuard([] { print_measure() = FontMetricsMeasure(); });
    close_print_window();
    print_canvas.reset();
    // Every page is laid out before the print dialog, so that it can offer their range.
    const print_layout::LaidOutPage page = print_layout::lay_out_page_one(
        print_layout::current_page_area(), print_measure(), {print_layout::Target::Printer});
    y_sofar = page.y_sofar;
    printed_pages = {page.operations};
    print_clues();
    const QList<DrawingList> pages = std::exchange(printed_pages, {});

    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (Globals::pageSetup)
        printer->setPageLayout(*Globals::pageSetup);
    if (!PrintDialogs::current().print(*printer, int(pages.size())))
        return;
    const QList<int> chosen = PrinterJob::pagesToPrint(*printer, int(pages.size()));
    if (chosen.isEmpty())
        return;
    QString reason;
    print_canvas = PrinterJob::open(std::move(printer), reason);
    if (!print_canvas) {
        Globals::msgAlert(QStringLiteral("Unable to print"), reason, open_main_window(), Prompts::NoteIcon);
        return;
    }
    for (qsizetype i = 0; i < chosen.size(); ++i) {
        if (i > 0 && !print_canvas->newPage())
            break;
        print_canvas->paint(pages.at(chosen.at(i) - 1), print_measure());
    }
    print_canvas.reset();
}

void App::print_clues()
{
    if (print_properties::another_page_needed)
        print_another_page();
}

void App::print_another_page()
{
    // One page after another, without a limit and without nesting a call per page.
    while (print_properties::another_page_needed) {
        const print_layout::LaidOutPage page = print_layout::lay_out_continuation_page(
            print_layout::current_page_area(), print_measure(), {print_layout::Target::Printer});
        y_sofar = page.y_sofar;
        printed_pages.append(page.operations);
    }
}

QString App::word_length(int index)
{
    return print_layout::word_length(index);
}
