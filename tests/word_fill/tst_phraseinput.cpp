/*
 * Tests "Input a Phrase", both its text rules and its window. PhraseText::collapse and
 * PhraseText::parse are called directly. The window is opened by an Alt-click on a slot's first
 * cell in a grid with four-cell and seven-cell across slots. Each test inserts text and checks the
 * prompts shown, the records in input_word_lengths, the grid letters, the word list, the marks
 * count and which windows stay open. init installs fresh scripted prompts and reloads the fill
 * page, and cleanup closes the other windows, so each test starts with empty slots and no records.
 */
#include "GridPicture.h"
#include "MainWindowFixture.h"

#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/Globals.h"
#include "word_fill/PhraseInputWindow.h"
#include "word_fill/PhraseText.h"
#include "word_fill/WordChecks.h"
#include "word_fill/WordsWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// "Input a Phrase": its checks and messages, the spacing rules, the enumeration and the phrase entries.
class TestPhraseInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void collapse_data();
    void collapse();
    void parse_data();
    void parse();
    void phrasePlaced();
    void samePhraseAgain();
    void refused_data();
    void refused();
    void knownLetters();
    void oneCharacterIgnored();
    void longPhraseCutToFields();
    void changedGrid();
    void windowsOpenAndClose();
    void boundsStored();

private:
    PhraseInputWindow *openFor(int row, int column, const QString &slotCells = QString());
    void insert(PhraseInputWindow *window, const QString &text);
};

namespace {

// One input_word_lengths record as the tests compare it: the letters, the enumeration and the
// phrase as typed; the defaulted == lets QCOMPARE compare whole lists of them.
struct Entry
{
    QString word;
    QString length;
    QString full;
    bool operator==(const Entry &) const = default;
};

// Reads the records from index 1 on, so a list holding only its first record gives an empty
// result.
QList<Entry> entries()
{
    QList<Entry> list;
    for (qsizetype i = 1; i < Globals::input_word_lengths.size(); ++i) {
        const Globals::in_wrd_lens &e = Globals::input_word_lengths.at(i);
        list.append({e.word(), e.length(), e.full_word()});
    }
    return list;
}

// The kind of each prompt in the order shown, so a refusal can be checked as a beep followed by a
// message.
QStringList kinds(const ScriptedPrompts *prompts)
{
    QStringList list;
    for (const ScriptedPrompts::Shown &shown : prompts->shown)
        list.append(shown.kind);
    return list;
}

} // namespace

namespace QTest {
// Lets a failed QCOMPARE print an entry as "word | length | full"; the string is made with qstrdup
// because QTest frees what toString returns.
template <> char *toString(const Entry &entry)
{
    return qstrdup(qPrintable(entry.word + " | " + entry.length + " | " + entry.full));
}
} // namespace QTest

void TestPhraseInput::initTestCase()
{
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void TestPhraseInput::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::closeAll());
}

void TestPhraseInput::init()
{
    ScriptedPrompts::install();
    MainWindowFixture::loadFillPage(GridPicture::fourAndSevenAcross());
}

void TestPhraseInput::cleanup()
{
    MainWindowFixture::closeOtherWindows();
}

PhraseInputWindow *TestPhraseInput::openFor(int row, int column, const QString &slotCells)
{
    for (int i = 0; i < slotCells.size(); ++i)
        Globals::word_grid(row, column + i) = slotCells.at(i);
    MainWindowFixture::clickCell(row, column, Qt::AltModifier);
    return phrase_input_window();
}

void TestPhraseInput::insert(PhraseInputWindow *window, const QString &text)
{
    window->input_word_field->setText(text);
    window->insert_word_button->click();
}

void TestPhraseInput::collapse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("collapsed");
    QTest::newRow("trimmed and collapsed") << "  new   york  "
                                           << "new york";
    QTest::newRow("single spaces kept") << "a b c"
                                        << "a b c";
    QTest::newRow("tab trimmed") << "\tnew york\t"
                                 << "new york";
    const QString tail = QString(40, 'x');
    // Of 40 characters after the first doubled space only 33 are kept, so the result is "ab " plus
    // 33 x, 36 characters in all.
    QTest::newRow("only 33 characters follow a doubled space") << "ab  " + tail << "ab " + QString(33, 'x');
    QTest::newRow("33 or fewer are kept") << "ab  " + QString(33, 'x') << "ab " + QString(33, 'x');
}

void TestPhraseInput::collapse()
{
    QFETCH(QString, text);
    QFETCH(QString, collapsed);
    QCOMPARE(PhraseText::collapse(text), collapsed);
}

void TestPhraseInput::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<int>("spaces");
    // Letters drop only the spaces; the enumeration is each word's length with punctuation and
    // digits counted, e.g. "o'neil 2x" gives 6 and 2; spaces counts the gaps between words.
    QTest::newRow("two words") << "new york"
                               << "newyork"
                               << "3,4" << 1;
    QTest::newRow("three words") << "a b cd"
                                 << "abcd"
                                 << "1,1,2" << 2;
    QTest::newRow("punctuation counts") << "o'neil 2x"
                                        << "o'neil2x"
                                        << "6,2" << 1;
    QTest::newRow("no space") << "newyork"
                              << "newyork"
                              << "7" << 0;
}

void TestPhraseInput::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, letters);
    QFETCH(QString, enumeration);
    QFETCH(int, spaces);
    const PhraseText::Phrase phrase = PhraseText::parse(text);
    QCOMPARE(phrase.full, text);
    QCOMPARE(phrase.letters, letters);
    QCOMPARE(phrase.enumeration, enumeration);
    QCOMPARE(phrase.spaces, spaces);
}

void TestPhraseInput::phrasePlaced()
{
    auto *prompts = ScriptedPrompts::install();
    PhraseInputWindow *window = openFor(3, 1);
    // An empty seven-cell slot gives one "?" per cell.
    QCOMPARE(window->shadow_mask, QString("???????"));
    // Zeroed so the check below counts only the marks this one insertion makes.
    MainWindowFixture::marks() = 0;
    // Leading, trailing and repeated spaces are collapsed before recording, so the stored phrase
    // is "new york" and the enumeration 3,4.
    insert(window, "  new   york  ");
    QVERIFY(prompts->shown.isEmpty());
    QCOMPARE(entries(), (QList<Entry>{{"newyork", "3,4", "new york"}}));
    QCOMPARE(GridPicture::letters().at(2), QString("newyork"));
    QVERIFY(MainWindowFixture::words().contains("newyork"));
    QCOMPARE(MainWindowFixture::marks(), 1);
    // Deferred deletes are flushed so the window closed by the insertion is gone before the open
    // titles are listed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(MainWindowFixture::openTitles().isEmpty());

    // Three words in a four-cell slot.
    insert(openFor(1, 1), "a b cd");
    QCOMPARE(entries().last(), (Entry{"abcd", "1,1,2", "a b cd"}));
    // The four-cell slot at (1, 1) takes all four letters, and the block and open cells after it
    // are untouched.
    QCOMPARE(GridPicture::letters().first(), QString("abcd#.."));
}

void TestPhraseInput::samePhraseAgain()
{
    insert(openFor(3, 1), "new york");
    // The same phrase in other case at another slot adds no record, and the grid gets the letters
    // in lower case.
    insert(openFor(5, 1), "New York");
    QCOMPARE(entries().size(), 1);
    QCOMPARE(GridPicture::letters().at(4), QString("newyork"));
    // Same letters, another phrase: a second entry.
    insert(openFor(3, 1), "newy ork");
    QCOMPARE(entries().size(), 2);
}

void TestPhraseInput::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no spaces")
        << "newyork"
        << "The text in the edit field is not a phrase as it does not contain any spaces";
    QTest::newRow("too long") << "new yorker"
                              << "The phrase in the word field is not the correct length";
    QTest::newRow("too short") << "new yor"
                               << "The phrase in the word field is not the correct length";
    QTest::newRow("empty-cell marker")
        << "st. louis"
        << "The text 'st. louis' contains \".\" or \"@\", which cannot be placed in the crossword";
    QTest::newRow("block marker")
        << "at@ home"
        << "The text 'at@ home' contains \".\" or \"@\", which cannot be placed in the crossword";
    QTest::newRow("outside MacRoman")
        << QString::fromUtf8("\u0142od zabc")
        << QString::fromUtf8(
               "The text '\u0142od zabc' contains a character that cannot be stored in a word list");
}

void TestPhraseInput::refused()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    auto *prompts = ScriptedPrompts::install();
    PhraseInputWindow *window = openFor(3, 1);
    insert(window, text);
    // Each refusal beeps first and then shows exactly one message.
    QCOMPARE(kinds(prompts), (QStringList{"beep", "message"}));
    QCOMPARE(prompts->messages(), QStringList{message});
    QVERIFY(entries().isEmpty());
    // A refused phrase leaves the slot empty and the window open with the text still in the field
    // for editing.
    QCOMPARE(GridPicture::letters().at(2), QString("......."));
    QCOMPARE(MainWindowFixture::openTitles(), QStringList{"Input a Phrase"});
    QCOMPARE(window->input_word_field->text(), text);
}

void TestPhraseInput::knownLetters()
{
    auto *prompts = ScriptedPrompts::install();
    PhraseInputWindow *window = openFor(3, 1, "ne.....");
    // The known letters go into an anchored pattern, with "." for each empty cell.
    QCOMPARE(Globals::search_pattern, QString("^ne.....$"));
    QCOMPARE(window->shadow_mask, QString("ne?????"));
    // "old york" puts o and l where the grid already holds n and e, so it is refused and nothing
    // is recorded.
    insert(window, "old york");
    QCOMPARE(prompts->messages(),
             QStringList{"That letters in that word do not match the letters already in the crossword"});
    QVERIFY(entries().isEmpty());
    // Upper-case letters match the grid's n and e; the cells get lower case while the record keeps
    // the phrase as typed.
    insert(window, "NEW YORK");
    QCOMPARE(GridPicture::letters().at(2), QString("newyork"));
    QCOMPARE(entries(), (QList<Entry>{{"NEWYORK", "3,4", "NEW YORK"}}));
}

void TestPhraseInput::oneCharacterIgnored()
{
    auto *prompts = ScriptedPrompts::install();
    PhraseInputWindow *window = openFor(3, 1);
    // Text of one character or none, before or after trimming, is passed over silently: no prompt,
    // and the window stays open.
    for (const char *text : {"a", "  a  ", ""}) {
        insert(window, text);
        QVERIFY(prompts->shown.isEmpty());
        QCOMPARE(MainWindowFixture::openTitles(), QStringList{"Input a Phrase"});
    }
}

void TestPhraseInput::longPhraseCutToFields()
{
    // 41 characters as typed, 13 in the enumeration: both recorded cut to their fields; entering the
    // same phrase again finds the cut entry.
    PhraseText::Phrase phrase = PhraseText::parse("a b c d e f g h i j k l m n o p q r s t u");
    QCOMPARE(phrase.full.size(), 41);
    QCOMPARE(PhraseText::record(phrase), 1);
    QCOMPARE(entries().first(), (Entry{"abcdefghijklmnopqrstu", "1,1,1,1,1,1,", phrase.full.left(40)}));
    // Recording the same phrase again finds the cut record, returns the same value and adds no
    // second record.
    QCOMPARE(PhraseText::record(phrase), 1);
    QCOMPARE(entries().size(), 1);
}

void TestPhraseInput::changedGrid()
{
    auto *prompts = ScriptedPrompts::install();
    PhraseInputWindow *window = openFor(3, 1);
    // Set after the window opened, so the slot it was opened for no longer counts as current when
    // the phrase is inserted.
    Globals::editing_grid = true;
    insert(window, "new york");
    QCOMPARE(prompts->messages(),
             QStringList{
                 "The space in the grid that this word was chosen for has changed. Select the space again."});
    QVERIFY(entries().isEmpty());
    QCOMPARE(GridPicture::letters().at(2), QString("......."));
}

void TestPhraseInput::windowsOpenAndClose()
{
    words_window();
    PhraseInputWindow *window = openFor(3, 1);
    QCOMPARE(MainWindowFixture::openTitles(), QStringList{"Input a Phrase"});
    // The form's size, taller by the explanation's growth to three whole lines.
    QCOMPARE(window->size(), QSize(419, 129 + 24));
    window->input_word_field->setText("new york");
    // This button closes the window without placing anything: no record is made and the slot stays
    // empty.
    window->PushButton1->click();
    QVERIFY(MainWindowFixture::openTitles().isEmpty());
    QVERIFY(entries().isEmpty());
    QCOMPARE(GridPicture::letters().at(2), QString("......."));
}

void TestPhraseInput::boundsStored()
{
    PhraseInputWindow *window = openFor(3, 1);
    // Moving and reopening checks that the window's geometry is kept after it is closed and shown
    // again for a new slot.
    window->move(55, 44);
    const QRect bounds = window->geometry();
    window->close();
    MainWindowFixture::closeOtherWindows();
    window = openFor(3, 1);
    QCOMPARE(window->geometry(), bounds);
}

QTEST_MAIN(TestPhraseInput)
#include "tst_phraseinput.moc"
