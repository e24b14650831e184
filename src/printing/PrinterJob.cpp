/*
 * Runs one print job: open begins a QPainter on the owned QPrinter, paint turns a drawing list
 * into painter calls scaled from points to printer dots, and newPage moves to the next sheet.
 * pagesToPrint stands apart and works only from the printer's settings, listing the page numbers
 * the job should paint in order. The painter is ended when the job goes, if it is still active.
 */
#include "printing/PrinterJob.h"

#include "printing/OperationPainter.h"

#include <QFileInfo>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

PrinterJob::PrinterJob(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}

PrinterJob::~PrinterJob()
{
    // A painter whose begin failed is not active, so a job dropped inside open ends nothing.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

std::unique_ptr<PrinterJob> PrinterJob::open(std::unique_ptr<QPrinter> printer, QString &reason)
{
    std::unique_ptr<PrinterJob> job(new PrinterJob(std::move(printer)));
    job->m_painter = std::make_unique<QPainter>();
    if (job->m_painter->begin(job->m_printer.get()))
        return job;
    const QPrinter &failed = *job->m_printer;
    // Any job bound for a file (PDF format or an output name set) reports the file's absolute
    // path; only a job with no file names the printer.
    if (failed.outputFormat() == QPrinter::PdfFormat || !failed.outputFileName().isEmpty())
        reason = QStringLiteral("The file \u201C%1\u201D could not be written.")
                     .arg(QFileInfo(failed.outputFileName()).absoluteFilePath());
    else
        reason = QStringLiteral("The printer \u201C%1\u201D could not be opened.").arg(failed.printerName());
    return nullptr;
}

QList<int> PrinterJob::pagesToPrint(const QPrinter &printer, int pageCount)
{
    const QPageRanges ranges = printer.pageRanges();
    // A page-range print with no ranges given still prints every page.
    const bool all = printer.printRange() == QPrinter::AllPages || ranges.isEmpty();
    QList<int> pages;
    for (int page = 1; page <= pageCount; ++page)
        if (all || ranges.contains(page))
            pages.append(page);
    // A PDF file has no printer to reverse the pages or make the copies: the job does it.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    // When the printer makes copies itself the list holds each page once; otherwise a copy count
    // below 1 counts as 1. Example: pages 1 and 2 with 3 copies give 1,2,1,2,1,2 collated and
    // 1,1,1,2,2,2 not collated.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);
    QList<int> job;
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            job += pages;
    } else {
        for (const int page : std::as_const(pages))
            for (int copy = 0; copy < copies; ++copy)
                job.append(page);
    }
    return job;
}

void PrinterJob::paint(const DrawingList &operations, TextMeasure &measure)
{
    // Drawing lists are in points, 72 to the inch, so a 600 dpi printer scales each point by about
    // 8.33.
    paint_operations(*m_painter, operations, measure, QPointF(), m_printer->resolution() / 72.0);
}

bool PrinterJob::newPage()
{
    return m_printer->newPage();
}
