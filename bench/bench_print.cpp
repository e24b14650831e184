// The print layout of a 33 x 33 crossword with about 300 clues, every page, and the painting of the laid-out
// pages, each beside its floor taken in turn: drawing the same text runs with QPainter on a QImage. Min,
// median and max of each, the same text runs checked, and a verdict. The PDF writing of the laid-out
// pages is timed apart.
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
#include <functional>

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

    bench::printLoad("at the start");

    // The floor: the same text runs, each drawn once on one line with QPainter on a page image. The
    // layout measures and places those runs and is to cost no more than drawing them, or one frame
    // (16 ms) where that is longer; painting the laid-out pages draws them with the grid and the rules,
    // within 2 x the floor or one frame.
    QImage image(area.width, area.height, QImage::Format_RGB32);
    int floorRuns = 0;
    const std::function<void()> floor = [&] {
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
    };
    const char *const floorName = "floor: the same text runs drawn on a QImage";
    const bench::InTurn layingOut = bench::inTurn(
        floor, [&] { pages = layOutAllPages(area, measure); }, runs);
    bench::printBeside("layout of every page (measure and place)", floorName, layingOut,
                       floorRuns == expectedRuns && textRuns(pages) == expectedRuns, bench::Goal{1.0, 16.0});

    int paintedPages = 0;
    QImage painted(area.width, area.height, QImage::Format_RGB32);
    const bench::InTurn painting = bench::inTurn(
        floor,
        [&] {
            paintedPages = 0;
            for (const DrawingList &page : pages) {
                painted.fill(Qt::white);
                QPainter painter(&painted);
                paint_operations(painter, page, measure);
                ++paintedPages;
            }
        },
        runs);
    bench::printBeside("painting the laid-out pages on a QImage", floorName, painting,
                       floorRuns == expectedRuns && paintedPages == pages.size(), bench::Goal{2.0, 16.0});

    // The PDF goes to the path given on the command line, to be looked at, or to a temporary folder.
    QTemporaryDir folder;
    const QString pdf =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : folder.filePath(QStringLiteral("bench.pdf"));
    qint64 pdfSize = 0;
    bench::printRow("PDF writing of the laid-out pages (apart, no floor)",
                    bench::samplesMs(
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
                        7));
    std::printf("  PDF %lld bytes\n", pdfSize);
    if (pdfSize <= 0)
        bench::printFailed("PDF writing", "no PDF file was written");
    return bench::finishReporting();
}
