/*
 * Tests the Available Words window by driving its public widgets and the shared Globals state.
 * Each test fills Globals::word_list, and sometimes theme files, then calls selectSlot to write a
 * pattern into the (1,1) across slot and click it. It then checks the listed rows, the enabled
 * letter buttons, the label, the grid letters and any recorded prompts. init reloads the same fill
 * page and an empty themes folder before every test, and cleanup closes every window but the main
 * one, so tests do not see each other's windows or themes. besideGrid checks the static placement
 * rule with fixed rectangles, and firstOpenBesideGrid checks that a real first opening obeys the
 * same rule.
 */
#include "GridPicture.h"
#include "ListRows.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"

#include "framework/ARListBox.h"
#include "framework/BoundedFile.h"
#include "framework/Canvas.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/Globals.h"
#include "model/GridMethods.h"
#include "storage/XMLPreferences.h"
#include "window_services/OpenWindows.h"
#include "word_fill/PhraseInputWindow.h"
#include "word_fill/WordChecks.h"
#include "word_fill/WordInputWindow.h"
#include "word_fill/WordPlacement.h"
#include "word_fill/WordsWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

// The "Available Words" window: the fitting words of the dictionary in use, the letter buttons, the
// label, picking a word, the theme pop-up and the stored bounds.
class TestWordsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void fittingWords_data();
    void fittingWords();
    void letterButtons();
    void initialsOutsideAToZ();
    void emptyDictionary();
    void pickPlacesWord();
    void pickDuplicate_data();
    void pickDuplicate();
    void pickRefused_data();
    void pickRefused();
    void pickIntoChangedGrid();
    void themes();
    void themeChoiceEndsWithWindow();
    void unreadableTheme();
    void boundsStored();
    void besideGrid_data();
    void besideGrid();
    void firstOpenBesideGrid();
    void listSettingsFromPreferences();
    void openingClosesInputWindows();

private:
    WordsWindow *selectSlot(const QString &slotCells);
};

namespace {

// (1,1) starts a three-cell across slot.

QStringList enabledButtons(const WordsWindow *window)
{
    // Button i carries letter 'A' + i (index 12 is M, 13 is N), so the captions come out in
    // alphabetical order; a button is enabled only when some listed row starts with that letter.
    QStringList letters;
    for (const QPushButton *button : window->BevelButton1)
        if (button->isEnabled())
            letters.append(button->text());
    return letters;
}

QString themesFolder()
{
    return TestFiles::supportFolder() + QStringLiteral("/themes");
}

QStringList popupRows(const WordsWindow *window)
{
    // Reads every popup row, including the fixed "Main Dictionary" row at index 0.
    QStringList rows;
    for (int i = 0; i < window->themes_popupmenu->count(); ++i)
        rows.append(window->themes_popupmenu->itemText(i));
    return rows;
}

} // namespace

void TestWordsWindow::initTestCase()
{
    // One preferences file serves the whole run, so a test that changes a preference must set it
    // back itself.
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void TestWordsWindow::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::closeAll());
}

void TestWordsWindow::init()
{
    // Tests that check messages call install again and use the recorder it returns.
    ScriptedPrompts::install();
    MainWindowFixture::loadFillPage(GridPicture::threeLetterCorners());
    // Wiping and recreating the folder means a theme file written by one test never appears in
    // another test's popup.
    QDir(themesFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(themesFolder()));
}

void TestWordsWindow::cleanup()
{
    // Closing the Available Words window here makes the next selectSlot open a fresh one, which
    // boundsStored and themeChoiceEndsWithWindow rely on.
    MainWindowFixture::closeOtherWindows();
}

// Writes the cells into the (1,1) across slot and selects it.
WordsWindow *TestWordsWindow::selectSlot(const QString &slotCells)
{
    // Characters go into row 1 from column 1 onward, with '.' as an empty cell; a three-character
    // string fills the whole slot.
    for (int i = 0; i < slotCells.size(); ++i)
        Globals::word_grid(1, 1 + i) = slotCells.at(i);
    MainWindowFixture::clickCell(1, 1);
    return words_window();
}

void TestWordsWindow::fittingWords_data()
{
    QTest::addColumn<QString>("lineEnd");
    QTest::newRow("CR") << "\r";
    QTest::newRow("LF") << "\n";
    QTest::newRow("CRLF") << "\r\n";
}

void TestWordsWindow::fittingWords()
{
    QFETCH(QString, lineEnd);
    const QStringList lines{"act", "cat", "cats", "coat", "cot", "cut", "scat", "cot"};
    // Every line, including the last, ends with the line end under test. So CR, LF and CRLF must
    // all split into the same rows.
    Globals::word_list = lines.join(lineEnd) + lineEnd;
    WordsWindow *window = selectSlot("c.t");
    // The pattern is the slot's cells anchored at both ends, so four-letter words such as "cats"
    // and "coat" cannot match.
    QCOMPARE(Globals::search_pattern, QString("^c.t$"));
    // In text order, once per line, nothing sorted or merged.
    QCOMPARE(listRows(*window->words_window_listbox), (QStringList{"cat", "cot", "cut", "cot"}));
    QCOMPARE(enabledButtons(window), QStringList{"C"});
    QCOMPARE(
        window->StaticText1->text(),
        QString("Showing the available words of 3 letters, that will fit, from the following dictionary "));
    // Filling the list selects no row, so no word is placed until the user picks one.
    QCOMPARE(window->words_window_listbox->ListIndex(), -1);

    // Clicking the slot again refills the same window, which is why the first pointer is still
    // valid. "act" now matches as well and enables A.
    selectSlot("...");
    QCOMPARE(listRows(*window->words_window_listbox), (QStringList{"act", "cat", "cot", "cut", "cot"}));
    QCOMPARE(enabledButtons(window), (QStringList{"A", "C"}));
}

void TestWordsWindow::letterButtons()
{
    // Not in alphabetical order: a button goes to the first row with its initial, wherever it is.
    QStringList lines;
    // Builds "baa".."baz", "bba".."bbd" and then "daa".."dbd", which is 60 rows.
    for (int i = 0; i < 30; ++i)
        lines.append(QStringLiteral("b") + QChar(u'a' + i / 26) + QChar(u'a' + i % 26));
    for (int i = 0; i < 30; ++i)
        lines.append(QStringLiteral("d") + QChar(u'a' + i / 26) + QChar(u'a' + i % 26));
    // After the insert, "dzz" is row 5, while the other d rows start at row 31. So D must scroll
    // to 5, the first row with that initial, and not to the first row of the d block.
    lines.insert(5, QStringLiteral("dzz"));
    Globals::word_list = lines.join('\r') + '\r';
    WordsWindow *window = selectSlot("...");
    QCOMPARE(enabledButtons(window), (QStringList{"B", "D"}));
    window->words_window_listbox->setScrollPosition(20);
    // Clicking a letter scrolls that row to the top but selects nothing, so no word is placed.
    window->BevelButton1[3]->click();
    QCOMPARE(window->words_window_listbox->ScrollPosition(), 5);
    QCOMPARE(window->words_window_listbox->ListIndex(), -1);
    window->BevelButton1[1]->click();
    QCOMPARE(window->words_window_listbox->ScrollPosition(), 0);
    // A disabled button does nothing.
    window->words_window_listbox->setScrollPosition(10);
    window->BevelButton1[0]->click();
    QCOMPARE(window->words_window_listbox->ScrollPosition(), 10);
    // The captions and places of the buttons, 3 pixels lower than the form's: the label above them
    // grows by as much to show its longest text whole.
    QCOMPARE(window->BevelButton1[13]->text(), QString("N"));
    // Buttons are 16 by 16 on a 17-pixel pitch, thirteen to a row: A to M on the row at y 83 and N
    // to Z on the row 18 pixels lower. M is at x 19 + 17 * 12 = 223.
    QCOMPARE(window->BevelButton1[13]->geometry(), QRect(19, 98 + 3, 16, 16));
    QCOMPARE(window->BevelButton1[12]->geometry(), QRect(19 + 17 * 12, 80 + 3, 16, 16));
}

void TestWordsWindow::initialsOutsideAToZ()
{
    // All five rows are three characters long and are listed. Only "Dog" enables a button: the
    // case of the initial is ignored, while é, a digit, '`' (just before 'a') and '{' (just after
    // 'z') get none.
    Globals::word_list = QString::fromUtf8("\u00e9ta\r1ab\r{ab\r`ab\rDog\r");
    WordsWindow *window = selectSlot("...");
    QCOMPARE(listRows(*window->words_window_listbox).size(), 5);
    QCOMPARE(enabledButtons(window), QStringList{"D"});
}

void TestWordsWindow::emptyDictionary()
{
    Globals::word_list.clear();
    WordsWindow *window = selectSlot("...");
    QCOMPARE(window->words_window_listbox->ListCount(), 0);
    QVERIFY(enabledButtons(window).isEmpty());
    // The label text depends only on the slot length, so it is the same with no words as with
    // words.
    QCOMPARE(window->StaticText1->text(), WordsWindow::labelText(3));
}

void TestWordsWindow::pickPlacesWord()
{
    Globals::word_list = QStringLiteral("act\rcat\rcot\r");
    WordsWindow *window = selectSlot("...");
    // Resetting the count to zero shows that one pick makes exactly one mark.
    MainWindowFixture::marks() = 0;
    window->words_window_listbox->setListIndex(1);
    // Selecting row 1 places "cat" at once. The first grid row shows the placed letters, the block
    // and the untouched second slot.
    QCOMPARE(GridPicture::letters().first(), QString("cat#..."));
    QVERIFY(MainWindowFixture::words().contains("cat"));
    QCOMPARE(Globals::word_to_be_inserted, QString("cat"));
    QCOMPARE(MainWindowFixture::marks(), 1);
    // The window stays open with its rows and selection.
    QVERIFY(OpenWindows::isOpen("Available Words"));
    QCOMPARE(window->words_window_listbox->ListCount(), 3);
    // After a pick the list keeps its rows and its selection, so the user can see what was placed.
    QCOMPARE(window->words_window_listbox->ListIndex(), 1);
}

void TestWordsWindow::pickDuplicate_data()
{
    QTest::addColumn<QString>("existing");
    QTest::newRow("same case") << "cat";
    QTest::newRow("other case") << "CAT";
}

void TestWordsWindow::pickDuplicate()
{
    QFETCH(QString, existing);
    auto *prompts = ScriptedPrompts::install();
    Globals::word_list = QStringLiteral("cat\rcot\r");
    // Another slot of the crossword already holds the word.
    Globals::the_words.append(existing);
    WordsWindow *window = selectSlot("...");
    window->words_window_listbox->setListIndex(0);
    QCOMPARE(prompts->messages(), QStringList{"The word 'cat' already exists in the crossword"});
    QCOMPARE(GridPicture::letters().first(), QString("...#..."));
    // The grid is unchanged, yet the refused word is still recorded as the one to be inserted.
    QCOMPARE(Globals::word_to_be_inserted, QString("cat"));
}

void TestWordsWindow::pickRefused_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty-cell marker")
        << "c.t"
        << "The text 'c.t' contains \".\" or \"@\", which cannot be placed in the crossword";
    QTest::newRow("block marker")
        << "c@t"
        << "The text 'c@t' contains \".\" or \"@\", which cannot be placed in the crossword";
}

void TestWordsWindow::pickRefused()
{
    QFETCH(QString, word);
    auto *prompts = ScriptedPrompts::install();
    // "c.t" and "c@t" both fit the all-empty "..." pattern, so they are listed. The refusal
    // happens only when one of them is picked.
    Globals::word_list = word + QLatin1Char('\r');
    WordsWindow *window = selectSlot("...");
    window->words_window_listbox->setListIndex(0);
    QFETCH(QString, message);
    QCOMPARE(prompts->messages(), QStringList{message});
    QCOMPARE(GridPicture::letters().first(), QString("...#..."));
    QVERIFY(!MainWindowFixture::words().contains(word));
}

void TestWordsWindow::pickIntoChangedGrid()
{
    auto *prompts = ScriptedPrompts::install();
    Globals::word_list = QStringLiteral("cat\r");
    WordsWindow *window = selectSlot("...");
    // The list stayed open while the design page changed the grid.
    Globals::filled(1, 3) = true;
    gridMethods::number_the_grid();
    gridMethods::clear_words_array();
    gridMethods::set_word_array();
    window->words_window_listbox->setListIndex(0);
    QCOMPARE(prompts->messages(),
             QStringList{
                 "The space in the grid that this word was chosen for has changed. Select the space again."});
    QCOMPARE(GridPicture::letters().first(), QString("..##..."));
}

void TestWordsWindow::themes()
{
    QVERIFY(TestFiles::writeFile(themesFolder() + "/xmas_dict.thm", "cot\rbox\r"));
    QVERIFY(TestFiles::writeFile(themesFolder() + "/film stars_dict.thm", "cut\r\ncat\r\n"));
    // A hidden file, a folder and a symbolic link are each named like a theme, and none of them
    // may appear in the popup.
    QVERIFY(TestFiles::writeFile(themesFolder() + "/.hidden_dict.thm", "zzz\r"));
    // Only regular files are themes.
    QVERIFY(QDir().mkpath(themesFolder() + "/folder_dict.thm"));
    QVERIFY(QFile::link(themesFolder() + "/xmas_dict.thm", themesFolder() + "/link_dict.thm"));
    Globals::word_list = QStringLiteral("cat\rcot\rcut\r");
    // The maintenance window's list of theme files is its own.
    const QList<Globals::FileReference> maintenanceList{QString(), QStringLiteral("/elsewhere/a_dict.thm")};
    // The maintenance list is checked again after a theme is chosen, to show that choosing a theme
    // never writes to it.
    Globals::theme_dictionaries = maintenanceList;
    WordsWindow *window = selectSlot("c.t");
    // Names lose their "_dict.thm" ending, become title case ("film stars" gives "Film Stars") and
    // are sorted. theme_files holds the matching paths, so the path for popup row n is
    // theme_files[n - 1].
    QCOMPARE(popupRows(window), (QStringList{"Main Dictionary", "Film Stars", "Xmas"}));
    QCOMPARE(window->theme_files.size(), 2);
    QCOMPARE(QFileInfo(window->theme_files.at(0)).fileName(), QString("film stars_dict.thm"));
    QCOMPARE(QFileInfo(window->theme_files.at(1)).fileName(), QString("xmas_dict.thm"));
    QVERIFY(Globals::use_main_dictionary);

    // Choosing a theme switches off the main dictionary and keeps the file's text exactly, CRLF
    // included, in theme_list. It also keeps the file's path and relists in the file's order:
    // "cut" before "cat".
    window->themes_popupmenu->setCurrentIndex(1);
    QVERIFY(!Globals::use_main_dictionary);
    QCOMPARE(listRows(*window->words_window_listbox), (QStringList{"cut", "cat"}));
    QCOMPARE(Globals::theme_folder_item, window->theme_files.at(0));
    QCOMPARE(Globals::theme_dictionaries, maintenanceList);
    QCOMPARE(Globals::theme_list, QString("cut\r\ncat\r\n"));

    window->themes_popupmenu->setCurrentIndex(2);
    QCOMPARE(listRows(*window->words_window_listbox), QStringList{"cot"});
    // Another slot is searched in the chosen theme too.
    selectSlot("...");
    QCOMPARE(listRows(*window->words_window_listbox), (QStringList{"cot", "box"}));

    // Row 0 goes back to the main dictionary and its order.
    window->themes_popupmenu->setCurrentIndex(0);
    QVERIFY(Globals::use_main_dictionary);
    QCOMPARE(listRows(*window->words_window_listbox), (QStringList{"cat", "cot", "cut"}));
}

void TestWordsWindow::themeChoiceEndsWithWindow()
{
    QVERIFY(TestFiles::writeFile(themesFolder() + "/xmas_dict.thm", "box\r"));
    Globals::word_list = QStringLiteral("cat\r");
    WordsWindow *window = selectSlot("...");
    window->themes_popupmenu->setCurrentIndex(1);
    window->close();
    MainWindowFixture::closeOtherWindows();
    window = selectSlot("...");
    // A new window always starts on the main dictionary, whatever was chosen in the one before.
    QCOMPARE(window->themes_popupmenu->currentIndex(), 0);
    QVERIFY(Globals::use_main_dictionary);
    QCOMPARE(listRows(*window->words_window_listbox), QStringList{"cat"});
    // The theme chosen last is kept for "Input a Word".
    QCOMPARE(Globals::theme_list, QString("box\r"));
    // theme_list and theme_folder_item are left as they were when the window closed.
    QCOMPARE(QFileInfo(Globals::theme_folder_item).fileName(), QString("xmas_dict.thm"));
}

void TestWordsWindow::unreadableTheme()
{
    QVERIFY(TestFiles::writeFile(themesFolder() + "/a_dict.thm", "box\r"));
    // Too large to read (a sparse file, so nothing is written); a folder is no theme at all.
    QFile large(themesFolder() + "/b large");
    QVERIFY(large.open(QIODevice::WriteOnly));
    // One byte over BoundedFile::wordListLimit makes the file too large to read.
    QVERIFY(large.resize(BoundedFile::wordListLimit + 1));
    large.close();
    QVERIFY(QDir().mkpath(themesFolder() + "/c folder"));
    Globals::word_list = QStringLiteral("cat\r");
    WordsWindow *window = selectSlot("...");
    // A file without the "_dict.thm" ending is still offered, title-cased ("b large" gives "B
    // Large"); only the folder is left out.
    QCOMPARE(popupRows(window), (QStringList{"Main Dictionary", "A", "B Large"}));
    window->themes_popupmenu->setCurrentIndex(1);
    QCOMPARE(listRows(*window->words_window_listbox), QStringList{"box"});
    // A theme that cannot be read lists nothing and takes no word.
    window->themes_popupmenu->setCurrentIndex(2);
    QCOMPARE(window->words_window_listbox->ListCount(), 0);
    // Choosing the unreadable theme clears the stored theme path, so the earlier theme's path is
    // not kept.
    QVERIFY(Globals::theme_folder_item.isEmpty());
}

void TestWordsWindow::boundsStored()
{
    Globals::word_list = QStringLiteral("cat\r");
    WordsWindow *window = selectSlot("...");
    QCOMPARE(window->width(), WordsWindow::formWidth);
    window->setGeometry(123, 45, 300, 560);
    // The width is fixed at formWidth, so the 300 asked for is ignored while the position and
    // height are kept.
    QCOMPARE(window->width(), WordsWindow::formWidth);
    // The list grows with the window, the Close button follows the bottom edge; the list starts 3
    // pixels below the form's place, under the grown label.
    QCOMPARE(window->words_window_listbox->geometry(), QRect(20, 126 + 3, 219, 362 + 20 - 3));
    // In the 560-pixel window, the list runs from y 129 to 508. The 20-pixel Close button sits at
    // y 520, which leaves a 20-pixel margin at the bottom.
    QCOMPARE(window->PushButton1->geometry(), QRect(98, 520, 63, 20));
    const QRect bounds = window->geometry();
    window->close();
    MainWindowFixture::closeOtherWindows();
    window = selectSlot("...");
    // Closing stores the bounds, and reopening restores them exactly.
    QCOMPARE(window->geometry(), bounds);
}

void TestWordsWindow::besideGrid_data()
{
    QTest::addColumn<QRect>("canvas");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("place");
    // Traced with the frame used in besideGrid (borders 1, title 20): the left place is x =
    // canvas.left - 261 and the right place is canvas.right + 2. Both use y = canvas.top + 18.
    const QSize size(259, 543);
    // The 15 x 15 canvas of a main window at (x, y): its place inside the window is (170, 150).
    QTest::newRow("room on the left")
        << QRect(500, 200, 452, 452) << QRect(0, 0, 1920, 1080) << QRect(QPoint(500 - 259 - 2, 218), size);
    QTest::newRow("main window centred on 1280 x 1024: right of the canvas")
        << QRect(207, 270, 452, 452) << QRect(0, 0, 1280, 1024) << QRect(QPoint(207 + 452 + 2, 288), size);
    QTest::newRow("1024 x 768: right of the canvas, moved up")
        << QRect(172, 242, 452, 452) << QRect(0, 0, 1024, 768) << QRect(QPoint(626, 768 - 1 - 543), size);
    // Both places fall off a 1024-wide screen, so the left place is moved right until its left
    // border sits at x 0: x 1.
    QTest::newRow("no room either side: the left place, onto the screen")
        << QRect(20, 100, 900, 600) << QRect(0, 0, 1024, 768) << QRect(QPoint(1, 118), size);
    // Both sides fit across, but 418 + 543 + 1 = 962 runs past 800. The left place is kept and
    // moved up to 800 - 543 - 1 = 256.
    QTest::newRow("too low on either side: the left place, moved up")
        << QRect(400, 400, 300, 300) << QRect(0, 0, 1280, 800) << QRect(QPoint(139, 800 - 543 - 1), size);
    // With the screen starting at y 24, the title bar is kept below it: y = 24 + 20 = 44.
    QTest::newRow("below a top panel")
        << QRect(300, -10, 452, 452) << QRect(0, 24, 1280, 1000) << QRect(QPoint(39, 24 + 20), size);
    // An empty screen rectangle means nothing is clamped, so the left place may have a negative x.
    QTest::newRow("no screen") << QRect(100, 100, 452, 452) << QRect() << QRect(QPoint(-161, 118), size);
}

void TestWordsWindow::besideGrid()
{
    QFETCH(QRect, canvas);
    QFETCH(QRect, screen);
    QFETCH(QRect, place);
    // A title bar of 20 pixels and borders of 1.
    const QMargins frame(1, 20, 1, 1);
    const QRect placed = WordsWindow::besideGrid(canvas, QSize(259, 543), frame, screen);
    QCOMPARE(placed, place);
    // With a screen, the window plus its frame must lie wholly inside it.
    if (!screen.isEmpty())
        QVERIFY(screen.contains(placed.marginsAdded(frame)));
}

void TestWordsWindow::firstOpenBesideGrid()
{
    // No stored place: the window opens beside the grid canvas, not centred over the main window.
    QVERIFY(XMLPreferences::prefs);
    // Removing the stored place makes this a first opening.
    XMLPreferences::prefs->remove(QStringLiteral("word_window"));
    Globals::word_list = QStringLiteral("cat\r");
    MainWindow *main = main_window();
    WordsWindow *window = selectSlot("...");
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The canvas is taken in global coordinates, and the frame is measured from the real window,
    // so the check uses the same inputs the window had.
    const QRect canvas(main->edit_grid_canvas->mapToGlobal(QPoint(0, 0)), main->edit_grid_canvas->size());
    const QRect screen = window->screen()->availableGeometry();
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    QCOMPARE(window->geometry(), WordsWindow::besideGrid(canvas, window->size(), frame, screen));
    QVERIFY(screen.contains(window->frameGeometry()));
}

void TestWordsWindow::listSettingsFromPreferences()
{
    // Each preference is set back to its default at the end, because the preferences file is
    // shared by later tests.
    QVERIFY(XMLPreferences::SetPrefInteger("listBoxesHaveLines", 3).ok());
    QVERIFY(XMLPreferences::SetPrefBoolean("alternateRowsAreColoured", true).ok());
    WordsWindow *window = selectSlot("...");
    QCOMPARE(window->words_window_listbox->GridLinesHorizontal(), 3);
    QVERIFY(window->words_window_listbox->bAlternateRows());
    QVERIFY(XMLPreferences::SetPrefInteger("listBoxesHaveLines", 0).ok());
    QVERIFY(XMLPreferences::SetPrefBoolean("alternateRowsAreColoured", false).ok());
}

void TestWordsWindow::openingClosesInputWindows()
{
    // Alt+Shift clicking a cell opens "Input a Word". Opening Available Words on the next line
    // must close it, leaving only one of the two windows.
    MainWindowFixture::clickCell(1, 1, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(MainWindowFixture::openTitles(), QStringList{"Input a Word"});
    selectSlot("...");
    QCOMPARE(MainWindowFixture::openTitles(), QStringList{"Available Words"});
}

QTEST_MAIN(TestWordsWindow)
#include "tst_wordswindow.moc"
