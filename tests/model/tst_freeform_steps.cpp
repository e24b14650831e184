#include "GridPicture.h"
#include "model/Freeform.h"

#include <QtTest>

// The freeform steps on the crossword's variables: copying the design into the saved copies, the
// block step, and restoring the design.
class tst_FreeformSteps : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void blocks_data();
    void blocks();
    void roundTrip_data();
    void roundTrip();
    void restoreFromAShortSavedClueList();
};

namespace {

// Seven by seven with two seven-cell across slots, lettered by phrases: "catch 22" and "don't go".
const QStringList phraseGrid{
    "....#..", //
    ".#.#.#.", //
    "catch22", //
    "#.#.#.#", //
    "don'tgo", //
    ".#.#.#.", //
    "..#....", //
};

// A picture with any cell text: '#' a block, '.' an empty white cell, '_' a white cell holding no
// text at all, any other character a white cell holding that character.
void loadLettered(const QStringList &rows)
{
    GridPicture::load(rows);
    for (int r = 1; r <= rows.size(); ++r)
        for (int c = 1; c <= rows.size(); ++c) {
            const QChar cell = rows.at(r - 1).at(c - 1);
            if (cell == QLatin1Char('_'))
                Globals::word_grid(r, c) = QString();
            else if (cell != QLatin1Char('#') && cell != QLatin1Char('.'))
                Globals::word_grid(r, c) = QString(cell);
        }
    gridMethods::number_the_grid();
    gridMethods::get_words();
}

// A clue list "clue 1" .. "clue n".
QStringList numberedClues(int count)
{
    QStringList clues{QString()};
    for (int i = 1; i <= count; ++i)
        clues.append(QStringLiteral("clue %1").arg(i));
    return clues;
}

} // namespace

void tst_FreeformSteps::init()
{
    GridPicture::resetModel();
    Globals::temp_filled.fill(false);
    Globals::temp_direction.fill(0);
    Globals::temp_the_words = {QString()};
    Globals::temp_the_clues = {QString()};
}

void tst_FreeformSteps::blocks_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<QStringList>("freeform");
    QTest::addColumn<int>("freeformWords");

    QTest::newRow("phrases with a digit and an apostrophe")
        << phraseGrid
        << QStringList{"#######", "#######", ".......", "#######", ".......", "#######", "#######"} << 2;
    QTest::newRow("crossing words, designed blocks kept")
        << QStringList{"cat#...", "a.#....", "r......", "#..#...", ".......", "....#..", "...#..."}
        << QStringList{"...####", ".######", ".######", "#######", "#######", "#######", "#######"} << 2;
    // Only no text, the empty-cell marker and the block marker count as no letter.
    QTest::newRow("every kind of cell")
        << QStringList{"a2'", "-Q.", "_&@"} << QStringList{"...", "..#", "#.#"} << 4;
    QTest::newRow("no letters") << QStringList{"..#", "...", "#.."} << GridPicture::uniform(3, '#') << 0;
    QTest::newRow("every cell lettered") << QStringList{"ab", "cd"} << QStringList{"..", ".."} << 4;
}

void tst_FreeformSteps::blocks()
{
    QFETCH(QStringList, picture);
    QFETCH(QStringList, freeform);
    QFETCH(int, freeformWords);
    loadLettered(picture);
    const Globals::TextGrid letters = Globals::word_grid;

    gridMethods::make_freeform_blocks();
    QCOMPARE(GridPicture::blocks(), freeform);
    // The letter grid is left as it is.
    QVERIFY(Globals::word_grid == letters);
    gridMethods::number_the_grid();
    QCOMPARE(Globals::total_words_in_cw, freeformWords);
}

void tst_FreeformSteps::roundTrip_data()
{
    QTest::addColumn<QStringList>("picture");
    QTest::addColumn<int>("clueCount");
    QTest::addColumn<bool>("sizeLiveClues");
    QTest::addColumn<QStringList>("clues");

    // The phrase grid has 17 slots, the grid without letters 6.
    const QStringList seventeen = numberedClues(17);
    QTest::newRow("a clue for every word") << phraseGrid << 17 << true << seventeen;
    QTest::newRow("shorter clue list brought to the word list")
        << phraseGrid << 3 << true << numberedClues(3) + QStringList(14);
    QTest::newRow("longer clue list cut to the word list") << phraseGrid << 20 << true << seventeen;
    QTest::newRow("shorter clue list kept") << phraseGrid << 3 << false << numberedClues(3);
    // Clues past the last word are not saved.
    QTest::newRow("longer clue list kept") << phraseGrid << 20 << false << seventeen + QStringList(3);
    QTest::newRow("no letters") << QStringList{"..#", "...", "#.."} << 6 << true << numberedClues(6);
}

void tst_FreeformSteps::roundTrip()
{
    QFETCH(QStringList, picture);
    QFETCH(int, clueCount);
    QFETCH(bool, sizeLiveClues);
    QFETCH(QStringList, clues);
    loadLettered(picture);
    Globals::the_clues = numberedClues(clueCount);
    const QStringList designedBlocks = GridPicture::blocks();
    const Globals::IntegerGrid designedDirections = Globals::direction;
    const QStringList words = Globals::the_words;

    gridMethods::make_freeform(sizeLiveClues);
    QCOMPARE(Globals::temp_the_words, words);
    QCOMPARE(Globals::temp_the_clues, clues);
    const int n = int(picture.size());
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            QCOMPARE(Globals::temp_filled(r, c), designedBlocks.at(r - 1).at(c - 1) == QLatin1Char('#'));
            QCOMPARE(Globals::temp_direction(r, c), designedDirections(r, c));
        }

    // As freeform: numbered again, the words and clues of the freeform grid changed.
    gridMethods::number_the_grid();
    Globals::the_words = {QString(), QStringLiteral("freeform")};
    Globals::the_clues = {QString(), QStringLiteral("freeform clue")};

    gridMethods::restore_from_saved();
    QCOMPARE(GridPicture::blocks(), designedBlocks);
    QVERIFY(Globals::direction == designedDirections);
    QCOMPARE(Globals::the_words, words);
    QCOMPARE(Globals::the_clues, clues);
}

void tst_FreeformSteps::restoreFromAShortSavedClueList()
{
    // Saved lists as a document may hold them: fewer clues than words.
    loadLettered(phraseGrid);
    Globals::temp_filled = Globals::filled;
    Globals::temp_direction = Globals::direction;
    Globals::temp_the_words = {QString(), "catch22", "don'tgo", "cad"};
    Globals::temp_the_clues = {QString(), "Dilemma"};
    Globals::the_clues = numberedClues(17);

    gridMethods::restore_from_saved();
    QCOMPARE(Globals::the_words, (QStringList{QString(), "catch22", "don'tgo", "cad"}));
    QCOMPARE(Globals::the_clues, (QStringList{QString(), "Dilemma"}));
}

QTEST_GUILESS_MAIN(tst_FreeformSteps)
#include "tst_freeform_steps.moc"
