/*
 * Checks how words and their places are read from the letter grid after numbering, and how they
 * are written back. Each case resets Globals, loads a picture through GridPicture and usually
 * numbers it with number_the_grid. get_words then fills the_words and word_coord with one entry
 * per slot after an empty entry 0, and grows the_clues. fill_word_grid writes the_words back into
 * word_grid once clear_words_array and set_word_array have rebuilt it. Down slots come before
 * across slots, so in the lettered grid the 13 down slots take indexes 1 to 13 and "cat" across
 * takes 14.
 */
#include "GridPicture.h"

#include <QtTest>

using Globals::coordinates;

class tst_Extraction : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void nothingBeforeNumbering();
    void completeSlots_data();
    void completeSlots();
    void incompleteSlotKeepsItsPlace();
    void cluesKeepTheirPlaces();
    void repeatedExtraction();
    void slotLosingALetter();
    void writeBackThenExtract();
    void emptySlots();
    void writeBackStaysInsideTheGrid_data();
    void writeBackStaysInsideTheGrid();
    void shortWordListStopsWriting();
    void letterGridReset();
};

namespace {

// Down slots: (1,1) car, (1,3) t.., (1,5), (1,6), (1,7), (2,4), (5,1) .. (5,7);
// across slots: (1,1) cat, (1,5), (2,3), (3,3), (5,1), (6,1), (7,1).
const QStringList lettered{
    QStringLiteral("cat#..."), QStringLiteral("a#....."), QStringLiteral("r#....."),
    QStringLiteral("#######"), QStringLiteral("......."), QStringLiteral("......."),
    QStringLiteral("......."),
};
// 13 down and 7 across slots in the lettered grid.
constexpr int letteredSlots = 20;

// Numbering comes first because get_words reads no slots from an unnumbered grid, as
// nothingBeforeNumbering shows.
void loadNumbered(const QStringList &picture)
{
    GridPicture::load(picture);
    gridMethods::number_the_grid();
}

} // namespace

void tst_Extraction::init()
{
    Globals::reset();
}

void tst_Extraction::nothingBeforeNumbering()
{
    GridPicture::load(lettered);
    Globals::the_clues = {QString(), QStringLiteral("kept")};
    // Without numbering, only the empty entry 0 is left in the words and places, and the clues are
    // untouched.
    gridMethods::get_words();
    QCOMPARE(Globals::the_words, QStringList{QString()});
    QCOMPARE(Globals::word_coord, QList<coordinates>{coordinates()});
    QCOMPARE(Globals::the_clues, (QStringList{QString(), QStringLiteral("kept")}));
}

void tst_Extraction::completeSlots_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("length");

    QTest::newRow("down") << 1 << "car" << 1 << 1 << 1 << 3;
    QTest::newRow("across after the down words") << 14 << "cat" << 1 << 1 << 2 << 3;
}

void tst_Extraction::completeSlots()
{
    QFETCH(int, index);
    QFETCH(QString, word);
    loadNumbered(lettered);
    gridMethods::get_words();

    QCOMPARE(Globals::the_words.size(), letteredSlots + 1);
    QCOMPARE(Globals::word_coord.size(), letteredSlots + 1);
    QCOMPARE(Globals::total_down_words, 13);
    QCOMPARE(Globals::the_words.at(index), word);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, direction);
    QFETCH(int, length);
    QCOMPARE(Globals::word_coord.at(index), (coordinates{row, col, direction, length}));
}

void tst_Extraction::incompleteSlotKeepsItsPlace()
{
    loadNumbered(lettered);
    gridMethods::get_words();
    // (1,3) reads t.. : no word, a blank record, and the slots after it keep their indexes.
    QCOMPARE(Globals::the_words.at(2), QString());
    // Entry 0 is the blank record, so slot numbers and list indexes agree.
    QCOMPARE(Globals::word_coord.at(2), coordinates());
    QCOMPARE(Globals::word_coord.at(0), coordinates());
    QCOMPARE(Globals::the_words.at(14), QStringLiteral("cat"));
}

void tst_Extraction::cluesKeepTheirPlaces()
{
    loadNumbered(lettered);
    Globals::the_clues = {QString(), QStringLiteral("Vehicle"), QStringLiteral("Feline")};
    gridMethods::get_words();
    // Each call appends one empty clue per slot and keeps the clues already there: 3 + 20 here,
    // and 1 + 20 + 20 after two calls in repeatedExtraction.
    QCOMPARE(Globals::the_clues.size(), 3 + letteredSlots);
    QCOMPARE(Globals::the_clues.at(1), QStringLiteral("Vehicle"));
    QCOMPARE(Globals::the_clues.at(2), QStringLiteral("Feline"));
    QCOMPARE(Globals::the_clues.last(), QString());
}

void tst_Extraction::repeatedExtraction()
{
    loadNumbered(lettered);
    gridMethods::get_words();
    const QStringList words = Globals::the_words;
    const QList<coordinates> places = Globals::word_coord;
    Globals::the_clues[1] = QStringLiteral("Vehicle");
    gridMethods::get_words();
    QCOMPARE(Globals::the_words, words);
    QCOMPARE(Globals::word_coord, places);
    QCOMPARE(Globals::the_clues.size(), 1 + 2 * letteredSlots);
    QCOMPARE(Globals::the_clues.at(1), QStringLiteral("Vehicle"));
}

void tst_Extraction::slotLosingALetter()
{
    loadNumbered(lettered);
    gridMethods::get_words();
    // Emptying (2, 1) leaves "c.r" down from (1, 1), so slot 1 becomes a blank record while later
    // indexes stay put.
    Globals::word_grid(2, 1) = QStringLiteral(".");
    gridMethods::get_words();
    QCOMPARE(Globals::the_words.at(1), QString());
    QCOMPARE(Globals::word_coord.at(1), coordinates());
    QCOMPARE(Globals::the_words.at(14), QStringLiteral("cat"));
}

void tst_Extraction::writeBackThenExtract()
{
    loadNumbered({"cat#dog", "a#a#o#a", "rat#gas", "###.###", "bee#one", "e#a#n#w", "end#ewe"});
    gridMethods::get_words();
    const QStringList words = Globals::the_words;
    QVERIFY(words.contains(QStringLiteral("car")));
    QVERIFY(words.contains(QStringLiteral("ewe")));

    gridMethods::clear_words_array();
    gridMethods::set_word_array();
    gridMethods::fill_word_grid();
    // Row 7, column 5 is the first letter of "ewe" across, written back from the extracted list.
    QCOMPARE(Globals::word_grid(7, 5), QStringLiteral("e"));
    gridMethods::get_words();
    QCOMPARE(Globals::the_words, words);
}

void tst_Extraction::emptySlots()
{
    loadNumbered(GridPicture::uniform(7, '.'));
    gridMethods::get_words();
    // A 7 grid without blocks has 7 down and 7 across slots; with entry 0 that makes 15.
    QCOMPARE(Globals::the_words, QStringList(15, QString()));
    QCOMPARE(Globals::word_coord, QList<coordinates>(15, coordinates()));
}

void tst_Extraction::writeBackStaysInsideTheGrid_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("7 x 7") << 7;
    QTest::newRow("33 x 33") << 33;
}

void tst_Extraction::writeBackStaysInsideTheGrid()
{
    // Every slot gets a word far longer than itself: each is cut at its slot's end.
    QFETCH(int, size);
    QStringList picture = GridPicture::uniform(size, '.');
    // A block at row 1, column 3 splits the top row, so the checks show a 40-letter word does not
    // overwrite it.
    picture[0][2] = QLatin1Char('#');
    loadNumbered(picture);
    Globals::the_words = QStringList(1 + Globals::total_words_in_cw, QString(40, QLatin1Char('x')));
    gridMethods::fill_word_grid();

    QCOMPARE(Globals::word_grid(1, 3), QStringLiteral("@"));
    // The ring just past the grid, and every cell beyond it up to index 34, keeps "@".
    for (int i = 0; i <= 34; ++i) {
        QCOMPARE(Globals::word_grid(size + 1, i), QStringLiteral("@"));
        QCOMPARE(Globals::word_grid(i, size + 1), QStringLiteral("@"));
    }
    QCOMPARE(Globals::word_grid(size, size), QStringLiteral("x"));
    QVERIFY(Globals::filled(1, 3));
}

void tst_Extraction::shortWordListStopsWriting()
{
    loadNumbered(GridPicture::uniform(7, '.'));
    // Only slot 1 gets a word; every other white cell keeps ".".
    Globals::the_words = {QString(), QStringLiteral("abcdefg")};
    gridMethods::fill_word_grid();
    // Slot 1 runs down from (1, 1), so its last letter "g" lands at (7, 1).
    QCOMPARE(Globals::word_grid(7, 1), QStringLiteral("g"));
    QCOMPARE(Globals::word_grid(1, 2), QStringLiteral("."));
}

void tst_Extraction::letterGridReset()
{
    GridPicture::load({"cat#...", "a#.....", "r#.....", "#######", ".......", ".......", "......."});
    Globals::word_grid(20, 20) = QStringLiteral("q");
    gridMethods::clear_words_array();
    gridMethods::set_word_array();
    // set_word_array marks white cells "." and marks blocks, the border and every cell outside the
    // grid up to index 34 "@", overwriting the stray letter at (20, 20).
    QCOMPARE(Globals::word_grid(1, 1), QStringLiteral("."));
    QCOMPARE(Globals::word_grid(1, 4), QStringLiteral("@"));
    QCOMPARE(Globals::word_grid(0, 0), QStringLiteral("@"));
    QCOMPARE(Globals::word_grid(8, 3), QStringLiteral("@"));
    QCOMPARE(Globals::word_grid(20, 20), QStringLiteral("@"));
    QCOMPARE(Globals::word_grid(34, 34), QStringLiteral("@"));
}

QTEST_GUILESS_MAIN(tst_Extraction)
#include "tst_extraction.moc"
