/*
 * Tests wordFill::add_word_to_array, which places word_to_be_inserted in the slot last selected by
 * a click on the lattice grid. It checks that the grid letters, the word list and the marks count
 * move together, and that the canvas is repainted. Each case where the selection no longer matches
 * the grid must leave everything unchanged. The tests also cover delete_word_and_clue, which
 * clears the word and clue that match a slot, and there_are_words in both wordFill and the main
 * window. init reloads the lattice before every test, so each starts with an empty grid.
 */
#include "GridPicture.h"
#include "MainWindowFixture.h"

#include "framework/Canvas.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/Globals.h"
#include "model/GridMethods.h"
#include "word_fill/WordPlacement.h"

#include <QtTest>

// Placing a word in the selected slot and keeping the word and clue lists in step; a slot that no
// longer stands takes no word.
class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void placeAcross();
    void placeDownOverCrossingLetter();
    void placementRedrawsLettersAndArrow();
    void staleSlot_data();
    void staleSlot();
    void deleteWordAndClue_data();
    void deleteWordAndClue();
    void thereAreWords_data();
    void thereAreWords();
};

namespace {

// Selects a slot by its start cell and direction as the click does, and places a word there.
bool place(int row, int column, bool across, const QString &word)
{
    // A plain click selects the across slot through the cell and a Ctrl-click the down slot, the
    // same as the add step then uses.
    MainWindowFixture::clickCell(row, column, across ? Qt::NoModifier : Qt::ControlModifier);
    Globals::word_to_be_inserted = word;
    return wordFill::add_word_to_array();
}

} // namespace

void TestPlacement::initTestCase()
{
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void TestPlacement::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::closeAll());
}

void TestPlacement::init()
{
    ScriptedPrompts::install();
    MainWindowFixture::closeOtherWindows();
    MainWindowFixture::loadFillPage(GridPicture::lattice());
}

void TestPlacement::placeAcross()
{
    MainWindowFixture::clickCell(3, 1);
    MainWindowFixture::marks() = 0;
    Globals::word_to_be_inserted = QStringLiteral("Cabbage");
    QVERIFY(wordFill::add_word_to_array());
    // The word is lowercased before it is written into the grid and the word list.
    QCOMPARE(Globals::word_to_be_inserted, QString("cabbage"));
    QCOMPARE(GridPicture::letters(),
             (QStringList{".......", ".#.#.#.", "cabbage", ".#.#.#.", ".......", ".#.#.#.", "......."}));
    // The word list follows the grid: the slot's entry is the word, the crossing slots stay incomplete.
    QCOMPARE(MainWindowFixture::words().count("cabbage"), 1);
    // All entries but the placed slot's are still empty, because each crossing slot has only one
    // letter so far.
    QCOMPARE(MainWindowFixture::words().count(QString()), MainWindowFixture::words().size() - 1);
    QCOMPARE(MainWindowFixture::marks(), 1);
}

void TestPlacement::placeDownOverCrossingLetter()
{
    QVERIFY(place(3, 1, true, "cabbage"));
    // "rubbish" goes down from (1, 3) and its third letter lands on the b that "cabbage" already
    // put at (3, 3), so the placement is accepted.
    QVERIFY(place(1, 3, false, "rubbish"));
    QCOMPARE(GridPicture::letters(),
             (QStringList{"..r....", ".#u#.#.", "cabbage", ".#b#.#.", "..i....", ".#s#.#.", "..h...."}));
    QVERIFY(MainWindowFixture::words().contains("cabbage"));
    QVERIFY(MainWindowFixture::words().contains("rubbish"));
}

void TestPlacement::placementRedrawsLettersAndArrow()
{
    MainWindowFixture::clickCell(1, 1);
    // The canvas is painted blue first, so any white, black or red pixel read afterwards must come
    // from the placement's redraw.
    MainWindowFixture::canvas()->setForeColor(Qt::blue);
    MainWindowFixture::canvas()->fillRect(0, 0, 300, 300);
    Globals::word_to_be_inserted = QStringLiteral("letters");
    QVERIFY(wordFill::add_word_to_array());
    // Cells repainted, the arrow red again, a letter drawn in black within cell (1, 2).
    QCOMPARE(MainWindowFixture::canvas()->pixel(45, 75), QColor(Qt::white));
    QCOMPARE(MainWindowFixture::canvas()->pixel(45, 45), QColor(Qt::black));
    QCOMPARE(
        MainWindowFixture::canvas()->pixel(Globals::across_arrow_points[1], Globals::across_arrow_points[2]),
        QColor(255, 0, 0));
    // The letter's glyph position varies with the font, so the test looks for any black pixel in a
    // box rather than at one fixed point.
    bool black = false;
    for (int x = 32; x < 60 && !black; ++x)
        for (int y = 10; y < 28 && !black; ++y)
            black = MainWindowFixture::canvas()->pixel(x, y) == QColor(Qt::black);
    QVERIFY(black);
}

void TestPlacement::staleSlot_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("design page shown") << "design";
    QTest::newRow("block added") << "block";
    QTest::newRow("grid size changed") << "size";
    QTest::newRow("freeform") << "freeform";
    QTest::newRow("word of another length") << "length";
    QTest::newRow("no selection yet") << "none";
}

void TestPlacement::staleSlot()
{
    QFETCH(QString, change);
    // Every row but "none" selects the across slot at (3, 1) first and changes something
    // afterwards.
    if (change != "none")
        MainWindowFixture::clickCell(3, 1);
    QString word = QStringLiteral("cabbage");
    if (change == "design") {
        Globals::editing_grid = true;
    } else if (change == "block") {
        // A block in the slot's last cell, followed by renumbering, leaves only six open cells
        // where seven were selected.
        Globals::filled(3, 7) = true;
        gridMethods::number_the_grid();
    } else if (change == "size") {
        // A 9×9 grid replaces the one the selection was made on.
        MainWindowFixture::loadFillPage(GridPicture::uniform(9, '.'));
    } else if (change == "freeform") {
        Globals::freeform = true;
    } else if (change == "length") {
        // Eight letters for the seven-cell slot.
        word = QStringLiteral("cabbages");
    }
    const QStringList before = GridPicture::letters();
    MainWindowFixture::marks() = 0;
    Globals::word_to_be_inserted = word;
    // Refused in every row: the grid letters and the marks count must stay exactly as before.
    QVERIFY(!wordFill::add_word_to_array());
    QCOMPARE(GridPicture::letters(), before);
    QCOMPARE(MainWindowFixture::marks(), 0);
}

void TestPlacement::deleteWordAndClue_data()
{
    QTest::addColumn<QString>("slotWord");
    QTest::addColumn<QStringList>("wordsBefore");
    QTest::addColumn<QStringList>("cluesBefore");
    QTest::addColumn<QStringList>("wordsAfter");
    QTest::addColumn<QStringList>("cluesAfter");
    // The slot's word is written at (3, 1) and the matching entry is cleared in both lists;
    // matching ignores case, as "CABBAGE" against "cabbage" shows.
    QTest::newRow("complete slot") << "cabbage" << QStringList{"x", "cabbage", "y"}
                                   << QStringList{"a", "b", "c"} << QStringList{"x", "", "y"}
                                   << QStringList{"a", "", "c"};
    QTest::newRow("twice: the lower index")
        << "cabbage" << QStringList{"CABBAGE", "cabbage"} << QStringList{"a", "b"}
        << QStringList{"", "cabbage"} << QStringList{"", "b"};
    // (3, 1) across is the lattice's sixth slot.
    QTest::newRow("twice: the selected slot's own")
        << "cabbage" << QStringList{"CABBAGE", "", "", "", "", "cabbage", "", ""}
        << QStringList{"a", "b", "c", "d", "e", "f", "g", "h"}
        << QStringList{"CABBAGE", "", "", "", "", "", "", ""}
        << QStringList{"a", "b", "c", "d", "e", "", "g", "h"};
    // When the slot's own entry holds another word, the lowest-index copy is cleared, even though
    // a later copy follows.
    QTest::newRow("twice, the selected slot holding another word: the lower index")
        << "cabbage" << QStringList{"cabbage", "", "", "", "cabbage", "lettuce", "", ""}
        << QStringList{"a", "b", "c", "d", "e", "f", "g", "h"}
        << QStringList{"", "", "", "", "cabbage", "lettuce", "", ""}
        << QStringList{"", "b", "c", "d", "e", "f", "g", "h"};
    // The word's index is past the end of the clue list, so only the word is cleared.
    QTest::newRow("clue list shorter") << "cabbage" << QStringList{"x", "cabbage"} << QStringList{"a"}
                                       << QStringList{"x", ""} << QStringList{"a"};
    // A slot with empty cells has no whole word, so nothing matches and both lists stay as they
    // were.
    QTest::newRow("incomplete slot") << "cabb..." << QStringList{"x", "cabbage"} << QStringList{"a", "b"}
                                     << QStringList{"x", "cabbage"} << QStringList{"a", "b"};
    QTest::newRow("word in no entry") << "cabbage" << QStringList{"x", "y"} << QStringList{"a", "b"}
                                      << QStringList{"x", "y"} << QStringList{"a", "b"};
    // With a single entry after index 0, nothing is cleared.
    QTest::newRow("only one entry") << "cabbage" << QStringList{"cabbage"} << QStringList{"a"}
                                    << QStringList{"cabbage"} << QStringList{"a"};
}

void TestPlacement::deleteWordAndClue()
{
    QFETCH(QString, slotWord);
    QFETCH(QStringList, wordsBefore);
    QFETCH(QStringList, cluesBefore);
    QFETCH(QStringList, wordsAfter);
    QFETCH(QStringList, cluesAfter);
    MainWindowFixture::clickCell(3, 1);
    for (int i = 0; i < slotWord.size(); ++i)
        Globals::word_grid(3, 1 + i) = slotWord.at(i);
    // An empty entry is put at index 0 so the rows' lists start at index 1, and mid(1) strips it
    // again before comparing.
    Globals::the_words = QStringList{QString()} + wordsBefore;
    Globals::the_clues = QStringList{QString()} + cluesBefore;
    wordFill::delete_word_and_clue(3, 1);
    QCOMPARE(Globals::the_words.mid(1), wordsAfter);
    QCOMPARE(Globals::the_clues.mid(1), cluesAfter);
}

void TestPlacement::thereAreWords_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<bool>("expected");
    // False with no entries or only empty ones; the wordFill function and the main window's
    // version must agree on each row.
    QTest::newRow("no entries") << QStringList{} << false;
    QTest::newRow("all empty") << QStringList{"", "", ""} << false;
    QTest::newRow("one word") << QStringList{"", "cat", ""} << true;
}

void TestPlacement::thereAreWords()
{
    QFETCH(QStringList, words);
    QFETCH(bool, expected);
    Globals::the_words = QStringList{QString()} + words;
    QCOMPARE(wordFill::there_are_words(), expected);
    QCOMPARE(main_window()->there_are_words(), expected);
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
