// "Printing Details" and the PDF file it prints with a long clue in the crossword: a 15 x 15 crossword whose
// first Down clue is 'a' and 65,536 combining accents, 1,048,576 '&', 1,048,576 CJK characters, 524,288 lines
// of a letter or 262,144 lines of three characters, no two alike, each line ended by a CR, and each of them
// half as long. Each run is a program of its own for each clue, taken in turn: the print command's window
// from the call until its preview has painted, then Print until the PDF file is written, and both once more
// in the same program, each clue right before or after the clue half as long. The preview is judged beside
// plain Qt breaking the same clue into the lines of its column and drawing page one, in a program of its own
// run right before or after the program's: the median of the pairs' ratios. A long clue goes on over as
// many pages as its lines fill, so the PDF file is judged by its time per page: at most twice that of a 27 x
// 27 crossword of 198 clues of 20 short lines (the CJK clues, whose pages draw several times the glyphs,
// beside plain Qt printing the same text instead), and at most 1.25 times that of the clue half as long, the
// median of the pairs' ratios (the time grows no faster than the pages); a clue that fills no page of its own
// (the accents) has its print judged by its fastest, within 2 s. A sample of the pages of every PDF file
// (the first, the last and those where the long clue starts, goes on and ends) must be the pages that the
// same crossword laid out afresh gives when every line of every text is drawn, as printing drew them
// before it left out what lands off the sheet: their pixels (pdftoppm, 100 dots per inch) and their text
// (pdftotext). So must the preview, against the page laid out afresh and drawn the same way. The number of
// runs is the argument (5 when none is given). Every program it times runs on one CPU, the last of those it
// may use.
#include "BenchWindows.h"
#include "PdfPages.h"
#include "PlainPrintFloor.h"
#include "PrintFixtures.h"

#include "framework/Canvas.h"
#include "framework/HeapKeeping.h"
#include "framework/ScriptedPrompts.h"
#include "model/Globals.h"
#include "printing/FontMetricsMeasure.h"
#include "printing/PreviewState.h"
#include "printing/PrintCommand.h"
#include "printing/PrintLayout.h"
#include "printing/PrintProperties.h"
#include "printing/PrintWindow.h"
#include "printing/ScriptedPrintDialogs.h"
#include "shell/App.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sched.h>

namespace {

constexpr int defaultRuns = 5;
constexpr qsizetype clueLength = 1048576;
// A preview, or a print that fills no page of its own: its fastest within 2 s.
constexpr double goalMs = 2000;
// The PDF file's time per page at most this many times the many-clue crossword's.
constexpr double perPageRatio = 2.0;
// A clue's fastest print per page at most this many times that of the clue half as long.
constexpr double growthRatio = 1.25;

struct Kind
{
    const char *name;
    const char *heading;
};
const Kind floorKind{"short", "floor: a short clue"};
const Kind manyCluesKind{"many", "198 clues of 20 short lines, 27 x 27"};
const Kind plainKind{"plain", "plain Qt: the same lines of text on the same pages"};
const Kind longKinds[] = {{"accents", "'a' and 65,536 combining accents"},
                          {"ampersands", "1,048,576 '&'"},
                          {"ideographs", "1,048,576 CJK characters"},
                          {"breaks", "524,288 lines of a letter and a CR"},
                          {"lines", "262,144 different lines of 3 characters and a CR"}};
const Kind halfKinds[] = {{"accents-half", "'a' and 32,768 combining accents"},
                          {"ampersands-half", "524,288 '&'"},
                          {"ideographs-half", "524,288 CJK characters"},
                          {"breaks-half", "262,144 lines of a letter and a CR"},
                          {"lines-half", "131,072 different lines of 3 characters and a CR"}};

QString clueOf(QByteArray kind)
{
    const bool half = kind.endsWith("-half");
    if (half)
        kind.chop(5);
    const qsizetype length = half ? clueLength / 2 : clueLength;
    if (kind == "accents")
        return half ? QLatin1Char('a') + QString(32768, QChar(u'\u0301')) : bench::accentsClue();
    if (kind == "ampersands")
        return QString(length, QLatin1Char('&'));
    if (kind == "ideographs")
        return bench::ideographsClue(length);
    if (kind == "breaks") {
        QString clue;
        clue.reserve(length);
        for (qsizetype i = 0; i < length / 2; ++i) {
            clue += QChar(char16_t(u'a' + i % 26));
            clue += QLatin1Char('\r');
        }
        return clue;
    }
    // Each line another: no line is laid out as one that came before.
    if (kind == "lines") {
        static const char digits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-";
        QString clue;
        clue.reserve(length);
        for (qsizetype i = 0; i < length / 4; ++i) {
            for (const qsizetype place : {4096, 64, 1})
                clue += QLatin1Char(digits[i / place % 64]);
            clue += QLatin1Char('\r');
        }
        return clue;
    }
    return QStringLiteral("A clue of a few words");
}

// A lattice: blocks where row and column are both multiples of three.
QStringList latticeRows(int n)
{
    QStringList rows;
    for (int r = 1; r <= n; ++r) {
        QString row;
        for (int c = 1; c <= n; ++c)
            row += r % 3 == 0 && c % 3 == 0 ? QChar(u'#') : QChar(u'a' + (r * 7 + c) % 26);
        rows.append(row);
    }
    return rows;
}

// A 15 x 15 lattice whose clue 1, the first Down clue, is the kind's; or, for the many-clue kind, a 27 x 27
// lattice of 198 clues of 20 short lines each.
void setUpCrossword(const QByteArray &kind)
{
    if (kind == "many") {
        GridPicture::loadCrossword(latticeRows(27), [](int i) {
            QStringList lines;
            for (int line = 1; line <= 20; ++line)
                lines.append(QStringLiteral("Clue %1, line %2").arg(i).arg(line));
            return lines.join(QLatin1Char('\r'));
        });
    } else {
        const QString first = clueOf(kind);
        GridPicture::loadCrossword(latticeRows(15), [&](int i) {
            return i == 1 ? first
                          : QStringLiteral("Clue %1: a text long enough to wrap onto a second line").arg(i);
        });
    }
    Globals::print_title = QStringLiteral("Benchmark Crossword");
    Globals::pageSetup =
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36));
}

// The preview as it was drawn: the canvas white, page one laid out afresh at the preview's offsets.
QImage previewAsBefore(const QImage &canvas)
{
    FontMetricsMeasure measure;
    return PrintFixtures::previewPageOne(canvas, measure);
}

// Every page laid out afresh from the start of the lists, as the print job lays them out; `continued`, when
// given, gets the pages (counted from 1) that a clue goes on to.
QList<DrawingList> laidOutPages(FontMetricsMeasure &measure, QList<int> *continued = nullptr)
{
    PreviewState::resetCluesVariables();
    const print_layout::PageArea area = print_layout::current_page_area();
    QList<DrawingList> pages{
        print_layout::lay_out_page_one(area, measure, {print_layout::Target::Printer}).operations};
    while (print_properties::another_page_needed) {
        if (continued &&
            (print_properties::across_lines_printed > 0 || print_properties::down_lines_printed > 0))
            continued->append(int(pages.size()) + 1);
        pages.append(print_layout::lay_out_continuation_page(area, measure, {print_layout::Target::Printer})
                         .operations);
    }
    return pages;
}

// Every page laid out afresh and painted as before into a PDF file, through a printer set up as the print
// job sets it up. Answers the pages to compare, counted from 1: the first, the last, the one before the
// first that a clue goes on to, the first, middle and last of those; empty when the file could not be
// written.
QList<int> printAsBefore(const QString &pdf)
{
    FontMetricsMeasure measure;
    QList<int> continued;
    const QList<DrawingList> pages = laidOutPages(measure, &continued);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(*Globals::pageSetup);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageLayout(*Globals::pageSetup);
    QPainter painter;
    if (!painter.begin(&printer))
        return {};
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage())
            return {};
        PrintFixtures::paintEveryLine(painter, pages.at(i), measure, QPointF(), printer.resolution() / 72.0);
    }
    if (!painter.end())
        return {};
    QList<int> sample{1, int(pages.size())};
    if (!continued.isEmpty())
        sample +=
            {continued.first() - 1, continued.first(), continued.at(continued.size() / 2), continued.last()};
    std::sort(sample.begin(), sample.end());
    sample.erase(std::unique(sample.begin(), sample.end()), sample.end());
    return sample;
}

// The crossword's pages as the print job lays them out, or only page one, reduced to the lines of text its
// painter draws: each text's lines, a line height apart, those whose baseline lies within four lines of the
// sheet (the painter leaves out the rest; the floor's clues have no combining marks, which reach further).
plain_floor::Pages plainPagesOf(const QPageLayout &layout, bool pageOneOnly = false)
{
    FontMetricsMeasure measure;
    QList<DrawingList> laidOut;
    if (pageOneOnly) {
        PreviewState::resetCluesVariables();
        laidOut.append(print_layout::lay_out_page_one(print_layout::current_page_area(), measure,
                                                      {print_layout::Target::Printer})
                           .operations);
    } else {
        laidOut = laidOutPages(measure);
    }
    QRectF sheet = layout.fullRectPoints();
    sheet.translate(-layout.paintRectPoints().topLeft());
    plain_floor::Pages plain{
        qint32(layout.pageSize().id()), qint32(layout.orientation()), layout.margins(QPageLayout::Point), {}};
    for (const DrawingList &operations : laidOut) {
        QList<plain_floor::Line> lines;
        for (const DrawOp &op : operations) {
            if (op.kind != DrawOp::Kind::Text)
                continue;
            const QString font = FontMetricsMeasure::font(op.style).toString();
            const int step = measure.lineHeight(op.style);
            int baseline = op.y;
            for (const QString &line : measure.lines(op.style, op.text, op.wrapWidth)) {
                if (baseline >= sheet.top() - 4.0 * step && baseline <= sheet.bottom() + 4.0 * step)
                    lines.append({font, op.x, baseline, line});
                baseline += step;
            }
        }
        plain.pages.append(lines);
    }
    return plain;
}

// One opening of "Printing Details" through the print command and one print from it to the PDF file:
// the milliseconds until the preview has painted and from Print until the file is written, and whether
// the preview is the page as it was drawn before.
struct Opening
{
    double shownMs = -1;
    double printedMs = -1;
    bool previewSame = false;
};

class PrintOnShow : public QObject
{
public:
    explicit PrintOnShow(Opening &opening) : m_opening(opening) { qApp->installEventFilter(this); }
    ~PrintOnShow() override { qApp->removeEventFilter(this); }
    PrintOnShow(const PrintOnShow &) = delete;
    PrintOnShow &operator=(const PrintOnShow &) = delete;

    QElapsedTimer clock;
    qint64 printedAt = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = watched->isWidgetType()
                           ? qobject_cast<PrintWindow *>(static_cast<QWidget *>(watched)->window())
                           : nullptr;
        if (m_seen || event->type() != QEvent::Paint || !window || watched != window->print_canvas)
            return false;
        m_seen = true;
        // Once the paint has been handled.
        QTimer::singleShot(0, window, [this, window] {
            m_opening.shownMs = double(clock.nsecsElapsed()) / 1e6;
            m_opening.previewSame =
                window->print_canvas->image() == previewAsBefore(window->print_canvas->image());
            printedAt = clock.nsecsElapsed();
            window->PushButton1->click();
        });
        return false;
    }

private:
    Opening &m_opening;
    bool m_seen = false;
};

Opening openAndPrint(ScriptedPrintDialogs *dialogs, const QString &pdf)
{
    Opening opening;
    dialogs->pdfFile = pdf;
    dialogs->answers.clear();
    dialogs->answers.enqueue(true);
    PrintOnShow watch(opening);
    watch.clock.start();
    print_command::show_print_layout();
    if (watch.printedAt > 0 && QFileInfo(pdf).size() > 0)
        opening.printedMs = double(watch.clock.nsecsElapsed() - watch.printedAt) / 1e6;
    return opening;
}

// The program's services as the print command finds them, with the kind's crossword; false when the
// preferences could not be set up.
bool startWithCrossword(const QByteArray &kind)
{
    QApplication::setQuitOnLastWindowClosed(false);
    if (!XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok())
        return false;
    ScriptedPrompts::install();
    new App(QCoreApplication::instance());
    setUpCrossword(kind);
    return true;
}

// In a program of its own: two openings and prints of the kind's crossword to the two files, and, when a
// third file is named, the pages as they were printed before to it. Prints "<shown> <printed> <shown>
// <printed> <preview same 1 or 0> <resident kB at start> <resident kB after printing>", then with the
// third file the pages to compare.
int runKind(const QByteArray &kind, const QStringList &pdfs)
{
    const long residentAtStart = bench::residentKb();
    if (!startWithCrossword(kind))
        return 1;
    ScriptedPrintDialogs *dialogs = ScriptedPrintDialogs::install();
    const Opening first = openAndPrint(dialogs, pdfs.at(0));
    const Opening later = openAndPrint(dialogs, pdfs.at(1));
    const long residentAfter = bench::residentKb();
    QList<int> sample;
    if (pdfs.size() > 2 && (sample = printAsBefore(pdfs.at(2))).isEmpty())
        return 1;
    std::printf("%.3f %.3f %.3f %.3f %d %ld %ld", first.shownMs, first.printedMs, later.shownMs,
                later.printedMs, first.previewSame && later.previewSame ? 1 : 0, residentAtStart,
                residentAfter);
    for (const int page : std::as_const(sample))
        std::printf(" %d", page);
    std::printf("\n");
    return 0;
}

// In a program of its own: the lines of text of the kind's pages written to the file for the plain Qt
// floor.
int writePlainPages(const QByteArray &kind, const QString &path)
{
    if (!startWithCrossword(kind))
        return 1;
    // Printed once first, as the reference pages are, so that the print settings are those the print
    // command's window sets.
    const QString scratch = path + QStringLiteral(".pdf");
    if (openAndPrint(ScriptedPrintDialogs::install(), scratch).printedMs < 0 || !QFile::remove(scratch))
        return 1;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QDataStream out(&file);
    out << plainPagesOf(*Globals::pageSetup);
    return out.status() == QDataStream::Ok && file.flush() ? 0 : 1;
}

// In a program of its own: what the floor of the kind's preview needs written to the file: the long clue
// (the first Down clue) as its page lays it out, with its font and column width, the digest of the lines
// the program's measure breaks it into, and page one's lines of text. Page one holds at most the clue's
// first lines, or none (a list waits for the next page when its first clue does not fit), but laying it out
// breaks the whole clue into lines to measure it.
int writePreviewFloor(const QByteArray &kind, const QString &path)
{
    if (!startWithCrossword(kind))
        return 1;
    const QString scratch = path + QStringLiteral(".pdf");
    if (openAndPrint(ScriptedPrintDialogs::install(), scratch).printedMs < 0 || !QFile::remove(scratch))
        return 1;
    FontMetricsMeasure measure;
    const TextStyle style{print_properties::clues_font, print_properties::clues_font_size};
    const print_layout::ClueColumns columns =
        print_layout::compute_clue_columns(print_layout::current_page_area().width, measure);
    plain_floor::Preview preview{FontMetricsMeasure::font(style).toString(),
                                 columns.right_clue_width,
                                 print_layout::clue_text(print_layout::first_clue_index(false)),
                                 {},
                                 plainPagesOf(*Globals::pageSetup, true)};
    const QStringList lines = measure.lines(style, preview.text, preview.wrapWidth);
    preview.linesDigest = plain_floor::digestOf(lines);
    if (lines.isEmpty() || preview.pageOne.pages.isEmpty())
        return 1;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QDataStream out(&file);
    out << preview;
    return out.status() == QDataStream::Ok && file.flush() ? 0 : 1;
}

// The floor of a long clue's print, in a program of its own that uses Qt alone (on the program's heap
// setting): the file's lines of text printed twice, to the two files, with nothing of the program. Before the
// clock, as the program shows its preview before Print, page one is drawn on an image, which loads the fonts.
// Prints "<first ms> <later ms>", each from the printer made until its file is written.
int runPlain(const QString &path, const QStringList &pdfs)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QDataStream in(&file);
    plain_floor::Pages plain;
    in >> plain;
    QHash<QString, QFont> fonts;
    if (in.status() != QDataStream::Ok || plain.pages.isEmpty() || !plain_floor::fontsOf(plain.pages, fonts))
        return 1;
    (void)plain_floor::drawnSheet(plain.layout(), plain.pages.first(), fonts);
    QList<double> printedMs;
    for (const QString &pdf : pdfs.first(2)) {
        QElapsedTimer clock;
        clock.start();
        if (!plain_floor::print(plain, fonts, pdf))
            return 1;
        printedMs.append(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("%.3f %.3f\n", printedMs.at(0), printedMs.at(1));
    return 0;
}

// The floor of a long clue's preview, in a program of its own that uses Qt alone: the clue broken into the
// lines of its column and page one's lines drawn on an image of the sheet, twice, from cold fonts as the
// program's first preview and once more. Prints "<first ms> <later ms> <same 1 or 0>", the last whether
// the lines are those of the program's measure.
int runPlainPreview(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QDataStream in(&file);
    plain_floor::Preview preview;
    in >> preview;
    QHash<QString, QFont> fonts;
    QFont font;
    if (in.status() != QDataStream::Ok || preview.pageOne.pages.isEmpty() ||
        !plain_floor::fontsOf(preview.pageOne.pages, fonts) || !font.fromString(preview.font))
        return 1;
    QList<double> shownMs;
    bool same = true;
    for (int opening = 0; opening < 2; ++opening) {
        QElapsedTimer clock;
        clock.start();
        const QStringList lines = plain_floor::linesOf(preview.text, font, preview.wrapWidth);
        const QImage sheet =
            plain_floor::drawnSheet(preview.pageOne.layout(), preview.pageOne.pages.first(), fonts);
        shownMs.append(double(clock.nsecsElapsed()) / 1e6);
        same = same && !sheet.isNull() && plain_floor::digestOf(lines) == preview.linesDigest;
    }
    std::printf("%.3f %.3f %d\n", shownMs.at(0), shownMs.at(1), same ? 1 : 0);
    return 0;
}

struct KindSamples
{
    QList<double> firstShown, firstPrinted, laterShown, laterPrinted;
    // Resident memory in MB of the printing program before the crossword is loaded and after its prints.
    QList<double> residentAtStart, residentAfter;
    int pages = 0;
    bool same = true;
};

// The pages to compare of each kind, from the run that printed its reference.
QHash<QByteArray, QList<int>> samplePages;

// A run of the kind in a program of its own; its samples are not the same when it failed or its pages or
// preview differ from the reference.
void runApart(const Kind &kind, const QString &folder, int run, KindSamples &samples)
{
    const QString base = QDir(folder).filePath(QString::fromLatin1(kind.name));
    const QString reference = base + QStringLiteral("-before.pdf");
    QStringList pdfs{base + QStringLiteral("-%1-first.pdf").arg(run),
                     base + QStringLiteral("-%1-later.pdf").arg(run)};
    const bool makeReference = !QFileInfo::exists(reference);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--run"), QString::fromLatin1(kind.name)} + pdfs +
                    (makeReference ? QStringList{reference} : QStringList{}));
    if (!child.waitForFinished(1800000) || child.exitCode() != 0) {
        bench::printFailed(kind.name, "the run ended without its figures");
        samples.same = false;
        return;
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() < 7 || (makeReference && fields.size() < 8)) {
        bench::printFailed(kind.name, "the run gave no figures");
        samples.same = false;
        return;
    }
    samples.firstShown.append(fields[0].toDouble());
    samples.firstPrinted.append(fields[1].toDouble());
    samples.laterShown.append(fields[2].toDouble());
    samples.laterPrinted.append(fields[3].toDouble());
    samples.residentAtStart.append(fields[5].toDouble() / 1024);
    samples.residentAfter.append(fields[6].toDouble() / 1024);
    if (makeReference)
        for (qsizetype i = 7; i < fields.size(); ++i)
            samplePages[kind.name].append(fields.at(i).toInt());
    bool same = fields[4] == "1";
    if (!same)
        std::printf("  the preview of %s differs from the page as it was drawn\n", kind.name);
    const QList<int> &sample = samplePages[kind.name];
    const int referencePages = bench::pageCount(reference);
    const QList<QByteArray> before = bench::pagesOf(reference, sample);
    for (const QString &pdf : std::as_const(pdfs)) {
        const int pages = bench::pageCount(pdf);
        const QList<QByteArray> sampled = bench::pagesOf(pdf, sample);
        if (pages != referencePages || before.size() != sample.size() || sampled != before) {
            std::printf("  the pages of %s differ from those printed before (%d and %d pages)\n",
                        qPrintable(QFileInfo(pdf).fileName()), pages, referencePages);
            same = false;
        }
        samples.pages = pages;
        QFile::remove(pdf);
    }
    samples.same = samples.same && same;
    std::printf("%s #%d: previews %.0f and %.0f ms, prints %.0f and %.0f ms, %d pages\n", kind.name, run + 1,
                samples.firstShown.last(), samples.laterShown.last(), samples.firstPrinted.last(),
                samples.laterPrinted.last(), samples.pages);
    std::fflush(stdout);
}

// The plain Qt floor of a long clue: its lines of text, the files it printed that are still to be
// compared with the program's pages, and its samples.
struct PlainFloor
{
    QString linesFile;
    QStringList unchecked;
    KindSamples samples;
};

// Compares the text of the floor's files with the pages the program printed, once these are known, and
// removes the files; the floor's samples are not the same when the text or the number of pages differs.
void checkPlain(const Kind &kind, const QString &folder, PlainFloor &plain)
{
    const QString reference =
        QDir(folder).filePath(QString::fromLatin1(kind.name) + QStringLiteral("-before.pdf"));
    if (!QFileInfo::exists(reference))
        return;
    const QList<int> &sample = samplePages[kind.name];
    const int referencePages = bench::pageCount(reference);
    const QList<QByteArray> before = bench::textOf(reference, sample);
    for (const QString &pdf : std::as_const(plain.unchecked)) {
        const int pages = bench::pageCount(pdf);
        if (pages != referencePages || before.size() != sample.size() ||
            bench::textOf(pdf, sample) != before) {
            std::printf("  the text of plain Qt's %s differs from the program's pages (%d and %d pages)\n",
                        qPrintable(QFileInfo(pdf).fileName()), pages, referencePages);
            plain.samples.same = false;
        }
        plain.samples.pages = pages;
        QFile::remove(pdf);
    }
    plain.unchecked.clear();
}

// A run of the plain Qt floor of the kind in a program of its own; `run` names its files.
void runPlainApart(const Kind &kind, const QString &folder, int run, PlainFloor &plain)
{
    const QString base = QDir(folder).filePath(QString::fromLatin1(kind.name) + QStringLiteral("-plain"));
    const QStringList pdfs{base + QStringLiteral("-%1-first.pdf").arg(run),
                           base + QStringLiteral("-%1-later.pdf").arg(run)};
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--plain"), plain.linesFile} + pdfs);
    const QList<QByteArray> fields = child.waitForFinished(1800000) && child.exitCode() == 0
                                         ? child.readAllStandardOutput().trimmed().split(' ')
                                         : QList<QByteArray>();
    if (fields.size() < 2) {
        bench::printFailed(kind.name, "plain Qt's print ended without its figures");
        plain.samples.same = false;
        return;
    }
    plain.samples.firstPrinted.append(fields[0].toDouble());
    plain.samples.laterPrinted.append(fields[1].toDouble());
    plain.unchecked += pdfs;
    checkPlain(kind, folder, plain);
    std::printf("%s #%d, plain Qt: prints %.0f and %.0f ms\n", kind.name, run + 1,
                plain.samples.firstPrinted.last(), plain.samples.laterPrinted.last());
    std::fflush(stdout);
}

// The plain Qt floor of a long clue's preview: what it needs, and its samples (the first and later
// preview).
struct PreviewFloor
{
    QString file;
    KindSamples samples;
};

// A run of the plain Qt floor of the kind's preview in a program of its own; `run` numbers its line.
void runPreviewFloor(const Kind &kind, int run, PreviewFloor &plain)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--plain-preview"), plain.file});
    const QList<QByteArray> fields = child.waitForFinished(1800000) && child.exitCode() == 0
                                         ? child.readAllStandardOutput().trimmed().split(' ')
                                         : QList<QByteArray>();
    if (fields.size() < 3) {
        bench::printFailed(kind.name, "plain Qt's preview ended without its figures");
        plain.samples.same = false;
        return;
    }
    plain.samples.firstShown.append(fields[0].toDouble());
    plain.samples.laterShown.append(fields[1].toDouble());
    if (fields[2] != "1") {
        std::printf("  plain Qt's lines of %s are not the program's\n", kind.name);
        plain.samples.same = false;
    }
    std::printf("%s #%d, plain Qt's preview: %.0f and %.0f ms\n", kind.name, run + 1,
                plain.samples.firstShown.last(), plain.samples.laterShown.last());
    std::fflush(stdout);
}

// The kind's program and its plain Qt floors (the preview's, and the print's where it has one) back to
// back, the program first or last, changing from one group to the next (`group` counts them, and names
// their files).
void runGroup(const Kind &kind, const QString &folder, int group, KindSamples &ours, PreviewFloor &preview,
              PlainFloor *print)
{
    const auto floors = [&] {
        runPreviewFloor(kind, group, preview);
        if (print)
            runPlainApart(kind, folder, group, *print);
    };
    if (group % 2 == 0) {
        runApart(kind, folder, group, ours);
        floors();
    } else {
        floors();
        runApart(kind, folder, group, ours);
    }
}

// A PDF print's time per page: its median over the pages of its file.
double perPage(const QList<double> &samples, int pages)
{
    return pages > 0 ? bench::spreadOf(samples).median / pages : -1;
}

// The fastest of a PDF print's samples over the pages of its file.
double fastestPerPage(const QList<double> &samples, int pages)
{
    return pages > 0 ? bench::spreadOf(samples).min / pages : -1;
}

// Plain Qt's print of the same text on the same pages, each run back to back with the program's on the
// same CPU: a kind's fastest first and later print per page at most these many times plain Qt's fastest.
// The fastest is the print least stretched by the rest of the machine: on the shared 8-CPU machine a print
// of the 1 M CJK clue took about 6.5 s or 11 to 14 s (once 24 s) from one program to the next, on both
// sides alike, which moved the median of ten pairs' ratios between 0.84 and 1.09 x and a median over five
// unpaired programs to 1.50 x. The fastest of each side held within 0.80 to 0.95 x for the first print
// (plain Qt's first takes 10 to 25 % longer than its later one; the program's does not) and 0.96 to 1.08 x
// for the later one, both clues, at loads of 9 to 27. Each limit lies some 20 % above the highest and
// below 1.5 times the lowest, so that a print half as long again would cross it.
constexpr double plainRatioFirst = 1.15;
constexpr double plainRatioLater = 1.3;
// How many pairs of the kinds judged beside plain Qt each run takes: more chances for each side of a print
// that the rest of the machine left alone.
constexpr int pairsPerRun = 2;
// A preview at most this many times plain Qt's beside it, the median of the pairs' ratios. In two whole runs
// on one CPU beside other builds (load 9 to 16 on eight CPUs) the first was 0.66 to 1.64 x, the later 0.05
// to 1.39 x (the clues of repeated lines far below, as the program lays each line out once); each limit is
// about 1.2 x the largest. An absolute goal did not hold still: the first preview of the 1 M CJK clue took
// a median of 1,648 and 2,237 ms in two whole runs, 3,026 ms in a third, whose fastest of ten was 1,983 ms.
constexpr double previewRatioFirst = 2.0;
constexpr double previewRatioLater = 1.7;

// A print of a clue that fills no page of its own beside the same with the short clue, judged by its
// fastest against the goal of 2 s: the fastest is the run least stretched by the rest of the machine.
void printWithinGoal(const QByteArray &what, const KindSamples &floor, const KindSamples &ours,
                     QList<double> KindSamples::*samples)
{
    bench::printPair(what.constData(), floorKind.heading, {floor.*samples, ours.*samples});
    const bench::Spread spread = bench::spreadOf(ours.*samples);
    const bool same = floor.same && ours.same;
    bench::printBound(what.constData(), goalMs, spread.min, same,
                      "fastest of " + QByteArray::number((ours.*samples).size()) + " programs " +
                          QByteArray::number(spread.min, 'f', 3) + " ms (median " +
                          QByteArray::number(spread.median, 'f', 3) + " ms); goal: the fastest at most " +
                          QByteArray::number(goalMs, 'f', 0) + " ms; " +
                          bench::limitText(goalMs, spread.min) +
                          (same ? ", same result" : ", RESULTS DIFFER"));
}

// The rows of a kind: its previews beside plain Qt's and the short clue's, judged beside plain Qt's; its
// prints beside the short clue's, the clue half as long and the many-clue crossword, each with its pages,
// judged by the time per page, and beside plain Qt printing the same text where there is a plain floor,
// judged by the fastest print beside plain Qt's instead of the crossword when `plainJudges`; the printing
// program's resident memory.
void printKind(const Kind &kind, const KindSamples &floor, const KindSamples &ours, const Kind *halfKind,
               const KindSamples *half, const KindSamples &many, const PreviewFloor &preview,
               const PlainFloor *plain = nullptr, bool plainJudges = false)
{
    struct Step
    {
        const char *what;
        QList<double> KindSamples::*samples;
        double plainRatio = 0;
    };
    const Step shown[] = {
        {"first \"Printing Details\" in the program, to its preview painted", &KindSamples::firstShown,
         previewRatioFirst},
        {"later \"Printing Details\", to its preview painted", &KindSamples::laterShown, previewRatioLater}};
    for (const Step &step : shown) {
        // Beside plain Qt's preview run right before or after it; the short clue's for information.
        const QByteArray what = QByteArray(kind.heading) + ": " + step.what;
        const QList<double> &plainShown = preview.samples.*step.samples;
        bench::printPair(what.constData(), "floor: plain Qt breaking the clue into lines, page one drawn",
                         {plainShown, ours.*step.samples});
        bench::printRow(floorKind.heading, floor.*step.samples);
        const QList<double> ratios = bench::ratiosOf(ours.*step.samples, plainShown);
        bench::printRow("ratio in each pair", ratios, "x");
        bench::printPairedVerdict(what.constData(), bench::spreadOf(ratios).median,
                                  bench::spreadOf(plainShown).median, ours.same && preview.samples.same,
                                  step.plainRatio);
    }
    const Step printed[] = {
        {"first Print, to the PDF file written", &KindSamples::firstPrinted, plainRatioFirst},
        {"later Print, to the PDF file written", &KindSamples::laterPrinted, plainRatioLater}};
    // A clue that fills no page of its own (the accents: one character on one line) is judged as the
    // preview is.
    const bool goesOn = ours.pages > floor.pages;
    for (const Step &step : printed) {
        const QByteArray what = QByteArray(kind.heading) + ": " + step.what;
        if (!goesOn) {
            printWithinGoal(what, floor, ours, step.samples);
            continue;
        }
        std::printf("%s\n", what.constData());
        const auto row = [&](const Kind &of, const KindSamples &samples) {
            const QByteArray name =
                QByteArray(of.heading) + ", " + QByteArray::number(samples.pages) + " pages";
            bench::printRow(name.constData(), samples.*step.samples);
        };
        row(floorKind, floor);
        row(manyCluesKind, many);
        if (half)
            row(*halfKind, *half);
        if (plain)
            row(plainKind, plain->samples);
        row(kind, ours);
        const double ourPage = perPage(ours.*step.samples, ours.pages);
        const double manyPage = perPage(many.*step.samples, many.pages);
        const double limit = perPageRatio * manyPage;
        const bool same = ours.same && many.same;
        const QByteArray detail = QByteArray::number(ourPage, 'f', 3) + " ms a page, " +
                                  QByteArray::number(ourPage / manyPage, 'f', 2) +
                                  " x the many-clue crossword's " + QByteArray::number(manyPage, 'f', 3) +
                                  " ms";
        // A page of ideographs draws several times the glyphs of a page of the crossword's short lines (2.8
        // to 3.4 x its time beside other builds, 4.2 to 5.1 x at rest): plain Qt printing the same text is
        // its floor instead.
        if (plainJudges)
            std::printf("  beside the many-clue crossword (no goal: its pages draw far fewer glyphs): %s\n",
                        detail.constData());
        else
            bench::printBound((what + ", per page").constData(), limit, ourPage, same && manyPage > 0,
                              detail + "; goal at most " + QByteArray::number(perPageRatio, 'g', 3) + " x; " +
                                  bench::limitText(limit, ourPage) +
                                  (same ? ", same pages" : ", PAGES DIFFER"));
        if (plain) {
            const QList<double> &plainSamples = plain->samples.*step.samples;
            const double plainPage = perPage(plainSamples, plain->samples.pages);
            const double ourFastest = fastestPerPage(ours.*step.samples, ours.pages);
            const double plainFastest = fastestPerPage(plainSamples, plain->samples.pages);
            const double plainLimit = step.plainRatio * plainFastest;
            const bool plainSame = ours.same && plain->samples.same && plain->samples.pages == ours.pages;
            const QByteArray besidePlain =
                "fastest " + QByteArray::number(ourFastest, 'f', 3) + " ms a page, " +
                QByteArray::number(ourFastest / plainFastest, 'f', 2) + " x plain Qt's fastest " +
                QByteArray::number(plainFastest, 'f', 3) + " ms (medians " +
                QByteArray::number(ourPage / plainPage, 'f', 2) + " x)";
            if (plainJudges)
                bench::printBound((what + ", fastest per page beside plain Qt").constData(), plainLimit,
                                  ourFastest, plainSame && plainFastest > 0,
                                  besidePlain + "; goal at most " +
                                      QByteArray::number(step.plainRatio, 'g', 3) + " x; " +
                                      bench::limitText(plainLimit, ourFastest) +
                                      (plainSame ? ", same text" : ", TEXT DIFFERS"));
            else
                std::printf("  beside plain Qt (no goal): %s%s\n", besidePlain.constData(),
                            plainSame ? ", same text" : ", TEXT DIFFERS");
        }
        if (!half)
            continue;
        // Each print beside the print of the clue half as long run right before or after it: each side's
        // prints fall into two clusters from one program to the next, and the ratio of the medians of three
        // programs moved between 0.62 and 1.59 x.
        const double halfPage = perPage(half->*step.samples, half->pages);
        QList<double> growths;
        for (qsizetype i = 0; i < std::min((ours.*step.samples).size(), (half->*step.samples).size()); ++i)
            growths.append((ours.*step.samples).at(i) / ours.pages /
                           ((half->*step.samples).at(i) / half->pages));
        const QByteArray growth = what + ", growth: a page beside a page of the clue half as long";
        std::printf("%s (%.2f x the pages)\n", growth.constData(), double(ours.pages) / half->pages);
        bench::printRow("ratio in each pair", growths, "x");
        bench::printPairedVerdict(growth.constData(), bench::spreadOf(growths).median, halfPage,
                                  ours.same && half->same && half->pages > 0, growthRatio);
    }
    const QByteArray memory = QByteArray(kind.heading) + ": resident memory of the printing program";
    std::printf("%s\n", memory.constData());
    bench::printRow("before the crossword is loaded", ours.residentAtStart, "MB");
    bench::printRow("after both prints", ours.residentAfter, "MB");
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 5 && std::strcmp(argv[1], "--run") == 0) {
        // The program's own set-up, which its main() makes first: the printing runs as the program ships.
        App::prepareProcess();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QStringList pdfs;
        for (int i = 3; i < argc; ++i)
            pdfs.append(QString::fromLocal8Bit(argv[i]));
        return runKind(argv[2], pdfs);
    }
    if (argc == 4 && std::strcmp(argv[1], "--preview-lines") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return writePreviewFloor(argv[2], QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 3 && std::strcmp(argv[1], "--plain-preview") == 0) {
        // On the program's heap setting, as plain Qt's print.
        if (!HeapKeeping::keepFreedMemory())
            std::fprintf(stderr, "%s\n", HeapKeeping::refused);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return runPlainPreview(QString::fromLocal8Bit(argv[2]));
    }
    const bool lines = argc == 4 && std::strcmp(argv[1], "--lines") == 0;
    if (lines || (argc == 5 && std::strcmp(argv[1], "--plain") == 0)) {
        // Plain Qt on the same heap as the program: left alone, glibc gives the heap's top back after
        // every page behind the lines held and plain Qt takes 4 to 8 times as long, which would measure
        // the allocator rather than the printing.
        if (!lines && !HeapKeeping::keepFreedMemory())
            std::fprintf(stderr, "%s\n", HeapKeeping::refused);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        if (lines)
            return writePlainPages(argv[2], QString::fromLocal8Bit(argv[3]));
        return runPlain(QString::fromLocal8Bit(argv[2]),
                        {QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4])});
    }
    // Every program timed, and so both sides of each comparison, on the last CPU the benchmark may use.
    cpu_set_t cpus;
    if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) {
        bench::printFailed("the CPU of the programs", "the CPUs the benchmark may use are not known");
        return bench::finishReporting();
    }
    int cpu = CPU_SETSIZE - 1;
    while (cpu > 0 && !CPU_ISSET(cpu, &cpus))
        --cpu;
    CPU_ZERO(&cpus);
    CPU_SET(cpu, &cpus);
    if (sched_setaffinity(0, sizeof cpus, &cpus) != 0) {
        bench::printFailed("the CPU of the programs", "the benchmark could not keep to CPU " +
                                                          QByteArray::number(cpu) + ": " +
                                                          std::strerror(errno));
        return bench::finishReporting();
    }
    bench::BenchHome home;
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : defaultRuns;
    if (!bench::hasPdfTools())
        return 1;
    std::printf("a 15 x 15 crossword on A4 whose first Down clue is long, against a short one and a 27 x 27 "
                "crossword of 198 clues of 20 lines, and the '&' and CJK clues beside plain Qt printing the "
                "same lines of text on the same pages; %d runs, every program on CPU %d\n",
                runs, cpu);
    bench::printLoad("at the start");

    KindSamples floor;
    KindSamples many;
    KindSamples ours[std::size(longKinds)];
    KindSamples halves[std::size(halfKinds)];
    // The lines of text of each clue with a plain Qt floor, laid out once in a program of its own.
    QHash<QByteArray, PlainFloor> plains;
    for (const char *kind : {"ampersands", "ideographs", "ideographs-half"}) {
        const QString path = QDir(home.path()).filePath(QString::fromLatin1(kind) + QStringLiteral("-lines"));
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--lines"), QString::fromLatin1(kind), path});
        if (!child.waitForFinished(1800000) || child.exitCode() != 0)
            bench::printFailed(kind, "the lines of its pages were not written for plain Qt");
        else
            plains[kind].linesFile = path;
    }

    // What each long clue's preview floor needs, laid out once in a program of its own.
    QHash<QByteArray, PreviewFloor> previews;
    for (const Kind *kinds : {longKinds, halfKinds})
        for (size_t k = 0; k < std::size(longKinds); ++k) {
            const QByteArray kind = kinds[k].name;
            const QString path =
                QDir(home.path()).filePath(QString::fromLatin1(kind) + QStringLiteral("-preview"));
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--preview-lines"), QString::fromLatin1(kind), path});
            previews[kind].file = path;
            if (!child.waitForFinished(1800000) || child.exitCode() != 0) {
                bench::printFailed(kind, "what its preview's floor needs was not written");
                previews[kind].samples.same = false;
            }
        }

    // The CJK clues are judged beside plain Qt, the others beside the crossword.
    const auto judgedBesidePlain = [](const Kind &kind) {
        return QByteArray(kind.name).startsWith("ideographs");
    };
    for (int run = 0; run < runs; ++run) {
        // The floors and each clue in turn, the first of them changing from run to run. Each clue runs
        // with its floors, right before or after the clue half as long with its own, more times for a
        // clue judged beside plain Qt's print.
        QList<std::function<void()>> order{[&] { runApart(floorKind, home.path(), run, floor); },
                                           [&] { runApart(manyCluesKind, home.path(), run, many); }};
        for (size_t k = 0; k < std::size(longKinds); ++k) {
            const int groups = judgedBesidePlain(longKinds[k]) ? pairsPerRun : 1;
            for (int i = 0; i < groups; ++i)
                order.append([&, k, group = run * groups + i] {
                    const auto inGroup = [&](const Kind &kind, KindSamples &samples) {
                        const auto print = plains.find(kind.name);
                        runGroup(kind, home.path(), group, samples, previews[kind.name],
                                 print == plains.end() ? nullptr : &*print);
                    };
                    if (group % 2 == 0) {
                        inGroup(longKinds[k], ours[k]);
                        inGroup(halfKinds[k], halves[k]);
                    } else {
                        inGroup(halfKinds[k], halves[k]);
                        inGroup(longKinds[k], ours[k]);
                    }
                });
        }
        std::rotate(order.begin(), order.begin() + run % order.size(), order.end());
        for (const std::function<void()> &step : std::as_const(order))
            step();
    }
    const auto plainOf = [&](const Kind &kind) -> const PlainFloor * {
        const auto plain = plains.find(kind.name);
        if (plain == plains.end())
            return nullptr;
        checkPlain(kind, home.path(), *plain);
        if (!plain->unchecked.isEmpty()) {
            std::printf("  plain Qt's pages of %s were never compared\n", kind.name);
            plain->samples.same = false;
        }
        return &*plain;
    };
    for (size_t k = 0; k < std::size(longKinds); ++k) {
        printKind(longKinds[k], floor, ours[k], &halfKinds[k], &halves[k], many, previews[longKinds[k].name],
                  plainOf(longKinds[k]), judgedBesidePlain(longKinds[k]));
        printKind(halfKinds[k], floor, halves[k], nullptr, nullptr, many, previews[halfKinds[k].name],
                  plainOf(halfKinds[k]), judgedBesidePlain(halfKinds[k]));
    }
    return bench::finishReporting();
}
