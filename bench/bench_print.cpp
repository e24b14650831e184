// The print layout of a 33 x 33 crossword with about 300 clues, every page, beside its floor: drawing the
// same text runs with QPainter on a QImage. The PDF writing of the laid-out pages is timed apart.
#include "BenchSupport.h"
#include "GridPicture.h"
#include "model/GridMethods.h"
#include "printing/FontMetricsMeasure.h"
#include "printing/OperationPainter.h"
#include "printing/PrintLayout.h"
#include "printing/PrintProperties.h"

#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Blocks where row and column are both multiples of three: 286 words, each with a clue of two lines.
void setUpCrossword()
{
    QStringList rows;
    for (int r = 1; r <= 33; ++r) {
        QString row;
        for (int c = 1; c <= 33; ++c)
            row += r % 3 == 0 && c % 3 == 0 ? QChar(u'#') : QChar(u'a' + (r * 7 + c) % 26);
        rows.append(row);
    }
    GridPicture::loadCrossword(rows, [](int i) {
        return QStringLiteral("Clue %1: a text long enough to wrap onto a second line").arg(i);
    });
    Globals::print_title = QStringLiteral("Benchmark Crossword");
}

QList<DrawingList> layOutAllPages(const print_layout::PageArea &area, TextMeasure &measure)
{
    QList<DrawingList> pages;
    print_properties::another_page_needed = false;
    pages.append(print_layout::lay_out_page_one(area, measure, {print_layout::Target::Printer}).operations);
    while (print_properties::another_page_needed)
        pages.append(print_layout::lay_out_continuation_page(area, measure, {print_layout::Target::Printer})
                         .operations);
    return pages;
}

int textRuns(const QList<DrawingList> &pages)
{
    int runs = 0;
    for (const DrawingList &page : pages)
        for (const DrawOp &op : page)
            runs += op.kind == DrawOp::Kind::Text ? 1 : 0;
    return runs;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    setUpCrossword();
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36));
    const print_layout::PageArea area = print_layout::page_area(layout);
    FontMetricsMeasure measure;
    const int runs = 21;

    QList<DrawingList> pages = layOutAllPages(area, measure);
    const int expectedRuns = textRuns(pages);
    std::printf("print layout: 33 x 33, %d clues, %lld pages, %d text runs\n", Globals::total_words_in_cw,
                qint64(pages.size()), expectedRuns);

    const bench::Figures layoutFigures = bench::timedMs([&] { pages = layOutAllPages(area, measure); }, runs);
    bench::printFigures("layout of every page (measure and place)", layoutFigures);

    // The floor: the same text runs, each drawn once on one line with QPainter on a page image.
    QImage image(area.width, area.height, QImage::Format_RGB32);
    int floorRuns = 0;
    const bench::Figures floorFigures = bench::timedMs(
        [&] {
            floorRuns = 0;
            for (const DrawingList &page : pages) {
                image.fill(Qt::white);
                QPainter painter(&image);
                for (const DrawOp &op : page)
                    if (op.kind == DrawOp::Kind::Text) {
                        painter.setFont(FontMetricsMeasure::font(op.style));
                        painter.drawText(QPointF(op.x, op.y), op.text);
                        ++floorRuns;
                    }
            }
        },
        runs);
    bench::printFigures("floor: the same text runs drawn on a QImage", floorFigures);

    int paintedPages = 0;
    const bench::Figures paintFigures = bench::timedMs(
        [&] {
            paintedPages = 0;
            for (const DrawingList &page : pages) {
                image.fill(Qt::white);
                QPainter painter(&image);
                paint_operations(painter, page, measure);
                ++paintedPages;
            }
        },
        runs);
    bench::printFigures("painting the laid-out pages on a QImage", paintFigures);

    // The PDF goes to the path given on the command line, to be looked at, or to a temporary folder.
    QTemporaryDir folder;
    const QString pdf =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : folder.filePath(QStringLiteral("bench.pdf"));
    qint64 pdfSize = 0;
    const bench::Figures pdfFigures = bench::timedMs(
        [&] {
            QPdfWriter writer(pdf);
            writer.setPageLayout(layout);
            writer.setResolution(1200);
            QPainter painter(&writer);
            for (qsizetype i = 0; i < pages.size(); ++i) {
                if (i > 0)
                    writer.newPage();
                paint_operations(painter, pages.at(i), measure, QPointF(), 1200 / 72.0);
            }
            painter.end();
            pdfSize = QFileInfo(pdf).size();
        },
        7);
    bench::printFigures("PDF writing of the laid-out pages (apart)", pdfFigures);

    const bool same = floorRuns == expectedRuns && textRuns(pages) == expectedRuns &&
                      paintedPages == pages.size() && pdfSize > 0;
    std::printf("  same result on both sides: %s (%d text runs, PDF %lld bytes)\n", same ? "yes" : "NO",
                floorRuns, pdfSize);
    return same ? 0 : 1;
}
