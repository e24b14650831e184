/*
 * Drives the dictionary maintenance window in the test's own process. Before each test, init()
 * writes an unsorted three-word main dictionary (dog, bear, cat) and a two-word Pets theme, sets
 * word_list to the same text, clears KeyState and installs ScriptedPrompts to record alerts, beeps
 * and messages. Each test then opens the window with open() or openActive() and does one of three
 * things: sets fields and clicks buttons, emits list signals, or calls a timer's action directly
 * to stand for one tick. It then compares the list rows, the bytes on disk, Globals::word_list and
 * from_themes, the undo stack and the recorded prompts. cleanup() closes the window, so the next
 * open() does not get this test's window.
 */
#include "GridPicture.h"
#include "ListRows.h"
#include "MainWindowFixture.h"
#include "PromptTexts.h"
#include "ReadOnlyFolder.h"
#include "TestFiles.h"
#include "TestPictures.h"

#include "dictionaries/MainDictionaryMemory.h"
#include "dictionaries/MaintainDictionariesWindow.h"
#include "dictionaries/MismatchCheck.h"
#include "dictionaries/WordListFile.h"
#include "dictionaries/WordOrder.h"
#include "framework/ARListBox.h"
#include "framework/BoundedFile.h"
#include "framework/HelpButton.h"
#include "framework/KeyState.h"
#include "framework/MacRomanText.h"
#include "framework/ScriptedPrompts.h"
#include "framework/SearchField.h"
#include "framework/UndoableList.h"
#include "main_window/MainWindow.h"
#include "model/Globals.h"
#include "shell/App.h"
#include "storage/XMLPreferences.h"
#include "word_fill/DictionaryAppend.h"
#include "word_fill/WordSearch.h"
#include "word_fill/WordsWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

// The "Dictionary Maintenance" window: the main dictionary and the chosen theme as sorted lists, adding,
// editing and deleting words with undo, the key-watch timers, the type-to-find fields, and the saves.
class TestMaintenanceWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensSorted_data();
    void opensSorted();
    void form();
    void followsHeight();
    void listSettingsFromPreferences();
    void boundsStored_data();
    void boundsStored();
    void add_data();
    void add();
    void addScrollsToWord();
    void addedWordOffered();
    void doubleClick_data();
    void doubleClick();
    void deleteWord_data();
    void deleteWord();
    void undoRedo_data();
    void undoRedo();
    void keyTimers_data();
    void keyTimers();
    void timersFollowFocus();
    void timersIdleInInactiveWindow();
    void keyPressActsOnce_data();
    void keyPressActsOnce();
    void themeAddWithoutTheme_data();
    void themeAddWithoutTheme();
    void oneWordEditsMatchWholeList_data();
    void oneWordEditsMatchWholeList();
    void opensFromMemory_data();
    void opensFromMemory();
    void afterATypedAddTheRowsAreAFreshRead_data();
    void afterATypedAddTheRowsAreAFreshRead();
    void firstEditInPlace_data();
    void firstEditInPlace();
    void search_data();
    void search();
    void searchCancel();
    void themeChoiceReloads();
    void closeSavesBoth_data();
    void closeSavesBoth();
    void failedSaveKeepsWindow();
    void unreadableListNeverSaved();
    void appendedWordKept_data();
    void appendedWordKept();
    void closedByOtherCodeWithoutSaving();
    void menuCommand();

private:
    // Gets the window through maintain_dictionaries_window() without making it active; tests whose
    // key timers must act use openActive instead.
    MaintainDictionariesWindow *open();
    // Returns null when the window does not become active within qWaitFor's default wait, so
    // callers QVERIFY the pointer before using it; timersIdleInInactiveWindow shows why activation
    // matters: in an inactive window the timers' actions do nothing.
    MaintainDictionariesWindow *openActive();
    static ARListBox *list(MaintainDictionariesWindow *window, bool theme);
    static QLineEdit *field(MaintainDictionariesWindow *window, bool theme);

    // Replaced in init() for every test, so the shown list and messages() hold only what this
    // test's window raised; menuCommand also queues answers on it.
    ScriptedPrompts *m_prompts = nullptr;
    // Main dictionary path under the support folder, set once; init() rewrites its bytes before
    // every test.
    QString m_dict;
    // The Pets theme file; the tests expect it offered as "Pets" in the theme popup.
    QString m_theme;
};

namespace {

// init() deletes and recreates this folder, so a test sees only the theme files it writes itself.
QString themesFolder()
{
    return TestFiles::supportFolder() + QStringLiteral("/themes");
}

// Enough words to scroll the lists: w000 to w399.
QStringList numberedWords()
{
    QStringList words;
    // Padded to three digits so text order is number order: w009 sorts before w010, and in a list
    // of these words alone row i holds wi, e.g. row 200 holds w200.
    for (int i = 0; i < 400; ++i)
        words.append(QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0')));
    return words;
}

// The bytes of a word-list file the program writes.
QByteArray fileOf(const QStringList &words)
{
    // Every word, the last included, ends with a CR, and the text goes through toLatin1, so it
    // fits ASCII words: {"bear", "cat"} gives bear CR cat CR. An empty list gives a lone CR, which
    // is why empty files are written as QByteArray() instead.
    return (words.join('\r') + '\r').toLatin1();
}

// Edits go on from what the list shows, in place or not: an add and a delete leave the file and the
// text in memory holding exactly the rows.
void editsGoOnFromTheRows(MaintainDictionariesWindow *window, const QString &file)
{
    // One add and one delete of row 0 run against whatever rows the window opened with, so the
    // callers' different starting files all go through the same edits.
    window->new_dict_word_field->setText(QStringLiteral("yak"));
    QTest::mouseClick(window->add_dict_word_button, Qt::LeftButton);
    window->dictionary_listbox->setListIndex(0);
    QTest::mouseClick(window->delete_dictionary_word_button, Qt::LeftButton);
    // The expected bytes come from the rows themselves through encodeLines, so the check holds
    // whatever order, case or MacRoman letters the rows have. A failed QVERIFY or QCOMPARE here
    // returns from this helper only, not from the calling test.
    QByteArray whole;
    QVERIFY(MacRomanText::encodeLines(listRows(*window->dictionary_listbox), whole));
    QCOMPARE(TestFiles::readFile(file), whole);
    // The in-memory dictionary text must be the decoding of those same bytes, so memory and disk
    // agree after both edits.
    QCOMPARE(Globals::word_list, MacRomanText::decode(whole));
}

} // namespace

void TestMaintenanceWindow::initTestCase()
{
    // If the fixture cannot set up its preferences file, initTestCase fails and no test runs;
    // later tests read and write preferences through XMLPreferences.
    QVERIFY(MainWindowFixture::usePreferencesFile());
    m_dict = TestFiles::supportFolder() + QStringLiteral("/dictionaries/full_dict");
    m_theme = themesFolder() + QStringLiteral("/pets_dict.thm");
}

void TestMaintenanceWindow::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::closeAll());
}

void TestMaintenanceWindow::init()
{
    // A new ScriptedPrompts for each test, so counts of shown prompts start from this test.
    m_prompts = ScriptedPrompts::install();
    // Keys that a test marks down with setDown or repeat must not still be down in the next test;
    // cleanup clears them again.
    KeyState::clear();
    // add and deleteWord check that an edit sets from_themes to the edited list's side, so every
    // test starts from false.
    Globals::from_themes = false;
    // Removing and recreating the folder drops theme files earlier tests wrote, such as
    // birds_dict.thm; themeAddWithoutTheme relies on only Pets being there.
    QDir(themesFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(themesFolder()));
    // Written out of order with CR ends: opensSorted and closeSavesBoth check that the window
    // shows and saves these words sorted.
    QVERIFY(TestFiles::writeFile(m_dict, "dog\rbear\rcat\r"));
    QVERIFY(TestFiles::writeFile(m_theme, "emu\rant\r"));
    // Same text as the file, as if read at start-up; add checks that a theme edit leaves it
    // exactly so.
    Globals::word_list = QStringLiteral("dog\rbear\rcat\r");
}

void TestMaintenanceWindow::cleanup()
{
    KeyState::clear();
    // Closing here makes the next open() start a new window, which the tests that close and reopen
    // also rely on.
    MainWindowFixture::closeOtherWindows();
}

MaintainDictionariesWindow *TestMaintenanceWindow::open()
{
    return maintain_dictionaries_window();
}

MaintainDictionariesWindow *TestMaintenanceWindow::openActive()
{
    MaintainDictionariesWindow *window = open();
    // The window must be active before the key timers act on key state.
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitFor([window] { return window->isActiveWindow(); }))
        return nullptr;
    return window;
}

ARListBox *TestMaintenanceWindow::list(MaintainDictionariesWindow *window, bool theme)
{
    return theme ? window->theme_list_box : window->dictionary_listbox;
}

QLineEdit *TestMaintenanceWindow::field(MaintainDictionariesWindow *window, bool theme)
{
    return theme ? window->new_theme_word_field : window->new_dict_word_field;
}

void TestMaintenanceWindow::opensSorted_data()
{
    // Each row gives the file's bytes, the rows the main list must show, and the bytes the file
    // holds after Close. Whatever the line ends (CR, LF, CRLF, none after the last word), the
    // saved file is sorted with a CR after every word.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QByteArray>("closed");
    QTest::newRow("CR") << QByteArray("dog\rbear\rcat\r") << QStringList{"bear", "cat", "dog"}
                        << QByteArray("bear\rcat\rdog\r");
    QTest::newRow("LF, no final line end")
        << QByteArray("dog\nbear\ncat") << QStringList{"bear", "cat", "dog"}
        << QByteArray("bear\rcat\rdog\r");
    QTest::newRow("CRLF") << QByteArray("dog\r\nbear\r\ncat\r\n") << QStringList{"bear", "cat", "dog"}
                          << QByteArray("bear\rcat\rdog\r");
    // An empty line is kept as a row and sorts before every word; when saved it becomes a leading
    // lone CR.
    QTest::newRow("empty line sorts first")
        << QByteArray("dog\r\rcat\r") << QStringList{"", "cat", "dog"} << QByteArray("\rcat\rdog\r");
    // No trimming and no change of case on reading: the blank before bear and the capitals survive
    // into rows and file.
    QTest::newRow("case and blanks kept")
        << QByteArray("Dog\r bear\rCAT\r") << QStringList{" bear", "CAT", "Dog"}
        << QByteArray(" bear\rCAT\rDog\r");
    // Bytes above ASCII are read as MacRoman; the rows are the decoded words, and Close writes the
    // same MacRoman bytes back in sorted order.
    QTest::newRow("MacRoman") << QByteArray("\x9f"
                                            "ber\rcaf\x8e\r")
                              << QStringList{QString::fromUtf8("café"), QString::fromUtf8("über")}
                              << QByteArray("caf\x8e\r\x9f"
                                            "ber\r");
    // An empty file shows no rows and is saved back empty, not as a lone CR.
    QTest::newRow("empty file") << QByteArray() << QStringList{} << QByteArray();
}

void TestMaintenanceWindow::opensSorted()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    QFETCH(QByteArray, closed);
    QVERIFY(TestFiles::writeFile(m_dict, bytes));
    MaintainDictionariesWindow *window = open();
    QCOMPARE(listRows(*window->dictionary_listbox), rows);
    // The first theme is chosen and shown sorted.
    QCOMPARE(window->themes_popupmenu->currentText(), QStringLiteral("Pets"));
    QCOMPARE(listRows(*window->theme_list_box), (QStringList{"ant", "emu"}));
    // Close deletes the window, possibly later; the QPointer turns null then, and QTRY_VERIFY lets
    // the event loop run until it does.
    QPointer<MaintainDictionariesWindow> gone = window;
    window->cancel_button->click();
    QTRY_VERIFY(gone.isNull());
    QCOMPARE(TestFiles::readFile(m_dict), closed);
    QCOMPARE(Globals::word_list, MacRomanText::decode(closed));
    // The theme is saved sorted as well, though nothing in it was edited.
    QCOMPARE(TestFiles::readFile(m_theme), QByteArray("ant\remu\r"));
    // Reading, sorting and saving raised no alert, message or beep.
    QCOMPARE(m_prompts->shown.size(), 0);
}

void TestMaintenanceWindow::form()
{
    MaintainDictionariesWindow *window = open();
    QCOMPARE(window->windowTitle(), QStringLiteral("Dictionary Maintenance"));
    // Fixed width of 650; the height starts at 729 and may grow to 32000, so only the height
    // follows the user.
    QCOMPARE(window->size(), QSize(650, 729));
    QCOMPARE(window->minimumSize(), QSize(650, 729));
    QCOMPARE(window->maximumSize(), QSize(650, 32000));
    // No close button in the title bar: the window is closed through its Close button, Escape or
    // the window manager (see closeSavesBoth).
    QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    const QList<std::pair<const char *, QString>> captions{
        {"StaticText4", "Main Dictionary"},
        {"StaticText2", "Edit Dictionary Word"},
        {"add_dict_word_button", "Add Word to Dictionary"},
        {"delete_dictionary_word_button", "Delete Selected Dictionary Word"},
        {"check_for_matches_button", "Check Matches"},
        // Opening checks the theme (ant, emu) against the main dictionary (bear, cat, dog).
        {"StaticText3", "There are 2 words in the theme dictionary that are not in the main dictionary"},
        {"cancel_button", "Close"},
        {"StaticText5", "Theme Dictionary"},
        {"StaticText1", "Edit Theme Word"},
        {"add_theme_word_button", "Add word to Theme"},
        {"delete_theme_word_button", "Delete Selected Theme Word"},
        {"PushButton3", "Delete all words"},
        {"PushButton1", "New Theme"},
        {"PushButton2", "Delete Current Theme"},
    };
    // Controls are found by object name and read through their "text" property, so labels and
    // buttons go through one path. Word-wrapping labels are exempt from the width check and are
    // checked for height below.
    for (const auto &[name, caption] : captions) {
        auto *control = window->findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(control, name);
        const QString text = control->property("text").toString();
        QCOMPARE(text, caption);
        // Every caption fits its control.
        if (auto *label = qobject_cast<QLabel *>(control); !label || !label->wordWrap())
            QVERIFY2(control->fontMetrics().horizontalAdvance(text) <= control->width(), name);
    }
    // StaticText3 wraps: its height must hold the whole mismatch sentence at its width.
    QVERIFY(window->StaticText3->heightForWidth(window->StaticText3->width()) <=
            window->StaticText3->height());
    // No push button may be default or auto-default, so none is the button that Return would
    // press.
    for (QPushButton *button : window->findChildren<QPushButton *>())
        QVERIFY(!button->isDefault() && !button->autoDefault());
    QCOMPARE(window->dict_search_field->descriptiveText(), QStringLiteral("Type in a word"));
    QCOMPARE(window->theme_search_field->descriptiveText(), QStringLiteral("Type in a word"));
    QVERIFY(window->dict_search_field->hasCancelButton() && window->dict_search_field->hasSearchIcon());
    QVERIFY(window->theme_search_field->hasCancelButton() && window->theme_search_field->hasSearchIcon());
    // All four key timers are stopped in a newly opened window; timersFollowFocus shows that each
    // runs only while its control has focus.
    for (QTimer *timer :
         {window->theme_timer, window->dict_timer, window->theme_listbox_timer, window->dict_listbox_timer})
        QVERIFY(!timer->isActive());
    // The theme list ticks every 200 ms and the main list every 100 ms; the field timers'
    // intervals are not fixed here.
    QCOMPARE(window->theme_listbox_timer->interval(), 200);
    QCOMPARE(window->dict_listbox_timer->interval(), 100);
    // A new window has nothing to undo.
    QVERIFY(!window->uMgr().canUndo());
    // A picture of the window, to look at.
    QVERIFY(TestPictures::save(window, QStringLiteral("maintenance_window")));
}

void TestMaintenanceWindow::followsHeight()
{
    MaintainDictionariesWindow *window = open();
    // The window is made 100 higher than the form; the lists, the bottom controls and the help
    // button must take these exact places.
    window->resize(650, 829);
    QCOMPARE(window->dictionary_listbox->geometry(), QRect(20, 68, 210, 599));
    QCOMPARE(window->theme_list_box->geometry(), QRect(420, 100, 210, 487));
    QCOMPARE(window->cancel_button->geometry(), QRect(297, 765, 60, 20));
    QCOMPARE(window->new_dict_word_field->geometry(), QRect(20, 699, 210, 22));
    QCOMPARE(window->PushButton2->geometry(), QRect(434, 789, 160, 20));
    // Controls that follow the top stay, the help button among them.
    QCOMPARE(window->themes_popupmenu->geometry(), QRect(420, 36, 210, 20));
    QCOMPARE(window->helpButton1->geometry(), QRect(607, 686, 23, 23));
    // A request for 900 by 500 is held to the fixed width of 650 and raised to the minimum height
    // of 729.
    window->resize(900, 500);
    QCOMPARE(window->size(), QSize(650, 729));
}

void TestMaintenanceWindow::listSettingsFromPreferences()
{
    // Three horizontal grid lines and coloured alternate rows are set before opening, and both
    // list boxes must show them; the second half sets 0 and false and expects a new window to
    // follow.
    QVERIFY(XMLPreferences::SetPrefInteger("listBoxesHaveLines", 3).ok());
    QVERIFY(XMLPreferences::SetPrefBoolean("alternateRowsAreColoured", true).ok());
    MaintainDictionariesWindow *window = open();
    for (const ARListBox *box : {window->dictionary_listbox, window->theme_list_box}) {
        QCOMPARE(box->GridLinesHorizontal(), 3);
        QVERIFY(box->bAlternateRows());
    }
    // Closing first makes the next open() build a window that reads the new preferences.
    MainWindowFixture::closeOtherWindows();
    QVERIFY(XMLPreferences::SetPrefInteger("listBoxesHaveLines", 0).ok());
    QVERIFY(XMLPreferences::SetPrefBoolean("alternateRowsAreColoured", false).ok());
    window = open();
    for (const ARListBox *box : {window->dictionary_listbox, window->theme_list_box}) {
        QCOMPARE(box->GridLinesHorizontal(), 0);
        QVERIFY(!box->bAlternateRows());
    }
}

void TestMaintenanceWindow::boundsStored_data()
{
    QTest::addColumn<QRect>("left");
    QTest::addColumn<bool>("whole");
    // A frame that fits the screen comes back exactly: left, top, width and height.
    QTest::newRow("on the screen") << QRect(40, 30, 650, 740) << true;
    // Taller than the test screen: it opens again at its top edge, as tall as the screen's free area
    // holds it beside its frame.
    QTest::newRow("taller than the screen") << QRect(40, 0, 650, 800) << false;
}

void TestMaintenanceWindow::boundsStored()
{
    QFETCH(QRect, left);
    QFETCH(bool, whole);
    MaintainDictionariesWindow *window = open();
    window->setGeometry(left);
    // Read back after setGeometry because the window may adjust the request; this geometry, not
    // the request, is what must come back.
    const QRect bounds = window->geometry();
    // Closing and reopening: the bounds must survive between two windows.
    MainWindowFixture::closeOtherWindows();
    window = open();
    const QRect free = window->screen()->availableGeometry();
    // Whatever was stored, the reopened frame lies inside the screen's free area.
    QVERIFY(free.contains(window->frameGeometry()));
    if (whole) {
        QCOMPARE(window->geometry(), bounds);
    } else {
        // For a window taller than the screen, the left edge and width are kept while the frame's
        // top and bottom are pulled to the free area's edges, so the window becomes shorter.
        QCOMPARE(window->geometry().left(), bounds.left());
        QCOMPARE(window->width(), bounds.width());
        QCOMPARE(window->frameGeometry().top(), free.top());
        QCOMPARE(window->frameGeometry().bottom(), free.bottom());
    }
}

void TestMaintenanceWindow::add_data()
{
    // selected is the row that must be selected after the add, or -1 for a refused add; shown is
    // every prompt recorded, in order.
    QTest::addColumn<bool>("theme");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("shown");
    const QStringList dict{"bear", "cat", "dog"};
    const QStringList pets{"ant", "emu"};
    // Blanks are trimmed and the word lowered before insertion: "  Apple " becomes apple, which
    // sorts between ant and emu, at row 1.
    QTest::newRow("theme: blanks and capitals")
        << true << "  Apple " << QStringList{"ant", "apple", "emu"} << 1 << QStringList{};
    QTest::newRow("theme: after the last")
        << true << "yak" << QStringList{"ant", "emu", "yak"} << 2 << QStringList{};
    QTest::newRow("theme: before the first")
        << true << "aardvark" << QStringList{"aardvark", "ant", "emu"} << 0 << QStringList{};
    // bee sorts between bear and cat, so it is inserted and selected at row 1.
    QTest::newRow("main: between rows 0 and 1")
        << false << "bee" << QStringList{"bear", "bee", "cat", "dog"} << 1 << QStringList{};
    QTest::newRow("main: three letters")
        << false << "ape" << QStringList{"ape", "bear", "cat", "dog"} << 0 << QStringList{};
    const QString note = QStringLiteral("alert: ");
    // Every refused add beeps twice and shows one alert, recorded as "alert: " then title and text
    // joined by " | ".
    QTest::newRow("theme: blanks only")
        << true << "   " << pets << -1
        << QStringList{"beep", "beep",
                       note + "No word to add to the theme dictionary | There is "
                              "nothing in the edit field to add to the theme "
                              "dictionary"};
    QTest::newRow("main: empty") << false << "" << dict << -1
                                 << QStringList{"beep", "beep",
                                                note +
                                                    "No word to add to the dictionary | There is nothing in "
                                                    "the edit field to add to the dictionary"};
    // Trimmed, " ab " has two letters, under the three-letter minimum.
    QTest::newRow("main: two letters in blanks")
        << false << " ab " << dict << -1
        << QStringList{"beep", "beep",
                       note + "The word is not long enough | Words must contain at least three characters"};
    QTest::newRow("theme: space") << true << "a c" << pets << -1
                                  << QStringList{
                                         "beep", "beep",
                                         note + "There are spaces in the word | Words do not have spaces"};
    // The duplicate check ignores case: EMU matches emu, and the alert names the stored lower-case
    // word.
    QTest::newRow("theme: duplicate in capitals")
        << true << "EMU" << pets << -1
        << QStringList{"beep", "beep",
                       note + "Word already in the theme dictionary | Words cannot be duplicated in a theme "
                              "dictionary and the word 'emu' is already in the theme dictionary."};
    QTest::newRow("main: duplicate")
        << false << "Cat" << dict << -1
        << QStringList{
               "beep", "beep",
               note + "Word already in the dictionary | Words cannot be duplicated in the dictionary and "
                      "the word 'cat' is already in the dictionary."};
    // A dot or an at sign is refused, as the alert says, because it cannot be placed in the
    // crossword.
    QTest::newRow("main: grid marker")
        << false << "c.t" << dict << -1
        << QStringList{"beep", "beep",
                       note +
                           "The text 'c.t' contains \".\" or \"@\", which cannot be placed in the crossword"};
    // A character with no MacRoman byte is refused before anything is saved, since a word-list
    // file could not hold it.
    QTest::newRow("theme: no MacRoman form")
        << true << QString::fromUtf8("sn☃w") << pets << -1
        << QStringList{"beep", "beep",
                       note + QString::fromUtf8("The text 'sn☃w' contains a character that cannot be stored "
                                                "in a word list")};
}

void TestMaintenanceWindow::add()
{
    QFETCH(bool, theme);
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    QFETCH(int, selected);
    QFETCH(QStringList, shown);
    MaintainDictionariesWindow *window = open();
    const QString file = theme ? m_theme : m_dict;
    // Read before the click so a refused add can be shown to leave the file byte for byte;
    // std::optional also lets a missing file compare.
    const std::optional<QByteArray> before = TestFiles::readFile(file);
    field(window, theme)->setText(typed);
    (theme ? window->add_theme_word_button : window->add_dict_word_button)->click();
    QCOMPARE(listRows(*list(window, theme)), rows);
    QCOMPARE(list(window, theme)->ListIndex(), selected);
    QCOMPARE(shownTexts(m_prompts), shown);
    // selected is -1 exactly for the refused rows of add_data.
    if (selected < 0) {
        // Refused: field, list and file unchanged.
        QCOMPARE(field(window, theme)->text(), typed);
        QCOMPARE(TestFiles::readFile(file), before);
        // A refused add pushes nothing onto the undo stack.
        QVERIFY(!window->uMgr().canUndo());
        return;
    }
    // An accepted add empties the field and keeps the keyboard there for the next word.
    QCOMPARE(field(window, theme)->text(), QString());
    QCOMPARE(window->focusWidget(), field(window, theme));
    // The file holds all the rows sorted, not the old bytes plus a line: bee turns dog, bear, cat
    // into bear, bee, cat, dog.
    QCOMPARE(TestFiles::readFile(file), fileOf(rows));
    // word_list is the main dictionary's text: a theme add leaves it as init() wrote it, and a
    // main add makes it the sorted rows.
    QCOMPARE(Globals::word_list, theme ? QStringLiteral("dog\rbear\rcat\r") : rows.join('\r') + '\r');
    QCOMPARE(Globals::from_themes, theme);
    // The undo stack's top step is named Insert.
    QCOMPARE(window->uMgr().undoText(), QStringLiteral("Insert"));
    // The other list is not touched.
    QCOMPARE(TestFiles::readFile(theme ? m_dict : m_theme),
             theme ? QByteArray("dog\rbear\rcat\r") : QByteArray("emu\rant\r"));
}

void TestMaintenanceWindow::addScrollsToWord()
{
    QVERIFY(TestFiles::writeFile(m_dict, fileOf(numberedWords())));
    MaintainDictionariesWindow *window = open();
    // w200x sorts right after w200 (row 200), so it is inserted at row 201, selected and scrolled
    // to the top.
    window->new_dict_word_field->setText("w200x");
    window->add_dict_word_button->click();
    QCOMPARE(window->dictionary_listbox->Cell(201, 0), QStringLiteral("w200x"));
    QCOMPARE(window->dictionary_listbox->ListIndex(), 201);
    QCOMPARE(window->dictionary_listbox->ScrollPosition(), 201);
    // Near the end the list scrolls as far as it can.
    window->new_dict_word_field->setText("zzz");
    // zzz sorts after all 401 words, at row 401; the last row cannot be scrolled to the top, so
    // the scroll stops at the scroll bar's maximum, which is below 401.
    window->add_dict_word_button->click();
    QCOMPARE(window->dictionary_listbox->ListIndex(), 401);
    QCOMPARE(window->dictionary_listbox->ScrollPosition(),
             window->dictionary_listbox->verticalScrollBar()->maximum());
    QVERIFY(window->dictionary_listbox->ScrollPosition() < 401);
}

void TestMaintenanceWindow::addedWordOffered()
{
    // After owl is added to the main dictionary, clicking cell (1, 1) of this fill page must offer
    // it in the words window. Only three-letter words are listed there, so bear is not among cat,
    // dog and owl.
    MainWindowFixture::loadFillPage(GridPicture::threeLetterCorners());
    MaintainDictionariesWindow *window = open();
    window->new_dict_word_field->setText("owl");
    window->add_dict_word_button->click();
    MainWindowFixture::clickCell(1, 1);
    QCOMPARE(listRows(*words_window()->words_window_listbox), (QStringList{"cat", "dog", "owl"}));
}

void TestMaintenanceWindow::doubleClick_data()
{
    QTest::addColumn<bool>("theme");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QStringList>("rows");
    // A double-click moves the selected word into the edit field as written (Emu keeps its
    // capital) and removes it from the list.
    QTest::newRow("theme, letter case kept")
        << true << QByteArray("Emu\rant\r") << 1 << "Emu" << QStringList{"ant"};
    QTest::newRow("main") << false << QByteArray("dog\rbear\rcat\r") << 0 << "bear"
                          << QStringList{"cat", "dog"};
    // With no row selected, the field stays empty and the list keeps all three rows.
    QTest::newRow("nothing selected")
        << false << QByteArray("dog\rbear\rcat\r") << -1 << "" << QStringList{"bear", "cat", "dog"};
}

void TestMaintenanceWindow::doubleClick()
{
    QFETCH(bool, theme);
    QFETCH(QByteArray, bytes);
    QFETCH(int, row);
    QFETCH(QString, moved);
    QFETCH(QStringList, rows);
    const QString file = theme ? m_theme : m_dict;
    QVERIFY(TestFiles::writeFile(file, bytes));
    MaintainDictionariesWindow *window = open();
    list(window, theme)->setListIndex(row);
    // The signal is emitted directly, so the window's handler runs with the row set just above.
    emit list(window, theme)->doubleClick();
    QCOMPARE(field(window, theme)->text(), moved);
    QCOMPARE(listRows(*list(window, theme)), rows);
    // Nothing saved, nothing to undo.
    QCOMPARE(TestFiles::readFile(file), bytes);
    // A double-click is not an undoable step, and no prompt is shown.
    QVERIFY(!window->uMgr().canUndo());
    QCOMPARE(m_prompts->shown.size(), 0);
}

void TestMaintenanceWindow::deleteWord_data()
{
    QTest::addColumn<bool>("theme");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QByteArray>("bytes");
    // Each case runs twice: once by the delete button, once by marking the key down in KeyState
    // and running one tick of the list's timer by hand.
    for (const bool byKey : {false, true}) {
        const char *how = byKey ? "key" : "button";
        // Row 0 of the sorted theme is ant, which leaves emu; Backspace deletes as Delete does.
        QTest::addRow("theme by %s", how)
            << true << byKey << int(Qt::Key_Backspace) << 0 << QStringList{"emu"} << QByteArray("emu\r");
        // Row 2 of bear, cat, dog is dog.
        QTest::addRow("main by %s", how) << false << byKey << int(Qt::Key_Delete) << 2
                                         << QStringList{"bear", "cat"} << QByteArray("bear\rcat\r");
        // With nothing selected nothing is saved, so the file keeps init()'s unsorted bytes.
        QTest::addRow("theme, nothing selected, by %s", how)
            << true << byKey << int(Qt::Key_Delete) << -1 << QStringList{"ant", "emu"}
            << QByteArray("emu\rant\r");
        QTest::addRow("main, nothing selected, by %s", how)
            << false << byKey << int(Qt::Key_Backspace) << -1 << QStringList{"bear", "cat", "dog"}
            << QByteArray("dog\rbear\rcat\r");
    }
}

void TestMaintenanceWindow::deleteWord()
{
    QFETCH(bool, theme);
    QFETCH(bool, byKey);
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(QStringList, rows);
    QFETCH(QByteArray, bytes);
    // openActive because a timer's action does nothing in an inactive window.
    MaintainDictionariesWindow *window = openActive();
    QVERIFY(window);
    list(window, theme)->setListIndex(row);
    if (byKey) {
        // The key is marked down and the list timer's action is called once, as if a tick had
        // found it down.
        KeyState::setDown(key, true);
        theme ? window->theme_listbox_timer_Action() : window->dict_listbox_timer_Action();
    } else {
        (theme ? window->delete_theme_word_button : window->delete_dictionary_word_button)->click();
    }
    QCOMPARE(listRows(*list(window, theme)), rows);
    QCOMPARE(TestFiles::readFile(theme ? m_theme : m_dict), bytes);
    // With no row selected, either way shows one caution alert and deletes nothing.
    if (row < 0) {
        QCOMPARE(shownTexts(m_prompts),
                 QStringList{"alert: There is no word selected | Before you can delete a word you must first "
                             "select it in the list."});
        QCOMPARE(m_prompts->shown.first().icon, int(Prompts::CautionIcon));
    } else {
        QCOMPARE(m_prompts->shown.size(), 0);
        // A real delete is undoable as Delete and sets from_themes to the list it came from.
        QCOMPARE(window->uMgr().undoText(), QStringLiteral("Delete"));
        QCOMPARE(Globals::from_themes, theme);
    }
}

void TestMaintenanceWindow::undoRedo_data()
{
    QTest::addColumn<bool>("theme");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QStringList>("done");
    QTest::addColumn<QStringList>("undone");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("theme add") << true << true << QStringList{"ant", "cow", "emu"}
                               << QStringList{"ant", "emu"} << QByteArray("ant\remu\r");
    QTest::newRow("main add") << false << true << QStringList{"bear", "cat", "cow", "dog"}
                              << QStringList{"bear", "cat", "dog"} << QByteArray("bear\rcat\rdog\r");
    QTest::newRow("theme delete") << true << false << QStringList{"emu"} << QStringList{"ant", "emu"}
                                  << QByteArray("ant\remu\r");
    QTest::newRow("main delete") << false << false << QStringList{"cat", "dog"}
                                 << QStringList{"bear", "cat", "dog"} << QByteArray("bear\rcat\rdog\r");
}

void TestMaintenanceWindow::undoRedo()
{
    QFETCH(bool, theme);
    QFETCH(bool, adding);
    QFETCH(QStringList, done);
    QFETCH(QStringList, undone);
    QFETCH(QByteArray, bytes);
    MaintainDictionariesWindow *window = open();
    const QString file = theme ? m_theme : m_dict;
    if (adding) {
        field(window, theme)->setText("cow");
        (theme ? window->add_theme_word_button : window->add_dict_word_button)->click();
    } else {
        list(window, theme)->setListIndex(0);
        (theme ? window->delete_theme_word_button : window->delete_dictionary_word_button)->click();
    }
    // Each edit saves its list at once: this is the file right after the add or delete.
    const QByteArray saved = fileOf(done);
    QCOMPARE(TestFiles::readFile(file), saved);
    // An undo in the other list's history sets the flag to the list undone.
    Globals::from_themes = !theme;
    window->undoAction();
    QCOMPARE(listRows(*list(window, theme)), undone);
    // Undo restores the rows and sets from_themes back to this list.
    QCOMPARE(Globals::from_themes, theme);
    // The file follows at the next save of the list.
    QCOMPARE(TestFiles::readFile(file), saved);
    // Redo puts the edit back into the list.
    window->redoAction();
    QCOMPARE(listRows(*list(window, theme)), done);
    // Undone again and then saved by hand, the file finally holds the undone rows, sorted: after
    // cow is added to the theme and undone, that is ant and emu.
    window->undoAction();
    // The save functions return false when the save fails.
    QVERIFY(theme ? window->save_the_theme() : window->save_dictionary());
    QCOMPARE(TestFiles::readFile(file), bytes);
}

void TestMaintenanceWindow::keyTimers_data()
{
    QTest::addColumn<bool>("theme");
    QTest::addColumn<int>("key");
    // The main Return key and the keypad Enter both add the word.
    QTest::newRow("theme, Return") << true << int(Qt::Key_Return);
    QTest::newRow("theme, keypad Enter") << true << int(Qt::Key_Enter);
    QTest::newRow("main, Return") << false << int(Qt::Key_Return);
    QTest::newRow("main, keypad Enter") << false << int(Qt::Key_Enter);
}

void TestMaintenanceWindow::keyTimers()
{
    QFETCH(bool, theme);
    QFETCH(int, key);
    MaintainDictionariesWindow *window = openActive();
    QVERIFY(window);
    field(window, theme)->setText("cow");
    // Calling the timer's action directly stands for one tick, so the test decides how many ticks
    // see the key.
    const auto tick = [&] { theme ? window->theme_timer_Action() : window->dict_timer_Action(); };
    // A tick with no key down adds nothing: the theme still has 2 rows, the main list 3.
    tick();
    QCOMPARE(list(window, theme)->ListCount(), theme ? 2 : 3);
    // A fresh press seen at a tick adds cow without any prompt.
    KeyState::setDown(key, true);
    tick();
    QVERIFY(listRows(*list(window, theme)).contains("cow"));
    QCOMPARE(m_prompts->shown.size(), 0);
    // Merely still down at the next tick, the key does not act again.
    tick();
    QCOMPARE(m_prompts->shown.size(), 0);
    // Held past the desktop's delay, it repeats: the field is empty by now.
    KeyState::repeat(key);
    tick();
    // The repeat acts on the empty field and raises the no-word alert named for its list.
    QCOMPARE(m_prompts->shown.last().message, theme ? QStringLiteral("No word to add to the theme dictionary")
                                                    : QStringLiteral("No word to add to the dictionary"));
    // The list timers watch only the Delete keys.
    const int rows = list(window, theme)->ListCount();
    // Return is still marked down, yet the list's tick deletes nothing from row 0.
    list(window, theme)->setListIndex(0);
    theme ? window->theme_listbox_timer_Action() : window->dict_listbox_timer_Action();
    QCOMPARE(list(window, theme)->ListCount(), rows);
}

void TestMaintenanceWindow::timersFollowFocus()
{
    MaintainDictionariesWindow *window = openActive();
    QVERIFY(window);
    const QList<std::pair<QWidget *, QTimer *>> watched{
        {window->new_theme_word_field, window->theme_timer},
        {window->new_dict_word_field, window->dict_timer},
        {window->theme_list_box, window->theme_listbox_timer},
        {window->dictionary_listbox, window->dict_listbox_timer},
    };
    // For each control given focus, its own timer runs and the other three are stopped.
    for (const auto &[control, timer] : watched) {
        control->setFocus();
        QTRY_VERIFY(control->hasFocus());
        for (const auto &[other, otherTimer] : watched)
            QCOMPARE(otherTimer->isActive(), otherTimer == timer);
    }
    // Focus on the Close button, which has no timer, stops the last list's timer.
    window->cancel_button->setFocus();
    QTRY_VERIFY(!window->dict_listbox_timer->isActive());
}

void TestMaintenanceWindow::timersIdleInInactiveWindow()
{
    MaintainDictionariesWindow *window = open();
    // Another top-level window takes activation, leaving the maintenance window open but inactive.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QTRY_VERIFY(other.isActiveWindow());
    window->new_dict_word_field->setText("cow");
    window->dictionary_listbox->setListIndex(0);
    // Return and Backspace are down with a word in the field and row 0 selected, so each of these
    // ticks would act in an active window; here none changes a list or raises a prompt.
    KeyState::setDown(Qt::Key_Return, true);
    KeyState::setDown(Qt::Key_Backspace, true);
    window->dict_timer_Action();
    window->dict_listbox_timer_Action();
    window->theme_listbox_timer_Action();
    QCOMPARE(listRows(*window->dictionary_listbox), (QStringList{"bear", "cat", "dog"}));
    QCOMPARE(listRows(*window->theme_list_box), (QStringList{"ant", "emu"}));
    QCOMPARE(m_prompts->shown.size(), 0);
}

namespace {

// When the watched key went down and came up, as the event loop delivered them.
class KeyTimes : public QObject
{
public:
    // Times are milliseconds since construction; -1 means the event has not arrived.
    explicit KeyTimes(int key) : m_key(key) { m_clock.start(); }
    qint64 down = -1;
    qint64 up = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Auto-repeats are skipped and only the first press and first release are kept, so
            // later events cannot move the recorded times.
            if (key->key() == m_key && !key->isAutoRepeat()) {
                qint64 &when = event->type() == QEvent::KeyPress ? down : up;
                if (when < 0)
                    when = m_clock.elapsed();
            }
        }
        // Returning false passes every event on to its receiver: the filter only watches.
        return false;
    }

private:
    int m_key;
    QElapsedTimer m_clock;
};

} // namespace

void TestMaintenanceWindow::keyPressActsOnce_data()
{
    QTest::addColumn<bool>("theme");
    QTest::addColumn<bool>("inField");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("holdMs");
    // Four targets, each held for five lengths; the longest, 1000 ms, spans several ticks of
    // either list timer (100 or 200 ms) and must still act once.
    const QList<std::tuple<const char *, bool, bool, int>> targets{
        {"main list, Delete", false, false, int(Qt::Key_Delete)},
        {"theme list, Backspace", true, false, int(Qt::Key_Backspace)},
        {"main field, Return", false, true, int(Qt::Key_Return)},
        {"theme field, Return", true, true, int(Qt::Key_Return)},
    };
    for (const auto &[name, theme, inField, key] : targets)
        for (const int hold : {20, 80, 150, 450, 1000})
            QTest::addRow("%s held %d ms", name, hold) << theme << inField << key << hold;
}

// Real presses and releases, queued as the window system queues them while the work of a tick (a save
// slower than a tick) keeps the event loop busy: a press acts once however long it is held, as long as
// the desktop does not repeat it.
void TestMaintenanceWindow::keyPressActsOnce()
{
    QFETCH(bool, theme);
    QFETCH(bool, inField);
    QFETCH(int, key);
    QFETCH(int, holdMs);
    // The main dictionary gets 20,400 words, w000 to w399 then x00000 to x19999; the theme gets
    // the 400 numbered words.
    QStringList words = numberedWords();
    for (int i = 0; i < 20000; ++i)
        words.append(QStringLiteral("x%1").arg(i, 5, 10, QLatin1Char('0')));
    QVERIFY(TestFiles::writeFile(m_dict, fileOf(words)));
    QVERIFY(TestFiles::writeFile(m_theme, fileOf(numberedWords())));
    MaintainDictionariesWindow *window = openActive();
    QVERIFY(window);
    ARListBox *target = list(window, theme);
    // Each step's save outlasts a tick, as the save of a large dictionary on a slow disk does.
    connect(UndoableList::of(target), &UndoableList::modified, window,
            [] { std::this_thread::sleep_for(std::chrono::milliseconds(150)); });
    QWidget *control = inField ? static_cast<QWidget *>(field(window, theme)) : target;
    QTimer *timer = inField ? (theme ? window->theme_timer : window->dict_timer)
                            : (theme ? window->theme_listbox_timer : window->dict_listbox_timer);
    // The field gets a word to add; a list gets row 0 selected to delete.
    if (inField)
        field(window, theme)->setText(QStringLiteral("cow"));
    else
        target->setListIndex(0);
    control->setFocus();
    // Giving focus starts the control's timer; QTRY waits until it runs.
    QTRY_VERIFY(timer->isActive());
    const int rowsBefore = target->ListCount();

    // The application-wide record of keys, as start-up installs it.
    KeyState::install();
    KeyTimes times(key);
    // Installed on the application, the filter sees every key event before its receiver.
    qApp->installEventFilter(&times);
    QWindow *handle = window->windowHandle();
    // The keyboard is another thread: the window system queues its events while the event loop is busy.
    std::atomic<bool> released = false;
    // Press and release come from another thread, like a keyboard that goes on while the GUI
    // thread is busy. released says the release was sent; times.up says it was delivered.
    std::thread keyboard([handle, key, holdMs, &released] {
        QTest::keyPress(handle, Qt::Key(key));
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        QTest::keyRelease(handle, Qt::Key(key));
        released = true;
    });
    // Up to 30 s, since the 150 ms blocks can hold delivery back.
    const bool delivered = QTest::qWaitFor([&] { return released && times.up >= 0; }, 30000);
    // Joined before QVERIFY can return: a std::thread still joinable when destroyed ends the
    // program.
    keyboard.join();
    QVERIFY(delivered);
    // The press's one action.
    const int expectedRows = rowsBefore + (inField ? 1 : -1);
    // Waits for the one action: a field adds cow, a list loses row 0.
    QTRY_COMPARE_WITH_TIMEOUT(target->ListCount(), expectedRows, 30000);
    // Ticks that fall due after the release, and their work, run now: nothing more may follow.
    QTest::qWait(2 * timer->interval() + 400);
    // Removed before times goes out of scope, so the application never calls a destroyed filter.
    qApp->removeEventFilter(&times);

    // An action that finds nothing to do shows one alert (and beeps, which are not counted).
    const int alerts =
        int(std::count_if(m_prompts->shown.cbegin(), m_prompts->shown.cend(),
                          [](const ScriptedPrompts::Shown &shown) { return shown.kind != "beep"; }));
    // Still exactly one row more or fewer after the late ticks have run.
    QCOMPARE(target->ListCount(), expectedRows);
    // The message gives how long the press lasted as delivered (up minus down), which can exceed
    // holdMs when the event loop is busy.
    QVERIFY2(
        alerts == 0,
        qPrintable(
            QStringLiteral("%1 alerts after a press held %2 ms").arg(alerts).arg(times.up - times.down)));
    // What the list shows is what its file holds.
    QCOMPARE(TestFiles::readFile(theme ? m_theme : m_dict), fileOf(listRows(*target)));
}

void TestMaintenanceWindow::themeAddWithoutTheme_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("button") << false;
    QTest::newRow("Return") << true;
}

// A fresh install has no theme: the word a user adds to the theme list could never be saved, so the
// add is refused with a beep, as copying into the theme is.
void TestMaintenanceWindow::themeAddWithoutTheme()
{
    QFETCH(bool, byKey);
    // The folder is emptied again, removing init()'s Pets theme, so the theme popup has no entry.
    QDir(themesFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(themesFolder()));
    MaintainDictionariesWindow *window = openActive();
    QVERIFY(window);
    QCOMPARE(window->themes_popupmenu->count(), 0);
    window->new_theme_word_field->setText(QStringLiteral("cow"));
    if (byKey) {
        // By key: the real KeyState is installed, the field is focused until its timer runs, and
        // Return is pressed and released; waiting two intervals gives the timer time to tick.
        KeyState::install();
        window->new_theme_word_field->setFocus();
        QTRY_VERIFY(window->theme_timer->isActive());
        QTest::keyPress(window->new_theme_word_field, Qt::Key_Return);
        QTest::keyRelease(window->new_theme_word_field, Qt::Key_Return);
        QTest::qWait(2 * window->theme_timer->interval());
    } else {
        QTest::mouseClick(window->add_theme_word_button, Qt::LeftButton);
    }
    // One beep and no alert; the word stays in the field, nothing is undoable, and no theme file
    // is created.
    QCOMPARE(window->theme_list_box->ListCount(), 0);
    QCOMPARE(window->new_theme_word_field->text(), QStringLiteral("cow"));
    QCOMPARE(shownTexts(m_prompts), QStringList{"beep"});
    QVERIFY(!window->uMgr().canUndo());
    QCOMPARE(QDir(themesFolder()).entryList(QDir::Files), QStringList());
}

void TestMaintenanceWindow::oneWordEditsMatchWholeList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A file already in order is edited in place from the first word on; one out of order is written
    // whole once.
    QTest::newRow("in order") << QByteArray("apple\rApple\rapple\rapplesauce\rcaf\x8e\rCaf\x8e\rcafe\r"
                                            "s\xbf\r\x9f"
                                            "ber\r\x86"
                                            "ber\r\xad\r\xd8\r");
    // Out of order with LF ends; apple occurs twice, beside Apple.
    QTest::newRow("out of order, LF") << QByteArray("cafe\napple\nApple\n\x86"
                                                    "ber\n\x9f"
                                                    "ber\ns\xbf\napple\n");
}

// Adding and deleting one word at a time, by clicks, leaves the file, the dictionary text and its word
// index exactly as writing the whole list would.
void TestMaintenanceWindow::oneWordEditsMatchWholeList()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(TestFiles::writeFile(m_dict, bytes));
    // word_list is set from the file, so memory and disk agree before the window opens.
    Globals::word_list = MacRomanText::decode(bytes);
    MaintainDictionariesWindow *window = openActive();
    QVERIFY(window);
    // Builds the word index that check() requires to stay prepared for the text after every edit.
    WordSearch::prepareDictionaries();
    // After each step, the encoded rows must equal the file, word_list must be their decoding, and
    // the index must still be prepared for that text. Indexed searches must also match a regex
    // scan for every pattern; step names the failing step.
    const auto check = [&](const char *step) {
        const QStringList rows = listRows(*window->dictionary_listbox);
        QByteArray whole;
        QVERIFY2(MacRomanText::encodeLines(rows, whole), step);
        QVERIFY2(TestFiles::readFile(m_dict) == whole, step);
        QVERIFY2(Globals::word_list == MacRomanText::decode(whole), step);
        QVERIFY2(WordSearch::isPrepared(Globals::word_list), step);
        for (const char *pattern : {"^.....$", "^c...$", "^a....$", "^.$", "^s.$"})
            QVERIFY2(WordSearch::find(Globals::word_list, pattern).words.toStringList() ==
                         WordSearch::scanWithRegex(Globals::word_list, pattern).words.toStringList(),
                     step);
    };
    const auto add = [&](const QString &word) {
        window->new_dict_word_field->setText(word);
        QTest::mouseClick(window->add_dict_word_button, Qt::LeftButton);
    };
    // indexOf matches the exact word and takes the first row holding it, so case variants are told
    // apart and one of two duplicates is removed.
    const auto remove = [&](const QString &word) {
        window->dictionary_listbox->setListIndex(int(listRows(*window->dictionary_listbox).indexOf(word)));
        QTest::mouseClick(window->delete_dictionary_word_button, Qt::LeftButton);
    };
    add(QStringLiteral("banana"));
    check("add between");
    add(QString::fromUtf8("\u00e0la"));
    check("add MacRoman");
    add(QStringLiteral("zzz"));
    check("add last");
    add(QStringLiteral("aaa"));
    check("add first");
    remove(QStringLiteral("Apple"));
    check("delete a case variant");
    // apple occurs twice: removing one must leave the other in file, text and index.
    remove(QStringLiteral("apple"));
    check("delete a duplicate");
    remove(QString::fromUtf8("\u00dcber"));
    check("delete MacRoman");
    remove(QStringLiteral("zzz"));
    check("delete last");
    // An undo changes the list only; the next edit writes the whole list.
    window->undoAction();
    // The word added after the undo must also leave file, text and index as the whole list would.
    add(QStringLiteral("owl"));
    check("add after undo");
    // No step raised any prompt.
    QCOMPARE(shownTexts(m_prompts), QStringList());
}

void TestMaintenanceWindow::opensFromMemory_data()
{
    // after names what happens between the start-up read and the window's opening; readable is
    // whether the main list can be read at all.
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("readable");
    QTest::newRow("file unchanged") << "" << QStringList{"bear", "cat", "dog"} << true;
    QTest::newRow("file rewritten") << "rewrite" << QStringList{"ant", "cow"} << true;
    QTest::newRow("word appended out of order")
        << "append" << QStringList{"ant", "bear", "cat", "dog"} << true;
    // With the file gone the list is empty, adding is disabled and one prompt is shown.
    QTest::newRow("file gone") << "remove" << QStringList{} << false;
    // A changed word_list is not used: the rows come from the file, not from elk.
    QTest::newRow("text replaced") << "replace" << QStringList{"bear", "cat", "dog"} << true;
    QTest::newRow("reopened after an edit") << "edit" << QStringList{"bear", "cat", "dog", "owl"} << true;
    QTest::newRow("in order, closed at once") << "sorted" << QStringList{"bear", "cat", "dog"} << true;
}

// The window lists the text read at start-up (or left by its last closing) while the file is unchanged,
// and what reading the file gives once it changed or went.
void TestMaintenanceWindow::opensFromMemory()
{
    QFETCH(QString, after);
    QFETCH(QStringList, rows);
    QFETCH(bool, readable);
    if (after == "sorted")
        QVERIFY(TestFiles::writeFile(m_dict, "bear\rcat\rdog\r"));
    // Reads the file into word_list, as start-up does.
    QVERIFY(MainDictionaryMemory::read(m_dict, Globals::word_list));
    if (after == "sorted") {
        // Rows read straight from the text: a Close before anything else runs writes them all.
        MaintainDictionariesWindow *window = open();
        QPointer<MaintainDictionariesWindow> gone = window;
        window->cancel_button_Action();
        // Right after the Close action the window is gone or hidden, and the file already holds
        // the sorted rows.
        QVERIFY(gone.isNull() || !window->isVisible());
        QCOMPARE(TestFiles::readFile(m_dict), QByteArray("bear\rcat\rdog\r"));
        QTRY_VERIFY(gone.isNull());
        // Read again so the reopened window below starts from memory that matches the saved file.
        QVERIFY(MainDictionaryMemory::read(m_dict, Globals::word_list));
    }
    if (after == "rewrite") {
        QVERIFY(TestFiles::writeFile(m_dict, "cow\rant\r"));
    } else if (after == "append") {
        QString text;
        // appendWord puts ant after the file's last word; the window must still show it sorted
        // first.
        QCOMPARE(int(WordListFile::appendWord(m_dict, QStringLiteral("ant"), text)),
                 int(WordListFile::Append::Added));
    } else if (after == "remove") {
        QVERIFY(QFile::remove(m_dict));
    } else if (after == "replace") {
        Globals::word_list = QStringLiteral("elk\r");
    } else if (after == "edit") {
        MaintainDictionariesWindow *window = open();
        window->new_dict_word_field->setText(QStringLiteral("owl"));
        QTest::mouseClick(window->add_dict_word_button, Qt::LeftButton);
        QPointer<MaintainDictionariesWindow> gone = window;
        QTest::mouseClick(window->cancel_button, Qt::LeftButton);
        QTRY_VERIFY(gone.isNull());
    }
    MaintainDictionariesWindow *window = open();
    QCOMPARE(listRows(*window->dictionary_listbox), rows);
    // Adding is enabled only when the dictionary could be read.
    QCOMPARE(window->add_dict_word_button->isEnabled(), readable);
    QCOMPARE(m_prompts->shown.size(), readable ? 0 : 1);
    if (!readable)
        return;
    // For readable cases, later edits must keep file and memory equal to the rows.
    editsGoOnFromTheRows(window, m_dict);
}

void TestMaintenanceWindow::afterATypedAddTheRowsAreAFreshRead_data()
{
    QTest::addColumn<QByteArray>("file"); // at start-up
    QTest::addColumn<QString>("word");    // typed with "Add word to the dictionary" on
    QTest::addColumn<bool>("added");
    // What another program writes over the file, if anything, and when: "before" the add, "after" it
    // in place, or after it by putting a new file in place ("replaced").
    QTest::addColumn<QByteArray>("other");
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("fromMemory");

    const QByteArray sorted("bear\rcat\rdog\r");
    const QByteArray none;
    QTest::newRow("a word among the others") << sorted << "cow" << true << none << "" << true;
    QTest::newRow("a word after the others") << sorted << "zebra" << true << none << "" << true;
    QTest::newRow("a word before the others") << sorted << "Ant" << true << none << "" << true;
    QTest::newRow("a MacRoman letter") << sorted << QStringLiteral("caf\u00e9") << true << none << "" << true;
    QTest::newRow("out of order, duplicates, LF and CR LF")
        << QByteArray("dog\nBear\r\ncat\rbear\rdog\rCat\r") << "ant" << true << none << "" << true;
    QTest::newRow("the last line without a line end")
        << QByteArray("cat\rbear") << "ant" << true << none << "" << true;
    // Cat is already there as cat: the add reports AlreadyThere and the file is unchanged.
    QTest::newRow("already there, letter case aside") << sorted << "Cat" << false << none << "" << true;
    QTest::newRow("changed by another program before the add")
        << sorted << "cow" << true << QByteArray("emu\rant\r") << "before" << true;
    // Written after the add, the file no longer matches memory, so the window reads the file.
    QTest::newRow("changed by another program after the add")
        << sorted << "cow" << true << QByteArray("emu\rant\r") << "after" << false;
    // Both this file and the one the add left (bear, cat, cow, dog) are 17 bytes, so size alone
    // cannot tell them apart; QSaveFile commits a new file into place.
    QTest::newRow("the same size put in place by another program after the add")
        << sorted << "cow" << true << QByteArray("bear\rcat\rdog\rcox\r") << "replaced" << false;
}

// After "Input a Word" has added a word to the main dictionary, the window opens from the text in memory
// while the file is as the add left it, and shows what reading the file shows: its lines in the lists'
// order, duplicates kept.
void TestMaintenanceWindow::afterATypedAddTheRowsAreAFreshRead()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, word);
    QFETCH(bool, added);
    QFETCH(QByteArray, other);
    QFETCH(QString, when);
    QFETCH(bool, fromMemory);
    QVERIFY(TestFiles::writeFile(m_dict, file));
    QVERIFY(MainDictionaryMemory::read(m_dict, Globals::word_list));
    WordSearch::prepareDictionaries();
    if (when == "before")
        QVERIFY(TestFiles::writeFile(m_dict, other));
    Globals::use_main_dictionary = true;
    Globals::word_to_be_inserted = word;
    // The add runs with no parent window, from the globals set just above.
    QCOMPARE(DictionaryAppend::add_to_dictionary(nullptr),
             added ? DictionaryAppend::Result::Added : DictionaryAppend::Result::AlreadyThere);
    if (when == "after") {
        QVERIFY(TestFiles::writeFile(m_dict, other));
    } else if (when == "replaced") {
        QSaveFile replacement(m_dict);
        QVERIFY(replacement.open(QIODevice::WriteOnly));
        QCOMPARE(replacement.write(other), other.size());
        QVERIFY(replacement.commit());
    }
    QStringList fresh;
    QVERIFY(WordListFile::readWords(m_dict, fresh));
    WordOrder::sort(fresh);
    // Whether the window will open from memory; what is noted is put back as it was.
    MainDictionaryMemory::Rows rows;
    WordListStore::Stamp stamp;
    // take reports whether the text in memory is still noted for this file; the rows and stamp it
    // fills in are not used here.
    const bool noted = MainDictionaryMemory::take(m_dict, Globals::word_list, rows, stamp);
    QCOMPARE(noted, fromMemory);
    if (noted) {
        // When noted, word_list must be exactly the decoding of the file's bytes.
        QCOMPARE(Globals::word_list,
                 MacRomanText::decode(TestFiles::readFile(m_dict).value_or(QByteArray())));
        MainDictionaryMemory::keep(m_dict, Globals::word_list);
    }
    MaintainDictionariesWindow *window = open();
    QCOMPARE(listRows(*window->dictionary_listbox), fresh);
    QCOMPARE(m_prompts->shown.size(), 0);
    // The theme's words the main dictionary text lacks are marked as a set of its lines finds them.
    const QStringList theme = listRows(*window->theme_list_box);
    QCOMPARE(theme, (QStringList{"ant", "emu"}));
    // The window's mismatch count must equal the theme words MismatchCheck::missing finds absent
    // from word_list; with bear, cat, dog that is both ant and emu, 2.
    const std::vector<bool> lacking = MismatchCheck::missing(theme, Globals::word_list);
    QCOMPARE(window->mismatch_count, int(std::count(lacking.begin(), lacking.end(), true)));
    editsGoOnFromTheRows(window, m_dict);
}

void TestMaintenanceWindow::firstEditInPlace_data()
{
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("shownFirst");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("add at once") << true << false << QStringList{"bear", "cat", "cow", "dog"};
    QTest::newRow("add once the rows are shown") << true << true << QStringList{"bear", "cat", "cow", "dog"};
    QTest::newRow("delete at once") << false << false << QStringList{"bear", "dog"};
    QTest::newRow("delete once the rows are shown") << false << true << QStringList{"bear", "dog"};
}

// The first add or delete after the window opened on the dictionary read at start-up changes the text
// in memory where it lies, as every later one does, instead of copying all of it.
void TestMaintenanceWindow::firstEditInPlace()
{
    QFETCH(bool, add);
    QFETCH(bool, shownFirst);
    QFETCH(QStringList, rows);
    QVERIFY(TestFiles::writeFile(m_dict, "bear\rcat\rdog\r"));
    QVERIFY(MainDictionaryMemory::read(m_dict, Globals::word_list));
    WordSearch::prepareDictionaries();
    MaintainDictionariesWindow *window = open();
    if (shownFirst) {
        // In this variant the window is exposed and events run for 50 ms before the edit.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::qWait(50);
    }
    // The address of word_list's characters before the edit; the check below requires the same
    // buffer afterwards, so the text was changed where it lay, not copied.
    const QChar *text = Globals::word_list.constData();
    if (add) {
        window->new_dict_word_field->setText(QStringLiteral("cow"));
        QTest::mouseClick(window->add_dict_word_button, Qt::LeftButton);
    } else {
        window->dictionary_listbox->setListIndex(1);
        QTest::mouseClick(window->delete_dictionary_word_button, Qt::LeftButton);
    }
    QCOMPARE(listRows(*window->dictionary_listbox), rows);
    QCOMPARE(TestFiles::readFile(m_dict), fileOf(rows));
    QCOMPARE(Globals::word_list, QString::fromLatin1(fileOf(rows)));
    QVERIFY(Globals::word_list.constData() == text);
    // The word index is still prepared for the edited text.
    QVERIFY(WordSearch::isPrepared(Globals::word_list));
}

void TestMaintenanceWindow::search_data()
{
    QTest::addColumn<bool>("theme");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("topRow");
    // app and APP both bring apple, row 0, to the top; the search ignores case.
    QTest::newRow("main: app") << false << "app"
                               << "apple";
    QTest::newRow("main: APP in capitals") << false << "APP"
                                           << "apple";
    QTest::newRow("theme: app") << true << "app"
                                << "apple";
    // No word starts with applesauce; the list stays at apple.
    QTest::newRow("main: typed on past the word it continues") << false << "applesauce"
                                                               << "apple";
    // No theme word starts with q; the top row is w000.
    QTest::newRow("theme: no word begins so") << true << "q"
                                              << "w000";
    // w3 brings w300 to the top, row 303, after apple, applet and apply.
    QTest::newRow("main: later word") << false << "w3"
                                      << "w300";
}

void TestMaintenanceWindow::search()
{
    QFETCH(bool, theme);
    QFETCH(QString, typed);
    QFETCH(QString, topRow);
    const QStringList words = QStringList{"apple", "applet", "apply", "zebra"} + numberedWords();
    // The list starts scrolled somewhere in the middle, with a row selected.
    const QByteArray bytes = fileOf(words);
    QVERIFY(TestFiles::writeFile(theme ? m_theme : m_dict, bytes));
    MaintainDictionariesWindow *window = open();
    ARListBox *box = list(window, theme);
    SearchField *search = theme ? window->theme_search_field : window->dict_search_field;
    // Row 2 (apply) is selected and row 3 (w000) scrolled to the top before typing.
    box->setListIndex(2);
    box->setScrollPosition(3);
    QTest::keyClicks(search, typed);
    QCOMPARE(box->Cell(box->ScrollPosition(), 0), topRow);
    // The selection never changes; the delete button acts on it.
    QCOMPARE(box->ListIndex(), 2);
    (theme ? window->delete_theme_word_button : window->delete_dictionary_word_button)->click();
    // The delete removes the selection, apply, not the row the search scrolled to.
    QVERIFY(!listRows(*box).contains("apply"));
    // Emptied by the keyboard, the field scrolls the list to the top.
    while (!search->text().isEmpty())
        QTest::keyClick(search, Qt::Key_Backspace);
    QCOMPARE(box->ScrollPosition(), 0);
}

void TestMaintenanceWindow::searchCancel()
{
    QVERIFY(TestFiles::writeFile(m_dict, fileOf(numberedWords())));
    // An empty theme file, so its list has no rows to search.
    QVERIFY(TestFiles::writeFile(m_theme, QByteArray()));
    MaintainDictionariesWindow *window = open();
    QTest::keyClicks(window->dict_search_field, "w2");
    // With numbered words alone, w2 brings w200, row 200, to the top.
    QCOMPARE(window->dictionary_listbox->ScrollPosition(), 200);
    // The cancel action empties the field and scrolls back to the top.
    window->dict_search_field->cancelAction()->trigger();
    QCOMPARE(window->dict_search_field->text(), QString());
    QCOMPARE(window->dictionary_listbox->ScrollPosition(), 0);
    // Typing over an empty list does nothing.
    QTest::keyClicks(window->theme_search_field, "w");
    QCOMPARE(window->theme_list_box->ScrollPosition(), 0);
}

void TestMaintenanceWindow::themeChoiceReloads()
{
    // Birds sorts before Pets, so it is entry 0 and shown on opening.
    QVERIFY(TestFiles::writeFile(themesFolder() + "/birds_dict.thm", "owl\rkiwi\r"));
    MaintainDictionariesWindow *window = open();
    QCOMPARE(window->themes_popupmenu->itemText(0), QStringLiteral("Birds"));
    QCOMPARE(listRows(*window->theme_list_box), (QStringList{"kiwi", "owl"}));
    window->theme_list_box->setListIndex(0);
    emit window->theme_list_box->doubleClick();
    QCOMPARE(window->new_theme_word_field->text(), QStringLiteral("kiwi"));
    // Switching themes reloads the list and empties the theme search field.
    window->theme_search_field->setText("o");
    window->themes_popupmenu->setCurrentIndex(1);
    QCOMPARE(listRows(*window->theme_list_box), (QStringList{"ant", "emu"}));
    QCOMPARE(window->theme_search_field->text(), QString());
    window->themes_popupmenu->setCurrentIndex(0);
    QCOMPARE(listRows(*window->theme_list_box), (QStringList{"kiwi", "owl"}));
    // Adding goes to the theme chosen.
    window->new_theme_word_field->setText("emu");
    window->add_theme_word_button->click();
    // emu goes into the Birds file only; Pets, never saved in this test, keeps init()'s unsorted
    // bytes.
    QCOMPARE(TestFiles::readFile(themesFolder() + "/birds_dict.thm"), QByteArray("emu\rkiwi\rowl\r"));
    QCOMPARE(TestFiles::readFile(m_theme), QByteArray("emu\rant\r"));
}

void TestMaintenanceWindow::closeSavesBoth_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Close") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("the window manager's close") << "manager";
}

void TestMaintenanceWindow::closeSavesBoth()
{
    QFETCH(QString, how);
    MaintainDictionariesWindow *window = openActive();
    QVERIFY(window);
    // A double-click's removal reaches the file on Close.
    window->dictionary_listbox->setListIndex(1);
    // Row 1 is cat, so cat is moved to the field and removed from the list.
    emit window->dictionary_listbox->doubleClick();
    QPointer<MaintainDictionariesWindow> gone = window;
    if (how == QLatin1String("button")) {
        window->cancel_button->click();
    } else if (how == QLatin1String("escape")) {
        QTest::keyClick(window->new_dict_word_field, Qt::Key_Escape);
    } else {
        // A close event sent to the QWindow stands for the window manager's close.
        QCloseEvent close;
        QCoreApplication::sendEvent(window->windowHandle(), &close);
    }
    QTRY_VERIFY(gone.isNull());
    // Each way of closing saves the main list, the sorted theme and word_list.
    QCOMPARE(TestFiles::readFile(m_dict), QByteArray("bear\rdog\r"));
    QCOMPARE(TestFiles::readFile(m_theme), QByteArray("ant\remu\r"));
    QCOMPARE(Globals::word_list, QStringLiteral("bear\rdog\r"));
}

void TestMaintenanceWindow::failedSaveKeepsWindow()
{
    MaintainDictionariesWindow *window = open();
    window->new_theme_word_field->setText("newt");
    {
        // The folder stays unwritable until the end of this block, so only the saves inside it
        // fail.
        ReadOnlyFolder readOnly(themesFolder());
        // The add's save fails with one message naming the file; the file keeps its old bytes and
        // no stray file is left, hidden ones included.
        window->add_theme_word_button->click();
        QCOMPARE(m_prompts->messages().size(), 1);
        QVERIFY(m_prompts->messages().first().startsWith("The word list \"" + m_theme +
                                                         "\" could not be saved: "));
        QVERIFY(m_prompts->messages().first().endsWith(".\rThe file keeps its previous words."));
        QCOMPARE(TestFiles::readFile(m_theme), QByteArray("emu\rant\r"));
        QCOMPARE(QDir(themesFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"pets_dict.thm"});
        // Close fails to save too: a second message, and the window stays open with newt still
        // listed.
        window->cancel_button->click();
        QCOMPARE(m_prompts->messages().size(), 2);
        QVERIFY(open_maintain_dictionaries_window() == window);
        QCOMPARE(listRows(*window->theme_list_box), (QStringList{"ant", "emu", "newt"}));
    }
    QPointer<MaintainDictionariesWindow> gone = window;
    // With the folder writable again, Close saves the theme with newt, sorted.
    window->cancel_button->click();
    QTRY_VERIFY(gone.isNull());
    QCOMPARE(TestFiles::readFile(m_theme), QByteArray("ant\remu\rnewt\r"));
}

void TestMaintenanceWindow::unreadableListNeverSaved()
{
    // Too large to read (a sparse file, so nothing is written).
    QFile large(m_theme);
    QVERIFY(large.open(QIODevice::WriteOnly));
    // One byte over the limit, so the read is refused.
    QVERIFY(large.resize(BoundedFile::wordListLimit + 1));
    large.close();
    MaintainDictionariesWindow *window = open();
    QCOMPARE(m_prompts->messages(),
             QStringList{"The word list \"" + m_theme +
                         "\" could not be read: too large.\rIts words are not shown, and the list will not "
                         "be saved over the file."});
    // The theme side is empty and disabled, while the main side can still add.
    QCOMPARE(window->theme_list_box->ListCount(), 0);
    QVERIFY(!window->new_theme_word_field->isEnabled());
    QVERIFY(!window->add_theme_word_button->isEnabled());
    QVERIFY(window->add_dict_word_button->isEnabled());
    QPointer<MaintainDictionariesWindow> gone = window;
    window->cancel_button->click();
    QTRY_VERIFY(gone.isNull());
    // Closing adds no message, leaves the theme file at its size and saves the main dictionary
    // sorted.
    QCOMPARE(m_prompts->messages().size(), 1);
    QCOMPARE(QFileInfo(m_theme).size(), BoundedFile::wordListLimit + 1);
    QCOMPARE(TestFiles::readFile(m_dict), QByteArray("bear\rcat\rdog\r"));
}

void TestMaintenanceWindow::appendedWordKept_data()
{
    QTest::addColumn<bool>("theme");
    QTest::newRow("theme") << true;
    QTest::newRow("main") << false;
}

void TestMaintenanceWindow::appendedWordKept()
{
    QFETCH(bool, theme);
    MaintainDictionariesWindow *window = open();
    // The word input window appends to the same file while this window shows it.
    const QString file = theme ? m_theme : m_dict;
    QString text = theme ? QStringLiteral("emu\rant\r") : Globals::word_list;
    // kiwi is appended to the file while the window shows it.
    QCOMPARE(DictionaryAppend::append(text, file, "kiwi"), DictionaryAppend::Result::Added);
    list(window, theme)->setListIndex(0);
    (theme ? window->delete_theme_word_button : window->delete_dictionary_word_button)->click();
    // The delete's save keeps kiwi: for the main list, bear goes and cat, dog, kiwi remain.
    const QStringList rows = theme ? QStringList{"emu", "kiwi"} : QStringList{"cat", "dog", "kiwi"};
    QCOMPARE(listRows(*list(window, theme)), rows);
    QCOMPARE(TestFiles::readFile(file), fileOf(rows));
}

void TestMaintenanceWindow::closedByOtherCodeWithoutSaving()
{
    MainWindowFixture::startApp();
    MaintainDictionariesWindow *window = open();
    window->dictionary_listbox->setListIndex(0);
    emit window->dictionary_listbox->doubleClick();
    QPointer<MaintainDictionariesWindow> gone = window;
    // close_windows closes the window by another path: the double-click's removal reaches no file,
    // both keep init()'s unsorted bytes, and nothing is shown.
    app()->close_windows();
    QTRY_VERIFY(gone.isNull());
    QCOMPARE(TestFiles::readFile(m_dict), QByteArray("dog\rbear\rcat\r"));
    QCOMPARE(TestFiles::readFile(m_theme), QByteArray("emu\rant\r"));
    QCOMPARE(m_prompts->shown.size(), 0);
}

void TestMaintenanceWindow::menuCommand()
{
    App *application = MainWindowFixture::startApp();
    QVERIFY(application);
    // The queued Cancel declines the backup offer; the window opens anyway.
    m_prompts->answers.enqueue(Prompts::Answer::Cancel);
    QVERIFY(application->_Maintenancethemes_Action());
    MaintainDictionariesWindow *window = open_maintain_dictionaries_window();
    QVERIFY(window && window->isVisible());
    window->dictionary_listbox->setListIndex(0);
    emit window->dictionary_listbox->doubleClick();
    m_prompts->answers.enqueue(Prompts::Answer::Cancel);
    // Asked again with the window open, the same window, with cat still removed, comes to the
    // front.
    QVERIFY(application->_Maintenancethemes_Action());
    // Asked again; the same window with its unsaved edit comes to the front.
    QCOMPARE(shownTexts(m_prompts).filter("Do you want to backup the files before editing?").size(), 2);
    QCOMPARE(open_maintain_dictionaries_window(), window);
    QCOMPARE(listRows(*window->dictionary_listbox), (QStringList{"cat", "dog"}));
    // Exactly one window of that title is open.
    QCOMPARE(MainWindowFixture::openTitles(), QStringList{"Dictionary Maintenance"});
}

QTEST_MAIN(TestMaintenanceWindow)
#include "tst_maintenance_window.moc"
