// The print layout of a 33 x 33 crossword with about 300 clues, every page, and the painting of the laid-out
// pages, each beside its floor taken in turn: drawing the same text runs with QPainter on a QImage. Min,
// median and max of each, the same text runs checked, and a verdict. Then the PDF writing of the laid-out
// pages beside plain Qt writing the same pages, whose files must show the same pixels and text.
#include "BenchSupport.h"
#include "GridPicture.h"
#include "PdfPages.h"
#include "model/GridMethods.h"
#include "printing/FontMetricsMeasure.h"
#include "printing/OperationPainter.h"
#include "printing/PrintLayout.h"
#include "printing/PrintProperties.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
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

// The PDF writing's median at most this many times plain Qt's: 1.00 to 1.11 x in six runs on two CPUs
// beside other builds (load 15); above the largest by a fifth, below half again the smallest.
constexpr double pdfRatio = 1.3;
// The printer's resolution, at which the print job writes its PDF files.
constexpr int printerDpi = 1200;

// One thing drawn by the plain Qt floor of the PDF writing, in points of the printable area: a colour for
// what follows, a rule, a box, a filled area, or a line of text with its font at its baseline.
struct PlainItem
{
    DrawOp::Kind kind = DrawOp::Kind::Text;
    QColor colour;
    QLineF line;
    QRectF rect;
    QFont font;
    QPointF baseline;
    QString text;
};

// The laid-out pages as plain drawing calls, made before the clock: each text broken into its lines as the
// program's painter breaks it, each rule and box where its pen puts it.
QList<QList<PlainItem>> plainItemsOf(const QList<DrawingList> &pages, TextMeasure &measure)
{
    QList<QList<PlainItem>> plain;
    for (const DrawingList &page : pages) {
        QList<PlainItem> items;
        for (const DrawOp &op : page) {
            PlainItem item{op.kind, op.colour, {}, {}, {}, {}, {}};
            switch (op.kind) {
            case DrawOp::Kind::ForeColour:
                items.append(item);
                break;
            case DrawOp::Kind::Line:
                item.line = QLineF(op.x + 0.5, op.y + 0.5, op.x2 + 0.5, op.y2 + 0.5);
                items.append(item);
                break;
            case DrawOp::Kind::Rectangle:
                item.rect = QRectF(op.x + 0.5, op.y + 0.5, op.width() - 1, op.height() - 1);
                if (op.width() > 0 && op.height() > 0)
                    items.append(item);
                break;
            case DrawOp::Kind::FilledRectangle:
                item.rect = QRectF(op.x, op.y, op.width(), op.height());
                if (op.width() > 0 && op.height() > 0)
                    items.append(item);
                break;
            case DrawOp::Kind::Text: {
                item.font = FontMetricsMeasure::font(op.style);
                const int step = measure.lineHeight(op.style);
                int baseline = op.y;
                for (const QString &line : measure.lines(op.style, op.text, op.wrapWidth)) {
                    item.baseline = QPointF(op.x, baseline);
                    item.text = line;
                    items.append(item);
                    baseline += step;
                }
                break;
            }
            }
        }
        plain.append(items);
    }
    return plain;
}

// A PDF writer set up on the page layout at the printer's resolution, and a painter begun on it: the same for
// the program and for plain Qt. False when the file cannot be written.
bool beginPdf(QPdfWriter &writer, QPainter &painter, const QPageLayout &layout)
{
    writer.setPageLayout(layout);
    writer.setResolution(printerDpi);
    return painter.begin(&writer);
}

// The program's PDF writing: its painter drawing each laid-out page, as the print job draws them. False when
// the file could not be written.
bool writePdf(const QString &pdf, const QPageLayout &layout, const QList<DrawingList> &pages,
              TextMeasure &measure)
{
    QPdfWriter writer(pdf);
    QPainter painter;
    if (!beginPdf(writer, painter, layout))
        return false;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !writer.newPage())
            return false;
        paint_operations(painter, pages.at(i), measure, QPointF(), printerDpi / 72.0);
    }
    return painter.end();
}

// Plain Qt writing the same pages: a QPdfWriter set up alike and a QPainter making the drawing calls
// made beforehand, with the program's pen.
bool writePlainPdf(const QString &pdf, const QPageLayout &layout, const QList<QList<PlainItem>> &pages)
{
    QPdfWriter writer(pdf);
    QPainter painter;
    if (!beginPdf(writer, painter, layout))
        return false;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !writer.newPage())
            return false;
        painter.save();
        painter.scale(printerDpi / 72.0, printerDpi / 72.0);
        QColor colour = Qt::black;
        painter.setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        for (const PlainItem &item : pages.at(i)) {
            switch (item.kind) {
            case DrawOp::Kind::ForeColour:
                colour = item.colour;
                painter.setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                break;
            case DrawOp::Kind::Line:
                painter.drawLine(item.line);
                break;
            case DrawOp::Kind::Rectangle:
                painter.drawRect(item.rect);
                break;
            case DrawOp::Kind::FilledRectangle:
                painter.fillRect(item.rect, colour);
                break;
            case DrawOp::Kind::Text:
                painter.setFont(item.font);
                painter.drawText(item.baseline, item.text);
                break;
            }
        }
        painter.restore();
    }
    return painter.end();
}

// Whether two PDF files show the same `pages` pages: their number, and each page's pixels and text.
bool sameFiles(const QString &pdf, const QString &other, int pages)
{
    QList<int> every;
    for (int page = 1; page <= pages; ++page)
        every.append(page);
    const QList<QByteArray> ours = bench::pagesOf(pdf, every);
    const bool same = bench::pageCount(pdf) == pages && bench::pageCount(other) == pages &&
                      ours.size() == pages && bench::pagesOf(other, every) == ours;
    if (!same)
        std::printf("  the PDF files differ: %d and %d pages, %d expected\n", bench::pageCount(pdf),
                    bench::pageCount(other), pages);
    return same;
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

    // The PDF writing beside plain Qt writing the same pages: both to a QPdfWriter at the printer's 1200
    // dots per inch, each to a file of its own, in turn; the two files must show the same pages. The
    // program's files go to the folder given on the command line, to be looked at, or to a temporary one.
    QTemporaryDir folder;
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : folder.path());
    const QString pdf = out.filePath(QStringLiteral("bench.pdf"));
    const QString plainPdf = out.filePath(QStringLiteral("bench-plain.pdf"));
    const QList<QList<PlainItem>> plainPages = plainItemsOf(pages, measure);
    // Each side once before the clock, which loads what the PDF engine needs of the fonts.
    bool written = writePlainPdf(plainPdf, layout, plainPages) && writePdf(pdf, layout, pages, measure);
    const bench::InTurn writing =
        bench::inTurn([&] { written = writePlainPdf(plainPdf, layout, plainPages) && written; },
                      [&] { written = writePdf(pdf, layout, pages, measure) && written; }, runs);
    const bool samePages = written && bench::hasPdfTools() && sameFiles(pdf, plainPdf, int(pages.size()));
    bench::printBeside("PDF writing of the laid-out pages", "floor: plain Qt writing the same pages to a PDF",
                       writing, samePages, bench::Goal{pdfRatio});
    std::printf("  PDF %lld bytes, plain Qt's %lld bytes\n", QFileInfo(pdf).size(),
                QFileInfo(plainPdf).size());
    return bench::finishReporting();
}
