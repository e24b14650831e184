// "Printing Details" and the PDF file it prints with a long clue in the crossword: a 15 x 15 crossword whose
// first Down clue is 'a' and 65,536 combining accents, 1,048,576 '&', 1,048,576 CJK characters, 524,288 lines
// of a letter or 262,144 lines of three characters, no two alike, each line ended by a CR, and each of them
// half as long. Each run is a program of its own for each clue, taken in turn: the print command's window
// from the call until its preview has painted, then Print until the PDF file is written, and both once more
// in the same program. The preview is judged beside the same with a short clue: a median within 2 s. A long
// clue goes on over as many pages as its lines fill, so the PDF file is judged by its time per page: at
// most twice that of a 27 x 27 crossword of 198 clues of 20 short lines, and at most 1.25 times that of
// the clue half as long (the time grows no faster than the pages); a clue that fills no page of its own
// (the accents) is judged as the preview is. A sample of the pages of every PDF file
// (the first, the last and those where the long clue starts, goes on and ends) must be the pages that the
// same crossword laid out afresh gives when every line of every text is drawn, as printing drew them
// before it left out what lands off the sheet: their pixels (pdftoppm, 100 dots per inch) and their text
// (pdftotext). So must the preview, against the page laid out afresh and drawn the same way. The number of
// runs is the argument (5 when none is given).
#include "BenchWindows.h"
#include "PrintFixtures.h"

#include "framework/Canvas.h"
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
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

constexpr int defaultRuns = 5;
constexpr qsizetype clueLength = 1048576;
constexpr bench::Goal goal{0, 2000};
// The PDF file's time per page at most this many times the many-clue crossword's.
constexpr double perPageRatio = 2.0;
// A clue's time per page at most this many times that of the clue half as long: the margin of the medians.
constexpr double growthRatio = 1.25;

struct Kind
{
    const char *name;
    const char *heading;
};
const Kind floorKind{"short", "floor: a short clue"};
const Kind manyCluesKind{"many", "198 clues of 20 short lines, 27 x 27"};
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

// Every page laid out afresh from the start of the lists and painted as before into a PDF file, through
// a printer set up as the print job sets it up. Answers the pages to compare, counted from 1: the first,
// the last, the one before the first that a clue goes on to, the first, middle and last of those; empty
// when the file could not be written.
QList<int> printAsBefore(const QString &pdf)
{
    PreviewState::resetCluesVariables();
    FontMetricsMeasure measure;
    const print_layout::PageArea area = print_layout::current_page_area();
    QList<DrawingList> pages{
        print_layout::lay_out_page_one(area, measure, {print_layout::Target::Printer}).operations};
    QList<int> continued;
    while (print_properties::another_page_needed) {
        if (print_properties::across_lines_printed > 0 || print_properties::down_lines_printed > 0)
            continued.append(int(pages.size()) + 1);
        pages.append(print_layout::lay_out_continuation_page(area, measure, {print_layout::Target::Printer})
                         .operations);
    }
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

// In a program of its own: two openings and prints of the kind's crossword to the two files, and, when a
// third file is named, the pages as they were printed before to it. Prints "<shown> <printed> <shown>
// <printed> <preview same 1 or 0>", then with the third file the pages to compare.
int runKind(const QByteArray &kind, const QStringList &pdfs)
{
    QApplication::setQuitOnLastWindowClosed(false);
    if (!XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok())
        return 1;
    ScriptedPrompts::install();
    new App(QCoreApplication::instance());
    ScriptedPrintDialogs *dialogs = ScriptedPrintDialogs::install();
    setUpCrossword(kind);
    const Opening first = openAndPrint(dialogs, pdfs.at(0));
    const Opening later = openAndPrint(dialogs, pdfs.at(1));
    QList<int> sample;
    if (pdfs.size() > 2 && (sample = printAsBefore(pdfs.at(2))).isEmpty())
        return 1;
    std::printf("%.3f %.3f %.3f %.3f %d", first.shownMs, first.printedMs, later.shownMs, later.printedMs,
                first.previewSame && later.previewSame ? 1 : 0);
    for (const int page : std::as_const(sample))
        std::printf(" %d", page);
    std::printf("\n");
    return 0;
}

// The output of a tool, or nothing when it failed or took more than a minute.
std::optional<QByteArray> toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// The number of pages of a PDF file; 0 when pdfinfo failed.
int pageCount(const QString &pdf)
{
    const std::optional<QByteArray> info = toolOutput(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        return 0;
    for (const QByteArray &line : info->split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return 0;
}

// Pages of a PDF file as pixels at 100 dots per inch and their text, one entry each; empty when a tool
// failed.
QList<QByteArray> pagesOf(const QString &pdf, const QList<int> &sample)
{
    const QString prefix = pdf + QStringLiteral(".page");
    const QFileInfo info(prefix);
    QDir folder = info.dir();
    QList<QByteArray> pages;
    for (const int page : sample) {
        const QStringList range{QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                QString::number(page)};
        if (!toolOutput(QStringLiteral("pdftoppm"),
                        range + QStringList{QStringLiteral("-r"), QStringLiteral("100"), pdf, prefix}))
            return {};
        const std::optional<QByteArray> text =
            toolOutput(QStringLiteral("pdftotext"), range + QStringList{pdf, QStringLiteral("-")});
        const QStringList names =
            folder.entryList({info.fileName() + QStringLiteral("-*.ppm")}, QDir::Files, QDir::Name);
        if (!text || names.size() != 1)
            return {};
        pages.append(bench::fileBytes(folder.filePath(names.first())) + *text);
        folder.remove(names.first());
    }
    return pages;
}

struct KindSamples
{
    QList<double> firstShown, firstPrinted, laterShown, laterPrinted;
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
    if (fields.size() < 5 || (makeReference && fields.size() < 6)) {
        bench::printFailed(kind.name, "the run gave no figures");
        samples.same = false;
        return;
    }
    samples.firstShown.append(fields[0].toDouble());
    samples.firstPrinted.append(fields[1].toDouble());
    samples.laterShown.append(fields[2].toDouble());
    samples.laterPrinted.append(fields[3].toDouble());
    if (makeReference)
        for (qsizetype i = 5; i < fields.size(); ++i)
            samplePages[kind.name].append(fields.at(i).toInt());
    bool same = fields[4] == "1";
    if (!same)
        std::printf("  the preview of %s differs from the page as it was drawn\n", kind.name);
    const QList<int> &sample = samplePages[kind.name];
    const int referencePages = pageCount(reference);
    const QList<QByteArray> before = pagesOf(reference, sample);
    for (const QString &pdf : std::as_const(pdfs)) {
        const int pages = pageCount(pdf);
        const QList<QByteArray> sampled = pagesOf(pdf, sample);
        if (pages != referencePages || before.size() != sample.size() || sampled != before) {
            std::printf("  the pages of %s differ from those printed before (%d and %d pages)\n",
                        qPrintable(QFileInfo(pdf).fileName()), pages, referencePages);
            same = false;
        }
        samples.pages = pages;
        QFile::remove(pdf);
    }
    samples.same = samples.same && same;
}

// A PDF print's time per page: its median over the pages of its file.
double perPage(const QList<double> &samples, int pages)
{
    return pages > 0 ? bench::spreadOf(samples).median / pages : -1;
}

// The rows of a kind: its previews beside the short clue's against the goal; its prints beside the
// short clue's, the clue half as long and the many-clue crossword, each with its pages, judged by the
// time per page.
void printKind(const Kind &kind, const KindSamples &floor, const KindSamples &ours, const Kind *halfKind,
               const KindSamples *half, const KindSamples &many)
{
    struct Step
    {
        const char *what;
        QList<double> KindSamples::*samples;
    };
    const Step shown[] = {
        {"first \"Printing Details\" in the program, to its preview painted", &KindSamples::firstShown},
        {"later \"Printing Details\", to its preview painted", &KindSamples::laterShown}};
    for (const Step &step : shown) {
        const QByteArray what = QByteArray(kind.heading) + ": " + step.what;
        bench::printBeside(what.constData(), floorKind.heading, {floor.*step.samples, ours.*step.samples},
                           floor.same && ours.same, goal);
    }
    const Step printed[] = {{"first Print, to the PDF file written", &KindSamples::firstPrinted},
                            {"later Print, to the PDF file written", &KindSamples::laterPrinted}};
    // A clue that fills no page of its own (the accents: one character on one line) is judged as the
    // preview is.
    const bool goesOn = ours.pages > floor.pages;
    for (const Step &step : printed) {
        const QByteArray what = QByteArray(kind.heading) + ": " + step.what;
        if (!goesOn) {
            bench::printBeside(what.constData(), floorKind.heading, {floor.*step.samples, ours.*step.samples},
                               floor.same && ours.same, goal);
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
        row(kind, ours);
        const double ourPage = perPage(ours.*step.samples, ours.pages);
        const double manyPage = perPage(many.*step.samples, many.pages);
        const double limit = perPageRatio * manyPage;
        const bool same = ours.same && many.same;
        bench::printVerdict(
            (what + ", per page").constData(), same && ourPage >= 0 && manyPage > 0 && ourPage <= limit,
            QByteArray::number(ourPage, 'f', 3) + " ms a page, " +
                QByteArray::number(ourPage / manyPage, 'f', 2) + " x the many-clue crossword's " +
                QByteArray::number(manyPage, 'f', 3) + " ms; goal at most " +
                QByteArray::number(perPageRatio, 'g', 3) + " x; " + bench::limitText(limit, ourPage) +
                (same ? ", same pages" : ", PAGES DIFFER"));
        if (!half)
            continue;
        const double halfPage = perPage(half->*step.samples, half->pages);
        const double growthLimit = growthRatio * halfPage;
        bench::printVerdict(
            (what + ", growth").constData(),
            half->same && ourPage >= 0 && halfPage > 0 && ourPage <= growthLimit,
            QByteArray::number(double(ours.pages) / half->pages, 'f', 2) + " x the pages and " +
                QByteArray::number(bench::spreadOf(ours.*step.samples).median /
                                       bench::spreadOf(half->*step.samples).median,
                                   'f', 2) +
                " x the time of the clue half as long; a page " +
                QByteArray::number(ourPage / halfPage, 'f', 2) + " x its " +
                QByteArray::number(halfPage, 'f', 3) + " ms; goal at most " +
                QByteArray::number(growthRatio, 'g', 3) + " x; " + bench::limitText(growthLimit, ourPage));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 5 && std::strcmp(argv[1], "--run") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QStringList pdfs;
        for (int i = 3; i < argc; ++i)
            pdfs.append(QString::fromLocal8Bit(argv[i]));
        return runKind(argv[2], pdfs);
    }
    bench::BenchHome home;
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : defaultRuns;
    for (const char *tool : {"pdftoppm", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            std::printf("MISSING: %s (poppler-utils) is needed to compare the pages\n", tool);
            return 1;
        }
    std::printf("a 15 x 15 crossword on A4 whose first Down clue is long, against a short one and a 27 x 27 "
                "crossword of 198 clues of 20 lines; %d runs\n",
                runs);
    bench::printLoad("at the start");

    KindSamples floor;
    KindSamples many;
    KindSamples ours[std::size(longKinds)];
    KindSamples halves[std::size(halfKinds)];

    for (int run = 0; run < runs; ++run) {
        // The floors and each clue in turn, the first of them changing from run to run.
        QList<std::pair<const Kind *, KindSamples *>> order{{&floorKind, &floor}, {&manyCluesKind, &many}};
        for (size_t k = 0; k < std::size(longKinds); ++k) {
            order.append({&longKinds[k], &ours[k]});
            order.append({&halfKinds[k], &halves[k]});
        }
        std::rotate(order.begin(), order.begin() + run % order.size(), order.end());
        for (const auto &[kind, samples] : order)
            runApart(*kind, home.path(), run, *samples);
    }
    for (size_t k = 0; k < std::size(longKinds); ++k) {
        printKind(longKinds[k], floor, ours[k], &halfKinds[k], &halves[k], many);
        printKind(halfKinds[k], floor, halves[k], nullptr, nullptr, many);
    }
    return bench::finish();
}
