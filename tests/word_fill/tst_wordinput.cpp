#include "GridPicture.h"
#include "MainWindowFixture.h"
#include "ReadOnlyFolder.h"
#include "TestFiles.h"

#include "framework/MacRomanText.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/Globals.h"
#include "word_fill/AddWordSwitch.h"
#include "word_fill/DictionaryAppend.h"
#include "word_fill/PhraseInputWindow.h"
#include "word_fill/WordInputWindow.h"
#include "word_fill/WordSearch.h"
#include "word_fill/WordsWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// "Input a Word": the masked field, the length check, placing the word and adding it to the main or the
// theme dictionary by safe replacement.
class TestWordInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void maskFromPattern_data();
    void maskFromPattern();
    void typedWordPlacedAndAdded();
    void tooShort();
    void dictionaryBytes_data();
    void dictionaryBytes();
    void boxUnchecked();
    void addedToTheme();
    void noThemeChosen();
    void failedReplacement_data();
    void failedReplacement();
    void wordAlreadyInCrossword();
    void windowsOpenAndClose();
    void boundsStored();

private:
    WordInputWindow *openFor(const QString &slotCells);
    QString m_dictionary;
};

namespace {

void readMainDictionary()
{
    QVERIFY(
        MacRomanText::readFile(TestFiles::supportFolder() + "/dictionaries/full_dict", Globals::word_list));
}

} // namespace

void TestWordInput::initTestCase()
{
    QVERIFY(MainWindowFixture::usePreferencesFile());
    m_dictionary = TestFiles::supportFolder() + "/dictionaries/full_dict";
}

void TestWordInput::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::closeAll());
}

void TestWordInput::init()
{
    ScriptedPrompts::install();
    MainWindowFixture::loadFillPage(GridPicture::threeLetterCorners());
    print_properties::add_word_to_dictionary = true;
    QVERIFY(TestFiles::writeFile(m_dictionary, "act\rdog\r"));
    readMainDictionary();
}

void TestWordInput::cleanup()
{
    MainWindowFixture::closeOtherWindows();
}

// Writes the cells into the (1,1) across slot and opens the window for it with Option and Shift.
WordInputWindow *TestWordInput::openFor(const QString &slotCells)
{
    for (int i = 0; i < slotCells.size(); ++i)
        Globals::word_grid(1, 1 + i) = slotCells.at(i);
    MainWindowFixture::clickCell(1, 1, Qt::AltModifier | Qt::ShiftModifier);
    return word_input_window();
}

void TestWordInput::maskFromPattern_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("c.t") << "c.t"
                         << "\\cA\\t;_"
                         << "a"
                         << "cat";
    QTest::newRow("all empty") << "..."
                               << "AAA;_"
                               << "dog"
                               << "dog";
    // Letters that are mask codes elsewhere stand fixed.
    QTest::newRow("fixed mask codes") << "a.x"
                                      << "\\aA\\x;_"
                                      << "b"
                                      << "abx";
    QTest::newRow("capitals typed") << "c.."
                                    << "\\cAA;_"
                                    << "AT"
                                    << "cAT";
    QTest::newRow("digits refused") << "..."
                                    << "AAA;_"
                                    << "d1g"
                                    << "dg";
}

void TestWordInput::maskFromPattern()
{
    QFETCH(QString, cells);
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QCOMPARE(WordInputWindow::maskFor(cells), mask);
    WordInputWindow *window = openFor(cells);
    QCOMPARE(window->input_word_field->inputMask(), mask);
    QTest::keyClicks(window->input_word_field, typed);
    QCOMPARE(window->input_word_field->text(), text);
}

void TestWordInput::typedWordPlacedAndAdded()
{
    const std::optional<quint64> inode = TestFiles::inodeOf(m_dictionary);
    QVERIFY(inode);
    WordInputWindow *window = openFor("c.t");
    QTest::keyClicks(window->input_word_field, "A");
    MainWindowFixture::marks() = 0;
    window->insert_word_button->click();
    QCOMPARE(GridPicture::letters().first(), QString("cat#..."));
    QVERIFY(MainWindowFixture::words().contains("cat"));
    QCOMPARE(MainWindowFixture::marks(), 1);
    QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray("act\rdog\rcat\r"));
    // A new file in place of the old one, never the old one written over.
    QVERIFY(TestFiles::inodeOf(m_dictionary) != inode);
    QCOMPARE(Globals::word_list, QString("act\rdog\rcat\r"));
    // The dictionary read back is indexed at once, ahead of the next search.
    QVERIFY(WordSearch::isPrepared(Globals::word_list));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(MainWindowFixture::openTitles().isEmpty());
}

void TestWordInput::tooShort()
{
    auto *prompts = ScriptedPrompts::install();
    WordInputWindow *window = openFor("...");
    QTest::keyClicks(window->input_word_field, "do");
    window->insert_word_button->click();
    QCOMPARE(prompts->messages(), QStringList{"The word in the edit field is not long enough"});
    QCOMPARE(GridPicture::letters().first(), QString("...#..."));
    QCOMPARE(MainWindowFixture::openTitles(), QStringList{"Input a Word"});
    QCOMPARE(window->input_word_field->text(), QString("do"));
    QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray("act\rdog\r"));
}

void TestWordInput::dictionaryBytes_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("CR ends") << QByteArray("act\rdog\r") << "cat" << QByteArray("act\rdog\rcat\r");
    QTest::newRow("LF ends") << QByteArray("act\ndog\n") << "cat" << QByteArray("act\ndog\ncat\r");
    QTest::newRow("CRLF ends") << QByteArray("act\r\ndog\r\n") << "cat" << QByteArray("act\r\ndog\r\ncat\r");
    QTest::newRow("no final line break") << QByteArray("act\rdog") << "cat" << QByteArray("act\rdog\rcat\r");
    QTest::newRow("empty file") << QByteArray() << "cat" << QByteArray("cat\r");
    QTest::newRow("only a longer word") << QByteArray("catalog\r") << "cat" << QByteArray("catalog\rcat\r");
    QTest::newRow("already there") << QByteArray("act\rcat\rdog\r") << "cat" << QByteArray("act\rcat\rdog\r");
    QTest::newRow("already there, other case, CRLF")
        << QByteArray("act\r\nCAT\r\n") << "cat" << QByteArray("act\r\nCAT\r\n");
    QTest::newRow("already there as the last line without end")
        << QByteArray("act\rcat") << "cat" << QByteArray("act\rcat");
    QTest::newRow("capitals typed") << QByteArray("act\r") << "COT" << QByteArray("act\rcot\r");
    QTest::newRow("MacRoman text kept") << QByteArray("caf\x8e\r") << "cat" << QByteArray("caf\x8e\rcat\r");
}

void TestWordInput::dictionaryBytes()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, typed);
    QFETCH(QByteArray, after);
    QVERIFY(TestFiles::writeFile(m_dictionary, before));
    readMainDictionary();
    WordInputWindow *window = openFor("...");
    QTest::keyClicks(window->input_word_field, typed);
    window->insert_word_button->click();
    QCOMPARE(GridPicture::letters().first(), typed.toLower() + "#...");
    QCOMPARE(TestFiles::readFile(m_dictionary), after);
    QCOMPARE(Globals::word_list, MacRomanText::decode(after));
    QVERIFY(QDir(TestFiles::supportFolder() + "/dictionaries").entryList(QDir::Hidden | QDir::Files).size() ==
            1);

    // The same word again adds nothing.
    MainWindowFixture::closeOtherWindows();
    window = openFor("...");
    QTest::keyClicks(window->input_word_field, typed);
    window->insert_word_button->click();
    QCOMPARE(TestFiles::readFile(m_dictionary), after);
}

void TestWordInput::boxUnchecked()
{
    WordInputWindow *window = openFor("...");
    QVERIFY(window->CheckBox1->isChecked());
    window->CheckBox1->click();
    QVERIFY(!print_properties::add_word_to_dictionary);
    QTest::keyClicks(window->input_word_field, "cat");
    window->insert_word_button->click();
    QCOMPARE(GridPicture::letters().first(), QString("cat#..."));
    QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray("act\rdog\r"));
    // The switch outlives the window.
    MainWindowFixture::closeOtherWindows();
    window = openFor("...");
    QVERIFY(!window->CheckBox1->isChecked());
}

void TestWordInput::addedToTheme()
{
    const QString theme = TestFiles::supportFolder() + "/themes/pets_dict.thm";
    QVERIFY(TestFiles::writeFile(theme, "dog\r"));
    Globals::use_main_dictionary = false;
    Globals::theme_folder_item = theme;
    Globals::theme_list = QStringLiteral("dog\r");
    WordInputWindow *window = openFor("...");
    QTest::keyClicks(window->input_word_field, "cat");
    window->insert_word_button->click();
    QCOMPARE(TestFiles::readFile(theme), QByteArray("dog\rcat\r"));
    QCOMPARE(Globals::theme_list, QString("dog\rcat\r"));
    QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray("act\rdog\r"));
    QCOMPARE(Globals::word_list, QString("act\rdog\r"));
}

void TestWordInput::noThemeChosen()
{
    auto *prompts = ScriptedPrompts::install();
    Globals::use_main_dictionary = false;
    Globals::theme_folder_item.clear();
    Globals::theme_list = QStringLiteral("dog\r");
    WordInputWindow *window = openFor("...");
    QTest::keyClicks(window->input_word_field, "cat");
    window->insert_word_button->click();
    QCOMPARE(prompts->messages(),
             QStringList{"No theme dictionary is chosen, so the word was not added to a theme"});
    QCOMPARE(GridPicture::letters().first(), QString("cat#..."));
    QCOMPARE(Globals::theme_list, QString("dog\r"));
    QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray("act\rdog\r"));
}

void TestWordInput::failedReplacement_data()
{
    QTest::addColumn<bool>("folderMissing");
    QTest::newRow("folder missing") << true;
    QTest::newRow("folder takes no new file") << false;
}

void TestWordInput::failedReplacement()
{
    QFETCH(bool, folderMissing);
    auto *prompts = ScriptedPrompts::install();
    const QString folder = TestFiles::supportFolder() + "/dictionaries";
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (folderMissing) {
        QVERIFY(QDir(folder).removeRecursively());
    } else {
        readOnly = std::make_unique<ReadOnlyFolder>(folder);
    }
    WordInputWindow *window = openFor("...");
    QTest::keyClicks(window->input_word_field, "cat");
    window->insert_word_button->click();
    QCOMPARE(prompts->messages().size(), 1);
    QVERIFY(prompts->messages().first().startsWith("The word could not be added to the dictionary\r\r"));
    // Not shown as added: the text in memory is as before; the word stands in the grid.
    QCOMPARE(Globals::word_list, QString("act\rdog\r"));
    QCOMPARE(GridPicture::letters().first(), QString("cat#..."));
    readOnly.reset();
    if (!folderMissing)
        QCOMPARE(TestFiles::readFile(m_dictionary), QByteArray("act\rdog\r"));
}

void TestWordInput::wordAlreadyInCrossword()
{
    Globals::the_words.append("cat");
    WordInputWindow *window = openFor("...");
    QTest::keyClicks(window->input_word_field, "cat");
    window->insert_word_button->click();
    QCOMPARE(GridPicture::letters().first(), QString("cat#..."));
}

void TestWordInput::windowsOpenAndClose()
{
    // Opening closes the other word-filling windows.
    for (const QString &other : QStringList{"Available Words", "Input a Phrase"}) {
        if (other == "Available Words")
            words_window();
        else
            phrase_input_window();
        QCOMPARE(MainWindowFixture::openTitles(), QStringList{other});
        openFor("...");
        QCOMPARE(MainWindowFixture::openTitles(), QStringList{"Input a Word"});
        MainWindowFixture::closeOtherWindows();
    }
    WordInputWindow *window = openFor("...");
    QCOMPARE(window->windowTitle(), QString("Input a Word"));
    QCOMPARE(window->size(), QSize(459, 91));
    // A second click re-prepares the open window for the new slot.
    QTest::keyClicks(window->input_word_field, "ca");
    MainWindowFixture::clickCell(3, 1, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(word_input_window(), window);
    QCOMPARE(window->input_word_field->inputMask(), QString("AAAAAAA;_"));
    QCOMPARE(window->input_word_field->text(), QString());
    // Cancel places nothing.
    window->PushButton1->click();
    QVERIFY(MainWindowFixture::openTitles().isEmpty());
    QCOMPARE(GridPicture::letters().at(2), QString("......."));
}

void TestWordInput::boundsStored()
{
    WordInputWindow *window = openFor("...");
    window->move(77, 66);
    const QRect bounds = window->geometry();
    window->close();
    MainWindowFixture::closeOtherWindows();
    window = openFor("...");
    QCOMPARE(window->geometry(), bounds);
}

QTEST_MAIN(TestWordInput)
#include "tst_wordinput.moc"
