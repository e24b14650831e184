/*
 * Qt Test cases drive the dictionary maintenance window and its New Theme dialog against real
 * files in a scratch themes folder. A ScriptedPrompts object, installed fresh for each test,
 * records every prompt shown and answers from a queue the test fills beforehand. init rewrites the
 * main dictionary file, Globals::word_list and a single pets theme before each test, so every case
 * starts from the same two lists and no files are left over from earlier cases. Each test opens
 * the window through open(), clicks its buttons or calls its slots directly, and then compares
 * several results: popup rows, list rows, the red marks read by redRows, the count label, the file
 * bytes and the undo history. Data-driven tests pair a _data function that fills QTest columns
 * with a body that fetches them by name.
 */
#include "ListRows.h"
#include "MainWindowFixture.h"
#include "PromptTexts.h"
#include "TestFiles.h"
#include "TestPictures.h"

#include "dictionaries/MaintainDictionariesWindow.h"
#include "dictionaries/NewThemeWindow.h"
#include "dictionaries/WordListFile.h"
#include "framework/ARListBox.h"
#include "framework/HelpButton.h"
#include "framework/MacFileCodes.h"
#include "framework/SafeFile.h"
#include "framework/ScriptedPrompts.h"
#include "framework/UndoStack.h"
#include "framework/UndoableList.h"
#include "model/Globals.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <cerrno>

// Themes in the "Dictionary Maintenance" window: the theme pop-up, "New Theme" and deleting a theme,
// the red marks of theme words the main dictionary lacks with their count, copying between the lists,
// and words harvested from dropped text and files.
class TestThemeWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void popupOrder();
    void newThemeForm();
    void createTheme_data();
    void createTheme();
    void newThemeCancelled_data();
    void newThemeCancelled();
    void deleteTheme_data();
    void deleteTheme();
    void deleteChosenFileOnly();
    void deleteLastTheme();
    void marking_data();
    void marking();
    void labelFollowsEdits();
    void undoAfterWindowClosed();
    void copyToMain_data();
    void copyToMain();
    void copyAll_data();
    void copyAll();
    void copyToMainNotSaved_data();
    void copyToMainNotSaved();
    void copyToTheme_data();
    void copyToTheme();
    void deleteAllWords_data();
    void deleteAllWords();
    void harvestText_data();
    void harvestText();
    void harvestFiles();
    void dropEvent();
    void picture();

private:
    // Every test gets its window through here, from maintain_dictionaries_window().
    MaintainDictionariesWindow *open();

    // Replaced in init for each test; tests read its shown prompts and enqueue answers on it
    // before a click that raises a question.
    ScriptedPrompts *m_prompts = nullptr;
    // Full path of the main dictionary file, set once in initTestCase; init rewrites its contents
    // to bear, cat, dog.
    QString m_dict;
    // Folder of theme files, emptied and recreated in init so only the files a test writes appear
    // in the popup.
    QString m_themes;
    QString m_pets;
};

namespace {

// Label text for a count of zero; several tests compare StaticText3 against it.
const QString noWords =
    QStringLiteral("There are no words in the theme dictionary that are not in the main dictionary");

// Rows of the theme list drawn in red.
QStringList redRows(const MaintainDictionariesWindow *window)
{
    QStringList red;
    const ARListBox *list = window->theme_list_box;
    for (int row = 0; row < list->ListCount(); ++row) {
        // Reads the foreground colour of column 0 as the list model reports it.
        const QVariant colour = list->listModel()->data(list->listModel()->index(row, 0), Qt::ForegroundRole);
        // Only the exact colour (200, 0, 0) counts as red. Any other colour, including no colour
        // at all, is listed with a leading "?", so comparing against plain word lists fails on it
        // instead of ignoring it.
        if (colour.value<QColor>() == QColor(200, 0, 0))
            red.append(list->Cell(row, 0));
        else if (colour.value<QColor>() != QColor(0, 0, 0))
            red.append(QStringLiteral("?") + list->Cell(row, 0));
    }
    return red;
}

// Item texts of the pop-up in their shown order.
QStringList popupRows(const QComboBox *popup)
{
    QStringList rows;
    for (int i = 0; i < popup->count(); ++i)
        rows.append(popup->itemText(i));
    return rows;
}

// Expected bytes of a saved word list: words joined by carriage returns with one after the last,
// e.g. {"ant", "bear"} gives "ant\rbear\r". An empty list gives empty bytes with no line end.
QByteArray fileOf(const QStringList &words)
{
    return words.isEmpty() ? QByteArray() : (words.join('\r') + '\r').toLatin1();
}

} // namespace

// Runs once: the preferences file must be usable, and the three paths are fixed under the support
// folder for all tests.
void TestThemeWindow::initTestCase()
{
    QVERIFY(MainWindowFixture::usePreferencesFile());
    m_dict = TestFiles::supportFolder() + QStringLiteral("/dictionaries/full_dict");
    m_themes = TestFiles::supportFolder() + QStringLiteral("/themes");
    m_pets = m_themes + QStringLiteral("/pets_dict.thm");
}

// Closes every window once all tests have run.
void TestThemeWindow::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::closeAll());
}

void TestThemeWindow::init()
{
    m_prompts = ScriptedPrompts::install();
    // Reset because copyToMain, copyToTheme and undoAfterWindowClosed check this flag, and an
    // earlier test may have left it set.
    Globals::from_themes = false;
    // A theme file written by an earlier test, such as birds_dict.thm, would otherwise add a row
    // to the popup.
    QDir(m_themes).removeRecursively();
    QVERIFY(QDir().mkpath(m_themes));
    QVERIFY(TestFiles::writeFile(m_dict, "bear\rcat\rdog\r"));
    QVERIFY(TestFiles::writeFile(m_pets, "emu\rcat\rant\r"));
    // Kept equal to the file written just above, so both describe the same main dictionary.
    Globals::word_list = QStringLiteral("bear\rcat\rdog\r");
}

// Closes the windows a test opened so the next open() starts afresh.
void TestThemeWindow::cleanup()
{
    MainWindowFixture::closeOtherWindows();
}

MaintainDictionariesWindow *TestThemeWindow::open()
{
    return maintain_dictionaries_window();
}

// Mixes entries the popup should skip with ones it should show: a file lacking the "_dict.thm"
// ending, a hidden file, a folder with that ending and a symbolic link.
void TestThemeWindow::popupOrder()
{
    QVERIFY(TestFiles::writeFile(m_themes + "/xmas_dict.thm", "fir\r"));
    QVERIFY(TestFiles::writeFile(m_themes + "/film stars_dict.thm", "cher\r"));
    QVERIFY(TestFiles::writeFile(m_themes + "/Notes", "zzz\r"));
    QVERIFY(TestFiles::writeFile(m_themes + "/.hidden_dict.thm", "zzz\r"));
    QVERIFY(QDir().mkpath(m_themes + "/birds_dict.thm"));
    QVERIFY(QFile::link(m_pets, m_themes + "/link_dict.thm"));
    // The popup drops the ending and capitalises each word, so "film stars_dict.thm" shows as
    // "Film Stars"; "Notes" shows although it lacks the ending.
    MaintainDictionariesWindow *window = open();
    // Regular, visible files only, by name without regard to letter case.
    QCOMPARE(popupRows(window->themes_popupmenu), (QStringList{"Film Stars", "Notes", "Pets", "Xmas"}));
    // Five entries for four rows: Pets is third in the popup and its path is at index 2, and index
    // 4 holds an empty QString.
    QCOMPARE(Globals::theme_dictionaries.size(), 5);
    QCOMPARE(Globals::theme_dictionaries.at(2), m_pets);
    QCOMPARE(Globals::theme_dictionaries.at(4), QString());
    // Row 0 is chosen and shown.
    QCOMPARE(window->themes_popupmenu->currentIndex(), 0);
    // Row 0 is Film Stars, whose file holds the single word "cher".
    QCOMPARE(listRows(*window->theme_list_box), QStringList{"cher"});
}

// Checks the dialog's fixed layout: no close or minimise button, Create Theme as the default
// button, and the given sizes and positions.
void TestThemeWindow::newThemeForm()
{
    open();
    NewThemeWindow *dialog = new_theme_window();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("New Theme"));
    QCOMPARE(dialog->size(), QSize(330, 150));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(dialog->create_theme_button->isDefault());
    QCOMPARE(dialog->create_theme_button->text(), QStringLiteral("Create Theme"));
    QCOMPARE(dialog->cancel_button->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog->theme_name_field->geometry(), QRect(20, 76, 290, 22));
    QCOMPARE(dialog->helpButton1->geometry(), QRect(287, 110, 23, 23));
    QCOMPARE(
        dialog->StaticText1->text(),
        QStringLiteral("Type in the name of the theme as you would like to appear in the pop-up menus e.g "
                       "\"Xmas\", \"Pets\", \"Biology\" etc. Please do not include the '_' character in the "
                       "name.\nA short name would be best.\t"));
    // heightForWidth gives the height the wrapped text needs at the label's width; it must fit the
    // label, and on failure the needed height is printed.
    QVERIFY2(dialog->StaticText1->heightForWidth(dialog->StaticText1->width()) <=
                 dialog->StaticText1->height(),
             qPrintable(QString::number(dialog->StaticText1->heightForWidth(dialog->StaticText1->width()))));
    // Each button's text must fit within the button's width in its own font.
    for (QPushButton *button : {dialog->create_theme_button, dialog->cancel_button})
        QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) <= button->width());
    // The name field is the first widget in the focus chain after the dialog itself.
    QCOMPARE(dialog->nextInFocusChain(), dialog->theme_name_field);
}

// typed is entered in the name field; file is the theme file expected to be created, empty when
// the name is refused; chosen is the popup text afterwards; shown lists the prompts.
void TestThemeWindow::createTheme_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("lower case") << "dogs"
                                << "dogs_dict.thm"
                                << "Dogs" << QStringList{};
    // The file keeps the letters as typed, "BIG Cats_dict.thm", while the popup shows "Big Cats".
    QTest::newRow("capitals") << "BIG Cats"
                              << "BIG Cats_dict.thm"
                              << "Big Cats" << QStringList{};
    QTest::newRow("sorts before the others") << "apes"
                                             << "apes_dict.thm"
                                             << "Apes" << QStringList{};
    // An empty name creates nothing and raises no prompt; Pets stays chosen.
    QTest::newRow("empty: silently nothing") << ""
                                             << ""
                                             << "Pets" << QStringList{};
    // "Pets" clashes with pets_dict.thm although the case differs, so the name is refused with a
    // beep and a message.
    QTest::newRow("exists in other case")
        << "Pets"
        << ""
        << "Pets"
        << QStringList{"beep",
                       "message: A theme dictionary with the name 'Pets' already exists. Please choose "
                       "another name"};
    QTest::newRow("underline") << "big_cats"
                               << ""
                               << "Pets"
                               << QStringList{"beep", "message: Sorry, but you may not include the underline "
                                                      "character in the name"};
    // A name with '/' is refused, so it cannot reach a file outside the themes folder.
    QTest::newRow("a path") << "../dogs"
                            << ""
                            << "Pets"
                            << QStringList{"beep",
                                           "message: Sorry, but the name '../dogs' cannot be used for a "
                                           "theme dictionary: it holds the character '/'"};
}

void TestThemeWindow::createTheme()
{
    QFETCH(QString, typed);
    QFETCH(QString, file);
    QFETCH(QString, chosen);
    QFETCH(QStringList, shown);
    MaintainDictionariesWindow *window = open();
    NewThemeWindow *dialog = new_theme_window();
    dialog->show();
    // Becomes null once the dialog is deleted, which shows that a successful create closed it.
    QPointer<NewThemeWindow> alive = dialog;
    dialog->theme_name_field->setText(typed);
    dialog->create_theme_button->click();
    QCOMPARE(shownTexts(m_prompts), shown);
    QCOMPARE(window->themes_popupmenu->currentText(), chosen);
    // An empty file column marks a refused name.
    if (file.isEmpty()) {
        // Refused: the dialog stays open with the text, and nothing is created.
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->theme_name_field->text(), typed);
        // Hidden entries are listed too, so a stray dot file created by a refused name would also
        // fail the check.
        QCOMPARE(QDir(m_themes).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"pets_dict.thm"});
        return;
    }
    // QTRY_VERIFY polls, so a deletion that the event loop handles later still passes.
    QTRY_VERIFY(alive.isNull());
    // The new theme file is created with no bytes.
    QCOMPARE(TestFiles::readFile(m_themes + '/' + file), QByteArray());
    // The chosen popup row maps to the full path of the new file.
    QCOMPARE(Globals::theme_dictionaries.at(window->themes_popupmenu->currentIndex()), m_themes + '/' + file);
    QCOMPARE(window->theme_list_box->ListCount(), 0);
    QCOMPARE(window->StaticText3->text(), noWords);
}

// Three ways of closing the New Theme dialog without creating a theme.
void TestThemeWindow::newThemeCancelled_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("the window manager's close") << "manager";
}

void TestThemeWindow::newThemeCancelled()
{
    QFETCH(QString, how);
    MaintainDictionariesWindow *window = open();
    bool acted = false;
    // The dialog runs modal: act on it once it shows.
    QTimer::singleShot(0, this, [&] {
        NewThemeWindow *dialog = new_theme_window();
        // The dialog may not be visible yet when the timer fires, so this waits for it.
        QTRY_VERIFY(dialog->isVisible());
        dialog->theme_name_field->setText("dogs");
        if (how == "button") {
            dialog->cancel_button->click();
        } else if (how == "escape") {
            QTest::keyClick(dialog->theme_name_field, Qt::Key_Escape);
        } else {
            // A close event sent to the native window handle acts like the window manager's close
            // button.
            QCloseEvent close;
            QCoreApplication::sendEvent(dialog->windowHandle(), &close);
        }
        // Checked after the click returns, to prove that the lambda ran.
        acted = true;
    });
    window->PushButton1->click();
    QVERIFY(acted);
    // Only the pets file remains, so none of the three ways created "dogs".
    QCOMPARE(QDir(m_themes).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"pets_dict.thm"});
    QCOMPARE(popupRows(window->themes_popupmenu), QStringList{"Pets"});
    QCOMPARE(m_prompts->shown.size(), 0);
    // Each opening starts empty.
    QTRY_VERIFY(new_theme_window()->theme_name_field->text().isEmpty());
}

// Answer::Action takes the first button, "Dont Delete", and Answer::Alternate the second,
// "Delete", as listed in the expected prompt.
void TestThemeWindow::deleteTheme_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("Dont Delete") << int(Prompts::Answer::Action)
                                 << QStringList{"birds_dict.thm", "pets_dict.thm"}
                                 << QStringList{"Birds", "Pets"};
    QTest::newRow("Delete") << int(Prompts::Answer::Alternate) << QStringList{"birds_dict.thm"}
                            << QStringList{"Birds"};
}

void TestThemeWindow::deleteTheme()
{
    QFETCH(int, answer);
    QFETCH(QStringList, files);
    QFETCH(QStringList, rows);
    // A second theme puts Pets at row 1, so a wrong row or a deleted wrong file shows in the
    // results.
    QVERIFY(TestFiles::writeFile(m_themes + "/birds_dict.thm", "owl\rkiwi\r"));
    MaintainDictionariesWindow *window = open();
    window->themes_popupmenu->setCurrentIndex(1);
    // The caution prompt takes this queued answer.
    m_prompts->answers.enqueue(Prompts::Answer(answer));
    window->PushButton2->click();
    QCOMPARE(shownTexts(m_prompts),
             QStringList{"caution: Really delete this theme dictionary? | Do you really want to delete "
                         "the 'Pets' theme dictionary? [Dont Delete, Delete]"});
    QCOMPARE(m_prompts->shown.first().icon, int(Prompts::CautionIcon));
    QCOMPARE(QDir(m_themes).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), files);
    QCOMPARE(popupRows(window->themes_popupmenu), rows);
    // After a deletion the list shows the birds words sorted, so the file order owl, kiwi appears
    // as kiwi, owl.
    if (answer == int(Prompts::Answer::Alternate)) {
        // The first theme left is chosen and shown.
        QCOMPARE(window->themes_popupmenu->currentIndex(), 0);
        QCOMPARE(listRows(*window->theme_list_box), (QStringList{"kiwi", "owl"}));
    } else {
        QCOMPARE(window->themes_popupmenu->currentIndex(), 1);
    }
}

void TestThemeWindow::deleteChosenFileOnly()
{
    // Two files shown under one name: the row chosen names its own file.
    QVERIFY(TestFiles::writeFile(m_themes + "/Pets_old.thm", "yak\r"));
    MaintainDictionariesWindow *window = open();
    // Both files show as "Pets"; row 1 shows "yak", so it maps to Pets_old.thm.
    QCOMPARE(popupRows(window->themes_popupmenu), (QStringList{"Pets", "Pets"}));
    window->themes_popupmenu->setCurrentIndex(1);
    QCOMPARE(listRows(*window->theme_list_box), QStringList{"yak"});
    m_prompts->answers.enqueue(Prompts::Answer::Alternate);
    window->PushButton2->click();
    // QDir::Files lists files only, so only pets_dict.thm remains, and its words are shown sorted.
    QCOMPARE(QDir(m_themes).entryList(QDir::Files), QStringList{"pets_dict.thm"});
    QCOMPARE(listRows(*window->theme_list_box), (QStringList{"ant", "cat", "emu"}));
}

// Deletes the only theme, leaving the popup empty, and then checks that no later action brings a
// theme back.
void TestThemeWindow::deleteLastTheme()
{
    MaintainDictionariesWindow *window = open();
    m_prompts->answers.enqueue(Prompts::Answer::Alternate);
    window->PushButton2->click();
    QCOMPARE(QDir(m_themes).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
    QCOMPARE(window->themes_popupmenu->count(), 0);
    // The deleted theme's words are not shown, and nothing brings its file back.
    QCOMPARE(window->theme_list_box->ListCount(), 0);
    // Cleared so that only prompts raised by the second click are counted.
    m_prompts->shown.clear();
    window->PushButton2->click();
    QCOMPARE(m_prompts->shown.size(), 0);
    // Nor is there a theme to copy a word into or to empty.
    window->dictionary_listbox->setListIndex(0);
    window->from_dict_to_theme_bb->click();
    window->PushButton3->click();
    // The copy into a theme and "delete all words" each answer with a beep and nothing else.
    QCOMPARE(shownTexts(m_prompts), (QStringList{"beep", "beep"}));
    QCOMPARE(window->theme_list_box->ListCount(), 0);
    QPointer<MaintainDictionariesWindow> gone = window;
    // Closing the window must not write the deleted theme file again.
    window->cancel_button->click();
    QTRY_VERIFY(gone.isNull());
    QCOMPARE(QDir(m_themes).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

// Every row uses the same theme words cat, c.t, a(b, *, cats and Dog; only the main dictionary
// bytes and the expected marks differ.
void TestThemeWindow::marking_data()
{
    QTest::addColumn<QByteArray>("mainFile");
    QTest::addColumn<QStringList>("red");
    QTest::addColumn<QString>("label");
    const QByteArray theme = "cat\rc.t\ra(b\r*\rcats\rDog\r";
    // Dog matches DOG regardless of case, and cat stays red although "cats" and "scat" contain it,
    // so a match needs the whole word. c.t, a(b and * are compared as plain text rather than as
    // patterns, so they are red as well.
    QTest::newRow("CR") << QByteArray("cats\rDOG\rscat\r") << QStringList{"*", "a(b", "c.t", "cat"}
                        << "There are 4 words in the theme dictionary that are not in the main dictionary";
    // Line feeds end words as carriage returns do; here c.t is in the main list and so is not red.
    QTest::newRow("LF") << QByteArray("cats\ndog\nscat\nc.t\n") << QStringList{"*", "a(b", "cat"}
                        << "There are 3 words in the theme dictionary that are not in the main dictionary";
    // With CRLF line ends and no end after "dog", every word still matches and only "cats" is red;
    // a count of 1 switches the label to the singular.
    QTest::newRow("CRLF, no final line end")
        << QByteArray("cat\r\nc.t\r\na(b\r\n*\r\ndog") << QStringList{"cats"}
        << "There is 1 word in the theme dictionary that is not in the main dictionary";
    QTest::newRow("every word there")
        << QByteArray("cat\rc.t\ra(b\r*\rcats\rdog\r") << QStringList{} << noWords;
    // With an empty main dictionary all six theme words are red, listed in the theme list's order,
    // which ignores case.
    QTest::newRow("no main dictionary text")
        << QByteArray() << QStringList{"*", "a(b", "c.t", "cat", "cats", "Dog"}
        << "There are 6 words in the theme dictionary that are not in the "
           "main dictionary";
}

void TestThemeWindow::marking()
{
    QFETCH(QByteArray, mainFile);
    QFETCH(QStringList, red);
    QFETCH(QString, label);
    QVERIFY(TestFiles::writeFile(m_pets, "cat\rc.t\ra(b\r*\rcats\rDog\r"));
    QVERIFY(TestFiles::writeFile(m_dict, mainFile));
    // Set from the same bytes as the file, so both sources of the main dictionary agree.
    Globals::word_list = QString::fromLatin1(mainFile);
    MaintainDictionariesWindow *window = open();
    QCOMPARE(redRows(window), red);
    QCOMPARE(window->StaticText3->text(), label);
    // The stored count must equal the number of red rows.
    QCOMPARE(window->mismatch_count, int(red.size()));
    // Marking raises no prompt.
    QCOMPARE(m_prompts->shown.size(), 0);
}

void TestThemeWindow::labelFollowsEdits()
{
    // pets: ant, cat, emu; the main dictionary: bear, cat, dog.
    MaintainDictionariesWindow *window = open();
    QCOMPARE(redRows(window), (QStringList{"ant", "emu"}));
    const QString two = QStringLiteral("There are 2 words in the theme dictionary that are not in the main "
                                       "dictionary");
    const QString three = QStringLiteral("There are 3 words in the theme dictionary that are not in the main "
                                         "dictionary");
    const QString one = QStringLiteral("There is 1 word in the theme dictionary that is not in the main "
                                       "dictionary");
    QCOMPARE(window->StaticText3->text(), two);
    // Adding a theme word checks again.
    window->new_theme_word_field->setText("yak");
    window->add_theme_word_button->click();
    QCOMPARE(redRows(window), (QStringList{"ant", "emu", "yak"}));
    QCOMPARE(window->StaticText3->text(), three);
    // Undo and redo of the add end with the check.
    window->undoAction();
    QCOMPARE(window->StaticText3->text(), two);
    window->redoAction();
    QCOMPARE(window->StaticText3->text(), three);
    // Deleting a red row lowers the count at once.
    window->theme_list_box->setListIndex(0);
    window->delete_theme_word_button->click();
    QCOMPARE(redRows(window), (QStringList{"emu", "yak"}));
    QCOMPARE(window->StaticText3->text(), two);
    // Copying a red word into the main dictionary.
    window->theme_list_box->setListIndex(1);
    window->from_theme_to_dict_bb->click();
    QCOMPARE(redRows(window), QStringList{"yak"});
    QCOMPARE(window->StaticText3->text(), one);
    // Undoing that copy takes the word out of the main list; the mark comes back with the next check.
    window->undoAction();
    // The main list is back to its three words, but emu has not yet been marked red again.
    QCOMPARE(listRows(*window->dictionary_listbox), (QStringList{"bear", "cat", "dog"}));
    QCOMPARE(window->StaticText3->text(), one);
    // Adding to the main dictionary leaves the marks until "Check Matches".
    window->new_dict_word_field->setText("yak");
    // The main list gains "yak", but the marks are not updated by this.
    window->add_dict_word_button->click();
    QCOMPARE(redRows(window), QStringList{"yak"});
    window->check_for_matches_button->click();
    // The check clears yak and marks emu red again after the earlier undo.
    QCOMPARE(redRows(window), QStringList{"emu"});
    QCOMPARE(window->StaticText3->text(), one);
    // A double-click takes a red row out: the count follows, and older steps can no longer be undone.
    window->theme_list_box->setListIndex(int(listRows(*window->theme_list_box).indexOf("emu")));
    emit window->theme_list_box->doubleClick();
    QCOMPARE(window->StaticText3->text(), noWords);
    QVERIFY(!window->uMgr().canUndo());
}

void TestThemeWindow::undoAfterWindowClosed()
{
    MaintainDictionariesWindow *window = open();
    // Selecting a theme row sets Globals::from_themes.
    window->theme_list_box->setListIndex(0);
    QVERIFY(Globals::from_themes);
    QPointer<MaintainDictionariesWindow> gone = window;
    window->cancel_button->click();
    // Waits until the closed window is deleted.
    QTRY_VERIFY(gone.isNull());
    // A list of another window undoes a step while the flag is still set.
    ARListBox other;
    other.setColumnCount(1);
    UndoStack history;
    // A list with its own history, unrelated to the closed window.
    UndoableList *rows = UndoableList::of(&other);
    // Each action the list reports is recorded, so history.undo() has a step to undo.
    connect(rows, &UndoableList::modified, &history,
            [&history](UndoableAction *action) { history.record(action); });
    rows->uInsertRow(0, "clue");
    history.undo();
    // The undo removed the row, and Globals::from_themes was left set.
    QCOMPARE(other.ListCount(), 0);
    QVERIFY(Globals::from_themes);
    // The undo must not have opened the window again.
    QVERIFY(!open_maintain_dictionaries_window());
}

// row is the theme row selected before copying; the theme list is ant, cat, emu, so row 0 is the
// red "ant" and row 1 is "cat", which the main list holds.
void TestThemeWindow::copyToMain_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("harvested");
    QTest::addColumn<QStringList>("dictionary");
    QTest::addColumn<QStringList>("shown");
    const QStringList dict{"bear", "cat", "dog"};
    QTest::newRow("red word") << 0 << false << QStringList{"ant", "bear", "cat", "dog"} << QStringList{};
    QTest::newRow("black word") << 1 << false << dict
                                << QStringList{
                                       "beep",
                                       "alert: Word already in the main dictionary | The selected word is "
                                       "already in the main dictionary and cannot, therefore, be copied"};
    // The harvest puts "ant" into the main list without saving it, so the copy is refused although
    // ant is still red and the file lacks it.
    QTest::newRow("red word already in the main list, unsaved")
        << 0 << true << QStringList{"ant", "bear", "cat", "dog"}
        << QStringList{
               "beep",
               "alert: Word already in the main dictionary | The selected word is already in the main "
               "dictionary and cannot, therefore, be copied"};
    // Row -1 selects nothing, so there is nothing to copy.
    QTest::newRow("nothing selected")
        << -1 << false << dict
        << QStringList{"beep", "alert: There is nothing selected | There is no word selected "
                               "in the theme dictionary to copy to the main dictionary"};
}

void TestThemeWindow::copyToMain()
{
    QFETCH(int, row);
    QFETCH(bool, harvested);
    QFETCH(QStringList, dictionary);
    QFETCH(QStringList, shown);
    MaintainDictionariesWindow *window = open();
    if (harvested) {
        // Adds "ant" to the main list and clears the message that the harvest shows.
        window->extract_words("ant", window->dictionary_listbox);
        m_prompts->shown.clear();
    }
    window->theme_list_box->setListIndex(row);
    window->from_theme_to_dict_bb->click();
    QCOMPARE(shownTexts(m_prompts), shown);
    QCOMPARE(listRows(*window->dictionary_listbox), dictionary);
    // A refused copy leaves the marks and the main file unchanged.
    if (!shown.isEmpty()) {
        QCOMPARE(redRows(window), (QStringList{"ant", "emu"}));
        QCOMPARE(TestFiles::readFile(m_dict), QByteArray("bear\rcat\rdog\r"));
        return;
    }
    // Inserted in order, selected at the top, saved; the theme row turns black and stays selected.
    QCOMPARE(window->dictionary_listbox->ListIndex(), 0);
    QCOMPARE(window->dictionary_listbox->ScrollPosition(), 0);
    // The copy saves the main file at once, with carriage returns, e.g. "ant\rbear\rcat\rdog\r".
    QCOMPARE(TestFiles::readFile(m_dict), fileOf(dictionary));
    QCOMPARE(Globals::word_list, QStringLiteral("ant\rbear\rcat\rdog\r"));
    QCOMPARE(redRows(window), QStringList{"emu"});
    QCOMPARE(window->theme_list_box->ListIndex(), 0);
    QCOMPARE(window->StaticText3->text(),
             QStringLiteral("There is 1 word in the theme dictionary that is not in the main dictionary"));
    // The copy is one undoable step named "Insert".
    QCOMPARE(window->uMgr().undoText(), QStringLiteral("Insert"));
    // The flag that selecting a theme row set is cleared by copying into the main list.
    QVERIFY(!Globals::from_themes);
}

// steps is the number of undo steps expected, one for each red word copied.
void TestThemeWindow::copyAll_data()
{
    QTest::addColumn<QByteArray>("theme");
    QTest::addColumn<QStringList>("dictionary");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("shown");
    // The theme words yak, cat, ant and emu; cat is in the main list, so three words are copied
    // and three steps recorded.
    QTest::newRow("three red words") << QByteArray("yak\rcat\rant\remu\r")
                                     << QStringList{"ant", "bear", "cat", "dog", "emu", "yak"} << 3
                                     << QStringList{
                                            "beep",
                                            "alert: All words copied | All of the words that were not in "
                                            "the main dictionary have now been copied there."};
    // With no red word, nothing is copied or saved, and a different alert is shown.
    QTest::newRow("nothing red") << QByteArray("cat\rdog\r") << QStringList{"bear", "cat", "dog"} << 0
                                 << QStringList{
                                        "beep",
                                        "alert: There is nothing to copy | There are no words in the theme "
                                        "dictionary that are not already in the main dictionary"};
}

void TestThemeWindow::copyAll()
{
    QFETCH(QByteArray, theme);
    QFETCH(QStringList, dictionary);
    QFETCH(int, steps);
    QFETCH(QStringList, shown);
    QVERIFY(TestFiles::writeFile(m_pets, theme));
    MaintainDictionariesWindow *window = open();
    window->All_from_theme_to_dict_bb->click();
    QCOMPARE(shownTexts(m_prompts), shown);
    QCOMPARE(listRows(*window->dictionary_listbox), dictionary);
    // The main file is rewritten only when words were copied.
    QCOMPARE(TestFiles::readFile(m_dict), steps ? fileOf(dictionary) : QByteArray("bear\rcat\rdog\r"));
    QCOMPARE(redRows(window), QStringList{});
    QCOMPARE(window->StaticText3->text(), noWords);
    QCOMPARE(window->uMgr().count(), steps);
    // Undoing every step removes each copied word again.
    for (int i = 0; i < steps; ++i)
        window->undoAction();
    QCOMPARE(listRows(*window->dictionary_listbox), (QStringList{"bear", "cat", "dog"}));
}

void TestThemeWindow::copyToMainNotSaved_data()
{
    QTest::addColumn<bool>("all");
    QTest::newRow("the selected word") << false;
    QTest::newRow("all red words") << true;
}

void TestThemeWindow::copyToMainNotSaved()
{
    QFETCH(bool, all);
    // pets: ant, cat, emu; the main dictionary: bear, cat, dog. Its save finds the disk full.
    MaintainDictionariesWindow *window = open();
    const QString dictName = QFileInfo(m_dict).fileName();
    // The hook returns ENOSPC only for the write step of the main dictionary file, and 0 for every
    // other step and file, so only that save fails.
    SafeFile::setFailure([dictName](SafeFile::Step step, const QString &target) {
        return step == SafeFile::Step::Write && QFileInfo(target).fileName() == dictName ? ENOSPC : 0;
    });
    window->theme_list_box->setListIndex(0);
    if (all)
        window->All_from_theme_to_dict_bb->click();
    else
        window->from_theme_to_dict_bb->click();
    // Cleared before the checks, so later saves in this or another test write normally.
    SafeFile::setFailure(nullptr);

    // The failure is told, never the copy; the saved dictionary lacks the words, so they stay red.
    QCOMPARE(shownTexts(m_prompts),
             QStringList{QStringLiteral("message: ") +
                         WordListFile::writeFailedMessage(m_dict, SafeFile::errorText(ENOSPC))});
    QCOMPARE(TestFiles::readFile(m_dict), QByteArray("bear\rcat\rdog\r"));
    QCOMPARE(redRows(window), (QStringList{"ant", "emu"}));
    QCOMPARE(window->mismatch_count, 2);
    QCOMPARE(window->StaticText3->text(),
             QStringLiteral("There are 2 words in the theme dictionary that are not in the main dictionary"));
}

// The main list is bear, cat, dog; the theme file holds emu, CAT, ant.
void TestThemeWindow::copyToTheme_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("theme");
    QTest::addColumn<QStringList>("shown");
    // bear is new to the theme and sorts between ant and CAT.
    QTest::newRow("new word") << 0 << QStringList{"ant", "bear", "CAT", "emu"} << QStringList{};
    // "cat" matches the theme's "CAT" regardless of case, so the copy is refused.
    QTest::newRow("in the theme in other case")
        << 1 << QStringList{"ant", "CAT", "emu"}
        << QStringList{
               "beep",
               "alert: Word already in the theme dictionary | The selected word is already in the theme "
               "dictionary and cannot, therefore, be copied"};
    QTest::newRow("nothing selected")
        << -1 << QStringList{"ant", "CAT", "emu"}
        << QStringList{"beep", "alert: There is nothing selected | There is no word selected "
                               "in the main dictionary to copy to the theme dictionary"};
}

void TestThemeWindow::copyToTheme()
{
    QFETCH(int, row);
    QFETCH(QStringList, theme);
    QFETCH(QStringList, shown);
    // The theme's own "CAT" in capitals lets a case-insensitive match be checked.
    QVERIFY(TestFiles::writeFile(m_pets, "emu\rCAT\rant\r"));
    MaintainDictionariesWindow *window = open();
    window->dictionary_listbox->setListIndex(row);
    window->from_dict_to_theme_bb->click();
    QCOMPARE(shownTexts(m_prompts), shown);
    if (!shown.isEmpty()) {
        QCOMPARE(listRows(*window->theme_list_box), theme);
        QCOMPARE(TestFiles::readFile(m_pets), QByteArray("emu\rCAT\rant\r"));
        return;
    }
    QCOMPARE(listRows(*window->theme_list_box), theme);
    QCOMPARE(TestFiles::readFile(m_pets), fileOf(theme));
    // The copied word is selected at its sorted place: ant, bear, CAT, emu puts bear at row 1.
    QCOMPARE(window->theme_list_box->ListIndex(), 1);
    // The new row is not red, and the count stays.
    QCOMPARE(redRows(window), (QStringList{"ant", "emu"}));
    // Copying into the theme leaves the flag set, unlike copying into the main list.
    QVERIFY(Globals::from_themes);
    // Undoing the copy is followed by the check.
    window->undoAction();
    QCOMPARE(listRows(*window->theme_list_box), (QStringList{"ant", "CAT", "emu"}));
    QCOMPARE(window->StaticText3->text(),
             QStringLiteral("There are 2 words in the theme dictionary that are not in the main dictionary"));
}

// Answer::Action chooses "Dont Delete" and Answer::Alternate chooses "Delete"; file is the
// expected theme file bytes afterwards.
void TestThemeWindow::deleteAllWords_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("Dont Delete") << int(Prompts::Answer::Action) << QStringList{"ant", "cat", "emu"}
                                 << QByteArray("ant\rcat\remu\ryak\r");
    QTest::newRow("Delete") << int(Prompts::Answer::Alternate) << QStringList{} << QByteArray();
}

void TestThemeWindow::deleteAllWords()
{
    QFETCH(int, answer);
    QFETCH(QStringList, rows);
    QFETCH(QByteArray, file);
    MaintainDictionariesWindow *window = open();
    // An added word that is then undone leaves a redo step, so the test can see whether "Delete"
    // clears the redo as well.
    window->new_theme_word_field->setText("yak");
    window->add_theme_word_button->click();
    window->undoAction();
    QVERIFY(window->uMgr().canRedo());
    m_prompts->answers.enqueue(Prompts::Answer(answer));
    // Drops the prompts from the set-up steps, so only the caution prompt is compared.
    m_prompts->shown.clear();
    window->PushButton3->click();
    QCOMPARE(shownTexts(m_prompts),
             QStringList{"caution: Really delete all of the words? | Do you really want to delete all of "
                         "the words from the 'Pets' theme dictionary? [Dont Delete, Delete]"});
    QCOMPARE(listRows(*window->theme_list_box), rows);
    QCOMPARE(TestFiles::readFile(m_pets), file);
    if (rows.isEmpty()) {
        QCOMPARE(window->StaticText3->text(), noWords);
        QCOMPARE(window->mismatch_count, 0);
        // The removal is not recorded, so older steps cannot touch the empty list.
        QVERIFY(!window->uMgr().canUndo() && !window->uMgr().canRedo());
        // Emptying the words keeps the theme itself in the popup.
        QCOMPARE(popupRows(window->themes_popupmenu), QStringList{"Pets"});
    }
}

// theme chooses which list gets the dropped text; rows is that list afterwards, message the count
// shown, and red the theme marks.
void TestThemeWindow::harvestText_data()
{
    QTest::addColumn<bool>("theme");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("red");
    // Words are lower-cased, "42" and the single letters of "e.g." are left out, and repeats count
    // once. Of cats, dog, and, yak and ant, ant is already there, so 4 are added; dog is black
    // because the main list has it.
    QTest::newRow("theme: punctuation, numbers, capitals, repeats")
        << true << "Cats, DOG and 42 cats! Yak? yak. e.g. Ant"
        << QStringList{"and", "ant", "cat", "cats", "dog", "emu", "yak"} << "4 words were added to the list"
        << QStringList{"and", "ant", "cats", "emu", "yak"};
    // "Is" and "a" are left out and hello, this, test, world and yes are added: 5 words. The theme
    // marks stay on ant and emu.
    QTest::newRow("main list") << false << "Hello, world! Is this a test? Yes."
                               << QStringList{"bear", "cat", "dog", "hello", "test", "this", "world", "yes"}
                               << "5 words were added to the list" << QStringList{"ant", "emu"};
    // None of "a", "an", "x-ray" or "1984" gives a word; the count is still reported, as 0.
    QTest::newRow("nothing acceptable") << true << "a an x-ray 1984" << QStringList{"ant", "cat", "emu"}
                                        << "0 words were added to the list" << QStringList{"ant", "emu"};
}

void TestThemeWindow::harvestText()
{
    QFETCH(bool, theme);
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);
    QFETCH(QStringList, red);
    MaintainDictionariesWindow *window = open();
    // An added and then undone main word leaves a redo step, and the main file as the add saved
    // it.
    window->new_dict_word_field->setText("owl");
    window->add_dict_word_button->click();
    window->undoAction();
    QVERIFY(window->uMgr().canRedo());
    QMimeData data;
    data.setText(text);
    // The drop handlers are called directly with the mime data, without a drag.
    theme ? window->theme_list_box_DropObject(data) : window->dictionary_listbox_DropObject(data);
    QCOMPARE(listRows(theme ? *window->theme_list_box : *window->dictionary_listbox), rows);
    QCOMPARE(m_prompts->messages(), QStringList{message});
    QCOMPARE(redRows(window), red);
    // Nothing is saved until the list is next saved (the main file as the add left it).
    QCOMPARE(TestFiles::readFile(m_pets), QByteArray("emu\rcat\rant\r"));
    QCOMPARE(TestFiles::readFile(m_dict), QByteArray("bear\rcat\rdog\rowl\r"));
    // Rows added outside the history leave nothing to undo or redo.
    const bool added = !message.startsWith('0');
    QCOMPARE(window->uMgr().canRedo(), !added);
}

void TestThemeWindow::harvestFiles()
{
    // A scratch folder of dropped items, recreated on each run.
    const QString folder = TestFiles::supportFolder() + "/dropped";
    QDir(folder).removeRecursively();
    QVERIFY(TestFiles::writeFile(folder + "/one.txt", "Owl, kiwi.\r\nEMU\r"));
    // The byte \xe9 makes "café" a word that is not taken; yak and gnu are.
    QVERIFY(TestFiles::writeFile(folder + "/two.TEXT", "yak caf\xe9 gnu\n"));
    QVERIFY(TestFiles::writeFile(folder + "/picture.png", "zebra"));
    QVERIFY(QDir().mkpath(folder + "/folder.txt"));
    // "notes" has no file name extension and is read only through its TEXT type code; when that
    // code cannot be set, the file is expected to give neither words nor a message.
    const bool typed = TestFiles::writeFile(folder + "/notes", "lynx") &&
                       MacFileCodes::set(folder + "/notes", "TEXT", "ttxt");
    MaintainDictionariesWindow *window = open();
    QMimeData data;
    // Files are handled in this order, and each readable text file gives its own count message.
    data.setUrls({QUrl::fromLocalFile(folder + "/one.txt"), QUrl::fromLocalFile(folder + "/folder.txt"),
                  QUrl::fromLocalFile(folder + "/picture.png"), QUrl::fromLocalFile(folder + "/notes"),
                  QUrl::fromLocalFile(folder + "/two.TEXT")});
    window->theme_list_box_DropObject(data);
    // one.txt adds owl and kiwi (emu is there already), then the folder gives a read error.
    // picture.png is skipped without a message.
    QStringList messages{"2 words were added to the list",
                         "The file \"" + folder +
                             "/folder.txt\" could not be read: Is a directory.\rNo words "
                             "were taken from it."};
    QStringList rows{"ant", "cat", "emu", "gnu", "kiwi", "owl", "yak"};
    if (typed) {
        messages.append("1 words were added to the list");
        // "lynx" sorts between kiwi and owl.
        rows.insert(5, "lynx");
    }
    messages.append("2 words were added to the list");
    QCOMPARE(m_prompts->messages(), messages);
    QCOMPARE(listRows(*window->theme_list_box), rows);
    // One check after the last file: every harvested word is red, as the main dictionary lacks it.
    rows.removeOne("cat");
    QCOMPARE(redRows(window), rows);
    QCOMPARE(window->mismatch_count, int(rows.size()));
}

void TestThemeWindow::dropEvent()
{
    MaintainDictionariesWindow *window = open();
    QMimeData data;
    data.setText("zebra gnu");
    // Drag events go to the list's viewport, where item views handle them.
    QWidget *target = window->theme_list_box->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    // QTRY_COMPARE waits in case the drop is handled later through the event loop.
    QTRY_COMPARE(m_prompts->messages(), QStringList{"2 words were added to the list"});
    // zebra and gnu are both new, sorted into the existing rows.
    QCOMPARE(listRows(*window->theme_list_box), (QStringList{"ant", "cat", "emu", "gnu", "zebra"}));
    // A picture is not taken.
    QMimeData picture;
    // A URL of a .png file is refused when the drag enters.
    picture.setUrls({QUrl::fromLocalFile(m_themes + "/photo.png")});
    QDragEnterEvent refused(at, Qt::CopyAction, &picture, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &refused);
    QVERIFY(!refused.isAccepted());
}

// Saves window pictures for people to look at; the marks are also checked.
void TestThemeWindow::picture()
{
    // Pictures to look at: red rows with their count, and the "New Theme" dialog.
    QVERIFY(TestFiles::writeFile(m_pets, "emu\rcat\rant\rzebra\rdog\r"));
    MaintainDictionariesWindow *window = open();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The window must be exposed first, or the saved picture may be blank.
    QVERIFY(TestPictures::save(window, QStringLiteral("theme_marks")));
    NewThemeWindow *dialog = new_theme_window();
    dialog->theme_name_field->setText("Film Stars");
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(TestPictures::save(dialog, QStringLiteral("new_theme")));
    // Checked after the pictures are saved, with the window and dialog still open.
    QCOMPARE(redRows(window), (QStringList{"ant", "emu", "zebra"}));
}

// Creates the application object and runs every private slot as a test.
QTEST_MAIN(TestThemeWindow)
#include "tst_theme_window.moc"
