/*
 * Drives the crossword app's template feature end to end through its real windows: saving the
 * current grid as a template file, opening the template browser, stepping and filtering its
 * catalogue, previewing grids, and loading a template into the main grid. Each case starts from a
 * fresh app state given by MainWindowFixture::startCase and an emptied templates folder, with the
 * template clock pinned so saved file names can be predicted. Template files are either built with
 * TemplateFile::build and saved through XMLDictionary, or written as raw property-list text to
 * reach the loader's refusal paths. Results are checked through globals, widget texts, canvas
 * pixels and the messages recorded by ScriptedPrompts.
 */
#include "GridPicture.h"
#include "HelpClicks.h"
#include "ListRows.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "TestPictures.h"

#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "framework/HelpButton.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/Globals.h"
#include "model/GridMethods.h"
#include "shell/App.h"
#include "storage/PlistLimits.h"
#include "storage/XMLDictionary.h"
#include "storage/XMLPreferences.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateWindow.h"
#include "word_fill/WordsWindow.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <sys/stat.h>

// Saving the grid as a template, the no-templates dialog, the browser "View the Templates" with its
// catalogue, preview, stepping and filter, and loading a template as the crossword's grid.
class TestTemplateWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void saveAsTemplate();
    void noTemplates_data();
    void noTemplates();
    void catalogueAndStepping();
    void sizeFilter();
    void emptyCatalogue();
    void preview_data();
    void preview();
    void unreadableTemplateShown();
    void browsingKeepsCrosswordStatistics();
    void loadTheCW_data();
    void loadTheCW();
    void loadRefused_data();
    void loadRefused();
    void loadMovesAvailableWords();
    void useThisTemplate_data();
    void useThisTemplate();
    void useRefusedKeepsBrowserOpen();
    void saveChangeAndLoadBack();
    void boundsAndHelp();
    void helpButtonHandlers_data();
    void helpButtonHandlers();
    void movesStoredByEventMoved();
    void screenshot();

private:
    // Recorder of the prompts shown during a case; replaced in each init by the fixture, so it
    // holds only the current case's messages.
    ScriptedPrompts *m_prompts = nullptr;
};

namespace {

// The fixed time the template clock returns in every case, so saved template names do not depend
// on when the tests run.
const QDateTime march5(QDate(2023, 3, 5), QTime(9, 4, 3));

QString folder()
{
    // Every case writes and reads templates only under this folder, which init empties first.
    return TestFiles::supportFolder() + QStringLiteral("/templates");
}

QString templatePath(const QString &name)
{
    return folder() + QLatin1Char('/') + name;
}

// A template file of the rows (a '#' a block) with the given statistics.
bool writeTemplate(const QString &name, const QStringList &rows, int downWords = 0, int acrossWords = 0,
                   const QList<QPair<int, int>> &downLengths = {})
{
    // Block grids are 1-based, so picture row r and column c land in cell (r + 1, c + 1); any
    // character other than '#' leaves the cell white.
    Globals::BlockGrid blocks;
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            blocks(r + 1, c + 1) = rows.at(r).at(c) == QLatin1Char('#');
    TemplateFile::WordStatistics statistics;
    statistics.down_words = downWords;
    statistics.across_words = acrossWords;
    // The total is kept as the sum of the two counts, as the browser's "There are N words" label
    // expects.
    statistics.total_words = downWords + acrossWords;
    // Each (length, count) pair fills one down-length slot; e.g. {{5, 4}, {7, 6}} makes the
    // browser list "4 of 5 characters" and "6 of 7 characters".
    for (const auto &[length, count] : downLengths)
        statistics.totals_down[std::size_t(length)] = count;
    // Across words are all filed under the grid's full width, so a 7-row picture with 6 across
    // words shows as "6 of 7 characters".
    statistics.totals_across[std::size_t(rows.size())] = acrossWords;
    // The folder is made first because init removes it; the result is false if either the folder
    // or the save fails, so callers can wrap the call in QVERIFY.
    return QDir().mkpath(folder()) &&
           XMLDictionary::SaveXML(TemplateFile::build(int(rows.size()), blocks, statistics),
                                  templatePath(name), true, BoundedFile::templateFile);
}

QStringList popupRows(const TemplateWindow *window)
{
    QStringList rows;
    // Item texts in popup order, including the first "All Templates" row.
    for (int i = 0; i < window->template_size_popup->count(); ++i)
        rows.append(window->template_size_popup->itemText(i));
    return rows;
}

QStringList buttonStates(const TemplateWindow *window)
{
    QStringList enabled;
    // Only enabled buttons are listed, in the fixed order previous, next, use; the texts keep
    // their own spacing ("Next ", "Prev."), so expected lists must match them exactly.
    for (const QPushButton *button :
         {window->prev_push_button, window->next_push_button, window->PushButton1})
        if (button->isEnabled())
            enabled.append(button->text());
    return enabled;
}

QStringList labels(const TemplateWindow *window)
{
    // Fixed order: tally ("1 of 4"), grid size, total words, down words, across words; tests slice
    // this list by position.
    return {window->tally_text->text(), window->grid_size_text->text(), window->total_words_text->text(),
            window->down_words_text->text(), window->across_words_text->text()};
}

// The preview's cells as a picture, read from the canvas's pixels.
QStringList previewPicture(TemplateWindow *window)
{
    QStringList rows;
    // The preview's size and cell size come from the globals the browser sets for the shown
    // template, not from the template file.
    const int n = Globals::prev_cw_Size;
    const int cell = Globals::prev_cw_grid_size;
    for (int r = 1; r <= n; ++r) {
        QString row;
        for (int c = 1; c <= n; ++c) {
            // Samples the middle of each cell, skipping the canvas's 1-pixel border: with 25-pixel
            // cells, cell (1, 1) is read at (13, 13) and cell (2, 1) at (38, 13).
            const QColor colour =
                window->preview_canvas->pixel((c - 1) * cell + 1 + cell / 2, (r - 1) * cell + 1 + cell / 2);
            // Only pure black counts as a block; any other colour reads as a white cell.
            row += colour == QColor(Qt::black) ? QLatin1Char('#') : QLatin1Char('.');
        }
        rows.append(row);
    }
    return rows;
}

TemplateFile::WordStatistics modelStatistics()
{
    // The word statistics of the crossword currently in the model, used to show that an action
    // left them as they were.
    return TemplateFile::WordStatistics::ofModel();
}

// A 7 x 7 picture with blocks in the four corners and the centre.
const QStringList sevenCorners{"#.....#", ".......", ".......", "...#...", ".......", ".......", "#.....#"};
// A 7 x 7 picture with bars of two blocks at the top and bottom of the middle column, so its
// preview is easy to tell apart from sevenCorners.
const QStringList sevenBars{"...#...", "...#...", ".......", ".......", ".......", "...#...", "...#..."};

} // namespace

void TestTemplateWindow::initTestCase()
{
    // The app is started once and shared by every case; each case resets it in init.
    QVERIFY(MainWindowFixture::startApp());
}

void TestTemplateWindow::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::stopApp());
}

void TestTemplateWindow::init()
{
    // Each case gets a fresh prompt recorder; a null return fails the case before anything else
    // runs.
    m_prompts = MainWindowFixture::startCase();
    QVERIFY(m_prompts);
    // No template survives from an earlier case, so each case's catalogue holds only the files it
    // writes.
    QDir(folder()).removeRecursively();
    // With the clock pinned, a 7 x 7 grid saved now is named "07532023943.tvt": "07" for the size,
    // then 5, 3, 2023, 9, 4, 3 from march5's day, month, year, hour, minute and second.
    TemplateFile::setClock([] { return march5; });
}

void TestTemplateWindow::cleanup()
{
    // Windows a case left open would otherwise be found by the next case's open_template_window.
    MainWindowFixture::closeOtherWindows();
    // The clock, help runner and prompts are global hooks, so they are undone here for the next
    // case and the other tests.
    TemplateFile::setClock(nullptr);
    HelpButton::setRunner(nullptr);
    Prompts::install(nullptr);
}

void TestTemplateWindow::saveAsTemplate()
{
    MainWindow *window = main_window();
    GridPicture::load(sevenCorners);
    // Non-default words and a clean saved flag let the case show that saving a template touches
    // neither.
    Globals::the_words = {QString(), "abc"};
    Globals::app_needs_saved = false;
    window->save_as_template_pushbutton->click();
    // A second save in the same pinned second cannot reuse the name, so it gets the "-2" suffix
    // rather than replacing the first file.
    window->save_as_template_pushbutton->click();
    QCOMPARE(m_prompts->messages(),
             (QStringList{"template saved as '07532023943.tvt'", "template saved as '07532023943-2.tvt'"}));
    // The grid was numbered and its statistics shown; nothing else changed.
    QVERIFY(Globals::total_words_in_cw > 0);
    // Saving numbers the grid and shows its statistics in the main window as a side effect.
    QCOMPARE(window->total_words_text->text(),
             QString("There are %1 words in this 7 x 7 crossword").arg(Globals::total_words_in_cw));
    QVERIFY(!Globals::app_needs_saved);
    QCOMPARE(Globals::the_words, (QStringList{QString(), "abc"}));
    const std::optional<TemplateFile::Template> saved = TemplateFile::read(templatePath("07532023943.tvt"));
    QVERIFY(saved);
    QCOMPARE(saved->rows, 7);
    // The saved file's statistics equal the model's own, so the browser will show the same numbers
    // as the main window.
    QVERIFY(saved->statistics == modelStatistics());

    // A folder that cannot be made.
    QDir(folder()).removeRecursively();
    // A plain file where the folder should be stops the folder from being made, which leads to the
    // "Failed to save" message.
    QVERIFY(TestFiles::writeFile(folder(), "in the way"));
    m_prompts->shown.clear();
    window->save_as_template_pushbutton->click();
    QCOMPARE(m_prompts->messages(), QStringList{"Failed to save"});
    // Removed so the next case can create the folder again.
    QFile::remove(folder());
}

void TestTemplateWindow::noTemplates_data()
{
    QTest::addColumn<bool>("makeFolder");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("dialog");
    // The dialog appears when there is no folder, when the folder is empty, or when it holds only
    // ".DS_Store"; any other entry, even one that is no template, opens the browser instead.
    QTest::newRow("no folder") << false << QStringList() << true;
    QTest::newRow("empty folder") << true << QStringList() << true;
    QTest::newRow(".DS_Store only") << true << QStringList{".DS_Store"} << true;
    QTest::newRow(".DS_Store and a template") << true << QStringList{".DS_Store", "07532023943.tvt"} << false;
    QTest::newRow("one file that is no template") << true << QStringList{"notes.txt"} << false;
}

void TestTemplateWindow::noTemplates()
{
    QFETCH(bool, makeFolder);
    QFETCH(QStringList, items);
    QFETCH(bool, dialog);
    if (makeFolder)
        QVERIFY(QDir().mkpath(folder()));
    for (const QString &item : items)
        QVERIFY(item.endsWith(".tvt") ? writeTemplate(item, sevenCorners)
                                      : TestFiles::writeFile(templatePath(item), "x"));
    main_window()->display_templates_pushbutton->click();
    if (!dialog) {
        // With something in the folder the browser opens and no prompt is shown.
        QVERIFY(open_template_window());
        QVERIFY(m_prompts->shown.isEmpty());
        return;
    }
    QVERIFY(!open_template_window());
    QCOMPARE(m_prompts->shown.size(), 1);
    const ScriptedPrompts::Shown &shown = m_prompts->shown.first();
    QCOMPARE(shown.kind, QString("caution"));
    QCOMPARE(shown.message, QString("There are no templates"));
    // The explanation uses "\r\r" as its paragraph break, so the text must match byte for byte.
    QCOMPARE(
        shown.explanation,
        QString("Either there are no templates or there is no template folder in the Application Support "
                "area.\r\rSaving the current grid as a template will create the required folder and fix "
                "this issue"));
    QCOMPARE(shown.icon, int(Prompts::CautionIcon));
    QCOMPARE(shown.buttons, QStringList{"OK"});
}

void TestTemplateWindow::catalogueAndStepping()
{
    // Four templates of three sizes, plus two files that must not count, give a catalogue of four
    // and popup rows for sizes 7, 15 and 33.
    QVERIFY(writeTemplate("07532023943.tvt", sevenCorners, 10, 12, {{5, 4}, {7, 6}}));
    QVERIFY(writeTemplate("0711202400.tvt", sevenBars, 8, 6, {{3, 8}}));
    QVERIFY(writeTemplate("1521112023143015.tvt", GridPicture::uniform(15, '.'), 15, 15, {{15, 15}}));
    QVERIFY(writeTemplate("3331122025235959.tvt", GridPicture::uniform(33, '.'), 33, 33, {{33, 33}}));
    QVERIFY(TestFiles::writeFile(templatePath(".DS_Store"), "x"));
    QVERIFY(TestFiles::writeFile(templatePath("notes.txt"), "x"));

    main_window()->display_templates_pushbutton->click();
    TemplateWindow *window = open_template_window();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("View the Templates"));
    // The form's 270 x 576, wider only by what the lists need for their headings where the font is
    // wider than the form's; the lists keep their 6-pixel gap and the window its 20-pixel margin.
    const QRect down = window->Listbox_down->geometry();
    const QRect across = window->Listbox_across->geometry();
    QCOMPARE(down.topLeft(), QPoint(20, 389));
    // QRect::right() is left + width - 1, so the 6-pixel gap puts the across list at down.right()
    // + 7.
    QCOMPARE(across.topLeft(), QPoint(down.right() + 7, 389));
    QVERIFY(down.width() >= 112 && across.width() >= 112);
    // Likewise a 20-pixel right margin makes the width across.right() + 21.
    QCOMPARE(window->size(), QSize(across.right() + 21, 576));
    QCOMPARE(popupRows(window),
             (QStringList{"All Templates", "7 x 7  Templates", "15x 15 Templates", "33 x 33 Templates"}));
    QCOMPARE(window->template_size_popup->currentIndex(), 0);
    QCOMPARE(Globals::count_of_templates, 4);
    // On the first template there is no "Prev." button.
    QCOMPARE(buttonStates(window), (QStringList{"Next ", "Use this Template"}));
    // Name order: "0711..." before "0753...".
    QCOMPARE(labels(window),
             (QStringList{"1 of 4", "The size of the grid = 7 x 7", "There are 14 words in this crossword",
                          "There are 8 down words", "There are 6 across words"}));
    QCOMPARE(listRows(*window->Listbox_down), QStringList{"8 of 3 characters"});
    QCOMPARE(listRows(*window->Listbox_across), QStringList{"6 of 7 characters"});
    QCOMPARE(window->Listbox_down->Heading(0), QString(" Down Words Details"));
    QCOMPARE(window->Listbox_across->Heading(0), QString("Across Words Details"));
    QCOMPARE(previewPicture(window), sevenBars);

    window->next_push_button->click();
    QCOMPARE(labels(window).first(), QString("2 of 4"));
    QCOMPARE(listRows(*window->Listbox_down), (QStringList{"4 of 5 characters", "6 of 7 characters"}));
    QCOMPARE(previewPicture(window), sevenCorners);
    QCOMPARE(buttonStates(window), (QStringList{"Prev.", "Next ", "Use this Template"}));
    // Two more steps reach the last of the four templates, the 33 x 33 one, where "Next " is
    // disabled.
    window->next_push_button->click();
    window->next_push_button->click();
    QCOMPARE(labels(window).mid(0, 2), (QStringList{"4 of 4", "The size of the grid = 33 x 33"}));
    QCOMPARE(buttonStates(window), (QStringList{"Prev.", "Use this Template"}));
    window->prev_push_button->click();
    window->prev_push_button->click();
    window->prev_push_button->click();
    // Three steps back from 4 return to the first template, and "Prev." is disabled again.
    QCOMPARE(Globals::current_template, 1);
    QCOMPARE(buttonStates(window), (QStringList{"Next ", "Use this Template"}));
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestTemplateWindow::sizeFilter()
{
    QVERIFY(writeTemplate("07532023943.tvt", sevenCorners));
    QVERIFY(writeTemplate("0711202400.tvt", sevenBars));
    QVERIFY(writeTemplate("1521112023143015.tvt", GridPicture::uniform(15, '.')));
    // Its name starts with "5" but its grid is 7 x 7; the browser files it under neither the 7 nor
    // the 15 popup row.
    QVERIFY(writeTemplate("5x.txt", GridPicture::uniform(7, '.')));
    main_window()->display_templates_pushbutton->click();
    TemplateWindow *window = open_template_window();
    QVERIFY(window);
    // The 5 is listed among all templates but has no row of its own.
    QCOMPARE(Globals::count_of_templates, 4);
    QCOMPARE(popupRows(window), (QStringList{"All Templates", "7 x 7  Templates", "15x 15 Templates"}));

    // Row 2 is "15x 15 Templates": choosing it narrows the catalogue to the one 15 x 15 template
    // and, with a single template, leaves only "Use this Template" enabled.
    window->template_size_popup->setCurrentIndex(2);
    QCOMPARE(Globals::templates_to_display, 15);
    QCOMPARE(Globals::count_of_templates, 1);
    QCOMPARE(window->template_size_popup->currentIndex(), 2);
    QCOMPARE(labels(window).mid(0, 2), (QStringList{"1 of 1", "The size of the grid = 15 x 15"}));
    QCOMPARE(buttonStates(window), QStringList{"Use this Template"});

    // Row 1 narrows it to the two 7 x 7 templates; the popup keeps all of its rows whichever size
    // is chosen.
    window->template_size_popup->setCurrentIndex(1);
    QCOMPARE(Globals::count_of_templates, 2);
    QCOMPARE(window->template_size_popup->currentIndex(), 1);
    QCOMPARE(popupRows(window), (QStringList{"All Templates", "7 x 7  Templates", "15x 15 Templates"}));
    QCOMPARE(buttonStates(window), (QStringList{"Next ", "Use this Template"}));

    // "Load a  Template" goes back to every size.
    main_window()->display_templates_pushbutton->click();
    QCOMPARE(Globals::templates_to_display, 0);
    QCOMPARE(Globals::count_of_templates, 4);
    QCOMPARE(window->template_size_popup->currentIndex(), 0);
}

void TestTemplateWindow::emptyCatalogue()
{
    QVERIFY(TestFiles::writeFile(templatePath(".DS_Store"), "x"));
    QVERIFY(TestFiles::writeFile(templatePath("notes.txt"), "x"));
    // Even a ".tvt" file is not counted here, so the catalogue is empty while the browser still
    // opens.
    QVERIFY(TestFiles::writeFile(templatePath("0.tvt"), "x"));
    main_window()->display_templates_pushbutton->click();
    TemplateWindow *window = open_template_window();
    QVERIFY(window);
    QCOMPARE(Globals::count_of_templates, 0);
    QCOMPARE(popupRows(window), QStringList{"All Templates"});
    QCOMPARE(buttonStates(window), QStringList());
    // Nothing to use: the button is disabled and its handler does nothing.
    const int size = Globals::CW_Size;
    // Called directly because clicking a disabled button does nothing; the handler itself must
    // also leave the grid size alone and keep the browser open.
    window->PushButton1_Action();
    QCOMPARE(Globals::CW_Size, size);
    QVERIFY(open_template_window());
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestTemplateWindow::preview_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QRect>("place");
    // Each row gives the cell size chosen for a grid size and where the preview canvas lands; the
    // canvas side is size * cell + 2, e.g. 7 * 25 + 2 = 177, and it sits roughly centred on (135,
    // 115).
    QTest::newRow("7") << 7 << 25 << QRect(47, 27, 177, 177);
    QTest::newRow("15") << 15 << 15 << QRect(22, 2, 227, 227);
    QTest::newRow("21") << 21 << 11 << QRect(20, 0, 233, 233);
    QTest::newRow("29") << 29 << 7 << QRect(33, 13, 205, 205);
    QTest::newRow("33") << 33 << 7 << QRect(20, 0, 233, 233);
    // An even size keeps the cell size of the template before it (the 9 x 9 one).
    QTest::newRow("16") << 16 << 25 << QRect(-65, -85, 402, 402);
}

void TestTemplateWindow::preview()
{
    QFETCH(int, size);
    QFETCH(int, cell);
    QFETCH(QRect, place);
    QStringList rows = GridPicture::uniform(size, '.');
    // Blocks at two opposite corners and just right of the centre make a picture that is not
    // symmetric, so a flipped or shifted preview would fail.
    rows[0][0] = QLatin1Char('#');
    rows[size - 1][size - 1] = QLatin1Char('#');
    rows[size / 2][size / 2 + 1] = QLatin1Char('#');
    // Listed first, whatever the size after it.
    QVERIFY(writeTemplate("00001.tvt", GridPicture::uniform(9, '.')));
    QVERIFY(writeTemplate(TemplateFile::sizePrefix(size) + "1.tvt", rows));
    main_window()->display_templates_pushbutton->click();
    TemplateWindow *window = open_template_window();
    QVERIFY(window);
    // The 9 x 9 template shown first sets the 25-pixel cell size that an even size then keeps.
    QCOMPARE(Globals::prev_cw_grid_size, 25);
    window->next_push_button->click();
    QCOMPARE(Globals::prev_cw_Size, size);
    QCOMPARE(Globals::prev_cw_grid_size, cell);
    QCOMPARE(window->preview_canvas->geometry(), place);
    // Pixels can only be read when the whole canvas lies inside the window, so the picture check
    // is skipped for the 16 x 16 row.
    if (place.left() >= 0)
        QCOMPARE(previewPicture(window), rows);
}

void TestTemplateWindow::unreadableTemplateShown()
{
    QVERIFY(writeTemplate("07532023943.tvt", sevenCorners));
    // Four unreadable entries follow the good template in name order: text that is not a property
    // list, a folder, a template whose rows are out of range, and a fifo.
    QVERIFY(TestFiles::writeFile(templatePath("09bad.tvt"), "not a property list"));
    QVERIFY(QDir().mkpath(templatePath("11 a folder")));
    // The file is then overwritten with a bare 40-row property list, so it reads but is refused
    // for its size.
    QVERIFY(writeTemplate("13 too large", GridPicture::uniform(7, '.')));
    QVERIFY(TestFiles::writeFile(
        templatePath("13 too large"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>rows</key>"
        "<integer>40</integer></dict></plist>\n"));
    // A fifo also checks that the browser refuses it instead of blocking on the read.
    QCOMPARE(::mkfifo(QFile::encodeName(templatePath("15 a fifo")).constData(), 0600), 0);
    main_window()->display_templates_pushbutton->click();
    TemplateWindow *window = open_template_window();
    QVERIFY(window);
    // The unreadable entries still count and are shown, so the tally is out of 5.
    QCOMPARE(Globals::count_of_templates, 5);
    QVERIFY(m_prompts->shown.isEmpty());
    // The message, then the file and why it was refused.
    const QStringList refused{templatePath("09bad.tvt") + ": not a property list",
                              templatePath("11 a folder") + ": Is a directory",
                              templatePath("13 too large") + ": a grid of 40 rows cannot be loaded",
                              templatePath("15 a fifo") + ": not a regular file"};
    for (int i = 2; i <= 5; ++i) {
        m_prompts->shown.clear();
        window->next_push_button->click();
        // Each step onto an unreadable entry shows one message, in which the path and its reason
        // follow a "\r" after "Did not load dictionary file".
        QCOMPARE(m_prompts->messages(), QStringList{"Did not load dictionary file\r" + refused[i - 2]});
        QCOMPARE(labels(window), (QStringList{QString("%1 of 5").arg(i), "The size of the grid = 0 x 0",
                                              "There are 0 words in this crossword", "There are 0 down words",
                                              "There are 0 across words"}));
        QCOMPARE(window->Listbox_down->ListCount(), 0);
        // A refused template shows as a 0 x 0 grid: 0 * cell + 2 gives a 2 x 2 canvas at (135,
        // 115), the centre the other previews are placed around.
        QCOMPARE(window->preview_canvas->geometry(), QRect(135, 115, 2, 2));
        // The cell size stays the 7 x 7 one.
        QCOMPARE(Globals::prev_cw_grid_size, 25);
    }
}

void TestTemplateWindow::browsingKeepsCrosswordStatistics()
{
    MainWindowFixture::fillCrossword(sevenCorners);
    const TemplateFile::WordStatistics before = modelStatistics();
    // Two 15 x 15 templates, so one step of "Next " shows a template of a different size than the
    // 7 x 7 crossword.
    QVERIFY(writeTemplate("1521112023143015.tvt", GridPicture::uniform(15, '.'), 15, 15, {{15, 15}}));
    QVERIFY(writeTemplate("1531112023143015.tvt", GridPicture::uniform(15, '.'), 15, 15, {{15, 15}}));
    main_window()->display_templates_pushbutton->click();
    TemplateWindow *window = open_template_window();
    QVERIFY(window);
    window->next_push_button->click();
    // Showing a template's statistics in the browser leaves the crossword's own statistics
    // unchanged, both while browsing and after cancelling.
    QVERIFY(modelStatistics() == before);
    window->cancel_pushbutton->click();
    QTRY_VERIFY(!open_template_window());
    QVERIFY(modelStatistics() == before);
    QCOMPARE(Globals::CW_Size, 7);
}

void TestTemplateWindow::loadTheCW_data()
{
    QTest::addColumn<bool>("fillPage");
    QTest::addColumn<QByteArray>("entries");
    QTest::addColumn<QStringList>("blocks");
    // In row texts '1' is a block and '0' a white cell; the keys for rows 2 to 4 and 6 to 8 are
    // left out, so those rows load all white.
    const QByteArray nine =
        "<key>rows</key><integer>9</integer><key>row1</key><string>100000001</string>"
        "<key>row5</key><string>000010000</string><key>row9</key><string>100000001</string>";
    const QStringList nineBlocks{"#.......#", ".........", ".........", ".........", "....#....",
                                 ".........", ".........", ".........", "#.......#"};
    QTest::newRow("design page") << false << nine << nineBlocks;
    QTest::newRow("fill page") << true << nine << nineBlocks;
    // Row texts shorter than the grid leave the remaining cells white; rows without a key are all
    // white.
    QTest::newRow("shorter row texts")
        << false
        << QByteArray("<key>rows</key><integer>7</integer><key>row1</key><string>11</string>"
                      "<key>row2</key><string>0001</string>")
        << QStringList{"##.....", "...#...", ".......", ".......", ".......", ".......", "......."};
    // From 25 rows on the main grid uses 22-pixel cells instead of 30.
    QTest::newRow("25: small cells") << false << QByteArray("<key>rows</key><integer>25</integer>")
                                     << GridPicture::uniform(25, '.');
}

void TestTemplateWindow::loadTheCW()
{
    QFETCH(bool, fillPage);
    QFETCH(QByteArray, entries);
    QFETCH(QStringList, blocks);
    MainWindow *window = main_window();
    if (fillPage)
        MainWindowFixture::fillCrossword(sevenCorners);
    else
        GridPicture::load(sevenCorners);
    const QString path = templatePath("09x.tvt");
    QVERIFY(TestFiles::writeFile(path,
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                                     entries + "</dict></plist>\n"));
    // Drawing the old grid first makes sure the canvas later shows the loaded blocks rather than a
    // first paint.
    MainWindowFixture::canvas()->refresh();
    const Globals::TextGrid lettersBefore = Globals::word_grid;
    QVERIFY(window->loadTheCW(path));
    const int n = int(blocks.size());
    QCOMPARE(Globals::CW_Size, n);
    QCOMPARE(GridPicture::blocks(), blocks);
    QCOMPARE(window->size_by_size_txt->text(), QString("%1 x %1").arg(n));
    // The cell size follows the rows: 9 rows give 30-pixel cells and a 9 * 30 + 2 = 272-pixel
    // canvas; 25 rows give 22-pixel cells and 25 * 22 + 2 = 552.
    QCOMPARE(Globals::CW_Grid_Size, n < 25 ? 30 : 22);
    QCOMPARE(MainWindowFixture::canvasGeometry(window).size(),
             QSize(n * Globals::CW_Grid_Size + 2, n * Globals::CW_Grid_Size + 2));
    // The ring of blocks around the new size.
    QVERIFY(Globals::filled(0, 1) && Globals::filled(n + 1, n) && Globals::filled(1, n + 1));
    // Numbered: the statistics describe the loaded blocks.
    QVERIFY(Globals::crossword_numbered);
    QCOMPARE(window->down_words_text->text().isEmpty(), false);
    QCOMPARE(MainWindowFixture::cellColour(window, 1, 1),
             blocks.at(0).at(0) == '#' ? QColor(Qt::black) : QColor(Qt::white));
    // On the fill page loading empties every white cell, so the letters picture equals the blocks
    // picture; on the design page the letters are left as they were.
    if (fillPage)
        QCOMPARE(GridPicture::letters(), blocks); // every white cell emptied
    else
        QVERIFY(Globals::word_grid == lettersBefore);
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestTemplateWindow::loadRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a property list") << "text"
                                         << "not a property list";
    QTest::newRow("missing") << "missing"
                             << "not found";
    QTest::newRow("a folder") << "folder"
                              << "Is a directory";
    QTest::newRow("a fifo") << "fifo"
                            << "not a regular file";
    QTest::newRow("a link to /dev/zero") << "zero"
                                         << "not a regular file";
    QTest::newRow("a dangling link") << "dangling"
                                     << "not found";
    // A link that points to itself is refused with the system's own error text.
    QTest::newRow("a link loop") << "loop"
                                 << "not readable (Too many levels of symbolic links)";
    QTest::newRow("rows missing") << "<key>row1</key><string>1</string>"
                                  << "a grid of 0 rows cannot be loaded";
    // Accepted sizes in this file are 7, 9 and 25; 16 is refused here even though the browser
    // previews a 16 x 16 template.
    QTest::newRow("rows 16") << "<key>rows</key><integer>16</integer>"
                             << "a grid of 16 rows cannot be loaded";
    QTest::newRow("rows 5") << "<key>rows</key><integer>5</integer>"
                            << "a grid of 5 rows cannot be loaded";
    QTest::newRow("rows 35") << "<key>rows</key><integer>35</integer>"
                             << "a grid of 35 rows cannot be loaded";
    QTest::newRow("rows -7") << "<key>rows</key><integer>-7</integer>"
                             << "a grid of -7 rows cannot be loaded";
    // One character more than PlistLimits::textCharacters makes the file too large a text to read.
    QTest::newRow("a row longer than a template holds")
        << "<key>rows</key><integer>9</integer><key>row1</key><string>" +
               QString(PlistLimits::textCharacters + 1, QLatin1Char('1')) + "</string>"
        << "holds a text of more than 1048576 characters";
}

void TestTemplateWindow::loadRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    MainWindow *window = main_window();
    // The crossword, its labels and its canvas image are recorded before the load so a refused
    // load can be shown to change none of them.
    MainWindowFixture::fillCrossword(sevenCorners);
    const QStringList blocks = GridPicture::blocks();
    const QStringList letters = GridPicture::letters();
    const TemplateFile::WordStatistics statistics = modelStatistics();
    const QString label = window->size_by_size_txt->text();
    const QImage picture = MainWindowFixture::canvas()->image();
    const QString path = templatePath("09x.tvt");
    QVERIFY(QDir().mkpath(folder()));
    // Each kind builds its own obstacle at the template's path; "missing" leaves the path empty,
    // and any other kind is taken as property-list entries.
    if (kind == "text")
        QVERIFY(TestFiles::writeFile(path, "rows 9"));
    else if (kind == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == "zero")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == "dangling")
        QVERIFY(QFile::link(templatePath("nowhere.tvt"), path));
    else if (kind == "loop")
        QVERIFY(QFile::link(path, path));
    else if (kind != "missing")
        QVERIFY(TestFiles::writeFile(
            path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                      kind.toUtf8() + "</dict></plist>\n"));
    // A refused load returns false and shows exactly one message with the path and the reason.
    QVERIFY(!window->loadTheCW(path));
    QCOMPARE(m_prompts->messages(), QStringList{"Did not load dictionary file\r" + path + ": " + reason});
    QCOMPARE(Globals::CW_Size, 7);
    QCOMPARE(GridPicture::blocks(), blocks);
    QCOMPARE(GridPicture::letters(), letters);
    QVERIFY(modelStatistics() == statistics);
    QCOMPARE(window->size_by_size_txt->text(), label);
    // Comparing the whole canvas image shows the grid was not redrawn with anything from the
    // refused file.
    QCOMPARE(MainWindowFixture::canvas()->image(), picture);
}

void TestTemplateWindow::loadMovesAvailableWords()
{
    MainWindow *window = main_window();
    QVERIFY(writeTemplate("07532023943.tvt", sevenBars));
    // The fill page with a word list of one word and a clicked cell opens the available-words
    // window, which loading a template must then place.
    MainWindowFixture::loadFillPage(GridPicture::threeLetterCorners());
    Globals::word_list = QStringLiteral("cat\r");
    MainWindowFixture::clickCell(1, 1);
    WordsWindow *words = open_words_window();
    QVERIFY(words);
    words->move(5, 5);
    // Room on the grid's left: the words window stands there, its right edge 2 pixels from the canvas
    // and its top 18 pixels below the canvas's top, as far as the screen allows.
    const QPoint mainPlace = window->pos();
    // Moving the main window right leaves room on its left for the words window.
    window->move(400, 0);
    QVERIFY(window->loadTheCW(templatePath("07532023943.tvt")));
    const QPoint canvas = window->edit_grid_canvas->mapToGlobal(QPoint(0, 0));
    const QRect screen = words->screen()->availableGeometry();
    QCOMPARE(words->geometry().left(), canvas.x() - words->width() - 2);
    // The top is 18 pixels below the canvas's top unless that would push the window's frame past
    // the screen's bottom, in which case it rises to fit.
    QCOMPARE(words->geometry().top(),
             qMin(canvas.y() + 18, screen.bottom() -
                                       (words->frameGeometry().bottom() - words->geometry().bottom()) -
                                       words->height() + 1));
    QVERIFY(screen.contains(words->frameGeometry()));

    // No room on the left: never off the screen.
    window->move(mainPlace);
    QVERIFY(window->loadTheCW(templatePath("07532023943.tvt")));
    QVERIFY(screen.contains(words->frameGeometry()));
}

void TestTemplateWindow::useThisTemplate_data()
{
    QTest::addColumn<bool>("fillPage");
    QTest::newRow("design page") << false;
    QTest::newRow("fill page") << true;
}

void TestTemplateWindow::useThisTemplate()
{
    QFETCH(bool, fillPage);
    QVERIFY(writeTemplate("07532023943.tvt", sevenBars));
    QVERIFY(writeTemplate("0911202400.tvt", GridPicture::uniform(9, '.')));
    MainWindowFixture::fillCrossword(sevenCorners);
    if (!fillPage)
        main_window()->TabPanel1->setCurrentIndex(0);
    QCOMPARE(Globals::editing_grid, !fillPage);
    m_prompts->shown.clear();
    // Setting the saved flag first lets the case show that using a template clears it.
    Globals::doc_has_been_saved = true;
    app()->set_gumdrop(0);
    main_window()->display_templates_pushbutton->click();
    TemplateWindow *window = open_template_window();
    QVERIFY(window);
    QPointer<TemplateWindow> watched = window;
    // Using a template closes the browser, so the pointer becomes null once the window is deleted.
    window->PushButton1->click();
    QTRY_VERIFY(!watched);
    QCOMPARE(GridPicture::blocks(), sevenBars);
    // Every white cell is emptied, so the letters picture equals the blocks picture; words and
    // clues go back to a single empty entry.
    QCOMPARE(GridPicture::letters(), sevenBars);
    QCOMPARE(Globals::the_words, QStringList{QString()});
    QCOMPARE(Globals::the_clues, QStringList{QString()});
    QVERIFY(!Globals::doc_has_been_saved);
    QVERIFY(Globals::app_needs_saved);
    // The page that was showing stays showing.
    QCOMPARE(Globals::editing_grid, !fillPage);
    QVERIFY(m_prompts->shown.isEmpty());
}

void TestTemplateWindow::useRefusedKeepsBrowserOpen()
{
    // The only template cannot be read, so "Use this Template" fails on it.
    QVERIFY(TestFiles::writeFile(templatePath("09bad.tvt"), "not a property list"));
    MainWindowFixture::fillCrossword(sevenCorners);
    const QStringList words = Globals::the_words;
    const QStringList letters = GridPicture::letters();
    app()->set_gumdrop(0);
    main_window()->display_templates_pushbutton->click();
    TemplateWindow *window = open_template_window();
    QVERIFY(window);
    m_prompts->shown.clear();
    window->PushButton1->click();
    const QString refused =
        "Did not load dictionary file\r" + templatePath("09bad.tvt") + ": not a property list";
    QCOMPARE(m_prompts->messages(), QStringList{refused});
    // After a refused use the same browser window stays open, and the crossword and its saved flag
    // are left as they were.
    QCOMPARE(open_template_window(), window);
    QCOMPARE(Globals::the_words, words);
    QCOMPARE(GridPicture::letters(), letters);
    QVERIFY(!Globals::app_needs_saved);
}

void TestTemplateWindow::saveChangeAndLoadBack()
{
    MainWindow *window = main_window();
    const QStringList saved{"#...#...#", ".........", "..#...#..", ".........", "....#....",
                            ".........", "..#...#..", ".........", "#...#...#"};
    GridPicture::load(saved);
    // The label is set to match the 9 x 9 picture before saving, and the saved name starts with
    // "09".
    window->size_by_size_txt->setText("9 x 9");
    window->save_as_template_pushbutton->click();
    QCOMPARE(m_prompts->messages(), QStringList{"template saved as '09532023943.tvt'"});

    // Another size and other blocks.
    window->set_size_grid_arrows_Up();
    window->set_size_grid_arrows_Up();
    QCOMPARE(Globals::CW_Size, 13);
    Globals::filled(2, 2) = true;

    window->display_templates_pushbutton->click();
    TemplateWindow *browser = open_template_window();
    QVERIFY(browser);
    // The preview of the only template shows the saved blocks, not the 13 x 13 grid being edited.
    QCOMPARE(previewPicture(browser), saved);
    QPointer<TemplateWindow> watched = browser;
    browser->PushButton1->click();
    QTRY_VERIFY(!watched);
    QCOMPARE(Globals::CW_Size, 9);
    QCOMPARE(window->size_by_size_txt->text(), QString("9 x 9"));
    QCOMPARE(GridPicture::blocks(), saved);
    // The centre block of the loaded grid is drawn black and the cell changed after saving is
    // white again.
    QCOMPARE(MainWindowFixture::cellColour(window, 5, 5), QColor(Qt::black));
    QCOMPARE(MainWindowFixture::cellColour(window, 2, 2), QColor(Qt::white));
}

void TestTemplateWindow::boundsAndHelp()
{
    QVERIFY(writeTemplate("07532023943.tvt", sevenCorners));
    main_window()->display_templates_pushbutton->click();
    QPointer<TemplateWindow> window = open_template_window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The browser is a tool window.
    QVERIFY(window->windowFlags().testFlag(Qt::Tool));

    QStringList opened;
    // The runner records anchors instead of opening help, so the click can be checked without
    // launching anything.
    HelpButton::setRunner([&opened](const QString &anchor) { opened << anchor; });
    QTest::mouseClick(window->helpButton1, Qt::LeftButton);
    QCOMPARE(opened, QStringList{"templatesAnchor"});

    // Moving the window stores its bounds under "templateWindow"; after closing and reopening, the
    // browser comes back at the moved geometry.
    window->move(121, 34);
    QTRY_COMPARE(window->pos(), QPoint(121, 34));
    const QRect moved = window->geometry();
    const std::optional<WindowBounds> stored =
        XMLPreferences::GetPrefWindow(QStringLiteral("templateWindow")).value;
    QVERIFY(stored);
    window->close();
    QTRY_VERIFY(!window);
    main_window()->display_templates_pushbutton->click();
    window = open_template_window();
    QVERIFY(window);
    QCOMPARE(window->geometry(), moved);
}

void TestTemplateWindow::helpButtonHandlers_data()
{
    // The press, release, button and whether help opens come from the shared help-click table.
    helpClickRows();
}

// The help button's presses and releases go through the window's handlers.
void TestTemplateWindow::helpButtonHandlers()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, button);
    QFETCH(bool, opens);
    QVERIFY(writeTemplate("07532023943.tvt", sevenCorners));
    main_window()->display_templates_pushbutton->click();
    TemplateWindow *window = open_template_window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QStringList anchor{QStringLiteral("templatesAnchor")};
    // A real mouse click on the button must agree with the table.
    QCOMPARE(helpOpenedBy(window->helpButton1, press, release, Qt::MouseButton(button)),
             opens ? anchor : QStringList());
    // Feeding the release straight to the window's handlers opens help only where
    // HelpButton::releaseOpens accepts the release point.
    QCOMPARE(helpOpenedByHandlers(window, release),
             HelpButton::releaseOpens(release.x(), release.y()) ? anchor : QStringList());
}

// Every move is stored, by the window's move handler; a resize too, as before.
void TestTemplateWindow::movesStoredByEventMoved()
{
    QVERIFY(writeTemplate("07532023943.tvt", sevenCorners));
    main_window()->display_templates_pushbutton->click();
    TemplateWindow *window = open_template_window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // An empty rectangle when nothing is stored, so the comparisons below fail instead of passing
    // on an absent value.
    const auto stored = [] {
        const std::optional<WindowBounds> bounds =
            XMLPreferences::GetPrefWindow(QStringLiteral("templateWindow")).value;
        return bounds ? QRect(bounds->x, bounds->y, bounds->width, bounds->height) : QRect();
    };
    window->move(90, 40);
    QTRY_COMPARE(window->pos(), QPoint(90, 40));
    // The stored bounds match right after the move, without waiting.
    QCOMPARE(stored(), window->geometry());
    window->resize(window->width(), window->height() - 10);
    // A resize is also stored, though possibly later, hence the retrying compare.
    QTRY_COMPARE(stored(), window->geometry());
}

void TestTemplateWindow::screenshot()
{
    // A 15 x 15 grid with 38 down and 40 across words and several down lengths fills every label
    // and list with realistic text for the picture.
    QVERIFY(writeTemplate("1521112023143015.tvt",
                          {"....#.....#....", "....#.....#....", "..........#....", "...#...#.......",
                           "###....#....###", "......#...#....", ".....#...#.....", "....#.....#....",
                           ".....#...#.....", "....#...#......", "###....#....###", ".......#...#...",
                           "....#..........", "....#.....#....", "....#.....#...."},
                          38, 40, {{3, 8}, {4, 12}, {5, 10}, {15, 8}}));
    QVERIFY(writeTemplate("07532023943.tvt", sevenCorners));
    main_window()->display_templates_pushbutton->click();
    TemplateWindow *window = open_template_window();
    QVERIFY(window);
    // Row 2 is "15x 15 Templates", so the picture shows the 15 x 15 template rather than the first
    // one by name.
    window->template_size_popup->setCurrentIndex(2);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Every label's text fits within it and the window.
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        // Each label's text must fit its width and each label must lie inside the window, so the
        // saved picture shows no clipped text.
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->objectName()));
        QVERIFY(window->rect().contains(label->geometry()));
    }
    QVERIFY(TestPictures::save(window, QStringLiteral("template_window")));
}

QTEST_MAIN(TestTemplateWindow)
#include "tst_template_window.moc"
