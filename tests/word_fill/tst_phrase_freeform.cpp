/*
 * Checks that phrases placed through the phrase window keep their digits and apostrophes when the
 * grid is converted to freeform, and that reverting restores the designed crossword. Conversion is
 * tried three ways: the main window's button, the clue window's conversion, and the clue window's
 * close button on a grid that is already freeform. Each row places two phrases and records the
 * designed blocks, directions, words and clues. It then writes a clue for each word, converts,
 * checks the freeform grid, reverts, and compares against the recorded state. init reloads the
 * picture and resets the word and clue lists before every row.
 */
#include "FillFixture.h"

#include "clues/CluesWindow.h"
#include "word_fill/PhraseInputWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Phrases typed into "Input a Phrase" put digits and apostrophes into cells; a freeform conversion from
// either window keeps those cells lettered, and reverting gives back the designed crossword.
class TestPhraseFreeform : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void phraseCellsStayLettered_data();
    void phraseCellsStayLettered();
};

namespace {

// (3,1) and (5,1) start seven-cell across slots.
const QStringList picture{
    "....#..", //
    ".#.#.#.", //
    ".......", //
    "#.#.#.#", //
    ".......", //
    ".#.#.#.", //
    "..#....", //
};
// After conversion only the two lettered rows stay open and every other cell is a block; rows 3
// and 5 of the grid are strings 2 and 4 here.
const QStringList freeformBlocks{"#######", "#######", ".......", "#######", ".......", "#######", "#######"};

enum class Route { MainWindowButton, ClueWindowConversion, ClueWindowCloseButton };

// An Alt-click on the slot's first cell opens the phrase window for its across slot, and the text
// is then inserted as a user would enter it.
void placePhrase(int row, int column, const QString &phrase)
{
    FillFixture::click(row, column, Qt::AltModifier);
    PhraseInputWindow *window = phrase_input_window();
    window->input_word_field->setText(phrase);
    window->insert_word_button->click();
}

} // namespace

void TestPhraseFreeform::initTestCase()
{
    FillFixture::initPreferences();
}

void TestPhraseFreeform::cleanupTestCase()
{
    FillFixture::closeMainWindow();
}

void TestPhraseFreeform::init()
{
    ScriptedPrompts::install();
    FillFixture::load(picture);
    // Each row starts with the button labelled for conversion, so the first route sees the same
    // button state every time.
    main_window()->freeform_button->setText(QStringLiteral("Convert to Freeform"));
    // Both lists start with one empty entry at index 0, which the loop that writes clues skips.
    Globals::temp_the_words = {QString()};
    Globals::temp_the_clues = {QString()};
}

void TestPhraseFreeform::cleanup()
{
    FillFixture::closeOtherWindows();
}

void TestPhraseFreeform::phraseCellsStayLettered_data()
{
    QTest::addColumn<Route>("route");
    QTest::newRow("Convert to Freeform") << Route::MainWindowButton;
    QTest::newRow("clue window's conversion") << Route::ClueWindowConversion;
    QTest::newRow("clue window's close button on a freeform grid") << Route::ClueWindowCloseButton;
}

void TestPhraseFreeform::phraseCellsStayLettered()
{
    QFETCH(Route, route);
    placePhrase(3, 1, QStringLiteral("catch 22"));
    placePhrase(5, 1, QStringLiteral("don't go"));
    FillFixture::closeOtherWindows();
    QCOMPARE(FillFixture::letters().at(2), QStringLiteral("catch22"));
    QCOMPARE(FillFixture::letters().at(4), QStringLiteral("don'tgo"));
    const QStringList designedBlocks = GridPicture::blocks();
    const Globals::IntegerGrid designedDirections = Globals::direction;
    const QStringList words = Globals::the_words;
    QVERIFY(words.contains(QStringLiteral("catch22")));
    QVERIFY(words.contains(QStringLiteral("don'tgo")));
    // The clue list is sized to the word list so each word's index has a clue, e.g. the entry
    // "catch22" gets "clue of catch22".
    Globals::the_clues = QStringList(words.size());
    for (int i = 1; i < words.size(); ++i)
        Globals::the_clues[i] = QStringLiteral("clue of ") + words.at(i);
    const QStringList clues = Globals::the_clues;

    MainWindow *main = main_window();
    switch (route) {
    case Route::MainWindowButton:
        main->freeform_button->click();
        break;
    case Route::ClueWindowConversion:
        clues_window()->convert_free();
        break;
    // This route converts first, then closes the clue window over the freeform grid, so the checks
    // below also show that closing leaves the conversion standing.
    case Route::ClueWindowCloseButton: {
        main->freeform_button->click();
        CluesWindow *clues = clues_window();
        clues->show();
        clues->close_button->click();
        break;
    }
    }
    QCOMPARE(GridPicture::blocks(), freeformBlocks);
    // Only the two phrase slots remain as words once every other cell is blocked.
    QCOMPARE(Globals::total_words_in_cw, 2);
    QCOMPARE(FillFixture::letters().at(2), QStringLiteral("catch22"));
    QCOMPARE(FillFixture::letters().at(4), QStringLiteral("don'tgo"));

    // Reverting must give back the exact designed blocks and directions, and the words and clues
    // in their original order.
    main->revert_from_freeform();
    QCOMPARE(GridPicture::blocks(), designedBlocks);
    QVERIFY(Globals::direction == designedDirections);
    QCOMPARE(Globals::the_words, words);
    QCOMPARE(Globals::the_clues, clues);
}

QTEST_MAIN(TestPhraseFreeform)
#include "tst_phrase_freeform.moc"
