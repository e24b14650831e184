#pragma once

#include "printing/DrawingList.h"

#include <QString>
#include <memory>

class QPainter;
class QPrinter;
class TextMeasure;

// The graphics of a running print job: a painter open on a printer. Pages are painted in points of the
// printable area; a new page can be started; the job ends when the object goes.
class PrinterJob
{
public:
    ~PrinterJob();

    // Opens the painter on the printer; null, with the reason in reason, when the printer cannot be
    // opened.
    [[nodiscard]] static std::unique_ptr<PrinterJob> open(std::unique_ptr<QPrinter> printer, QString &reason);

    // The pages, numbered from 1, in the order the job prints them: those the printer's page range
    // chooses among pageCount pages (every page when it holds no range), last first when a PDF file asks
    // for it, and each copy that the printer cannot make itself, collated or not.
    static QList<int> pagesToPrint(const QPrinter &printer, int pageCount);

    void paint(const DrawingList &operations, TextMeasure &measure);
    // Starts the next page; false when the printer refused it.
    bool newPage();

private:
    explicit PrinterJob(std::unique_ptr<QPrinter> printer);

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
};
