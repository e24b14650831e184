/*
 * Drives the print command end to end against a running main window. Scripted prompts and print
 * dialogs answer each question from queues, and each test checks which alerts, cautions and
 * dialogs appeared, in order, and whether a PDF was written. Every test starts from reset state,
 * fresh scripts and a temporary folder for the output. Two tests read the PDF back with pdfinfo
 * and pdftotext, against the layout's page count or a reference print. One of them swaps the
 * scripted dialog for the desktop's QPrintDialog, answered with simulated keys and clicks.
 */
#include "PrintFixtures.h"

#include "MainWindowFixture.h"
#include "PressOnShow.h"
#include "framework/MenuRouter.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "printing/FontMetricsMeasure.h"
#include "printing/PageSetupText.h"
#include "printing/PrintCommand.h"
#include "printing/PrintProperties.h"
#include "printing/PrintedClueLists.h"
#include "printing/PrinterJob.h"
#include "printing/ScriptedPrintDialogs.h"
#include "shell/App.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace PrintFixtures;

namespace {

// These are texts the command shows, compared with what the scripted prompts recorded. notComplete
// and noClues are the explanations under the "Unable to print" alert.
const QString unable = QStringLiteral("Unable to print");
const QString notComplete =
    QStringLiteral("The crossword is not complete therefore there is nothing to print");
const QString noClues = QStringLiteral(
    "I am unable to print the crossword because none of the words have clues associated with them");
const QString paperSize = QStringLiteral("You need to set the paper size");
const QString missingClues = QStringLiteral("There are some words without clues");

// A4 portrait with 36-point (half-inch) margins on every side, used wherever a row needs a page
// setup to exist already.
QPageLayout a4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36));
}

// The output of a poppler tool; empty when it failed.
QString runTool(const QString &program, const QStringList &arguments)
{
    // Waits up to 60 seconds. A timeout and a nonzero exit code both yield an empty string, which
    // the later regex matches and compares treat as failure.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Text with every run of white space made one space.
QString simplified(const QString &text)
{
    return text.simplified();
}

// The number of pages of a PDF file; 0 when it cannot be read.
int pdfPages(const QString &pdf)
{
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    // An empty or unmatched output leaves the capture empty, and toInt of an empty string gives 0.
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

QString pdfPageText(const QString &pdf, int page)
{
    // Passing the same page to -f and -l extracts that one page, and "-" sends the text to
    // standard output for runTool to read.
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                    pdf, QStringLiteral("-")});
}

// Replaces the text of a field as a user does: select all, type.
void typeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    // Ctrl+A selects the whole current text first, so the typed characters replace it rather than
    // being added to it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Answers the desktop's print dialog as a user does, once it shows: the PDF file, the page range
// (none: all pages), then Print.
class AnswerPrintDialog : public QObject
{
public:
    // These inputs are set by the test before the command runs. A from of 0 leaves the dialog's
    // page range untouched, which means all pages.
    QString file;
    int from = 0;
    int to = 0;
    int copies = 1;
    bool collate = true;
    bool reverse = false;
    // Set just before Ok is clicked, so the test can tell the dialog was really answered, not
    // rejected or never found.
    bool answered = false;
    // The "to" spin box's maximum as the dialog offered it, which reflects the page count the job
    // gave the dialog.
    int maximum = 0;

    explicit AnswerPrintDialog(QObject *parent) : QObject(parent)
    {
        // The dialog runs modally inside doPrint, so a 20 ms timer polls for it. The timer is
        // stopped before answering so the dialog is answered once, and it is a child of this
        // object so deleting the answerer deletes it.
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            timer->stop();
            answer(dialog);
        });
        timer->start(20);
    }

private:
    void answer(QPrintDialog *dialog)
    {
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *range = dialog->findChild<QRadioButton *>(QStringLiteral("printRange"));
        auto *fromBox = dialog->findChild<QSpinBox *>(QStringLiteral("from"));
        auto *toBox = dialog->findChild<QSpinBox *>(QStringLiteral("to"));
        auto *copiesBox = dialog->findChild<QSpinBox *>(QStringLiteral("copies"));
        auto *collateBox = dialog->findChild<QCheckBox *>(QStringLiteral("collate"));
        auto *reverseBox = dialog->findChild<QCheckBox *>(QStringLiteral("reverse"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        // If any expected child widget is missing, rejecting the dialog lets doPrint return
        // instead of leaving the test waiting on it.
        if (!printers || !fileName || !range || !fromBox || !toBox || !copiesBox || !collateBox ||
            !reverseBox || !buttons) {
            dialog->reject();
            return;
        }
        // The last printer is the PDF file.
        printers->setFocus();
        // Focusing the combo box first lets the End key reach it and select its last entry.
        QTest::keyClick(printers, Qt::Key_End);
        typeInto(fileName, file);
        maximum = toBox->maximum();
        if (from > 0) {
            // The range radio button is clicked before the bounds are typed, so the dialog prints
            // those pages rather than all of them.
            QTest::mouseClick(range, Qt::LeftButton);
            typeInto(fromBox, QString::number(from));
            typeInto(toBox, QString::number(to));
        }
        typeInto(copiesBox, QString::number(copies));
        // Each box is clicked only when its state differs from the wanted one, since a click
        // toggles it.
        if (collateBox->isChecked() != collate)
            QTest::mouseClick(collateBox, Qt::LeftButton, {}, QPoint(4, collateBox->height() / 2));
        if (reverseBox->isChecked() != reverse)
            QTest::mouseClick(reverseBox, Qt::LeftButton, {}, QPoint(4, reverseBox->height() / 2));
        answered = true;
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
};

} // namespace

class tst_PrintCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ScriptedPrompts::install();
        QVERIFY(MainWindowFixture::startApp());
        // The command waits in "Printing Details": print from it at once.
        new PressOnShow(this, "PushButton1");
    }
    void cleanupTestCase() { QVERIFY(MainWindowFixture::closeAll()); }
    // Print properties and scripts are reset for each test. The scripted dialog writes out.pdf in
    // a new temporary folder, so the file's existence tells whether that test printed.
    void init()
    {
        MainWindowFixture::resetState();
        print_properties::reset();
        m_prompts = ScriptedPrompts::install();
        m_dialogs = ScriptedPrintDialogs::install();
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        m_dialogs->pdfFile = m_folder->filePath(QStringLiteral("out.pdf"));
    }
    // Clears the dialog override after each test; the next init installs a fresh scripted one.
    void cleanup() { PrintDialogs::install(nullptr); }

    void printCommandSteps_data();
    void printCommandSteps();
    void pageSetupRemembersAcceptedSettings();
    void commandsReachTheHandlers();
    void printedPdfHoldsEveryClue_data();
    void printedPdfHoldsEveryClue();
    void unwritableOutputIsReported();
    void rangeChosenInTheDialogIsPrinted_data();
    void rangeChosenInTheDialogIsPrinted();

private:
    ScriptedPrompts *m_prompts = nullptr;
    ScriptedPrintDialogs *m_dialogs = nullptr;
    std::unique_ptr<QTemporaryDir> m_folder;

    // Beeps are left out, and each other prompt becomes kind:message, the way the data rows spell
    // the expected sequence.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const ScriptedPrompts::Shown &shown : m_prompts->shown)
            if (shown.kind != QLatin1String("beep"))
                texts.append(shown.kind + QLatin1Char(':') + shown.message);
        return texts;
    }
};

void tst_PrintCommand::printCommandSteps_data()
{
    QTest::addColumn<QString>("crossword"); // "none", "unclued", "some", "all", "freeform"
    QTest::addColumn<bool>("hasPageSetup");
    QTest::addColumn<QList<int>>("answers");  // caution answers: 0 action, 1 cancel
    QTest::addColumn<QList<bool>>("dialogs"); // page setup and print dialog answers
    QTest::addColumn<QStringList>("shown");   // alerts and cautions, in order
    QTest::addColumn<QStringList>("dialogsShown");
    QTest::addColumn<bool>("printed");

    const QString alert = QStringLiteral("alert:");
    const QString caution = QStringLiteral("caution:");
    // When no page setup exists, the paper size caution comes first, then the missing clues
    // caution, then the page setup and print dialogs. Each answer queue is used in that order, so
    // a cancel stops everything after it.
    QTest::newRow("no words") << "none" << false << QList<int>{} << QList<bool>{}
                              << QStringList{alert + unable} << QStringList{} << false;
    QTest::newRow("no clue at all") << "unclued" << false << QList<int>{} << QList<bool>{}
                                    << QStringList{alert + unable} << QStringList{} << false;
    QTest::newRow("first print: paper, page setup, missing clues, print")
        << "some" << false << QList<int>{0, 0} << QList<bool>{true, true}
        << QStringList{caution + paperSize, caution + missingClues} << QStringList{"page setup", "print"}
        << true;
    QTest::newRow("paper question cancelled") << "all" << false << QList<int>{1} << QList<bool>{}
                                              << QStringList{caution + paperSize} << QStringList{} << false;
    QTest::newRow("page setup dialog cancelled")
        << "all" << false << QList<int>{0} << QList<bool>{false} << QStringList{caution + paperSize}
        << QStringList{"page setup"} << false;
    QTest::newRow("missing clues cancelled") << "some" << true << QList<int>{1} << QList<bool>{}
                                             << QStringList{caution + missingClues} << QStringList{} << false;
    QTest::newRow("every clue: straight to the print dialog")
        << "all" << true << QList<int>{} << QList<bool>{true} << QStringList{} << QStringList{"print"}
        << true;
    QTest::newRow("print dialog cancelled") << "all" << true << QList<int>{} << QList<bool>{false}
                                            << QStringList{} << QStringList{"print"} << false;
    QTest::newRow("freeform counts the saved clues")
        << "freeform" << true << QList<int>{0} << QList<bool>{true} << QStringList{caution + missingClues}
        << QStringList{"print"} << true;
}

void tst_PrintCommand::printCommandSteps()
{
    QFETCH(QString, crossword);
    QFETCH(bool, hasPageSetup);
    QFETCH(QList<int>, answers);
    QFETCH(QList<bool>, dialogs);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, dialogsShown);
    QFETCH(bool, printed);

    // Clues come from the index: "some" leaves only word 2 without a clue, while "unclued" and
    // "freeform" leave every word without one.
    if (crossword != QLatin1String("none"))
        loadCrossword(GridPicture::centralCross(), [&](int i) {
            if (crossword == QLatin1String("unclued") || crossword == QLatin1String("freeform"))
                return QString();
            return crossword == QLatin1String("some") && i == 2 ? QString() : numberedClue(i);
        });
    // In freeform the command counts clues in the saved list, where index 1 holds the only clue.
    // So it cautions about missing clues instead of refusing to print.
    if (crossword == QLatin1String("freeform")) {
        Globals::freeform = true;
        Globals::temp_the_clues = QStringList{QString(), QStringLiteral("Only clue")};
    }
    if (hasPageSetup)
        Globals::pageSetup = a4();
    for (int answer : answers)
        m_prompts->answers.enqueue(answer == 0 ? Prompts::Answer::Action : Prompts::Answer::Cancel);
    for (bool answer : dialogs)
        m_dialogs->answers.enqueue(answer);
    // Nonzero offsets show whether the command reached the layout, since they read 0 only in rows
    // where the print dialog was shown.
    print_properties::scroll_horiz_offset = 5;
    print_properties::scroll_vert_offset = 6;

    // doPrint returns false in every row, printed or not, so the outcome is read from the prompts,
    // the dialogs and the output file.
    QCOMPARE(print_command::doPrint(main_window()), false);
    QCOMPARE(shownTexts(), shown);
    QCOMPARE(m_dialogs->shown, dialogsShown);
    QCOMPARE(QFileInfo::exists(m_dialogs->pdfFile), printed);
    QVERIFY(!app()->print_canvas);
    // Every question that stopped the command left the scroll offsets alone.
    const bool reachedLayout = dialogsShown.contains(QStringLiteral("print"));
    QCOMPARE(print_properties::scroll_horiz_offset, reachedLayout ? 0 : 5);
    QCOMPARE(print_properties::scroll_vert_offset, reachedLayout ? 0 : 6);
    // value(1) yields a default entry when fewer prompts were recorded, so a missing explanation
    // fails the compare rather than crashing.
    if (crossword == QLatin1String("none") || crossword == QLatin1String("unclued"))
        QCOMPARE(m_prompts->shown.value(1).explanation,
                 crossword == QLatin1String("none") ? notComplete : noClues);
    // This checks the first button of each caution: the paper size one leads to page setup, and
    // the missing clues one goes on to print.
    for (const ScriptedPrompts::Shown &question : m_prompts->shown)
        if (question.kind == QLatin1String("caution"))
            QCOMPARE(question.buttons.value(0), question.message == paperSize
                                                    ? QStringLiteral("Goto Print Setup")
                                                    : QStringLiteral("&Print"));
    // A page setup exists once its dialog was shown, accepted or not.
    QCOMPARE(Globals::pageSetup.has_value(),
             hasPageSetup || dialogsShown.contains(QStringLiteral("page setup")));
}

void tst_PrintCommand::pageSetupRemembersAcceptedSettings()
{
    const QPageLayout landscape(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                QMarginsF(20, 30, 20, 30));
    // Two scripted answers, accept then cancel. The queued landscape Letter layout is what the
    // first, accepted dialog hands back.
    m_dialogs->answers << true << false;
    m_dialogs->layouts.enqueue(landscape);
    QVERIFY(print_command::page_setup_step(main_window()));
    const QString accepted = Globals::printer_settings;
    // The accepted layout is kept both as text in printer_settings and as the page setup that
    // later layout reads.
    QCOMPARE(accepted, page_setup_text::write(landscape));
    QCOMPARE(Globals::pageSetup->paintRectPoints(), landscape.paintRectPoints());

    // The second dialog starts from the accepted settings; cancelling it keeps them.
    QVERIFY(!print_command::page_setup_step(main_window()));
    QCOMPARE(m_dialogs->layoutsSeen.value(1).paintRectPoints(), landscape.paintRectPoints());
    QCOMPARE(m_dialogs->layoutsSeen.value(1).orientation(), QPageLayout::Landscape);
    QCOMPARE(Globals::printer_settings, accepted);
    QCOMPARE(Globals::pageSetup->paintRectPoints(), landscape.paintRectPoints());
}

void tst_PrintCommand::commandsReachTheHandlers()
{
    // The window must be active before refresh, so that the menu items reflect it. Both print
    // commands must be enabled and carry their shortcuts.
    MenuRouter *router = MenuRouter::current();
    QVERIFY(router);
    MainWindow *window = main_window();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    router->refresh();
    for (const char *name : {"FilePrint", "FilePrintSetup"})
        QVERIFY2(router->item(QLatin1String(name))->isEnabled(), name);
    QCOMPARE(router->item(QStringLiteral("FilePrint"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    QCOMPARE(router->item(QStringLiteral("FilePrintSetup"))->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Shift+P")));

    // "Page Setup" shows its dialog every time; "Print" with no words only alerts.
    m_dialogs->answers << true << false;
    // Each trigger shows the page setup dialog, once accepted and once cancelled, so both showings
    // are recorded.
    router->item(QStringLiteral("FilePrintSetup"))->trigger();
    router->item(QStringLiteral("FilePrintSetup"))->trigger();
    QCOMPARE(m_dialogs->shown, (QStringList{"page setup", "page setup"}));
    // init reset the crossword, so Print finds no words and only alerts.
    router->item(QStringLiteral("FilePrint"))->trigger();
    QCOMPARE(shownTexts(), QStringList{"alert:" + unable});
}

void tst_PrintCommand::printedPdfHoldsEveryClue_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("two columns, portrait") << false << false;
    QTest::newRow("one column, landscape") << true << true;
}

void tst_PrintCommand::printedPdfHoldsEveryClue()
{
    QFETCH(bool, single);
    QFETCH(bool, landscape);
    // The test fails rather than skips without the poppler tools, since the PDF cannot be checked
    // otherwise.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("poppler-utils (pdfinfo, pdftotext) is needed; tools/tavelin.sh installs it");

    const QStringList words{QStringLiteral("amber"), QStringLiteral("basil"), QStringLiteral("cedar"),
                            QStringLiteral("delta"), QStringLiteral("ember"), QStringLiteral("fable")};
    // Clue text varies with the index. For i = 7, i % 6 and (i / 6) % 6 both give 1, so the clue
    // reads "Clue7 basil basil over several lines of its column".
    loadCrossword(latticePicture(33, 3), [&](int i) {
        return QStringLiteral("Clue%1 %2 %3 over several lines of its column")
            .arg(i)
            .arg(words.at(i % 6), words.at((i / 6) % 6));
    });
    Globals::print_title = QStringLiteral("Printed Puzzle");
    print_properties::single_column = single;
    print_properties::clues_font_size = 14;
    const QPageLayout layout(QPageSize(QPageSize::A4),
                             landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(36, 36, 36, 36));
    Globals::pageSetup = layout;
    m_dialogs->answers << true;

    // The pages the layout expects.
    FontMetricsMeasure measure;
    // The expected page count comes from the same layout functions with real font metrics. The 200
    // cap ends the loop if pages never stop, and more than two pages makes sure continuation pages
    // are printed.
    const print_layout::PageArea area = print_layout::page_area(layout);
    print_layout::lay_out_page_one(area, measure, {print_layout::Target::Printer});
    int pages = 1;
    while (print_properties::another_page_needed && pages < 200) {
        print_layout::lay_out_continuation_page(area, measure, {print_layout::Target::Printer});
        ++pages;
    }
    QVERIFY(pages > 2);

    QCOMPARE(print_command::doPrint(main_window()), false);
    QCOMPARE(shownTexts(), QStringList{});
    const QString pdf = m_dialogs->pdfFile;
    QVERIFY(QFileInfo::exists(pdf));
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch pageCount =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    QVERIFY2(pageCount.hasMatch(), qPrintable(info));
    QCOMPARE(pageCount.captured(1).toInt(), pages);

    // Each column on its own, lines joined: the printable area starts 36 points in.
    using namespace print_properties;
    const QRect full = layout.fullRectPoints();
    struct Column
    {
        int left;
        int right;
    };
    // Crop boxes are in points. The printable area starts 36 in, the left column ends at
    // space_start, and the right column (or the single one) runs to the page's full width.
    const QList<Column> columns = single ? QList<Column>{{36 + left_number_start, full.width()}}
                                         : QList<Column>{{36 + left_number_start, 36 + space_start},
                                                         {36 + right_number_start, full.width()}};
    QString allColumns;
    QStringList columnTexts;
    for (const Column &column : columns) {
        QString text;
        // -r 72 makes pdftotext's pixels equal to points, so the crop box uses the layout's own
        // coordinates. Pages are joined by a space so their words do not run together.
        for (int page = 1; page <= pages; ++page)
            text += runTool(QStringLiteral("pdftotext"),
                            {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                             QString::number(page), QStringLiteral("-r"), QStringLiteral("72"),
                             QStringLiteral("-x"), QString::number(column.left), QStringLiteral("-y"),
                             QStringLiteral("0"), QStringLiteral("-W"),
                             QString::number(column.right - column.left), QStringLiteral("-H"),
                             QString::number(full.height()), pdf, QStringLiteral("-")}) +
                    QLatin1Char(' ');
        columnTexts.append(simplified(text));
    }
    for (int i = 1; i < Globals::the_words.size(); ++i) {
        // Down words come first in the_words. In two columns, Down clues are in the right column
        // (1) and Across clues in the left (0).
        const bool across = i > Globals::total_down_words;
        const QString &column = columnTexts.at(single ? 0 : across ? 0 : 1);
        const QString clue = simplified(print_layout::clue_text(i));
        QVERIFY2(column.contains(clue), qPrintable(clue));
        // The trailing space keeps Clue1 from matching inside Clue12, so each clue must appear
        // exactly once in its column.
        QCOMPARE(column.count(QStringLiteral("Clue%1 ").arg(i)), 1);
    }
    const QString whole = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // The title is printed on every page, page one and each continuation page alike.
    QCOMPARE(whole.count(QStringLiteral("Printed Puzzle")), pages);
}

void tst_PrintCommand::unwritableOutputIsReported()
{
    loadCrossword(GridPicture::centralCross(), numberedClue);
    Globals::pageSetup = a4();
    m_dialogs->answers << true;
    // The output path lies in a folder that does not exist, so writing fails and the command
    // alerts instead of printing.
    m_dialogs->pdfFile = m_folder->filePath(QStringLiteral("missing/folder/out.pdf"));
    QCOMPARE(print_command::doPrint(main_window()), false);
    QCOMPARE(shownTexts(), QStringList{"alert:" + unable});
    QCOMPARE(m_prompts->shown.value(1).explanation,
             QStringLiteral("The file \u201C%1\u201D could not be written.").arg(m_dialogs->pdfFile));
    QVERIFY(!app()->print_canvas);
}

void tst_PrintCommand::rangeChosenInTheDialogIsPrinted_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QList<int>>("printed");

    // Each row gives from, to, copies, collate, reverse and the reference pages expected, in
    // order. Reversed gives 3,2, two collated copies 2,3,2,3 and two uncollated copies 2,2,3,3.
    QTest::newRow("every page") << 0 << 0 << 1 << true << false
                                << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    QTest::newRow("1 to 1") << 1 << 1 << 1 << true << false << QList<int>{1};
    QTest::newRow("2 to 3") << 2 << 3 << 1 << true << false << QList<int>{2, 3};
    QTest::newRow("13 to 13") << 13 << 13 << 1 << true << false << QList<int>{13};
    QTest::newRow("2 to 3, reversed") << 2 << 3 << 1 << true << true << QList<int>{3, 2};
    QTest::newRow("2 to 3, two copies collated") << 2 << 3 << 2 << true << false << QList<int>{2, 3, 2, 3};
    QTest::newRow("2 to 3, two copies not collated")
        << 2 << 3 << 2 << false << false << QList<int>{2, 2, 3, 3};
}

void tst_PrintCommand::rangeChosenInTheDialogIsPrinted()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(bool, reverse);
    QFETCH(QList<int>, printed);
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("poppler-utils (pdfinfo, pdftotext) is needed; tools/tavelin.sh installs it");

    // A crossword of thirteen pages, first printed whole for the pages to compare with.
    loadCrossword(latticePicture(33, 3), [](int i) {
        return QStringLiteral("Clue%1 with enough words to wrap over two lines of its column").arg(i);
    });
    // Clue font 16 with these two-line clues on a 33 grid gives the thirteen pages that the
    // reference print is checked for. The scripted dialog accepts once and records the page count
    // it was offered.
    print_properties::clues_font_size = 16;
    Globals::pageSetup = a4();
    m_dialogs->answers << true;
    QCOMPARE(print_command::doPrint(main_window()), false);
    const QString whole = m_dialogs->pdfFile;
    QCOMPARE(pdfPages(whole), 13);
    QCOMPARE(m_dialogs->pageCounts, QList<int>{13});

    // The desktop's own dialog, answered with real key presses and clicks.
    PrintDialogs::install(nullptr);
    auto *answer = new AnswerPrintDialog(this);
    answer->file = m_folder->filePath(QStringLiteral("range.pdf"));
    answer->from = from;
    answer->to = to;
    answer->copies = copies;
    answer->collate = collate;
    answer->reverse = reverse;
    QCOMPARE(print_command::doPrint(main_window()), false);
    QVERIFY(answer->answered);
    // The dialog offers the job's own pages.
    QCOMPARE(answer->maximum, 13);
    // Deleting the answerer also deletes its polling timer.
    delete answer;
    QCOMPARE(shownTexts(), QStringList{});

    // The range file must have one page per expected entry, and each of its pages must carry the
    // text of the matching reference page.
    QCOMPARE(pdfPages(m_folder->filePath(QStringLiteral("range.pdf"))), printed.size());
    for (qsizetype i = 0; i < printed.size(); ++i)
        QCOMPARE(pdfPageText(m_folder->filePath(QStringLiteral("range.pdf")), int(i) + 1),
                 pdfPageText(whole, printed.at(i)));
}

QTEST_MAIN(tst_PrintCommand)
#include "tst_print_command.moc"
