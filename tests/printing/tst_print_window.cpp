/*
 * Tests the "Printing Details" window with Qt Test, slot by slot, against the shared print
 * settings in the pp and Globals globals that the window and the print_layout functions both read
 * and write. init gives every slot fresh preferences, default print settings, the 15 x 15
 * crossword below and a Letter page. Each slot opens the window through openWindow, then drives it
 * by calling its handlers, by simulated mouse and key events or by accessibility actions. It then
 * checks settings, preferences, control states, the preview image or a printed PDF. The PDF checks
 * run pdfinfo and pdftotext and group word boxes into rows for comparison with layouts built from
 * print_layout. cleanup closes and deletes the window so the next slot starts with a new one.
 */
#include "ButtonWays.h"
#include "FontPopups.h"
#include "GridPicture.h"
#include "MainWindowFixture.h"
#include "PressOnShow.h"
#include "PrintFixtures.h"
#include "TestPictures.h"

#include "framework/Canvas.h"
#include "framework/FormFonts.h"
#include "framework/HelpButton.h"
#include "framework/HelpViewer.h"
#include "framework/KeyState.h"
#include "framework/Picture.h"
#include "framework/ScriptedPrompts.h"
#include "framework/UpDownArrows.h"
#include "main_window/MainWindow.h"
#include "model/Globals.h"
#include "printing/FontMetricsMeasure.h"
#include "printing/NudgeArea.h"
#include "printing/PrintCommand.h"
#include "printing/PrintLayout.h"
#include "printing/PrintProperties.h"
#include "printing/PrintSettingRules.h"
#include "printing/PrintWindow.h"
#include "printing/PrintedClueLists.h"
#include "printing/ScriptedPrintDialogs.h"
#include "printing/WordLengthSuffix.h"
#include "shell/HelpRunner.h"
#include "storage/XMLPreferences.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFontDatabase>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

namespace pp = print_properties;

// "Printing Details": its form, its life from opening to every way out, the settings groups and their
// preferences, the nudge arrows with their Control-drag, the paging and the preview.
class TestPrintWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the first slot, init and cleanup around every slot,
    // and cleanupTestCase once after the last.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Each slot ending in _data fills the table that the slot of the same name then runs once per
    // row, reading the columns with QFETCH or QTEST.
    void form_data();
    void form();
    void formStates();
    void openFitsPageAndScreen();
    void openStepStartsAgain();
    void nudgeArrows_data();
    void nudgeArrows();
    void clicksReachTheAreas();
    void helpButton_data();
    void helpButton();
    void helpShowsAboveTheModalWindow();
    void waysOut_data();
    void waysOut();
    void solutionOptions_data();
    void solutionOptions();
    void buttonsEveryWay_data();
    void buttonsEveryWay();
    void fontPopups_data();
    void fontPopups();
    void fontResets_data();
    void fontResets();
    void sizePopups_data();
    void sizePopups();
    void gridSize();
    void numberSettings();
    void clueSettings();
    void groupsOffOnContinuationPages();
    void settingsRedraw_data();
    void settingsRedraw();
    void sizeLabels();
    void pagingThroughThreePages();
    void cluesColumnsDrawnByPrintClues_data();
    void cluesColumnsDrawnByPrintClues();
    void print_data();
    void print();
    void printCommandWaitsForTheWindow();
    void screenshot();
    void clueLineBreaksPrinted_data();
    void clueLineBreaksPrinted();
    void clueOfManyLinesFillsPageOne();
    void tallClueGoesOnOverPages_data();
    void tallClueGoesOnOverPages();
    void tallTitlePrintsGridAndEveryClue_data();
    void tallTitlePrintsGridAndEveryClue();
    void titleLeavingRoomPrintsAsBefore_data();
    void titleLeavingRoomPrintsAsBefore();

private:
    // Set in init to the scripted prompts installed for that slot, so each slot starts with its
    // own instance.
    ScriptedPrompts *m_prompts = nullptr;
};

namespace {

// A US Letter page with margins that leave a printable area of 576 x 734 points.
QPageLayout letterPage(QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    // Letter is 612 x 792 points, so margins of 18 left and right and 29 top and bottom leave 612
    // - 36 = 576 by 792 - 58 = 734, the printable size that cell limits, scroll ranges and page
    // counts below depend on.
    return QPageLayout(QPageSize(QPageSize::Letter), orientation, QMarginsF(18, 29, 18, 29),
                       QPageLayout::Point);
}

// The crossword every slot starts with: fifteen rows of fifteen cells, '#' a block and '.' an open
// cell. clueLineBreaksPrinted copies it and replaces the dots with letters.
const QStringList fifteen{"....#.....#....", "....#.....#....", "..........#....", "...#...#.......",
                          "###....#....###", "......#...#....", ".....#...#.....", "....#.....#....",
                          ".....#...#.....", "....#...#......", "###....#....###", ".......#...#...",
                          "....#..........", "....#.....#....", "....#.....#...."};

PrintWindow *openWindow()
{
    // Opens the window the same way the program does, through print_window(), so its open step
    // runs; a directly constructed PrintWindow, as in form, skips that step.
    PrintWindow *window = print_window();
    // Application modality makes the window the active modal widget once shown, which
    // helpShowsAboveTheModalWindow checks and which the help viewer must get past.
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    return window;
}

void closeWindow()
{
    // The window is closed the way the program closes it, so the restore steps that waysOut checks
    // run here as well.
    close_print_window();
    // Deferred deletions run at once instead of at the next event loop pass, so a window scheduled
    // with deleteLater is destroyed before the caller goes on; the QPointer checks in waysOut and
    // print rely on this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A mouse event carrying the modifiers, as the window system sends it, through the key state's filter.
void sendMouse(QWidget *widget, QEvent::Type type, Qt::KeyboardModifiers modifiers)
{
    // Events go to the widget's centre, so a target NudgeArea of 15 x 15 gets them at (7, 7).
    const QPoint at(widget->width() / 2, widget->height() / 2);
    // A move carries no button of its own, while press and release name the left button.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // Press and move report the left button held and a release reports none held, so a press,
    // moves and a release together form one drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, modifiers);
    // sendEvent delivers synchronously and passes through the application's event filters, so the
    // field a test reads afterwards already shows the step.
    QApplication::sendEvent(widget, &event);
}

// The control's place in the window's form, which the window shows scrolled where the screen is small.
QRect placeInWindow(const QWidget *control)
{
    // The cast result is used without a check, so the control must belong to a PrintWindow.
    // Positions are taken relative to the form, so scrolling the form does not change them.
    const QWidget *form = qobject_cast<const PrintWindow *>(control->window())->form();
    return QRect(control->mapTo(form, QPoint(0, 0)), control->size());
}

// The casts are tried in this order and the first match gives the text; any other control gives an
// empty string, which matches the empty default caption of form_data.
QString captionOf(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *box = qobject_cast<const QGroupBox *>(control))
        return box->title();
    if (const auto *field = qobject_cast<const QLineEdit *>(control))
        return field->text();
    return QString();
}

QStringList rowsOf(const QComboBox *popup)
{
    // Every row's text in order, empty for a pop-up with no rows, as formStates expects of the
    // font pop-ups before opening.
    QStringList rows;
    for (int i = 0; i < popup->count(); ++i)
        rows.append(popup->itemText(i));
    return rows;
}

// The rows selected in a pop-up's list, which a screen reader reports as chosen.
QList<int> selectedRows(const QComboBox *popup)
{
    QList<int> rows;
    // The view's selection model is read rather than currentIndex, because after a font reset the
    // pop-up can show a font with no row selected at all.
    for (const QModelIndex &index : popup->view()->selectionModel()->selectedIndexes())
        rows << index.row();
    return rows;
}

// Clues of the length that makes the 15 x 15 crossword take page one and two continuation pages with
// the window's settings; false when no length does.
bool giveCluesForThreePages(PrintWindow *window);

// The start of each continuation page as the layout chain gives it, without the window.
QList<pp::print_page_data> pageStarts()
{
    // Works on the global settings alone, so it can test clue lengths before the window redraws.
    FontMetricsMeasure measure;
    const print_layout::PageArea area = print_layout::current_page_area();
    QList<pp::print_page_data> starts;
    // Page one is laid out first; it sets another_page_needed and the page data that the first
    // continuation page resumes from.
    print_layout::lay_out_page_one(area, measure, {print_layout::Target::Preview});
    // Each round records where the next continuation page starts, then lays that page out. The cap
    // of 20 ends the loop when the layout keeps asking for pages, so two entries mean page one
    // plus two continuation pages.
    while (pp::another_page_needed && starts.size() < 20) {
        starts.append(pp::current_page_data());
        print_layout::lay_out_continuation_page(area, measure, {print_layout::Target::Preview});
    }
    return starts;
}

bool giveCluesForThreePages(PrintWindow *window)
{
    // The unlengthened clues are kept, so each round builds its clues from them rather than adding
    // to the last round's clues.
    const QStringList plain = Globals::the_clues;
    // Clues grow one word per round, from 0 to 29 extra words. The first length that gives exactly
    // two continuation pages is kept, so a jump from two straight to three or more continuation
    // pages gives false.
    for (int words = 0; words < 30; ++words) {
        // Index 0 is skipped and every later clue is rebuilt: with words = 2, "Clue 2" becomes
        // "Clue 2 more more".
        for (qsizetype i = 1; i < Globals::the_clues.size(); ++i)
            Globals::the_clues[i] = plain.at(i) + QStringLiteral(" more").repeated(words);
        const bool three = pageStarts().size() == 2;
        // Redrawn every round, so on return the window's preview and page buttons match the clues
        // last set, whether three pages were found or not.
        window->draw_print_grid();
        if (three)
            return true;
    }
    return false;
}

QString pdfPages(const QString &pdf)
{
    // Runs pdfinfo on the file and waits up to 60 seconds. A timeout, a failure to start or a
    // nonzero exit code gives an empty string, and so does output without a "Pages:" line, since
    // captured(1) of a failed match is empty.
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.captured(1);
}

// A word on a page of a PDF file, where pdftotext finds it: in points from the sheet's top left.
struct PdfWord
{
    // The word as pdftotext wrote it in its bounding-box output.
    QString text;
    // xMin of the word's box.
    double left = 0;
    // yMin, the box's top, which rowsFrom uses to group words into rows.
    double top = 0;
    // yMax, the box's bottom, used only to check that a word lies on the sheet.
    double bottom = 0;
};

// The words of a page of a PDF file; empty when pdftotext failed.
QList<PdfWord> pdfWords(const QString &pdf, int page)
{
    // Asks pdftotext for the one page, from -f to -l, with -bbox, writing to standard output,
    // which gives one word element with its box per word.
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                   QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    // Captures xMin, yMin, yMax and the word text in that order; xMax is matched but not kept. The
    // regular expression is static, so it is compiled once for all calls.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[-0-9.]+\" yMax=\"([-0-9.]+)\">"
                       "([^<]*)</word>"));
    QList<PdfWord> words;
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // A run that gives no word elements yields an empty list, the same as a failed run.
    for (const QRegularExpressionMatch &match : word.globalMatch(html))
        words.append({match.captured(4), match.captured(1).toDouble(), match.captured(2).toDouble(),
                      match.captured(3).toDouble()});
    return words;
}

// The rows of words that start at or right of a point of the sheet, top to bottom, each its words
// from left to right one space apart, with the top of each row.
struct PdfRows
{
    // Each row's words joined with single spaces.
    QStringList texts;
    // The top of each row's first word after sorting, one entry per entry of texts.
    QList<double> tops;
};

// Gets rows from word boxes by filtering, sorting and joining.
PdfRows rowsFrom(QList<PdfWord> words, double left)
{
    // Words starting more than half a point left of the column start are dropped, which leaves out
    // the grid and the Across column while allowing for rounding in pdftotext's positions.
    words.removeIf([left](const PdfWord &word) { return word.left < left - 0.5; });
    // Tops within half a point count as one row and are ordered by left; otherwise the higher word
    // comes first.
    std::sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
        return std::abs(a.top - b.top) > 0.5 ? a.top < b.top : a.left < b.left;
    });
    PdfRows rows;
    for (const PdfWord &word : std::as_const(words)) {
        // A word joins the current row when its top is within half a point of that row's first
        // word. For example, "1." at top 400.2 and "old" at top 400.0 sort by left and become the
        // one row "1. old" with top 400.2.
        if (!rows.tops.isEmpty() && std::abs(word.top - rows.tops.last()) <= 0.5) {
            rows.texts.last() += QLatin1Char(' ') + word.text;
            continue;
        }
        rows.texts.append(word.text);
        rows.tops.append(word.top);
    }
    return rows;
}

// Where the Down column starts on the sheet of the letter page, as the preview laid it out.
double downColumnStart()
{
    // The preview's right column starts pp::right_number_start points into the printable area, and
    // the printed sheet adds the 18 point left margin of letterPage in front of it.
    return letterPage().margins().left() + pp::right_number_start;
}

// The rows of the Down column of a printed page, from its heading: the words from the column's start
// on, below the grid.
PdfRows downColumn(const QString &pdf, int page, double start)
{
    // All words right of the column start, which may include grid numbers and title words above
    // the list.
    PdfRows rows = rowsFrom(pdfWords(pdf, page), start);
    // Only a row that is exactly "Down" counts as the heading, so a row where other words were
    // joined to it does not match.
    const qsizetype heading = rows.texts.indexOf(QStringLiteral("Down"));
    // A page without a Down heading gives empty rows, which tallClueGoesOnOverPages uses to skip
    // that page.
    if (heading < 0)
        return {};
    // Rows above the heading are removed from both lists alike, so texts and tops stay in step.
    rows.texts.remove(0, heading);
    rows.tops.remove(0, heading);
    return rows;
}

// A title as a user pastes it, of the given number of characters: a sentence over and over.
QString longTitle(int length)
{
    // The sentence has 57 characters, spaces included.
    const QString sentence = QStringLiteral("The Sunday puzzle for the whole family, set by the club. ");
    // Repeated often enough to reach the length, then cut: for 300, 300 / 57 + 1 = 6 copies make
    // 342 characters and the first 300 are kept.
    return sentence.repeated(length / sentence.size() + 1).left(length);
}

// The words of every page of a PDF file with their boxes, as pdftotext gives them, one a line; empty
// when pdftotext failed.
QByteArray pdfWordBoxes(const QString &pdf)
{
    // Converts the whole file in one run, with twice the timeout of the one-page calls because
    // every page is converted.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    QByteArray boxes;
    // Only the trimmed page and word lines are kept, so the digest in
    // titleLeavingRoomPrintsAsBefore depends on the pages, the words and their boxes and on
    // nothing else in the output.
    for (const QByteArray &line : process.readAllStandardOutput().split('\n'))
        if (line.trimmed().startsWith("<page") || line.trimmed().startsWith("<word"))
            boxes += line.trimmed() + '\n';
    return boxes;
}

// Chooses the clue size in its pop-up, as a user does.
void chooseClueSize(PrintWindow *window, int size)
{
    // PrintSettingRules::rowOfSize finds the row for the size among the pop-up's own texts; a
    // negative row means the pop-up offers no such size.
    const int row = PrintSettingRules::rowOfSize(rowsOf(window->clues_font_size_popup1), size);
    QVERIFY(row >= 0);
    // Choosing the row this way runs the pop-up's change handler, which the next check confirms by
    // reading pp::clues_font_size.
    window->clues_font_size_popup1->setCurrentIndex(row);
    QCOMPARE(pp::clues_font_size, size);
}

// Prints from the open window to a PDF file in the folder; its path, empty when none was written.
QString printToPdf(PrintWindow *window, const QTemporaryDir &folder)
{
    // The file is written inside the caller's temporary folder, so it is deleted with the folder.
    const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
    // Scripted dialogs stand in for the print dialog: the queued true accepts it and pdfFile names
    // where the printout goes.
    ScriptedPrintDialogs *dialogs = ScriptedPrintDialogs::install();
    dialogs->answers.enqueue(true);
    dialogs->pdfFile = pdf;
    // Clicking Print runs the whole print path, the window's own steps included.
    window->PushButton1->click();
    // Runs after the print, as print() also does at its end.
    PrintDialogs::install(nullptr);
    // A missing file, for example after a cancelled dialog, gives an empty string for the caller
    // to check.
    return QFileInfo::exists(pdf) ? pdf : QString();
}

} // namespace

void TestPrintWindow::initTestCase()
{
    // The application starts once for the whole run, and every slot's window opens within it.
    QVERIFY(MainWindowFixture::startApp());
    // Installed once, so every event sendMouse delivers passes through the key state's filter.
    KeyState::install();
}

// Each slot starts from the same preferences, crossword, page and print settings, which is why
// slots can expect defaults such as a cell side of 16 or a clue margin of 40.
void TestPrintWindow::init()
{
    // A new set of scripted prompts for each slot.
    m_prompts = ScriptedPrompts::install();
    // Fresh preferences mean no stored font, size or margin from an earlier slot reaches this
    // one's opening.
    QVERIFY(MainWindowFixture::useFreshPreferences());
    MainWindowFixture::resetState();
    // Print settings go back to their defaults after the application state is reset, so values one
    // slot set in pp do not reach the next.
    print_properties::reset();
    // Fills the grid again and with it the word and clue lists that the clue layout reads.
    MainWindowFixture::fillCrossword(fifteen);
    // The Letter page with its 576 x 734 printable area; scroll ranges, the largest cell side and
    // page counts in the slots depend on it.
    Globals::pageSetup = letterPage();
    // A Control key that an earlier slot's events left down does not count here.
    KeyState::clear();
}

void TestPrintWindow::cleanup()
{
    // Runs even when the slot failed, so the next slot never meets this slot's window.
    closeWindow();
    KeyState::clear();
}

void TestPrintWindow::cleanupTestCase()
{
    // Closes every window of the application at the end of the run.
    QVERIFY(MainWindowFixture::closeAll());
}

void TestPrintWindow::form_data()
{
    // The object name of the control to look for.
    QTest::addColumn<QString>("name");
    // Class names the control may have, separated by "|"; the extra word "growing" marks a
    // wrapping label whose height is not checked.
    QTest::addColumn<QString>("kind");
    // The control's rectangle in the form, before any open step.
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");

    // The caption defaults to empty for controls that show no text, which is what captionOf
    // returns for them.
    const auto row = [](const char *name, const char *kind, QRect place, const char *caption = "") {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << place
                            << QString::fromUtf8(caption);
    };
    // The preview canvas may be either class named.
    row("print_canvas", "NudgeArea|Canvas", {20, 14, 501, 707});
    row("PushButton1", "QPushButton", {1060, 707, 80, 20}, "Print");
    row("grid_size_group_box", "QGroupBox", {876, 125, 324, 92}, "Grid Size");
    row("StaticText1", "QLabel", {887, 152, 205, 20}, "Increase or decrease size of grid");
    row("UpDownArrows1", "UpDownArrows", {1101, 151, 13, 23});
    // Before opening this label shows its form text; sizeLabels expects it to show the cell side
    // once the window is open.
    row("grid_size_text", "QLabel", {1120, 151, 27, 20}, "Untitled");
    row("BevelButton5", "QPushButton", {1076, 183, 90, 20}, "Maximum");
    row("BevelButton4", "QPushButton", {921, 183, 90, 20}, "Minimum");
    row("PushButton2", "QPushButton", {968, 707, 80, 20}, "Close");
    row("show_letter_group_box", "QGroupBox", {876, 246, 324, 123});
    row("initial_letter_popup", "FormPopup", {891, 259, 187, 20});
    row("letter_size_arrows", "UpDownArrows", {1095, 260, 13, 23});
    row("BevelButton1", "QPushButton", {1066, 303, 121, 20}, "Reset to Default");
    row("points_text", "QLabel", {1130, 261, 42, 20}, "Points");
    row("letter_size_text", "QLabel", {1110, 261, 22, 20}, "10");
    row("StaticText14", "QLabel|growing", {887, 296, 124, 40},
        "Use the arrows to move the letters\n(+ Ctrl to move faster)");
    // Each arrow button has a NudgeArea of the same rectangle; clicksReachTheAreas checks that the
    // area lies on top and gets the clicks.
    row("down_letter_bb1", "QToolButton", {1024, 322, 15, 15});
    row("down_letter_canvas1", "NudgeArea", {1024, 322, 15, 15});
    row("left_letter_bb1", "QToolButton", {1010, 308, 15, 15});
    row("right_letter_bb1", "QToolButton", {1038, 308, 15, 15});
    row("up_letter_bb1", "QToolButton", {1024, 294, 15, 15});
    row("up_letter_canvas1", "NudgeArea", {1024, 294, 15, 15});
    row("right_letter_canvas1", "NudgeArea", {1038, 308, 15, 15});
    row("Canvas4", "NudgeArea", {1010, 308, 15, 15});
    row("print_solution_checkbox", "QCheckBox", {894, 343, 139, 20}, "Full Solution");
    row("show_letter_checkbox", "QCheckBox", {1042, 343, 150, 20}, "Initial Letters Only");
    row("vert_scrollbar", "QScrollBar", {832, 14, 16, 701});
    row("next_page_button", "QPushButton", {1057, 673, 83, 22}, "Next Page");
    row("prev_page_button", "QPushButton", {956, 675, 83, 20}, "Prev Page");
    row("clues_group_box", "QGroupBox", {876, 379, 324, 166}, "Clues");
    row("clues_font_popup", "FormPopup", {889, 407, 187, 20});
    row("clues_font_size_popup1", "FormPopup", {1089, 407, 101, 20});
    row("BevelButton6", "QPushButton", {891, 465, 138, 20}, "Increase Margins");
    row("BevelButton7", "QPushButton", {1054, 465, 138, 20}, "Decrease Margins");
    row("RadioButton1", "QRadioButton", {891, 435, 103, 20}, "One Column");
    row("RadioButton2", "QRadioButton", {1081, 435, 106, 20}, "Two Columns");
    row("CheckBox1", "QCheckBox", {891, 515, 178, 20}, "Append length to clues");
    row("BevelButton9", "QPushButton", {1066, 515, 121, 20}, "Reset to Default");
    // The margin buttons are covered by NudgeAreas the same way, one point taller than the button
    // beneath.
    row("Canvas2", "NudgeArea", {891, 464, 138, 22});
    row("Canvas3", "NudgeArea", {1054, 464, 138, 22});
    row("StaticText17", "QLabel", {956, 491, 172, 20}, "+ Ctrl to increase/decrease faster");
    row("numbers_group_box", "QGroupBox", {876, 551, 324, 114}, "Numbers");
    row("numbers_font_popup", "FormPopup", {887, 579, 187, 20});
    row("up_letter_bb11", "QToolButton", {1024, 611, 15, 15});
    row("up_number_canvas", "NudgeArea", {1024, 611, 15, 15});
    row("right_letter_bb11", "QToolButton", {1038, 625, 15, 15});
    row("right_number_canvas", "NudgeArea", {1038, 625, 15, 15});
    row("left_letter_bb11", "QToolButton", {1010, 625, 15, 15});
    row("left_number_canvas", "NudgeArea", {1010, 625, 15, 15});
    row("down_letter_bb11", "QToolButton", {1024, 639, 15, 15});
    row("down_number_canvas", "NudgeArea", {1024, 639, 15, 15});
    row("numbers_up_down_arrows", "UpDownArrows", {1095, 579, 13, 23});
    row("numbers_default_button", "QPushButton", {1066, 624, 121, 20}, "Reset to Default");
    row("points_text1", "QLabel", {1130, 580, 42, 20}, "Points");
    row("numbers_size_text", "QLabel", {1110, 580, 22, 20}, "10");
    row("StaticText16", "QLabel|growing", {894, 616, 117, 34},
        "Use the arrows to move the numbers\n(+ Ctrl to move faster)");
    row("CheckBox2", "QCheckBox", {876, 225, 109, 20}, "Print Solution");
    row("title_group_box", "QGroupBox", {876, 14, 324, 99}, "Title");
    row("title_fontPopup", "FormPopup", {887, 78, 185, 20});
    row("title_size_popup", "FormPopup", {1087, 78, 101, 20});
    row("TextField1", "QLineEdit", {887, 44, 300, 22});
    row("Horiz_scrollbar", "QScrollBar", {20, 764, 738, 20});
    row("helpButton1", "HelpButton", {1177, 704, 23, 23});
}

void TestPrintWindow::form()
{
    // The form as it is built, before any open step.
    PrintWindow window;
    // The window is constructed directly, so none of these checks sees an open step. The form is
    // 1220 x 750 here, while openFitsPageAndScreen expects it narrower after opening.
    QCOMPARE(window.windowTitle(), QStringLiteral("Printing Details"));
    QCOMPARE(window.form()->size(), QSize(1220, 750));
    QFETCH(QString, name);
    QFETCH(QString, kind);
    const auto *control = window.findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    // The control's class must be one of the listed names; "growing" never matches a class, so it
    // only marks the row.
    QVERIFY2(kind.split(QLatin1Char('|')).contains(QString::fromLatin1(control->metaObject()->className())),
             control->metaObject()->className());
    QFETCH(QRect, place);
    // A wrapping hint may be taller than its form place when the face needs another line.
    if (kind.endsWith(QLatin1String("|growing")))
        QCOMPARE(placeInWindow(control).adjusted(0, 0, 0, place.height() - control->height()), place);
    else
        QCOMPARE(placeInWindow(control), place);
    // Compares with the row's "caption" column.
    QTEST(captionOf(control), "caption");
}

void TestPrintWindow::formStates()
{
    // Constructed without the open step, so every enabled, disabled and hidden state checked here
    // comes from the form alone.
    PrintWindow window;
    // Disabled in the form: the letters group with everything in it and the page buttons; the scroll
    // bars hidden; every other control usable.
    QStringList disabled;
    QStringList hidden;
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        // Unnamed widgets and Qt's own "qt_" helpers are left out, so only the form's controls are
        // counted.
        if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (!control->isEnabled())
            disabled.append(control->objectName());
        if (control->isHidden())
            hidden.append(control->objectName());
    }
    QStringList letters{"show_letter_group_box"};
    // Collects the letters group's named descendants, with the same filter as above.
    for (const QWidget *control : window.show_letter_group_box->findChildren<QWidget *>())
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_")))
            letters.append(control->objectName());
    // The count keeps the comparison below meaningful: a control added to or lost from the group
    // would otherwise just change the expected list together with the actual one.
    QCOMPARE(letters.size(), 17);
    // The page buttons are the only disabled controls outside the letters group.
    letters << "next_page_button"
            << "prev_page_button";
    // Both lists are sorted so that they compare as sets, whatever order findChildren gave them
    // in.
    disabled.sort();
    letters.sort();
    QCOMPARE(disabled, letters);
    hidden.sort();
    QCOMPARE(hidden, (QStringList{"Horiz_scrollbar", "vert_scrollbar"}));

    QCOMPARE(rowsOf(window.title_size_popup),
             (QStringList{"16 Points", "18 Points", "20 Points", "24 Points"}));
    // Row 3, "24 Points", is the title size the form starts with.
    QCOMPARE(window.title_size_popup->currentIndex(), 3);
    QCOMPARE(rowsOf(window.clues_font_size_popup1),
             (QStringList{"10 Points", "12 Points", "14 Points", "16 Points", "18 Points", "20 Points",
                          "24 Points"}));
    // The clue size pop-up has no row chosen until the window opens.
    QCOMPARE(window.clues_font_size_popup1->currentIndex(), -1);
    QVERIFY(window.RadioButton2->isChecked());
    QVERIFY(!window.RadioButton1->isChecked());
    // The font pop-ups are filled only by the open step; fontPopups expects rows once the window
    // is open.
    for (const QComboBox *popup : {window.title_fontPopup, window.initial_letter_popup,
                                   window.clues_font_popup, window.numbers_font_popup})
        QCOMPARE(popup->count(), 0);
    // The hints at 10 pixels, every other text at the system size.
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        const bool hint =
            QStringList{"StaticText14", "StaticText16", "StaticText17"}.contains(label->objectName());
        // Labels carry pixel-sized fonts: the three hint labels 10 pixels, all others 13.
        QCOMPARE(label->font().pixelSize(), hint ? 10 : 13);
    }
    // The arrow buttons show their pictures.
    for (const QToolButton *button : window.findChildren<QToolButton *>())
        QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
}

void TestPrintWindow::openFitsPageAndScreen()
{
    // The offscreen screen is at most 800 pixels high: the form keeps its height.
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().height() <= 800);
    PrintWindow *window = openWindow();
    // Opening narrows the form by 1220 - 976 = 244 pixels and keeps its 750 height.
    QCOMPARE(window->form()->size(), QSize(976, 750));
    // The canvas becomes as wide as the 576 point printable width, and 708 pixels high.
    QCOMPARE(placeInWindow(window->print_canvas), QRect(20, 14, 576, 708));
    QVERIFY(window->vert_scrollbar->isVisible());
    QCOMPARE(placeInWindow(window->vert_scrollbar), QRect(596, 14, 16, 708));
    // The printable height of 734 less the 708 shown gives the scroll range of 26.
    QCOMPARE(window->vert_scrollbar->maximum(), 26);
    QCOMPARE(window->vert_scrollbar->minimum(), 0);
    QCOMPARE(window->vert_scrollbar->singleStep(), 10);
    QCOMPARE(window->vert_scrollbar->pageStep(), 20);
    // The canvas shows the whole 576 point width, so no horizontal scrolling is needed and the bar
    // stays hidden.
    QVERIFY(window->Horiz_scrollbar->isHidden());
    // The settings keep their distance to the right edge, the bottom row to the right and bottom edges.
    const int shift = 976 - 1220;
    for (const QWidget *box :
         QList<QWidget *>{window->title_group_box, window->grid_size_group_box, window->show_letter_group_box,
                          window->clues_group_box, window->numbers_group_box})
        QCOMPARE(placeInWindow(box).left(), 876 + shift);
    // 632 plus the group's width of 324, less one, gives a right edge of 955, which is 21 pixels
    // inside the form.
    QCOMPARE(placeInWindow(window->title_group_box).right(), 976 - 21);
    QCOMPARE(placeInWindow(window->PushButton1), QRect(1060 + shift, 707, 80, 20));
    QCOMPARE(placeInWindow(window->PushButton2), QRect(968 + shift, 707, 80, 20));
    QCOMPARE(placeInWindow(window->helpButton1), QRect(1177 + shift, 704, 23, 23));
    QCOMPARE(placeInWindow(window->next_page_button), QRect(1057 + shift, 673, 83, 22));
    QCOMPARE(placeInWindow(window->BevelButton4), QRect(921 + shift, 183, 90, 20));
    QCOMPARE(placeInWindow(window->up_letter_canvas1), QRect(1024 + shift, 294, 15, 15));
    // Every control lies inside the window's form.
    for (const QWidget *control : window->form()->findChildren<QWidget *>())
        if (control->isVisibleTo(window))
            QVERIFY2(window->form()->rect().contains(placeInWindow(control)),
                     qPrintable(control->objectName()));
}

void TestPrintWindow::openStepStartsAgain()
{
    // What one opening changes of the cell side, the number size and place and the letter adjustments
    // does not reach the next; the title, the options and the column mode do.
    PrintWindow *window = openWindow();
    window->TextField1->setText(QStringLiteral("Sunday Special"));
    window->UpDownArrows1_Up();
    window->numbers_up_down_arrows_Up();
    window->right_number_canvas_MouseDown(0, 0);
    window->down_number_canvas_MouseDown(0, 0);
    window->letter_size_arrows_Up();
    window->CheckBox2->setChecked(true);
    window->show_letter_checkbox->setChecked(true);
    window->RadioButton1->setChecked(true);
    window->CheckBox1->setChecked(false);
    closeWindow();

    window = openWindow();
    // The cell side is back to 16 although it was stepped up.
    QCOMPARE(pp::print_cell_width, 16);
    QCOMPARE(pp::numbers_font_size, 6);
    QCOMPARE(window->numbers_size_text->text(), QStringLiteral("6"));
    // The number offsets are back to 1 and 5 although they were nudged right and down.
    QCOMPARE(pp::numbers_x_offset, 1);
    QCOMPARE(pp::numbers_y_offset, 5);
    QCOMPARE(pp::letter_size_diff, 0);
    QCOMPARE(window->TextField1->text(), QStringLiteral("Sunday Special"));
    QVERIFY(window->CheckBox2->isChecked());
    QVERIFY(window->show_letter_checkbox->isChecked());
    // "Print Solution" is kept, so its group opens enabled.
    QVERIFY(window->show_letter_group_box->isEnabled());
    QVERIFY(window->RadioButton1->isChecked());
    // One column was kept, and one column starts its margin at 100.
    QCOMPARE(pp::left_blank, 100);
    QVERIFY(!window->CheckBox1->isChecked());
}

void TestPrintWindow::nudgeArrows_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("button"); // beneath the area
    // A pointer to the global setting that the area steps, read through the pointer after each
    // event.
    QTest::addColumn<int *>("field");
    // The change one step makes: +1 or -1.
    QTest::addColumn<int>("step");

    QTest::newRow("letters up") << "up_letter_canvas1"
                                << "up_letter_bb1" << &pp::letter_y_offset << -1;
    QTest::newRow("letters down") << "down_letter_canvas1"
                                  << "down_letter_bb1" << &pp::letter_y_offset << 1;
    QTest::newRow("letters left") << "Canvas4"
                                  << "left_letter_bb1" << &pp::letter_x_offset << -1;
    QTest::newRow("letters right") << "right_letter_canvas1"
                                   << "right_letter_bb1" << &pp::letter_x_offset << 1;
    QTest::newRow("numbers up") << "up_number_canvas"
                                << "up_letter_bb11" << &pp::numbers_y_offset << -1;
    QTest::newRow("numbers down") << "down_number_canvas"
                                  << "down_letter_bb11" << &pp::numbers_y_offset << 1;
    QTest::newRow("numbers left") << "left_number_canvas"
                                  << "left_letter_bb11" << &pp::numbers_x_offset << -1;
    QTest::newRow("numbers right") << "right_number_canvas"
                                   << "right_letter_bb11" << &pp::numbers_x_offset << 1;
    QTest::newRow("increase margins") << "Canvas2"
                                      << "BevelButton6" << &pp::left_blank << 1;
    QTest::newRow("decrease margins") << "Canvas3"
                                      << "BevelButton7" << &pp::left_blank << -1;
}

void TestPrintWindow::nudgeArrows()
{
    QFETCH(QString, area);
    QFETCH(int *, field);
    QFETCH(int, step);
    PrintWindow *window = openWindow();
    // The letters group is disabled until "Print Solution" is on, and the areas inside it take no
    // presses while it is off; for the number and margin rows this line has no effect on the
    // field.
    window->CheckBox2->setChecked(true); // the letters group is usable
    auto *target = window->findChild<NudgeArea *>(area);
    QVERIFY(target);
    // Steps are counted from whatever value the open step set.
    const int start = *field;

    // Without Control a press is one step, however the mouse moves before its release.
    for (int press = 1; press <= 3; ++press) {
        sendMouse(target, QEvent::MouseButtonPress, Qt::NoModifier);
        sendMouse(target, QEvent::MouseMove, Qt::NoModifier);
        sendMouse(target, QEvent::MouseButtonRelease, Qt::NoModifier);
        QCOMPARE(*field, start + press * step);
    }

    // With Control at the press every drag steps again until the release, also once Control is up.
    sendMouse(target, QEvent::MouseButtonPress, Qt::ControlModifier);
    // The Control press itself steps once, to start + 4 × step.
    QCOMPARE(*field, start + 4 * step);
    sendMouse(target, QEvent::MouseMove, Qt::ControlModifier);
    sendMouse(target, QEvent::MouseMove, Qt::ControlModifier);
    sendMouse(target, QEvent::MouseMove, Qt::NoModifier);
    sendMouse(target, QEvent::MouseMove, Qt::NoModifier);
    // All four moves of the Control drag step, the two sent without Control too, since Control was
    // held at the press: start + 8 × step.
    QCOMPARE(*field, start + 8 * step);
    sendMouse(target, QEvent::MouseButtonRelease, Qt::NoModifier);
    sendMouse(target, QEvent::MouseMove, Qt::ControlModifier);
    // After the release, a move with Control and no button held steps no further.
    QCOMPARE(*field, start + 8 * step);

    // A screen reader finds the button beneath and presses it: one step.
    QFETCH(QString, button);
    auto *beneath = window->findChild<QAbstractButton *>(button);
    QVERIFY(beneath);
    // The accessibility interface of the tool button below the area, as a screen reader would use
    // it.
    QAccessibleInterface *readAs = QAccessible::queryAccessibleInterface(beneath);
    QVERIFY(readAs && readAs->actionInterface());
    readAs->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press may arrive through the event loop, so the check retries until the ninth step
    // shows.
    QTRY_COMPARE(*field, start + 9 * step);
    // The wait and the second check make sure the press stays one step, with no second step
    // arriving late.
    QTest::qWait(150);
    QCOMPARE(*field, start + 9 * step);
}

void TestPrintWindow::clicksReachTheAreas()
{
    PrintWindow *window = openWindow();
    // The letters group is on, so its areas take clicks like the others.
    window->CheckBox2->setChecked(true);
    // Each area lies above the button it covers, so a click there reaches the area.
    for (const NudgeArea *area : window->findChildren<NudgeArea *>()) {
        const QPoint centre = placeInWindow(area).center();
        // childAt returns the topmost widget at the point, so it is the area only when the area
        // lies above its button.
        QCOMPARE(window->form()->childAt(centre), area);
    }
    // A disabled group takes its areas with it, the ones inside its arrow buttons too.
    window->CheckBox2->setChecked(false);
    // Disabling the group disables every area inside it too.
    QVERIFY(!window->up_letter_canvas1->isEnabled());
    QVERIFY(!window->Canvas4->isEnabled());
    const int before = pp::letter_y_offset;
    // The press goes to the disabled area and the offset stays unchanged.
    sendMouse(window->up_letter_canvas1, QEvent::MouseButtonPress, Qt::NoModifier);
    QCOMPARE(pp::letter_y_offset, before);
}

void TestPrintWindow::helpButton_data()
{
    // Where the mouse is released, in the 23 x 23 help button's coordinates.
    QTest::addColumn<QPoint>("release");
    // The help anchors that should have been run.
    QTest::addColumn<QStringList>("opened");

    QTest::newRow("inside") << QPoint(10, 12) << QStringList{"printingAnchor"};
    // (23, 23) lies one past the last pixel inside, yet the release there still counts as on the
    // button.
    QTest::newRow("far corner, included") << QPoint(23, 23) << QStringList{"printingAnchor"};
    QTest::newRow("left of it") << QPoint(-1, 5) << QStringList{};
    QTest::newRow("below it") << QPoint(5, 24) << QStringList{};
}

void TestPrintWindow::helpButton()
{
    QFETCH(QPoint, release);
    QStringList opened;
    const HelpButton::Runner previous = HelpButton::runner();
    // The runner only records anchors, so no help is shown; the previous runner is put back below.
    HelpButton::setRunner([&opened](const QString &anchor) { opened.append(anchor); });
    PrintWindow *window = openWindow();
    // The press reports that it was taken and leaves the button drawn pressed until the release.
    QVERIFY(window->helpButton1_MouseDown());
    QVERIFY(window->helpButton1->isPressed());
    // The release always unpresses the button, and runs help only when it lands inside.
    window->helpButton1_MouseUp(release.x(), release.y());
    QVERIFY(!window->helpButton1->isPressed());
    HelpButton::setRunner(previous);
    QTEST(opened, "opened");
}

void TestPrintWindow::helpShowsAboveTheModalWindow()
{
    const HelpButton::Runner previous = HelpButton::runner();
    // Registers the real help runner, so the click opens the help viewer; the previous runner is
    // put back at the end.
    QVERIFY(HelpRunner::RegisterAppleHelp());
    PrintWindow *window = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The window must be the active modal widget for this slot to test anything.
    QCOMPARE(QApplication::activeModalWidget(), window);

    // The help button clicked as a user does.
    QTest::mouseClick(window->helpButton1, Qt::LeftButton, {}, QPoint(11, 11));
    HelpViewer *viewer = HelpViewer::instance();
    QVERIFY(viewer->isVisible());
    // A window of the modal window: the window system keeps it above it.
    QVERIFY(viewer->isWindow());
    // The viewer is a top-level window whose parent is the modal window.
    QCOMPARE(viewer->parentWidget(), window);
    QVERIFY(viewer->windowHandle());
    // Its window handle has the modal window's handle as transient parent, the relation window
    // systems use to keep a dialog above its owner.
    QCOMPARE(viewer->windowHandle()->transientParent(), window->windowHandle());

    // It takes key presses from the window system while the modal window is open.
    viewer->resize(320, 160);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QScrollBar *scroll = viewer->browser()->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    scroll->setValue(0);
    viewer->browser()->setFocus();
    // The key goes to the viewer's window handle, the route the window system uses. End taking the
    // scroll bar to its maximum shows the viewer gets keys while the modal window is open.
    QTest::keyClick(viewer->windowHandle(), Qt::Key_End);
    QCOMPARE(scroll->value(), scroll->maximum());
    QVERIFY(window->isVisible());

    viewer->close();
    HelpButton::setRunner(previous);
}

void TestPrintWindow::waysOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Close") << "Close";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("title bar") << "title bar";
}

void TestPrintWindow::waysOut()
{
    QFETCH(QString, way);
    // A freeform grid whose lists the preview has compacted: every way out puts the copies back.
    Globals::freeform = true;
    // The copies stand for the full lists: four word entries and five clue entries.
    pp::words_temp_array = QStringList{QString(), "ant", QString(), "bee"};
    pp::clues_temp_array = QStringList{QString(), "Insect", QString(), "Buzzer", "Spare"};
    // Set as if the window had already taken the copies.
    pp::freeform_copies_taken = true;
    PrintWindow *window = openWindow();
    // The compacted lists the preview would work on while the window is open.
    Globals::the_words = QStringList{QString(), "ant", "bee"};
    Globals::the_clues = QStringList{QString(), "Insect", "Buzzer"};
    // A scrolled preview, so the reset of the scroll offsets on the way out can be seen.
    window->vert_scrollbar->setValue(20);
    QCOMPARE(pp::scroll_vert_offset, 20);

    // Watches for the window's deletion, which closing only schedules.
    QPointer<PrintWindow> watched(window);
    if (way == QLatin1String("Close"))
        window->PushButton2->click();
    else if (way == QLatin1String("Escape"))
        QTest::keyClick(window, Qt::Key_Escape);
    else
        window->close();
    QVERIFY(!window->isVisible());
    // The words come back five long, like the clues: the four copied entries plus an empty fifth.
    QCOMPARE(Globals::the_words, (QStringList{QString(), "ant", QString(), "bee", QString()}));
    QCOMPARE(Globals::the_clues, (QStringList{QString(), "Insect", QString(), "Buzzer", "Spare"}));
    QCOMPARE(pp::current_page, 0);
    QCOMPARE(pp::scroll_vert_offset, 0);
    QCOMPARE(pp::scroll_horiz_offset, 0);
    // The continuation page offsets go back to 0 as well as page one's.
    QCOMPARE(pp::np_vert_scroll_offset, 0);
    QCOMPARE(pp::np_horiz_scroll_offset, 0);
    // Runs the scheduled deletion, after which the QPointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched.isNull());
    QVERIFY(!pp::freeform_copies_taken);
    // Resets freeform so later slots lay out an ordinary grid; reached only when every check
    // passed.
    Globals::freeform = false;
}

void TestPrintWindow::solutionOptions_data()
{
    // The clicks, then the state: "Print Solution", the group enabled, "Full Solution", "Initial Letters
    // Only", and the two settings.
    QTest::addColumn<QStringList>("clicks");
    // The six values of the state as one comma-separated string, in the order given above.
    QTest::addColumn<QString>("state");

    QTest::newRow("off") << QStringList{} << "off, disabled, off, off, false, false";
    QTest::newRow("group on") << QStringList{"Print Solution"} << "on, enabled, off, off, false, false";
    QTest::newRow("full solution") << QStringList{"Print Solution", "Full Solution"}
                                   << "on, enabled, on, off, true, false";
    QTest::newRow("initial letters") << QStringList{"Print Solution", "Initial Letters Only"}
                                     << "on, enabled, off, on, false, true";
    QTest::newRow("full solution replaces initial letters")
        << QStringList{"Print Solution", "Initial Letters Only", "Full Solution"}
        << "on, enabled, on, off, true, false";
    QTest::newRow("initial letters replace full solution")
        << QStringList{"Print Solution", "Full Solution", "Initial Letters Only"}
        << "on, enabled, off, on, false, true";
    QTest::newRow("option off again") << QStringList{"Print Solution", "Full Solution", "Full Solution"}
                                      << "on, enabled, off, off, false, false";
    QTest::newRow("group off clears the option")
        << QStringList{"Print Solution", "Initial Letters Only", "Print Solution"}
        << "off, disabled, off, off, false, false";
}

void TestPrintWindow::solutionOptions()
{
    QFETCH(QStringList, clicks);
    PrintWindow *window = openWindow();
    for (const QString &caption : clicks) {
        // Captions are mapped to the three check boxes; any caption other than the first two means
        // "Initial Letters Only".
        QCheckBox *box = caption == QLatin1String("Print Solution")  ? window->CheckBox2
                         : caption == QLatin1String("Full Solution") ? window->print_solution_checkbox
                                                                     : window->show_letter_checkbox;
        // click() presses and releases the box, so its toggle handlers run as for a user's click.
        box->click();
    }
    // Helpers that turn the state into the words the data rows use.
    const auto onOff = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    const QString state = QStringList{onOff(window->CheckBox2->isChecked()),
                                      window->show_letter_group_box->isEnabled() ? "enabled" : "disabled",
                                      onOff(window->print_solution_checkbox->isChecked()),
                                      onOff(window->show_letter_checkbox->isChecked()),
                                      flag(Globals::print_solution),
                                      flag(pp::first_letters)}
                              .join(QStringLiteral(", "));
    QTEST(state, "state");
}

void TestPrintWindow::buttonsEveryWay_data()
{
    // The buttons clicked first, the one the user then changes, and the state afterwards: "Print
    // Solution", the letters group, "Full Solution", "Initial Letters Only", "One Column", "Two Columns",
    // "Append length to clues", then the settings: print_solution, first_letters, single_column,
    // left_blank, include_word_lengths.
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QString>("control");
    // An empty value means the arrow key path in buttonsEveryWay.
    QTest::addColumn<std::optional<ButtonWay>>("way"); // none: the arrow key from the other radio button
    QTest::addColumn<QString>("state");

    // The row's way left empty, so buttonsEveryWay presses the arrow key from the other radio
    // button.
    const std::optional<ButtonWay> arrowKey;
    // One column puts the margin at 100 and two columns at 40, the last two numbers before the
    // lengths flag in each state.
    QTest::newRow("one column, arrow key") << QStringList{} << "RadioButton1" << arrowKey
                                           << "off, disabled, off, off, on, off, on; 0, 0, 1, 100, 1";
    QTest::newRow("two columns, arrow key") << QStringList{"RadioButton1"} << "RadioButton2" << arrowKey
                                            << "off, disabled, off, off, off, on, on; 0, 0, 0, 40, 1";
    // Each way of changing a button from buttonWays() gets the same eight cases, named after it.
    for (const auto &[name, choice] : buttonWays()) {
        const std::optional<ButtonWay> way = choice;
        QTest::addRow("print solution on, %s", name)
            << QStringList{} << "CheckBox2" << way << "on, enabled, off, off, off, on, on; 0, 0, 0, 40, 1";
        // "Initial Letters Only" is ticked first, so turning "Print Solution" off is seen to clear
        // it.
        QTest::addRow("print solution off, %s", name)
            << QStringList{"CheckBox2", "show_letter_checkbox"} << "CheckBox2" << way
            << "off, disabled, off, off, off, on, on; 0, 0, 0, 40, 1";
        // The other option, "Initial Letters Only", is on first and "Full Solution" replaces it.
        QTest::addRow("full solution, %s", name)
            << QStringList{"CheckBox2", "show_letter_checkbox"} << "print_solution_checkbox" << way
            << "on, enabled, on, off, off, on, on; 1, 0, 0, 40, 1";
        QTest::addRow("initial letters, %s", name)
            << QStringList{"CheckBox2", "print_solution_checkbox"} << "show_letter_checkbox" << way
            << "on, enabled, off, on, off, on, on; 0, 1, 0, 40, 1";
        QTest::addRow("one column, %s", name) << QStringList{} << "RadioButton1" << way
                                              << "off, disabled, off, off, on, off, on; 0, 0, 1, 100, 1";
        QTest::addRow("two columns, %s", name) << QStringList{"RadioButton1"} << "RadioButton2" << way
                                               << "off, disabled, off, off, off, on, on; 0, 0, 0, 40, 1";
        QTest::addRow("no lengths, %s", name)
            << QStringList{} << "CheckBox1" << way << "off, disabled, off, off, off, on, off; 0, 0, 0, 40, 0";
        QTest::addRow("lengths again, %s", name) << QStringList{"CheckBox1"} << "CheckBox1" << way
                                                 << "off, disabled, off, off, off, on, on; 0, 0, 0, 40, 1";
    }
}

// However the user changes a check box or radio button (mouse, space bar, arrow keys between the radio
// buttons, an assistive tool's toggle or press), its action runs: the settings follow, and the buttons it
// unticks clear theirs.
void TestPrintWindow::buttonsEveryWay()
{
    QFETCH(QStringList, first);
    QFETCH(QString, control);
    QFETCH(std::optional<ButtonWay>, way);
    PrintWindow *window = openWindow();
    // The window must be active for key presses and the assistive actions to reach its buttons.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The first clicks set up the starting state before the change under test.
    for (const QString &name : first)
        window->findChild<QAbstractButton *>(name)->click();
    auto *button = window->findChild<QAbstractButton *>(control);
    const bool wasChecked = button->isChecked();

    if (way) {
        QVERIFY(changeBy(button, *way));
    } else {
        // "One Column" stands left of "Two Columns".
        QAbstractButton *other = button == window->RadioButton1 ? window->RadioButton2 : window->RadioButton1;
        const Qt::Key toward = button == window->RadioButton1 ? Qt::Key_Left : Qt::Key_Right;
        // Focus goes to the other radio button so that it receives the arrow key.
        other->setFocus();
        QTest::keyPress(other, toward);
        QTest::keyRelease(other, toward);
    }
    // Waits until the button has changed state and is no longer drawn pressed, whichever way
    // changed it.
    QTRY_VERIFY(button->isChecked() != wasChecked && !button->isDown());
    // Any handlers still queued run before the state is read.
    QCoreApplication::processEvents();
    const auto onOff = [](const QAbstractButton *box) {
        return box->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    };
    const QString buttons = QStringList{onOff(window->CheckBox2),
                                        window->show_letter_group_box->isEnabled() ? "enabled" : "disabled",
                                        onOff(window->print_solution_checkbox),
                                        onOff(window->show_letter_checkbox),
                                        onOff(window->RadioButton1),
                                        onOff(window->RadioButton2),
                                        onOff(window->CheckBox1)}
                                .join(QStringLiteral(", "));
    // Each setting as a number, bools as 0 or 1.
    const QString settings =
        QStringList{QString::number(Globals::print_solution), QString::number(pp::first_letters),
                    QString::number(pp::single_column), QString::number(pp::left_blank),
                    QString::number(pp::include_word_lengths)}
            .join(QStringLiteral(", "));
    QTEST(buttons + QStringLiteral("; ") + settings, "state");
}

void TestPrintWindow::fontPopups_data()
{
    QTest::addColumn<QString>("popup");
    // The preference under which the choice is stored.
    QTest::addColumn<QString>("key");
    // The global font setting the pop-up drives.
    QTest::addColumn<QString *>("field");
    // The family used when no preference is stored.
    QTest::addColumn<QString>("fallback");

    QTest::newRow("title") << "title_fontPopup"
                           << "title_font" << &pp::title_font << "Times New Roman";
    QTest::newRow("letters") << "initial_letter_popup"
                             << "initial_letter_font" << &pp::initial_letter_font << "Times New Roman";
    QTest::newRow("numbers") << "numbers_font_popup"
                             << "numbers_font" << &pp::numbers_font << "Helvetica";
    QTest::newRow("clues") << "clues_font_popup"
                           << "clues_font" << &pp::clues_font << "Times New Roman";
}

void TestPrintWindow::fontPopups()
{
    QFETCH(QString, popup);
    QFETCH(QString, key);
    QFETCH(QString *, field);
    QFETCH(QString, fallback);

    // Nothing stored: the default, selected in the letter case of the installed font when there is one.
    PrintWindow *window = openWindow();
    auto *list = window->findChild<QComboBox *>(popup);
    QVERIFY(list);
    QVERIFY(list->count() > 0);
    // An exact, case-insensitive match of a whole row, so the row is found in whatever case the
    // installed family is spelt.
    const int installed = rowsOf(list).indexOf(
        QRegularExpression(QRegularExpression::escape(fallback), QRegularExpression::CaseInsensitiveOption));
    QCOMPARE(list->currentIndex(), installed);
    // The setting holds the default family, in either its own or the installed letter case.
    QCOMPARE(field->compare(fallback, Qt::CaseInsensitive), 0);
    if (installed < 0)
        QCOMPARE(missingFontFault(list, fallback), QString());

    // A choice is stored at once in the setting and the preference.
    const int other = installed == 0 ? 1 : 0;
    list->setCurrentIndex(other);
    QCOMPARE(*field, list->itemText(other));
    QCOMPARE(XMLPreferences::GetPrefString(key, QString()).value, list->itemText(other));
    const QString otherFont = list->itemText(other);
    closeWindow();

    // Stored in another letter case: its row is selected and the row's own text stored again.
    QVERIFY(XMLPreferences::SetPrefString(key, otherFont.toUpper()).ok());
    window = openWindow();
    list = window->findChild<QComboBox *>(popup);
    QCOMPARE(list->currentIndex(), other);
    QCOMPARE(*field, otherFont);
    // The opening stores the row's own text again, replacing the upper-case spelling.
    QCOMPARE(XMLPreferences::GetPrefString(key, QString()).value, otherFont);
    closeWindow();

    // A font that is not installed: no row, the stored name in force.
    QVERIFY(XMLPreferences::SetPrefString(key, QStringLiteral("No Such Face")).ok());
    window = openWindow();
    list = window->findChild<QComboBox *>(popup);
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(*field, QStringLiteral("No Such Face"));
    QCOMPARE(list->currentText(), QString());
    // The pop-up still offers every installed family, one row each.
    QCOMPARE(list->count(), QFontDatabase::families().size());
    // It shows as a selected row would, with the family drawn in its place.
    QCOMPARE(missingFontFault(list, QStringLiteral("No Such Face")), QString());
}

void TestPrintWindow::fontResets_data()
{
    QTest::addColumn<QString>("popup");
    QTest::addColumn<QString>("reset");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString *>("field");
    QTest::addColumn<QString>("fallback");

    QTest::newRow("solution letters")
        << "initial_letter_popup"
        << "BevelButton1"
        << "initial_letter_font" << &pp::initial_letter_font << "Times New Roman";
    QTest::newRow("numbers") << "numbers_font_popup"
                             << "numbers_default_button"
                             << "numbers_font" << &pp::numbers_font << "Helvetica";
    QTest::newRow("clues") << "clues_font_popup"
                           << "BevelButton9"
                           << "clues_font" << &pp::clues_font << "Times New Roman";
}

// "Reset to Default" after another font was chosen: the pop-up shows, and a screen reader reads, the
// default font now in force, with no row chosen when none is that font. The preference changes only
// through a row of that font.
void TestPrintWindow::fontResets()
{
    QFETCH(QString, popup);
    QFETCH(QString, reset);
    QFETCH(QString, key);
    QFETCH(QString *, field);
    QFETCH(QString, fallback);
    PrintWindow *window = openWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Turns "Print Solution" on, so the letters group's pop-up and reset button are usable.
    window->CheckBox2->click(); // the letters group on
    auto *list = window->findChild<QComboBox *>(popup);
    auto *button = window->findChild<QPushButton *>(reset);
    QVERIFY(list && button);
    // The pop-up's accessibility interface, read after the reset the way a screen reader reads it.
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(list);
    QVERIFY(read);
    // The default's row, matched whole in any case; -1 when it is not installed.
    const int fallbackRow = rowsOf(list).lastIndexOf(
        QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(fallback) + QLatin1Char('$'),
                           QRegularExpression::CaseInsensitiveOption));

    // Another font, chosen from the keyboard.
    list->setFocus();
    // Up to three Down keys move to a row that is neither unset nor the default: with the default
    // on row 0, one press lands on row 1.
    for (int presses = 0; presses < 3 && (list->currentIndex() < 0 || list->currentIndex() == fallbackRow);
         ++presses)
        QTest::keyClick(list, Qt::Key_Down);
    QVERIFY(list->currentIndex() >= 0 && list->currentIndex() != fallbackRow);
    const QString chosen = list->currentText();
    // The keyboard choice is stored at once.
    QCOMPARE(XMLPreferences::GetPrefString(key, QString()).value, chosen);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(field->compare(fallback, Qt::CaseInsensitive), 0);
    // The default family has no row: it is shown as the font in force, with no row chosen.
    if (fallbackRow < 0) {
        QCOMPARE(missingFontFault(list, fallback), QString());
        const QString inForce = FormFonts::fontInForceText(fallback);
        QCOMPARE(read->text(QAccessible::Value), inForce);
        // Only the first line of the description has to name the font in force.
        QCOMPARE(read->text(QAccessible::Description).section(QLatin1Char('\n'), 0, 0), inForce);
        QCOMPARE(selectedRows(list), QList<int>());
        // The window opens on the chosen font again.
        QCOMPARE(XMLPreferences::GetPrefString(key, QString()).value, chosen);
    } else {
        // The default has a row: that row is chosen, read by the screen reader and stored.
        QCOMPARE(list->currentIndex(), fallbackRow);
        QCOMPARE(read->text(QAccessible::Value), list->itemText(fallbackRow));
        QCOMPARE(selectedRows(list), QList<int>{fallbackRow});
        QCOMPARE(XMLPreferences::GetPrefString(key, QString()).value, list->itemText(fallbackRow));
    }
}

void TestPrintWindow::sizePopups_data()
{
    QTest::addColumn<QString>("popup");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int *>("field");
    // The size stored before opening; 0 stores nothing.
    QTest::addColumn<int>("stored");
    // The row expected to be chosen, -1 where the pop-up has no row for the size.
    QTest::addColumn<int>("row");
    // The size in force after opening.
    QTest::addColumn<int>("size");

    QTest::newRow("title, nothing stored") << "title_size_popup"
                                           << "title_font_size" << &pp::title_font_size << 0 << 3 << 24;
    QTest::newRow("title 18") << "title_size_popup"
                              << "title_font_size" << &pp::title_font_size << 18 << 1 << 18;
    QTest::newRow("title 30, no row") << "title_size_popup"
                                      << "title_font_size" << &pp::title_font_size << 30 << -1 << 30;
    QTest::newRow("clues, nothing stored") << "clues_font_size_popup1"
                                           << "clues_font_size" << &pp::clues_font_size << 0 << 2 << 14;
    QTest::newRow("clues 20") << "clues_font_size_popup1"
                              << "clues_font_size" << &pp::clues_font_size << 20 << 5 << 20;
    QTest::newRow("clues 13, no row") << "clues_font_size_popup1"
                                      << "clues_font_size" << &pp::clues_font_size << 13 << -1 << 13;
    QTest::newRow("clues 28, no row") << "clues_font_size_popup1"
                                      << "clues_font_size" << &pp::clues_font_size << 28 << -1 << 28;
}

void TestPrintWindow::sizePopups()
{
    QFETCH(QString, popup);
    QFETCH(QString, key);
    QFETCH(int *, field);
    QFETCH(int, stored);
    // With 0 the preference stays unset and the default applies.
    if (stored > 0)
        QVERIFY(XMLPreferences::SetPrefInteger(key, stored).ok());
    PrintWindow *window = openWindow();
    auto *list = window->findChild<QComboBox *>(popup);
    QTEST(list->currentIndex(), "row");
    QTEST(*field, "size");
    // A stored size without a row stays as it was stored.
    if (stored > 0)
        QCOMPARE(XMLPreferences::GetPrefInteger(key, 0).value, stored);

    list->setCurrentIndex(0);
    // The first two characters of the row text give the size: "16 Points" gives 16 and "10 Points"
    // gives 10.
    const int first = list->itemText(0).left(2).toInt();
    QCOMPARE(*field, first);
    // The chosen size is stored at once.
    QCOMPARE(XMLPreferences::GetPrefInteger(key, 0).value, first);
}

void TestPrintWindow::gridSize()
{
    // Letter portrait: 576 points wide, so a 15-cell grid may grow while 15 x side is below 536.
    PrintWindow *window = openWindow();
    QCOMPARE(pp::print_cell_width, 16);
    // Already at the smallest side of 16, the down arrow changes nothing.
    window->UpDownArrows1_Down();
    QCOMPARE(pp::print_cell_width, 16);

    pp::letter_x_offset = 3;
    pp::letter_size_diff = 2;
    // 15 × 17 = 255 is well inside, so the side grows by one, and the arrow resets the letter
    // offset and size change.
    window->UpDownArrows1_Up();
    QCOMPARE(pp::print_cell_width, 17);
    QCOMPARE(pp::letter_x_offset, 0);
    QCOMPARE(pp::letter_size_diff, 0);

    pp::letter_y_offset = -2;
    window->BevelButton5->click();
    // 15 × 35 = 525 is below 536 and 15 × 36 = 540 is not, so 36 is the largest side. The Maximum
    // button leaves the letter offsets alone.
    QCOMPARE(pp::print_cell_width, 36);
    QCOMPARE(pp::letter_y_offset, -2);
    // At 36 the up arrow has nothing left to grow.
    window->UpDownArrows1_Up();
    QCOMPARE(pp::print_cell_width, 36);
    window->UpDownArrows1_Down();
    QCOMPARE(pp::print_cell_width, 35);
    // Stepping with an arrow resets the letter offsets, unlike the Maximum button.
    QCOMPARE(pp::letter_y_offset, 0);

    pp::letter_x_offset = 4;
    window->BevelButton4->click();
    // The Minimum button, like Maximum, keeps the letter offsets.
    QCOMPARE(pp::print_cell_width, 16);
    QCOMPARE(pp::letter_x_offset, 4);
}

void TestPrintWindow::numberSettings()
{
    PrintWindow *window = openWindow();
    window->numbers_up_down_arrows_Down();
    // The number size opens at 6 and does not go below 5.
    QCOMPARE(pp::numbers_font_size, 5);
    window->numbers_up_down_arrows_Down();
    QCOMPARE(pp::numbers_font_size, 5);
    QCOMPARE(window->numbers_size_text->text(), QStringLiteral("5"));
    // 25 steps up from 5 give 30, and the label follows.
    for (int i = 0; i < 25; ++i)
        window->numbers_up_down_arrows_Up();
    QCOMPARE(pp::numbers_font_size, 30);
    QCOMPARE(window->numbers_size_text->text(), QStringLiteral("30"));
    window->left_number_canvas_MouseDown(0, 0);
    window->left_number_canvas_MouseDown(0, 0);
    // From the opening x offset of 1, two steps left give -1.
    QCOMPARE(pp::numbers_x_offset, -1);
    window->up_number_canvas_MouseDown(0, 0);
    // From the opening y offset of 5, one step up gives 4.
    QCOMPARE(pp::numbers_y_offset, 4);
    // Another font is chosen first, so the reset has something to undo.
    window->numbers_font_popup->setCurrentIndex(0);

    // The reset puts back size 6, offsets 1 and 5, and Helvetica.
    window->numbers_default_button->click();
    QCOMPARE(pp::numbers_font_size, 6);
    QCOMPARE(pp::numbers_x_offset, 1);
    QCOMPARE(pp::numbers_y_offset, 5);
    QCOMPARE(window->numbers_size_text->text(), QStringLiteral("6"));
    QCOMPARE(pp::numbers_font.compare(QStringLiteral("Helvetica"), Qt::CaseInsensitive), 0);
    // The preference follows only through a row of that name; without one it keeps the font chosen.
    const int helvetica = rowsOf(window->numbers_font_popup)
                              .indexOf(QRegularExpression(QStringLiteral("^helvetica$"),
                                                          QRegularExpression::CaseInsensitiveOption));
    // Row -1 when no row is named Helvetica.
    QCOMPARE(window->numbers_font_popup->currentIndex(), helvetica);
    // Without a Helvetica row the preference keeps row 0, the font chosen before the reset.
    QCOMPARE(XMLPreferences::GetPrefString(QStringLiteral("numbers_font"), QString()).value,
             window->numbers_font_popup->itemText(helvetica < 0 ? 0 : helvetica));
}

void TestPrintWindow::clueSettings()
{
    PrintWindow *window = openWindow();
    // Two columns start with a margin of 40 and word lengths appended.
    QCOMPARE(pp::left_blank, 40);
    QVERIFY(window->CheckBox1->isChecked());
    QVERIFY(pp::include_word_lengths);

    for (int i = 0; i < 15; ++i)
        window->Canvas2_MouseDown(0, 0);
    // Fifteen steps from 40 give 55.
    QCOMPARE(pp::left_blank, 55);
    window->RadioButton1->click();
    QVERIFY(pp::single_column);
    // One column puts the margin at 100.
    QCOMPARE(pp::left_blank, 100);
    window->RadioButton2->click();
    QVERIFY(!pp::single_column);
    // Back in two columns the margin is 40 again, not the stepped 55.
    QCOMPARE(pp::left_blank, 40);
    for (int i = 0; i < 41; ++i)
        window->Canvas3_MouseDown(0, 0);
    // Forty-one steps down from 40 give -1, so these steps do not stop at zero.
    QCOMPARE(pp::left_blank, -1);

    window->CheckBox1->click();
    QVERIFY(!pp::include_word_lengths);

    // Reset: margin, 12 points (stored), the serif font; the column mode and the suffix stay.
    window->clues_font_popup->setCurrentIndex(0);
    window->BevelButton9->click();
    QCOMPARE(pp::left_blank, 40);
    QCOMPARE(pp::clues_font_size, 12);
    QCOMPARE(window->clues_font_size_popup1->currentIndex(), 1);
    // The reset size of 12 is stored as the preference as well as set.
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("clues_font_size"), 0).value, 12);
    QCOMPARE(pp::clues_font.compare(QStringLiteral("Times New Roman"), Qt::CaseInsensitive), 0);
    QVERIFY(!pp::include_word_lengths);
    QVERIFY(!pp::single_column);

    // Two columns keep a stepped margin to the next opening; one column starts again at 100.
    window->Canvas2_MouseDown(0, 0);
    closeWindow();
    openWindow();
    // Two columns keep the stepped margin from the last opening.
    QCOMPARE(pp::left_blank, 41);
    // The window is read through print_window() again, since the earlier pointer belongs to the
    // window that was closed.
    print_window()->RadioButton1->click();
    print_window()->Canvas2_MouseDown(0, 0);
    // 100 plus one step gives 101, which the next opening does not keep.
    QCOMPARE(pp::left_blank, 101);
    closeWindow();
    openWindow();
    QCOMPARE(pp::left_blank, 100);
}

void TestPrintWindow::groupsOffOnContinuationPages()
{
    PrintWindow *window = openWindow();
    window->CheckBox2->click();
    // "Full Solution" enables the letters group while "Initial Letters Only" stays off.
    window->print_solution_checkbox->click(); // the letters group on through "Full Solution"
    // Sets the controls as they are on a continuation page.
    window->hide_show_controls(false);
    // Settings that only affect page one's layout are disabled, the Maximum button among them.
    for (const QWidget *control :
         QList<QWidget *>{window->title_group_box, window->grid_size_group_box, window->show_letter_checkbox,
                          window->clues_group_box, window->numbers_group_box, window->BevelButton5})
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    // "Print Solution", Minimum and the letters group stay usable while "Full Solution" is the
    // option in use.
    for (const QWidget *control :
         QList<QWidget *>{window->CheckBox2, window->BevelButton4, window->show_letter_group_box,
                          window->print_solution_checkbox})
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    window->hide_show_controls(true);
    QVERIFY(window->show_letter_checkbox->isEnabled());
    QVERIFY(window->title_group_box->isEnabled());

    // With "Initial Letters Only" the letters group follows the page.
    window->show_letter_checkbox->click();
    // With "Initial Letters Only" on, the letters group is disabled on continuation pages too and
    // comes back on page one.
    window->hide_show_controls(false);
    QVERIFY(!window->show_letter_group_box->isEnabled());
    window->hide_show_controls(true);
    QVERIFY(window->show_letter_group_box->isEnabled());
}

void TestPrintWindow::settingsRedraw_data()
{
    QTest::addColumn<QString>("setting");
    // Each name is a key of the change table in settingsRedraw.
    for (const char *setting :
         {"title",         "title font",      "title size",  "cell side up",  "maximum",
          "full solution", "initial letters", "letter size", "letter nudge",  "letter font",
          "number size",   "number nudge",    "number font", "clue font",     "clue size",
          "one column",    "margin",          "no lengths",  "numbers reset", "clues reset"})
        QTest::newRow(setting) << QString::fromLatin1(setting);
}

void TestPrintWindow::settingsRedraw()
{
    QFETCH(QString, setting);
    // A title and letters in every cell give the title, font and letter settings something to
    // draw.
    Globals::print_title = QStringLiteral("Weekend Prize Crossword");
    MainWindowFixture::fillCrossword(fifteen);
    // Each open cell gets a letter from its row and column: row 1, column 1 gets 'a' + 2 = 'c'.
    for (int r = 1; r <= 15; ++r)
        for (int c = 1; c <= 15; ++c)
            if (!Globals::filled(r, c))
                Globals::word_grid(r, c) = QString(QChar(u'a' + (r + c) % 26));
    PrintWindow *window = openWindow();
    // The letter settings are drawn only with the full solution on.
    if (setting.startsWith(QLatin1String("letter"))) {
        window->CheckBox2->click();
        window->print_solution_checkbox->click();
    }
    // The values are changed first, so that the reset has something to change back.
    if (setting.endsWith(QLatin1String("reset"))) {
        window->numbers_up_down_arrows_Up();
        window->Canvas2_MouseDown(0, 0);
    }
    // copy() detaches the image, so later drawing cannot reach the saved picture.
    const QImage before = window->print_canvas->image().copy();
    // Picks row 1, or row 2 when row 1 is already current, so the choice is always a change.
    const auto otherRow = [](QComboBox *popup) {
        popup->setCurrentIndex(popup->currentIndex() == 1 ? 2 : 1);
    };
    const QHash<QString, std::function<void()>> change{
        {"title", [&] { window->TextField1->setText(QStringLiteral("Another Title")); }},
        {"title font", [&] { otherRow(window->title_fontPopup); }},
        {"title size", [&] { window->title_size_popup->setCurrentIndex(0); }},
        {"cell side up", [&] { window->UpDownArrows1_Up(); }},
        {"maximum", [&] { window->BevelButton5->click(); }},
        {"full solution",
         [&] {
             window->CheckBox2->click();
             window->print_solution_checkbox->click();
         }},
        {"initial letters",
         [&] {
             window->CheckBox2->click();
             window->show_letter_checkbox->click();
         }},
        {"letter size", [&] { window->letter_size_arrows_Up(); }},
        {"letter nudge", [&] { window->right_letter_canvas1_MouseDown(0, 0); }},
        {"letter font", [&] { otherRow(window->initial_letter_popup); }},
        {"number size", [&] { window->numbers_up_down_arrows_Up(); }},
        {"number nudge", [&] { window->down_number_canvas_MouseDown(0, 0); }},
        {"number font", [&] { otherRow(window->numbers_font_popup); }},
        {"clue font", [&] { otherRow(window->clues_font_popup); }},
        {"clue size", [&] { window->clues_font_size_popup1->setCurrentIndex(0); }},
        {"one column", [&] { window->RadioButton1->click(); }},
        {"margin", [&] { window->Canvas3_MouseDown(0, 0); }},
        {"no lengths", [&] { window->CheckBox1->click(); }},
        {"numbers reset", [&] { window->numbers_default_button->click(); }},
        {"clues reset", [&] { window->BevelButton9->click(); }},
    };
    // A misspelt data row fails here rather than calling an empty function.
    QVERIFY(change.contains(setting));
    change.value(setting)();
    // The change must alter the preview image, so the setting redraws the preview.
    QVERIFY(window->print_canvas->image() != before);
}

void TestPrintWindow::sizeLabels()
{
    PrintWindow *window = openWindow();
    QCOMPARE(window->grid_size_text->text(), QStringLiteral("16"));
    // No letters drawn: the letter size label keeps its form text.
    window->letter_size_arrows_Up();
    // With no letters drawn, the label keeps its form text of 10 whatever the arrow did.
    QCOMPARE(window->letter_size_text->text(), QStringLiteral("10"));
    // The four side steps also reset the letter size change made just above, as gridSize shows the
    // side arrows do.
    for (int i = 0; i < 4; ++i)
        window->UpDownArrows1_Up();
    QCOMPARE(window->grid_size_text->text(), QStringLiteral("20"));
    window->CheckBox2->click();
    window->show_letter_checkbox->click();
    // A cell side of 20 draws letters at 14 points with no size change.
    QCOMPARE(window->letter_size_text->text(), QStringLiteral("14"));
    for (int i = 0; i < 3; ++i)
        window->letter_size_arrows_Up();
    // Three steps up: 14 + 3 = 17.
    QCOMPARE(window->letter_size_text->text(), QStringLiteral("17"));
    // A size of 0 or less is drawn at 1 point, and the label says so.
    for (int i = 0; i < 20; ++i)
        window->letter_size_arrows_Down();
    // Twenty steps down from +3 give -17, and 14 - 17 = -3 is drawn at 1 point.
    QCOMPARE(pp::letter_size_diff, -17);
    QCOMPARE(window->letter_size_text->text(), QStringLiteral("1"));
}

void TestPrintWindow::cluesColumnsDrawnByPrintClues_data()
{
    QTest::addColumn<QString>("crossword");
    // One column instead of two.
    QTest::addColumn<bool>("oneColumn");
    // The vertical scroll offset of the preview.
    QTest::addColumn<int>("scroll");
    QTest::newRow("two columns") << "15 x 15" << false << 0;
    QTest::newRow("one column") << "15 x 15" << true << 0;
    QTest::newRow("all clues on page one") << "small" << false << 0;
    QTest::newRow("clues on three pages") << "three pages" << false << 0;
    QTest::newRow("scrolled") << "15 x 15" << false << 20;
}

// Page one's preview is its grid, then its clue columns laid out by print_clues: with the area below the
// grid blanked, print_clues alone draws the columns again, leaves the clue pagination state where page
// one ends and enables "Next Page" when a list does not fit.
void TestPrintWindow::cluesColumnsDrawnByPrintClues()
{
    QFETCH(QString, crossword);
    QFETCH(bool, oneColumn);
    QFETCH(int, scroll);
    // A grid whose clues all fit on page one.
    if (crossword == QLatin1String("small"))
        MainWindowFixture::fillCrossword(GridPicture::threeLetterCorners());
    PrintWindow *window = openWindow();
    if (oneColumn)
        window->RadioButton1->click();
    if (crossword == QLatin1String("three pages"))
        QVERIFY(giveCluesForThreePages(window));
    window->vert_scrollbar->setValue(scroll);
    QCOMPARE(pp::scroll_vert_offset, scroll);
    window->draw_print_grid();
    const QImage pageOne = window->print_canvas->image().copy();
    const pp::print_page_data endOfPageOne = pp::current_page_data();
    const bool another = pp::another_page_needed;
    // For the plain 15 x 15 grid the expected flag depends on the clues and is not checked; the
    // others must need another page exactly when they have three.
    if (crossword != QLatin1String("15 x 15"))
        QCOMPARE(another, crossword == QLatin1String("three pages"));
    QCOMPARE(window->next_page_button->isEnabled(), another);
    // Where page one's drawing ended, which print_clues must reach again.
    const int yAfterClues = window->Y_SoFar;

    // The clue columns start 40 below the grid: blank from just below the grid.
    FontMetricsMeasure measure;
    // Lays out only page one's grid, with the same scroll, to learn where its clue columns start.
    const print_layout::LaidOutPage grid = print_layout::lay_out_page_one_grid(
        print_layout::current_page_area(), measure, {print_layout::Target::Preview, 0, scroll},
        print_layout::stored_state());
    Picture &picture = window->print_canvas->picture();
    picture.setForeColor(Qt::white);
    // The clues start 40 below the grid, so filling from clue_top - 39 starts one pixel below the
    // grid and covers everything under it.
    picture.fillRect(0, grid.clue_top - 39, window->print_canvas->width(), window->print_canvas->height());
    QVERIFY(window->print_canvas->image() != pageOne);
    // The page state, the flag and the button are cleared, so print_clues must set all three
    // again.
    pp::set_page_data({});
    pp::another_page_needed = false;
    window->next_page_button->setEnabled(false);

    window->print_clues();
    // print_clues alone redraws the columns to the identical image.
    QCOMPARE(window->print_canvas->image(), pageOne);
    QCOMPARE(pp::current_page_data(), endOfPageOne);
    QCOMPARE(pp::another_page_needed, another);
    QCOMPARE(window->next_page_button->isEnabled(), another);
    QCOMPARE(window->Y_SoFar, yAfterClues);
}

void TestPrintWindow::pagingThroughThreePages()
{
    PrintWindow *window = openWindow();
    // The starts come from the layout alone, without the window, and the window's paging must
    // reproduce them.
    QVERIFY(giveCluesForThreePages(window));
    const QList<pp::print_page_data> starts = pageStarts();
    window->draw_print_grid();
    const QImage pageOne = window->print_canvas->image().copy();
    QVERIFY(window->next_page_button->isEnabled());
    QVERIFY(!window->prev_page_button->isEnabled());

    window->next_page_button->click();
    QCOMPARE(pp::current_page, 1);
    // The first continuation page starts where the layout chain's page one ended.
    QCOMPARE(pp::page_data[1], starts.at(0));
    QVERIFY(window->prev_page_button->isEnabled());
    QVERIFY(window->next_page_button->isEnabled());
    // Page one's settings are disabled on a continuation page.
    QVERIFY(!window->title_group_box->isEnabled());
    const QImage pageTwo = window->print_canvas->image().copy();
    QVERIFY(pageTwo != pageOne);

    // Scrolling a page redraws it shifted and leaves the state where that page ends.
    const pp::print_page_data endOfTwo = pp::current_page_data();
    window->vert_scrollbar->setValue(20);
    // On a continuation page the scroll goes to its own offset, leaving page one's at 0.
    QCOMPARE(pp::np_vert_scroll_offset, 20);
    QCOMPARE(pp::scroll_vert_offset, 0);
    QVERIFY(window->print_canvas->image() != pageTwo);
    // Redrawing the scrolled page leaves the state where that page ends, as before the scroll.
    QCOMPARE(pp::current_page_data(), endOfTwo);

    window->next_page_button->click();
    QCOMPARE(pp::current_page, 2);
    QCOMPARE(pp::page_data[2], starts.at(1));
    // A new page opens unscrolled.
    QCOMPARE(window->vert_scrollbar->value(), 0);
    QCOMPARE(pp::np_vert_scroll_offset, 0);
    // The third page is the last.
    QVERIFY(!window->next_page_button->isEnabled());
    const QImage pageThree = window->print_canvas->image().copy();

    // Back and forward again: the same pages.
    window->prev_page_button->click();
    QCOMPARE(pp::current_page, 1);
    QCOMPARE(window->print_canvas->image(), pageTwo);
    window->next_page_button->click();
    QCOMPARE(window->print_canvas->image(), pageThree);
    window->prev_page_button->click();
    window->prev_page_button->click();
    QCOMPARE(pp::current_page, 0);
    QCOMPARE(window->print_canvas->image(), pageOne);
    QVERIFY(!window->prev_page_button->isEnabled());
    QVERIFY(window->next_page_button->isEnabled());
    QVERIFY(window->title_group_box->isEnabled());

    // A setting changed on page one: the next continuation page starts where the new page one ends.
    window->clues_font_size_popup1->setCurrentIndex(0);
    const pp::print_page_data endOfOne = pp::current_page_data();
    QVERIFY(!(endOfOne == starts.at(0)));
    window->next_page_button->click();
    // The next continuation page starts where the new page one ends, not where the old one did.
    QCOMPARE(pp::page_data[1], endOfOne);
}

void TestPrintWindow::print_data()
{
    // Whether the scripted print dialog is accepted.
    QTest::addColumn<bool>("accepted");
    // Whether the grid counts as freeform while printing.
    QTest::addColumn<bool>("freeform");
    QTest::newRow("printed") << true << false;
    QTest::newRow("cancelled") << false << false;
    QTest::newRow("freeform, printed") << true << true;
    QTest::newRow("freeform, cancelled") << false << true;
}

void TestPrintWindow::print()
{
    QFETCH(bool, accepted);
    QFETCH(bool, freeform);
    PrintWindow *window = openWindow();
    QVERIFY(giveCluesForThreePages(window));
    const QStringList words = Globals::the_words;
    const QStringList clues = Globals::the_clues;
    // The pages the printer lays out.
    FontMetricsMeasure measure;
    // The printer's layout is counted apart from the preview's, since the page count of the PDF
    // follows the printer target.
    print_layout::lay_out_page_one(print_layout::current_page_area(), measure,
                                   {print_layout::Target::Printer});
    // Page one plus one for each continuation page the layout still asks for: page one and two
    // more make 3.
    int printedPages = 1;
    for (; pp::another_page_needed && printedPages < 20; ++printedPages)
        print_layout::lay_out_continuation_page(print_layout::current_page_area(), measure,
                                                {print_layout::Target::Printer});
    Globals::freeform = freeform;
    // Redrawn after the freeform flag is set, as the window would draw it.
    window->draw_print_grid();
    QTemporaryDir folder;
    ScriptedPrintDialogs *dialogs = ScriptedPrintDialogs::install();
    // The dialog gives this slot's answer; pdfFile is where an accepted print writes.
    dialogs->answers.enqueue(accepted);
    dialogs->pdfFile = folder.filePath(QStringLiteral("printed.pdf"));

    // Printing starts from the third page, scrolled, so that the resets after printing can be
    // seen.
    window->next_page_button->click();
    window->next_page_button->click();
    window->vert_scrollbar->setValue(10);
    QPointer<PrintWindow> watched(window);
    window->PushButton1->click();

    // Exactly one dialog, the print dialog, is shown.
    QCOMPARE(dialogs->shown, QStringList{"print"});
    QVERIFY(!window->isVisible());
    QCOMPARE(pp::current_page, 0);
    QCOMPARE(pp::np_vert_scroll_offset, 0);
    QCOMPARE(pp::scroll_vert_offset, 0);
    // A file is written only when the dialog is accepted.
    QCOMPARE(QFileInfo::exists(dialogs->pdfFile), accepted);
    // The page count is checked only for the ordinary grid.
    if (accepted && !freeform)
        QCOMPARE(pdfPages(dialogs->pdfFile), QString::number(printedPages));
    // The freeform lists are back as they were before the window compacted them.
    QCOMPARE(Globals::the_words, words);
    QCOMPARE(Globals::the_clues, clues);
    // Runs the scheduled deletion: printing closes and deletes the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched.isNull());

    // The next opening shows page one, unscrolled, with the page buttons as the form has them.
    window = openWindow();
    QCOMPARE(pp::current_page, 0);
    QVERIFY(!window->prev_page_button->isEnabled());
    // The long clues are still in place, so the next opening needs more than one page.
    QVERIFY(window->next_page_button->isEnabled());
    Globals::freeform = false;
    // Resets freeform and the dialogs for later slots; reached only when every check passed.
    PrintDialogs::install(nullptr);
}

void TestPrintWindow::printCommandWaitsForTheWindow()
{
    // The print command shows the window modally and returns once it is closed.
    PressOnShow closer(nullptr, "PushButton2");
    QStringList titles;
    // Runs inside doPrint's modal wait, so it records the windows open while the print window
    // shows.
    QTimer::singleShot(0, [&titles] { titles = MainWindowFixture::openTitles(); });
    // doPrint returns only after the window is closed; closing without printing gives false.
    QCOMPARE(print_command::doPrint(main_window()), false);
    QVERIFY(!titles.isEmpty());
    QCOMPARE(titles.last(), QStringLiteral("Printing Details"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the deferred deletion no window is left open.
    QCOMPARE(MainWindowFixture::openTitles(), QStringList{});
}

void TestPrintWindow::screenshot()
{
    Globals::print_title = QStringLiteral("Sunday Crossword");
    // Letters from row and column again, with another formula: row 1, column 1 gets 'a' + 4 = 'e'.
    for (int r = 1; r <= 15; ++r)
        for (int c = 1; c <= 15; ++c)
            if (!Globals::filled(r, c))
                Globals::word_grid(r, c) = QString(QChar(u'a' + (r * 3 + c) % 26));
    PrintWindow *window = openWindow();
    // "Print Solution" with "Initial Letters Only" makes the letters group usable in the picture.
    window->CheckBox2->click();
    window->show_letter_checkbox->click();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Every label's text fits within it, wrapped where the label wraps.
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        // The rectangle the label's text needs at the label's width, wrapped when the label wraps.
        const QRect needed = label->fontMetrics().boundingRect(
            QRect(0, 0, label->width(), 1000), label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine,
            label->text());
        QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                 qPrintable(label->objectName() +
                            QStringLiteral(" needs %1 x %2").arg(needed.width()).arg(needed.height())));
    }
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (!button->text().isEmpty())
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(),
                     qPrintable(button->objectName()));
    // Saves the window's picture under the given name.
    QVERIFY(TestPictures::save(window, QStringLiteral("print_window")));
}

void TestPrintWindow::clueLineBreaksPrinted_data()
{
    QTest::addColumn<int>("clueSize");
    QTest::newRow("clue font 14") << 14;
    QTest::newRow("clue font 24") << 24;
}

// Each kind of line break in a clue starts a line of its own in the preview and on paper, CR LF one
// break without an empty line, the word length after the last line and the next clue below them all;
// the title keeps its break on its one line, measured as one line.
void TestPrintWindow::clueLineBreaksPrinted()
{
    QFETCH(int, clueSize);
    // A missing pdftotext fails the slot rather than skipping it, so the PDF checks always run
    // when the slot passes.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("poppler-utils (pdftotext) is needed; tools/tavelin.sh installs it");
    struct Broken
    {
        const char *first;
        const char16_t *lineBreak;
        const char *second;
    };
    // One clue for each kind of break: CR, LF, CR LF, the Unicode line separator and the Unicode
    // paragraph separator.
    const Broken clues[] = {{"old", u"\r", "line"},
                            {"red", u"\n", "fox"},
                            {"blue", u"\r\n", "sky"},
                            {"deep", u"\u2028", "sea"},
                            {"tall", u"\u2029", "tree"}};
    // Words of letters, so that each has its length.
    QStringList lettered = fifteen;
    // Each open cell gets the letter of its column, column 0 'a' and column 3 'd', so every word
    // has letters and a length.
    for (QString &row : lettered)
        for (qsizetype c = 0; c < row.size(); ++c)
            if (row.at(c) == QLatin1Char('.'))
                row[c] = QChar(char16_t(u'a' + c));
    MainWindowFixture::fillCrossword(lettered);
    // Clues 1 to 5 get one break kind each, in order.
    for (int i = 1; i <= 5; ++i) {
        const Broken &clue = clues[i - 1];
        Globals::the_clues[i] =
            QLatin1String(clue.first) + QString::fromUtf16(clue.lineBreak) + QLatin1String(clue.second);
    }
    // A title with a CR that must stay on one line.
    Globals::print_title = QStringLiteral("Sunday\rPuzzle");
    PrintWindow *window = openWindow();
    chooseClueSize(window, clueSize);

    // The measure answers with the given lines for these texts, so the expected preview breaks
    // each clue only at its line break.
    PrintFixtures::GivenLinesMeasure expected;
    for (int i = 1; i <= 5; ++i)
        expected.given.insert(print_layout::clue_text(i),
                              {QLatin1String(clues[i - 1].first),
                               QLatin1String(clues[i - 1].second) + print_layout::word_length(i)});
    // The title is given as one line, its break left in the text.
    expected.given.insert(Globals::print_title, {Globals::print_title});
    // The window's preview must match page one drawn with these lines.
    QCOMPARE(window->print_canvas->image(),
             PrintFixtures::previewPageOne(window->print_canvas->image(), expected));

    const double downStart = downColumnStart();
    const QTemporaryDir folder;
    const QString pdf = printToPdf(window, folder);
    QVERIFY(!pdf.isEmpty());
    const PdfRows rows = downColumn(pdf, 1, downStart);
    QStringList expectedRows{QStringLiteral("Down")};
    for (int i = 1; i <= 5; ++i) {
        // The number and first line share a row; the second line with its length is a row of its
        // own.
        expectedRows.append(QStringLiteral("%1. %2").arg(i).arg(QLatin1String(clues[i - 1].first)));
        expectedRows.append(
            QString(QLatin1String(clues[i - 1].second) + print_layout::word_length(i)).simplified());
    }
    // The next clue follows directly, with no empty row between.
    expectedRows.append(QString(QStringLiteral("6. ") + print_layout::clue_text(6)).simplified());
    // Only the first rows are compared; later clues follow below them.
    QCOMPARE(rows.texts.mid(0, expectedRows.size()), expectedRows);
    // One line height from each row to the next.
    const int step = FontMetricsMeasure().lineHeight({pp::clues_font, clueSize});
    for (qsizetype i = 1; i < expectedRows.size(); ++i)
        QVERIFY2(std::abs(rows.tops.at(i) - rows.tops.at(i - 1) - step) < 0.5, qPrintable(rows.texts.at(i)));
    // The title's words on one line.
    QList<double> titleTops;
    // Every title word must share one top: the CR does not break the title's line.
    for (const PdfWord &word : pdfWords(pdf, 1))
        if (word.text.contains(QLatin1String("Sunday")) || word.text.contains(QLatin1String("Puzzle")))
            titleTops.append(word.top);
    QVERIFY(!titleTops.isEmpty());
    QCOMPARE(titleTops.count(titleTops.first()), titleTops.size());
}

// A clue of as many lines as page one holds below its Down heading fills it, line by line, and the next
// clue starts the continuation page.
void TestPrintWindow::clueOfManyLinesFillsPageOne()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("poppler-utils (pdftotext) is needed; tools/tavelin.sh installs it");
    // Without word lengths no suffix is added to the last line.
    pp::include_word_lengths = false;
    pp::clues_font_size = 14;
    FontMetricsMeasure measure;
    const int step = measure.lineHeight({pp::clues_font, 14});
    const print_layout::PageArea area = print_layout::current_page_area();
    // Where the printer's page one starts its clue columns below the grid.
    const int clueTop =
        print_layout::lay_out_page_one_grid(area, measure, {print_layout::Target::Printer}, {}).clue_top;
    // Lines that fit below the clue top, less one for the Down heading. For instance, a 734 high
    // area, a clue top of 400 and lines of 16 give 334 / 16 = 20, and 19 for the clue.
    const int room = (area.height - clueTop) / step - 1;
    // A clue of fewer than 11 lines would test little, so the slot requires more.
    QVERIFY(room > 10);
    QStringList lines;
    for (int i = 1; i <= room; ++i)
        lines.append(QStringLiteral("line %1").arg(i, 2, 10, QLatin1Char('0')));
    // CR breaks between the lines make the clue exactly that many lines.
    Globals::the_clues[1] = lines.join(QLatin1Char('\r'));
    PrintWindow *window = openWindow();
    chooseClueSize(window, 14);

    PrintFixtures::GivenLinesMeasure expected;
    expected.given.insert(print_layout::clue_text(1), lines);
    QCOMPARE(window->print_canvas->image(),
             PrintFixtures::previewPageOne(window->print_canvas->image(), expected));
    // The next clue does not fit on page one, so a continuation page is needed.
    QVERIFY(window->next_page_button->isEnabled());

    const double downStart = downColumnStart();
    const QTemporaryDir folder;
    const QString pdf = printToPdf(window, folder);
    QVERIFY(!pdf.isEmpty());
    // Page one: the heading, then the clue, one line a row.
    const PdfRows pageOne = downColumn(pdf, 1, downStart);
    const QStringList expectedRows =
        QStringList{QStringLiteral("Down"), QStringLiteral("1. ") + lines.first()} + lines.mid(1);
    QCOMPARE(pageOne.texts, expectedRows);
    for (qsizetype i = 1; i < pageOne.tops.size(); ++i)
        QVERIFY2(std::abs(pageOne.tops.at(i) - pageOne.tops.at(i - 1) - step) < 0.5,
                 qPrintable(pageOne.texts.at(i)));
    // Page two: the Down list goes on with its next clue.
    QCOMPARE(downColumn(pdf, 2, downStart).texts.mid(0, 2),
             (QStringList{QStringLiteral("Down"), QStringLiteral("2. Clue 2")}));
}

void TestPrintWindow::tallClueGoesOnOverPages_data()
{
    QTest::addColumn<QString>("kind"); // "lines": 60 lines; "paragraph": a first paragraph of 300 words
    // The Down clues that are made tall.
    QTest::addColumn<QList<int>>("tall");
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("clueSize");
    QTest::newRow("60 lines, two columns") << "lines" << QList<int>{1, 2, 3} << false << 14;
    QTest::newRow("60 lines, one column") << "lines" << QList<int>{1, 2, 3} << true << 14;
    QTest::newRow("60 lines at 24 points") << "lines" << QList<int>{1, 2} << false << 24;
    QTest::newRow("paragraph, two columns") << "paragraph" << QList<int>{1} << false << 24;
    QTest::newRow("paragraph, one column") << "paragraph" << QList<int>{1} << true << 24;
}

// Down clues taller than a page print every line, in order, once, in the preview and on paper: the lines
// that fit below the list's heading, the rest at the top of the list's place on the following pages, not
// numbered again, the word length after the last line and the next clue below it.
void TestPrintWindow::tallClueGoesOnOverPages()
{
    QFETCH(QString, kind);
    QFETCH(QList<int>, tall);
    QFETCH(bool, single);
    QFETCH(int, clueSize);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("poppler-utils (pdftotext) is needed; tools/tavelin.sh installs it");
    // Builds a tall clue of CR-separated parts: 60 lines "p001 line" to "p060 line", or a 300-word
    // first paragraph and two short ones.
    const auto tallClue = [&kind](int i) {
        QStringList parts;
        if (kind == QLatin1String("lines")) {
            for (int line = 1; line <= 60; ++line)
                parts.append(QStringLiteral("p%1 line").arg(line, 3, 10, QLatin1Char('0')));
        } else {
            QStringList words;
            for (int word = 1; word <= 300; ++word)
                words.append(QStringLiteral("w%1").arg(word, 3, 10, QLatin1Char('0')));
            parts = {words.join(QLatin1Char(' ')), QStringLiteral("second paragraph of %1").arg(i),
                     QStringLiteral("third paragraph")};
        }
        return parts.join(QLatin1Char('\r'));
    };
    // A 7 x 7 crossword without blocks: Down clues 1 to 7 in row 1, the Across list fits on page one.
    GridPicture::loadCrossword(PrintFixtures::latticePicture(7, 8), [&](int i) {
        return tall.contains(i) ? tallClue(i) : QStringLiteral("Clue %1").arg(i);
    });
    QCOMPARE(Globals::total_down_words, 7);
    Globals::print_title = QStringLiteral("Tall Clues");
    pp::single_column = single;
    PrintWindow *window = openWindow();
    chooseClueSize(window, clueSize);
    // The clue style at the chosen size, used both for measuring and for drawing the expected
    // preview.
    const TextStyle style{pp::clues_font, clueSize};

    // The Down list as its clues break into lines, each line a row, the number before the first.
    FontMetricsMeasure measure;
    const int step = measure.lineHeight(style);
    struct Clue
    {
        QString number;
        QStringList lines;
    };
    QList<Clue> clues;
    QStringList expectedWords;
    for (int i = 1; i <= 7; ++i) {
        // The printed number of the clue's cell in row 1, and the clue's lines at the width of the
        // right column.
        clues.append({QStringLiteral("%1. ").arg(Globals::numbers(1, i)),
                      measure.lines(style, print_layout::clue_text(i), pp::right_clue_width)});
        // Every word of the Down list in order, numbers included, as pdftotext should report them.
        expectedWords += (clues.last().number + print_layout::clue_text(i)).simplified().split(u' ');
    }
    // The first clue is taller than a whole printable page of 734 points.
    QVERIFY(clues.first().lines.size() > 734 / step);

    // The preview: each continuation page holds, below "Down", the lines that fit of the clue it goes on
    // with, then whole clues while they fit.
    qsizetype clue = 0;
    qsizetype done = 0; // lines of that clue on earlier pages
    QVERIFY(window->next_page_button->isEnabled());
    // Pages through the preview until every clue is placed or there is no next page.
    while (clue < clues.size() && window->next_page_button->isEnabled()) {
        QTest::mouseClick(window->next_page_button, Qt::LeftButton);
        const QByteArray where = "preview page " + QByteArray::number(pp::current_page + 1);
        // Lays out the page as the window did, resuming from the page data the window stored for
        // this page.
        const print_layout::LaidOutPage laidOut = print_layout::lay_out_continuation_page(
            print_layout::current_page_area(), measure, {print_layout::Target::Preview}, [] {
                print_layout::PageState start = print_layout::stored_state();
                start.resume = pp::page_data[pp::current_page];
                return start;
            }());
        // The title and the heading as laid out, the clue lines where they are expected.
        DrawingList expected;
        int y = 0;
        // Keeps the layout's drawing up to and including the Down heading, and starts the clue
        // lines one line below it.
        for (const DrawOp &op : laidOut.operations) {
            if (op.kind == DrawOp::Kind::Text && op.text == QLatin1String("Down")) {
                expected.append(op);
                y = op.y + step;
                break;
            }
            expected.append(op);
        }
        QVERIFY2(y > 0, where + ": no Down heading");
        // Whole lines that fit below the heading.
        const qsizetype room = (print_layout::current_page_area().height - y) / step;
        qsizetype free = room;
        for (bool first = true; clue < clues.size(); first = false) {
            const qsizetype left = clues.at(clue).lines.size() - done;
            // Only the first clue on a page may be split; a later clue goes on only when all its
            // remaining lines fit.
            if (!first && left > free)
                break;
            // At least one line is taken even without room. For example, with 30 lines free and 50
            // left of a continuing clue, 30 are taken here and the next page starts with the other
            // 20.
            const qsizetype take = std::min(left, std::max<qsizetype>(free, 1));
            // The number is drawn only on the page where the clue starts, never again on a later
            // page.
            if (done == 0)
                expected.append(DrawOp::textAt(pp::right_number_start, y, clues.at(clue).number, style));
            for (qsizetype k = done; k < done + take; ++k) {
                expected.append(DrawOp::textAt(pp::right_clue_start, y, clues.at(clue).lines.at(k), style));
                y += step;
            }
            free -= take;
            done += take;
            // A clue not yet finished ends the page.
            if (done < clues.at(clue).lines.size())
                break;
            ++clue;
            done = 0;
        }
        // The expected page is drawn on white at the canvas's size and format and must equal the
        // preview exactly.
        QImage image(window->print_canvas->image().size(), window->print_canvas->image().format());
        image.fill(Qt::white);
        QPainter painter(&image);
        PrintFixtures::paintEveryLine(painter, expected, measure);
        painter.end();
        QVERIFY2(window->print_canvas->image() == image, where);
    }
    QCOMPARE(clue, qsizetype(clues.size()));
    QVERIFY(!window->next_page_button->isEnabled());
    // The tall clues may not spread over more than eleven pages.
    QVERIFY(pp::current_page <= 10);

    // On paper: every word of the Down list once, in order, each page's below its heading.
    const double downStart =
        single ? letterPage().margins().left() + pp::left_number_start : downColumnStart();
    const QTemporaryDir folder;
    const QString pdf = printToPdf(window, folder);
    QVERIFY(!pdf.isEmpty());
    const int pages = pdfPages(pdf).toInt();
    QVERIFY(pages > 2);
    QStringList printedWords;
    for (int page = 1; page <= pages; ++page) {
        const PdfRows rows = downColumn(pdf, page, downStart);
        // Pages without a Down heading are skipped.
        if (rows.texts.isEmpty())
            continue;
        QCOMPARE(rows.texts.first(), QStringLiteral("Down"));
        for (qsizetype i = 1; i < rows.texts.size(); ++i) {
            printedWords += rows.texts.at(i).split(u' ');
            // Rows are one line height apart on every page.
            QVERIFY2(std::abs(rows.tops.at(i) - rows.tops.at(i - 1) - step) < 0.5,
                     qPrintable(QStringLiteral("page %1: %2").arg(page).arg(rows.texts.at(i))));
        }
    }
    // Every word, once and in order, across all pages.
    QCOMPARE(printedWords, expectedWords);
}

void TestPrintWindow::tallTitlePrintsGridAndEveryClue_data()
{
    QTest::addColumn<int>("titleLength");
    QTest::addColumn<bool>("single");
    QTest::newRow("1,400 characters, one column") << 1400 << true;
    QTest::newRow("2,000 characters") << 2000 << false;
    QTest::newRow("12,000 characters") << 12000 << false;
}

// A pasted title of thousands of characters, measured as tens or hundreds of lines: the preview and the
// printed page one hold the grid, and every clue is printed once, on the sheet.
void TestPrintWindow::tallTitlePrintsGridAndEveryClue()
{
    QFETCH(int, titleLength);
    QFETCH(bool, single);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("poppler-utils (pdftotext) is needed; tools/tavelin.sh installs it");
    // Each clue one word of its own.
    for (qsizetype i = 1; i < Globals::the_clues.size(); ++i)
        Globals::the_clues[i] = QStringLiteral("clue%1").arg(i);
    Globals::print_title = longTitle(titleLength);
    pp::single_column = single;
    PrintWindow *window = openWindow();
    const int cells = Globals::CW_Size;
    // The grid still fits on page one below the tall title.
    QVERIFY(pp::start_y_sofar + cells * pp::print_cell_width <= print_layout::current_page_area().height);
    QVERIFY(window->next_page_button->isEnabled());

    const QTemporaryDir folder;
    const QString pdf = printToPdf(window, folder);
    QVERIFY(!pdf.isEmpty());
    const int pages = pdfPages(pdf).toInt();
    QVERIFY(pages > 1);
    const QRectF sheet = letterPage().fullRectPoints();
    // True when the word's box lies on the 612 x 792 sheet.
    const auto onSheet = [&sheet](const PdfWord &word) {
        return word.left >= 0 && word.left < sheet.width() && word.top >= 0 && word.bottom <= sheet.height();
    };

    // Page one: every number of the grid, on the sheet.
    QStringList expectedNumbers;
    // Every number of the grid as text.
    for (int r = 1; r <= cells; ++r)
        for (int c = 1; c <= cells; ++c)
            if (Globals::numbers(r, c) > 0)
                expectedNumbers.append(QString::number(Globals::numbers(r, c)));
    // Only bare digits are taken for grid numbers; clue numbers print with a period, as "1.", and
    // are not matched.
    static const QRegularExpression bareNumber(QStringLiteral("^\\d+$"));
    QStringList gridNumbers;
    for (const PdfWord &word : pdfWords(pdf, 1))
        if (bareNumber.match(word.text).hasMatch()) {
            QVERIFY2(onSheet(word), qPrintable(word.text));
            gridNumbers.append(word.text);
        }
    // Sorted, since the grid's numbers are compared without regard to position.
    std::sort(expectedNumbers.begin(), expectedNumbers.end());
    std::sort(gridNumbers.begin(), gridNumbers.end());
    QCOMPARE(gridNumbers, expectedNumbers);

    // Every clue on one page, on the sheet.
    QStringList expectedClues;
    for (qsizetype i = 1; i < Globals::the_clues.size(); ++i)
        expectedClues.append(Globals::the_clues.at(i));
    QStringList printedClues;
    for (int page = 1; page <= pages; ++page)
        for (const PdfWord &word : pdfWords(pdf, page))
            if (word.text.startsWith(QLatin1String("clue"))) {
                QVERIFY2(onSheet(word), qPrintable(QStringLiteral("page %1: %2").arg(page).arg(word.text)));
                printedClues.append(word.text);
            }
    std::sort(expectedClues.begin(), expectedClues.end());
    std::sort(printedClues.begin(), printedClues.end());
    // Every clue exactly once across all pages.
    QCOMPARE(printedClues, expectedClues);
}

void TestPrintWindow::titleLeavingRoomPrintsAsBefore_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QByteArray>("hash");
    QTest::newRow("two columns") << false << 6 << QByteArray("626f94f2985766d35c8295dccfbc1dbca0f9e77e");
    QTest::newRow("one column") << true << 7 << QByteArray("6ded1e925a819b2f616d7af179054f06cf0049a8");
}

// A title of 300 characters, several lines at its measuring width, leaves room for the grid and the
// clues: the printed pages hold the same words in the same places as they always have.
void TestPrintWindow::titleLeavingRoomPrintsAsBefore()
{
    QFETCH(bool, single);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("poppler-utils (pdftotext) is needed; tools/tavelin.sh installs it");
    // Each clue is lengthened by the same four phrases, which spreads the clues over several
    // pages.
    for (qsizetype i = 1; i < Globals::the_clues.size(); ++i)
        Globals::the_clues[i] += QStringLiteral(" with more words").repeated(4);
    // 300 characters, 342 of the sentence cut to 300.
    Globals::print_title = longTitle(300);
    pp::single_column = single;
    PrintWindow *window = openWindow();
    const QTemporaryDir folder;
    const QString pdf = printToPdf(window, folder);
    QVERIFY(!pdf.isEmpty());
    QTEST(pdfPages(pdf).toInt(), "pages");
    const QByteArray boxes = pdfWordBoxes(pdf);
    QVERIFY(!boxes.isEmpty());
    // The digest of every page's word boxes pins the words and their exact places; any change in
    // layout changes it.
    QTEST(QCryptographicHash::hash(boxes, QCryptographicHash::Sha1).toHex(), "hash");
}

// Creates the application object and runs the slots in declared order; the moc include supplies
// the Q_OBJECT code for the class in this file.
QTEST_MAIN(TestPrintWindow)
#include "tst_print_window.moc"
