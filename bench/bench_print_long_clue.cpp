// "Printing Details" and the PDF file it prints with a long clue in the crossword, beside the same with a
// short clue (the floor): a 15 x 15 crossword whose first Down clue is 'a' and 65,536 combining accents,
// 1,048,576 '&', 1,048,576 CJK characters, 524,288 lines of a letter or 262,144 lines of three characters,
// no two alike, each line ended by a CR. Each run is a
// program of its own for each clue, taken in turn: the print command's window from the call until its preview
// has painted, then Print until the PDF file is written, and both once more in the same program. Every PDF
// file must hold the pages that the same crossword laid out afresh gives when every line of every text is
// drawn, as printing drew them before it left out what lands off the sheet: each page's pixels (pdftoppm, 100
// dots per inch) and its text (pdftotext). So must the preview, against the page laid out afresh and drawn
// the same way. The goal is a median within 2 s. The number of runs is the argument (5 when none is given).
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

struct Kind
{
    const char *name;
    const char *heading;
};
const Kind floorKind{"short", "floor: a short clue"};
const Kind longKinds[] = {{"accents", "'a' and 65,536 combining accents"},
                          {"ampersands", "1,048,576 '&'"},
                          {"ideographs", "1,048,576 CJK characters"},
                          {"breaks", "524,288 lines of a letter and a CR"},
                          {"lines", "262,144 different lines of 3 characters and a CR"}};

QString clueOf(const QByteArray &kind)
{
    if (kind == "accents")
        return bench::accentsClue();
    if (kind == "ampersands")
        return QString(clueLength, QLatin1Char('&'));
    if (kind == "ideographs")
        return bench::ideographsClue(clueLength);
    if (kind == "breaks") {
        QString clue;
        clue.reserve(clueLength);
        for (qsizetype i = 0; i < clueLength / 2; ++i) {
            clue += QChar(char16_t(u'a' + i % 26));
            clue += QLatin1Char('\r');
        }
        return clue;
    }
    // Each line another: no line is laid out as one that came before.
    if (kind == "lines") {
        static const char digits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-";
        QString clue;
        clue.reserve(clueLength);
        for (qsizetype i = 0; i < clueLength / 4; ++i) {
            for (const qsizetype place : {4096, 64, 1})
                clue += QLatin1Char(digits[i / place % 64]);
            clue += QLatin1Char('\r');
        }
        return clue;
    }
    return QStringLiteral("A clue of a few words");
}

// Blocks where row and column are both multiples of three; clue 1, the first Down clue, is the kind's.
void setUpCrossword(const QByteArray &kind)
{
    QStringList rows;
    for (int r = 1; r <= 15; ++r) {
        QString row;
        for (int c = 1; c <= 15; ++c)
            row += r % 3 == 0 && c % 3 == 0 ? QChar(u'#') : QChar(u'a' + (r * 7 + c) % 26);
        rows.append(row);
    }
    const QString first = clueOf(kind);
    GridPicture::loadCrossword(rows, [&](int i) {
        return i == 1 ? first
                      : QStringLiteral("Clue %1: a text long enough to wrap onto a second line").arg(i);
    });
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
// a printer set up as the print job sets it up.
bool printAsBefore(const QString &pdf)
{
    PreviewState::resetCluesVariables();
    FontMetricsMeasure measure;
    const print_layout::PageArea area = print_layout::current_page_area();
    QList<DrawingList> pages{
        print_layout::lay_out_page_one(area, measure, {print_layout::Target::Printer}).operations};
    while (print_properties::another_page_needed)
        pages.append(print_layout::lay_out_continuation_page(area, measure, {print_layout::Target::Printer})
                         .operations);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(*Globals::pageSetup);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageLayout(*Globals::pageSetup);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage())
            return false;
        PrintFixtures::paintEveryLine(painter, pages.at(i), measure, QPointF(), printer.resolution() / 72.0);
    }
    return painter.end();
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
// <printed> <preview same 1 or 0>".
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
    if (pdfs.size() > 2 && !printAsBefore(pdfs.at(2)))
        return 1;
    std::printf("%.3f %.3f %.3f %.3f %d\n", first.shownMs, first.printedMs, later.shownMs, later.printedMs,
                first.previewSame && later.previewSame ? 1 : 0);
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

// A PDF file's pages as pixels at 100 dots per inch, one entry per page, and its text; empty when a tool
// failed.
QList<QByteArray> pagesOf(const QString &pdf)
{
    const QString prefix = pdf + QStringLiteral(".page");
    if (!toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), pdf, prefix}))
        return {};
    const std::optional<QByteArray> text =
        toolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text)
        return {};
    const QFileInfo info(prefix);
    QDir folder = info.dir();
    QList<QByteArray> pages;
    const QStringList names =
        folder.entryList({info.fileName() + QStringLiteral("-*.ppm")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        pages.append(bench::fileBytes(folder.filePath(name)));
        folder.remove(name);
    }
    pages.append(*text);
    return pages;
}

struct KindSamples
{
    QList<double> firstShown, firstPrinted, laterShown, laterPrinted;
    bool same = true;
};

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
    if (!child.waitForFinished(600000) || child.exitCode() != 0) {
        bench::printFailed(kind.name, "the run ended without its figures");
        samples.same = false;
        return;
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 5) {
        bench::printFailed(kind.name, "the run gave no figures");
        samples.same = false;
        return;
    }
    samples.firstShown.append(fields[0].toDouble());
    samples.firstPrinted.append(fields[1].toDouble());
    samples.laterShown.append(fields[2].toDouble());
    samples.laterPrinted.append(fields[3].toDouble());
    bool same = fields[4] == "1";
    if (!same)
        std::printf("  the preview of %s differs from the page as it was drawn\n", kind.name);
    const QList<QByteArray> before = pagesOf(reference);
    for (const QString &pdf : std::as_const(pdfs)) {
        const QList<QByteArray> pages = pagesOf(pdf);
        if (before.size() < 2 || pages != before) {
            std::printf("  the pages of %s differ from those printed before (%lld and %lld pages)\n",
                        qPrintable(QFileInfo(pdf).fileName()), qint64(pages.size()) - 1,
                        qint64(before.size()) - 1);
            same = false;
        }
        QFile::remove(pdf);
    }
    samples.same = samples.same && same;
}

void printKind(const Kind &kind, const KindSamples &floor, const KindSamples &ours)
{
    struct Step
    {
        const char *what;
        QList<double> KindSamples::*samples;
    };
    const Step steps[] = {
        {"first \"Printing Details\" in the program, to its preview painted", &KindSamples::firstShown},
        {"first Print, to the PDF file written", &KindSamples::firstPrinted},
        {"later \"Printing Details\", to its preview painted", &KindSamples::laterShown},
        {"later Print, to the PDF file written", &KindSamples::laterPrinted}};
    for (const Step &step : steps) {
        const QByteArray what = QByteArray(kind.heading) + ": " + step.what;
        bench::printBeside(what.constData(), floorKind.heading, {floor.*step.samples, ours.*step.samples},
                           floor.same && ours.same, goal);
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
    std::printf("a 15 x 15 crossword on A4 whose first Down clue is long, against a short one; %d runs\n",
                runs);
    bench::printLoad("at the start");

    KindSamples floor;
    KindSamples ours[std::size(longKinds)];

    for (int run = 0; run < runs; ++run) {
        // The floor and each long clue in turn, the first of them changing from run to run.
        QList<std::pair<const Kind *, KindSamples *>> order{{&floorKind, &floor}};
        for (size_t k = 0; k < std::size(longKinds); ++k)
            order.append({&longKinds[k], &ours[k]});
        std::rotate(order.begin(), order.begin() + run % order.size(), order.end());
        for (const auto &[kind, samples] : order)
            runApart(*kind, home.path(), run, *samples);
    }
    for (size_t k = 0; k < std::size(longKinds); ++k)
        printKind(longKinds[k], floor, ours[k]);
    return bench::finish();
}
