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

namespace {

// The printer pages are laid out with the fonts' own measure.
FontMetricsMeasure &printerMeasure()
{
    static FontMetricsMeasure measure;
    return measure;
}

} // namespace

void App::print_page_one()
{
    close_print_window();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (Globals::pageSetup)
        printer->setPageLayout(*Globals::pageSetup);
    print_canvas.reset();
    if (!PrintDialogs::current().print(*printer))
        return;
    QString reason;
    print_canvas = PrinterJob::open(std::move(printer), reason);
    if (!print_canvas) {
        Globals::msgAlert(QStringLiteral("Unable to print"), reason, open_main_window(), Prompts::NoteIcon);
        return;
    }
    const print_layout::LaidOutPage page = print_layout::lay_out_page_one(
        print_layout::current_page_area(), printerMeasure(), {print_layout::Target::Printer});
    y_sofar = page.y_sofar;
    print_canvas->paint(page.operations, printerMeasure());
    print_clues();
}

void App::print_clues()
{
    if (print_properties::another_page_needed && print_canvas && print_canvas->newPage())
        print_another_page();
    else
        print_canvas.reset();
}

void App::print_another_page()
{
    // One page after another, without a limit and without nesting a call per page.
    while (print_canvas) {
        const print_layout::LaidOutPage page = print_layout::lay_out_continuation_page(
            print_layout::current_page_area(), printerMeasure(), {print_layout::Target::Printer});
        y_sofar = page.y_sofar;
        print_canvas->paint(page.operations, printerMeasure());
        if (!print_properties::another_page_needed || !print_canvas->newPage())
            print_canvas.reset();
    }
}

QString App::word_length(int index)
{
    return print_layout::word_length(index);
}
