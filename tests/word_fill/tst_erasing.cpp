/*
 * Tests for erasing the selected word on the fill page. Each case loads the lattice grid and
 * places words by clicking a cell and calling add_word_to_array. It then runs one
 * MainWindow::Timer2_Action with KeyState set as if Delete or forward Delete were down. The
 * outcome is checked on the grid letters, the word and clue lists, the search pattern, the
 * Available Words list, the canvas pixels and the count of document marks. Control widens the
 * erase to every letter of the slot, and several windows, pages and grid modes block the erase
 * altogether.
 */
#include "GridPicture.h"
#include "ListRows.h"
#include "MainWindowFixture.h"
#include "TimerChecks.h"

#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "framework/KeyState.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/Globals.h"
#include "model/GridMethods.h"
#include "window_services/OpenWindows.h"
#include "word_fill/WordErasing.h"
#include "word_fill/WordPlacement.h"
#include "word_fill/WordsWindow.h"

#include <QtTest>

// Erasing the selected word with Delete or forward Delete, polled by the main window's key-watch timer.
class TestErasing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void eraseKeepsCrossingLetters_data();
    void eraseKeepsCrossingLetters();
    void controlErasesEveryLetter();
    void eraseDoesNothing_data();
    void eraseDoesNothing();
    void allLettersCrossing();
    void heldKeyRepeats();
    void keyStillDownActsOnce();
    void controlOfATapOverByTheTick();
    void erasedSlotOfAChangedGrid();
    void erasingTheSecondOfTwoEqualWords_data();
    void erasingTheSecondOfTwoEqualWords();

private:
    void tick(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};

namespace {

// A plain click selects the across slot and a Control click the down slot. The word is then
// written into that slot through word_to_be_inserted.
void place(int row, int column, bool across, const QString &word)
{
    MainWindowFixture::clickCell(row, column, across ? Qt::NoModifier : Qt::ControlModifier);
    Globals::word_to_be_inserted = word;
    QVERIFY(wordFill::add_word_to_array());
}

// "cabbage" across in row 3, "rubbish" down in column 3, crossing at (3, 3); each with a clue.
void fillCrossing()
{
    place(3, 1, true, "cabbage");
    place(1, 3, false, "rubbish");
    // Clues sit at the same index as their words, so each clue's index is found by looking up its
    // word.
    Globals::the_clues[Globals::the_words.indexOf("cabbage")] = QStringLiteral("Green");
    Globals::the_clues[Globals::the_words.indexOf("rubbish")] = QStringLiteral("Waste");
}

// Returns -1 once the clue has gone from the list, which is how the tests check that a clue was
// removed.
int clueIndexOf(const QString &clue)
{
    return int(Globals::the_clues.indexOf(clue));
}

} // namespace

void TestErasing::initTestCase()
{
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void TestErasing::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::closeAll());
}

// The dictionary lines are CRLF-separated. Of these four words, the pattern "^..b....$" matches
// only cabbage and rubbish, which is why the Available Words list shows those two.
void TestErasing::init()
{
    ScriptedPrompts::install();
    MainWindowFixture::loadFillPage(GridPicture::lattice());
    Globals::word_list = QStringLiteral("cabbage\r\nrubbish\r\nbananas\r\nlettuce\r\n");
}

void TestErasing::cleanup()
{
    KeyState::clear();
    MainWindowFixture::closeOtherWindows();
}

// KeyState is cleared after the tick, so the next tick starts with no key or modifier down.
void TestErasing::tick(int key, Qt::KeyboardModifiers modifiers)
{
    KeyState::setDown(key, true);
    KeyState::setModifiers(modifiers);
    main_window()->Timer2_Action();
    KeyState::clear();
}

void TestErasing::eraseKeepsCrossingLetters_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Delete") << int(Qt::Key_Backspace);
    QTest::newRow("forward Delete") << int(Qt::Key_Delete);
}

void TestErasing::eraseKeepsCrossingLetters()
{
    QFETCH(int, key);
    fillCrossing();
    MainWindowFixture::clickCell(3, 1);
    QVERIFY(OpenWindows::isOpen("Available Words"));
    const QStringList wordsBefore = MainWindowFixture::words();
    MainWindowFixture::marks() = 0;

    // The tick that erases puts the next one a whole period after the erase.
    QTimer *timer = main_window()->Timer2;
    // The timer runs for 70 ms before the tick. restartedSince then checks that the erasing tick
    // restarted the timer after beforeTick, so the next tick comes a full period after the erase.
    QElapsedTimer clock;
    clock.start();
    timer->start();
    QThread::msleep(70);
    const qint64 beforeTick = clock.elapsed();
    tick(key);
    QVERIFY(TimerChecks::restartedSince(*timer, clock, beforeTick));
    // Only cabbage is erased, but the 'b' at (3, 3) belongs to rubbish as well and stays, leaving
    // row 3 as "..b....".
    QCOMPARE(GridPicture::letters(),
             (QStringList{"..r....", ".#u#.#.", "..b....", ".#b#.#.", "..i....", ".#s#.#.", "..h...."}));
    // The word's entry and clue are blanked; the down word keeps its own; the list is not rebuilt.
    QStringList expectedWords = wordsBefore;
    // The erased entry is blanked in place rather than removed, so the other words keep their
    // indices and their clues stay aligned.
    expectedWords[expectedWords.indexOf("cabbage")].clear();
    QCOMPARE(MainWindowFixture::words(), expectedWords);
    QCOMPARE(clueIndexOf("Green"), -1);
    QCOMPARE(Globals::the_clues.at(Globals::the_words.indexOf("rubbish")), QString("Waste"));
    // Pattern, arrow and the list follow the erase.
    QCOMPARE(Globals::search_pattern, QString("^..b....$"));
    QCOMPARE(listRows(*words_window()->words_window_listbox), (QStringList{"cabbage", "rubbish"}));
    // The canvas pixel at the across arrow's first point must be red after the erase.
    QCOMPARE(
        MainWindowFixture::canvas()->pixel(Globals::across_arrow_points[1], Globals::across_arrow_points[2]),
        QColor(255, 0, 0));
    QCOMPARE(MainWindowFixture::marks(), 1);
}

// Control erases the down slot's letters including the shared (3, 3), leaving "ca.bage" in row 3.
// going_across is false because the selected slot runs down.
void TestErasing::controlErasesEveryLetter()
{
    fillCrossing();
    MainWindowFixture::clickCell(1, 3);
    tick(Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(GridPicture::letters(),
             (QStringList{".......", ".#.#.#.", "ca.bage", ".#.#.#.", ".......", ".#.#.#.", "......."}));
    // Rebuilt: the across word lost a letter, so its entry is empty; every clue is kept but the erased
    // word's own.
    QVERIFY(!MainWindowFixture::words().contains("cabbage"));
    QVERIFY(!MainWindowFixture::words().contains("rubbish"));
    QCOMPARE(clueIndexOf("Waste"), -1);
    QVERIFY(clueIndexOf("Green") > 0);
    QCOMPARE(Globals::search_pattern, QString("^.......$"));
    QVERIFY(!Globals::going_across);
}

// In each situation the erase must change nothing. The "CLUES" row checks that the Clues window
// blocks it whatever the case of its title.
void TestErasing::eraseDoesNothing_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("no key down") << "no key";
    QTest::newRow("Clues window open") << "Clues";
    QTest::newRow("Input a Phrase open") << "Input a Phrase";
    QTest::newRow("clues window, other case") << "CLUES";
    QTest::newRow("no Available Words window") << "no list";
    QTest::newRow("design page") << "design";
    QTest::newRow("freeform grid") << "freeform";
}

void TestErasing::eraseDoesNothing()
{
    QFETCH(QString, situation);
    fillCrossing();
    MainWindowFixture::clickCell(3, 1);
    QWidget other;
    if (situation == "Clues" || situation == "CLUES" || situation == "Input a Phrase") {
        other.setWindowTitle(situation);
        other.show();
    } else if (situation == "no list") {
        words_window()->close();
    } else if (situation == "design") {
        Globals::editing_grid = true;
    } else if (situation == "freeform") {
        Globals::freeform = true;
    }
    // Letters, words, canvas image and mark count are taken before the tick, so any change shows
    // up in the comparisons.
    const QStringList letters = GridPicture::letters();
    const QStringList words = MainWindowFixture::words();
    const QImage picture = MainWindowFixture::canvas()->image();
    MainWindowFixture::marks() = 0;
    if (situation == "no key")
        main_window()->Timer2_Action();
    else
        tick(Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(GridPicture::letters(), letters);
    QCOMPARE(MainWindowFixture::words(), words);
    QCOMPARE(MainWindowFixture::canvas()->image(), picture);
    QCOMPARE(MainWindowFixture::marks(), 0);
}

// A grid with no blocks makes every column a down slot through rows 2 and 3. Each letter of
// "hijklmn" is then crossed, so a plain Delete keeps all seven letters and blanks only the entry
// and its clue.
void TestErasing::allLettersCrossing()
{
    MainWindowFixture::loadFillPage(GridPicture::uniform(7, '.'));
    place(2, 1, true, "abcdefg");
    place(3, 1, true, "hijklmn");
    Globals::the_clues[Globals::the_words.indexOf("hijklmn")] = QStringLiteral("Letters");
    MainWindowFixture::clickCell(3, 1);
    tick(Qt::Key_Backspace);
    QCOMPARE(GridPicture::letters().at(2), QString("hijklmn"));
    QVERIFY(!MainWindowFixture::words().contains("hijklmn"));
    QCOMPARE(clueIndexOf("Letters"), -1);
    // The next placement rebuilds the word list: the word is back, its clue is not.
    place(5, 1, true, "opqrstu");
    const qsizetype index = Globals::the_words.indexOf("hijklmn");
    QVERIFY(index > 0);
    QCOMPARE(Globals::the_clues.at(index), QString());
}

// After the first erase there is nothing left to erase. The second tick must still replace the
// "stale" rows with the matching words, while the mark count stays at 1.
void TestErasing::heldKeyRepeats()
{
    fillCrossing();
    MainWindowFixture::clickCell(3, 1);
    MainWindowFixture::marks() = 0;
    tick(Qt::Key_Backspace);
    const QStringList letters = GridPicture::letters();
    const QStringList words = MainWindowFixture::words();
    words_window()->words_window_listbox->setRows({"stale"});
    tick(Qt::Key_Backspace);
    QCOMPARE(GridPicture::letters(), letters);
    QCOMPARE(MainWindowFixture::words(), words);
    // Every tick refills the list; only the first one changed the crossword.
    QCOMPARE(listRows(*words_window()->words_window_listbox), (QStringList{"cabbage", "rubbish"}));
    QCOMPARE(MainWindowFixture::marks(), 1);
}

// A key that is merely still down at the next tick does not erase again; held past the desktop's delay,
// each repeat of the desktop's acts once.
void TestErasing::keyStillDownActsOnce()
{
    fillCrossing();
    MainWindowFixture::clickCell(3, 1);
    // The key is left down across both ticks. The second tick sees no new press and leaves
    // "stale", and KeyState::repeat then counts as one more press.
    KeyState::setDown(Qt::Key_Delete, true);
    main_window()->Timer2_Action();
    QVERIFY(!MainWindowFixture::words().contains("cabbage"));
    words_window()->words_window_listbox->setRows({"stale"});
    main_window()->Timer2_Action();
    QCOMPARE(listRows(*words_window()->words_window_listbox), QStringList{"stale"});
    KeyState::repeat(Qt::Key_Delete);
    main_window()->Timer2_Action();
    QCOMPARE(listRows(*words_window()->words_window_listbox), (QStringList{"cabbage", "rubbish"}));
}

// Control held with a press that is over by the tick still erases every letter.
void TestErasing::controlOfATapOverByTheTick()
{
    fillCrossing();
    MainWindowFixture::clickCell(1, 3);
    // Press and release both happen before the tick, with Control held around them. The tick must
    // still see the tap with Control.
    KeyState::setDown(Qt::Key_Control, true);
    KeyState::setDown(Qt::Key_Backspace, true);
    KeyState::setDown(Qt::Key_Backspace, false);
    KeyState::setDown(Qt::Key_Control, false);
    main_window()->Timer2_Action();
    QCOMPARE(GridPicture::letters(),
             (QStringList{".......", ".#.#.#.", "ca.bage", ".#.#.#.", ".......", ".#.#.#.", "......."}));
}

void TestErasing::erasedSlotOfAChangedGrid()
{
    fillCrossing();
    MainWindowFixture::clickCell(3, 1);
    // The design page was visited and a block added; the fill page shows another grid now.
    Globals::filled(5, 5) = true;
    gridMethods::number_the_grid();
    const QStringList letters = GridPicture::letters();
    tick(Qt::Key_Backspace, Qt::ControlModifier);
    QCOMPARE(GridPicture::letters(), letters);
    QVERIFY(MainWindowFixture::words().contains("cabbage"));
}

void TestErasing::erasingTheSecondOfTwoEqualWords_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Delete") << "Delete";
    QTest::newRow("Control and Delete") << "Control";
    QTest::newRow("a phrase slot clicked again") << "phrase";
}

// "cabbage" across in rows 3 and 5, each with its clue; the second one erased.
void TestErasing::erasingTheSecondOfTwoEqualWords()
{
    QFETCH(QString, how);
    place(3, 1, true, "cabbage");
    place(5, 1, true, "cabbage");
    // Two equal entries are told apart by their first and last index in the word list.
    const qsizetype first = Globals::the_words.indexOf("cabbage");
    const qsizetype second = Globals::the_words.lastIndexOf("cabbage");
    QVERIFY(first > 0 && second > first);
    Globals::the_clues[first] = QStringLiteral("Row three");
    Globals::the_clues[second] = QStringLiteral("Row five");
    MainWindowFixture::clickCell(5, 1);
    // The "phrase" row calls delete_a_word directly instead of going through the key-watch tick.
    if (how == QLatin1String("phrase"))
        wordFill::delete_a_word();
    else
        tick(Qt::Key_Backspace, how == QLatin1String("Control") ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(GridPicture::letters().at(2), QString("cabbage"));
    QCOMPARE(GridPicture::letters().at(4), QString("......."));
    // Only the second entry and its clue are blanked, so the erase picks the entry of the selected
    // slot, not the first entry with the same text.
    QCOMPARE(Globals::the_words.at(first), QString("cabbage"));
    QCOMPARE(Globals::the_clues.at(first), QString("Row three"));
    QCOMPARE(Globals::the_words.at(second), QString());
    QCOMPARE(Globals::the_clues.at(second), QString());
}

QTEST_MAIN(TestErasing)
#include "tst_erasing.moc"
