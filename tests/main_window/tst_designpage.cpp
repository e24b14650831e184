/*
 * Drives the main window's design page through its own widgets (the size arrows, the number, clear
 * and predefined-pattern buttons, the symmetry box and clicks on the grid canvas), then checks the
 * shared Globals model, the list boxes, the labels and the painted canvas. Each test opens a
 * window with fresh preferences through MainWindowFixture and seeds the grid through GridPicture
 * or straight into Globals. It then presses one control and compares. Prompts are scripted once
 * for the whole run, and every window is closed after each test, so no test sees another's window.
 */
#include "GridPicture.h"
#include "ListRows.h"
#include "MainWindowFixture.h"
#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "framework/ScriptedPrompts.h"
#include "framework/UpDownArrows.h"
#include "main_window/MainWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Qt Test runs each private slot below as a test function, calling initTestCase once first and
// cleanup after every test.
class tst_DesignPage : public QObject
{
    Q_OBJECT
private slots:
    // Scripted prompts stand in for any dialog, so no test waits on a user.
    void initTestCase();
    // The pointer is dropped before the windows close, so no later test can reach a window that
    // closeAll has closed.
    void cleanup();
    void sizeArrows_data();
    void sizeArrows();
    void upDetachesTheDocument();
    void numberTheGrid();
    void clearTheGrid();
    void predefinedPatternsClears();
    void symmetryBox();
    void switchingSymmetryOnMirrorsTheTopHalf();
    void partnerIsSetNotFlipped();

private:
    // Clicks in the middle column of the arrows: 3 pixels below the top edge for up, 3 above the
    // bottom edge for down.
    void pressArrow(bool up);
    // Set by each test from the fixture, and null between tests.
    MainWindow *m_window = nullptr;
};

void tst_DesignPage::initTestCase()
{
    ScriptedPrompts::install();
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void tst_DesignPage::cleanup()
{
    m_window = nullptr;
    QVERIFY(MainWindowFixture::closeAll());
}

void tst_DesignPage::pressArrow(bool up)
{
    UpDownArrows *arrows = m_window->set_size_grid_arrows;
    const QPoint point(arrows->width() / 2, up ? 3 : arrows->height() - 3);
    MainWindowFixture::click(arrows, point);
}

// Sizes move in steps of 2 and stop at 7 and 33, with 30-pixel cells up to 23 and 22-pixel cells
// from 25. In every row the canvas side is size times cell plus 2, and its x is half of 792 minus
// that side, with y 20 less. For example, 13 down gives 13 × 30 + 2 = 392 and x = (792 − 392) / 2
// = 200.
void tst_DesignPage::sizeArrows_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QRect>("canvas");

    QTest::newRow("15 down") << 15 << false << 13 << 30 << QRect(200, 180, 392, 392);
    QTest::newRow("15 up") << 15 << true << 17 << 30 << QRect(140, 120, 512, 512);
    QTest::newRow("23 up switches to small cells") << 23 << true << 25 << 22 << QRect(120, 100, 552, 552);
    QTest::newRow("25 down switches to large cells") << 25 << false << 23 << 30 << QRect(50, 30, 692, 692);
    // At either end the press changes nothing, so size equals start; the rows that start at 9 and
    // 31 reach those ends in one step.
    QTest::newRow("7 down stays") << 7 << false << 7 << 30 << QRect(290, 270, 212, 212);
    QTest::newRow("33 up stays") << 33 << true << 33 << 22 << QRect(32, 12, 728, 728);
    QTest::newRow("9 down reaches 7") << 9 << false << 7 << 30 << QRect(290, 270, 212, 212);
    QTest::newRow("31 up reaches 33") << 31 << true << 33 << 22 << QRect(32, 12, 728, 728);
}

void tst_DesignPage::sizeArrows()
{
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, size);
    QFETCH(int, cell);
    QFETCH(QRect, canvas);
    m_window = MainWindowFixture::openWithFreshPreferences(start);
    QVERIFY(m_window);
    // A block, a number and a word's letter that a size change must clear.
    MainWindowFixture::click(m_window->edit_grid_canvas, GridPicture::cellCentre(1, 1));
    // Numbering sets crossword_numbered, which a size change must clear again.
    m_window->numbe_grid_pushbutton->click();
    Globals::the_words = {QString(), QStringLiteral("word")};
    Globals::word_grid(2, 2) = QStringLiteral("w");
    // Confirms the canvas click made a block, so clearing it later means something.
    QVERIFY(Globals::filled(1, 1));

    pressArrow(up);
    QCOMPARE(Globals::CW_Size, size);
    QCOMPARE(Globals::CW_Grid_Size, cell);
    // For example, "13 x 13" after 15 down.
    QCOMPARE(m_window->size_by_size_txt->text(), QStringLiteral("%1 x %1").arg(size));
    QCOMPARE(MainWindowFixture::canvasGeometry(m_window), canvas);
    // The words are never the arrows' business.
    QCOMPARE(Globals::the_words, (QStringList{QString(), QStringLiteral("word")}));

    if (size == start) {
        // At the ends nothing at all happens.
        QVERIFY(Globals::filled(1, 1));
        QVERIFY(Globals::crossword_numbered);
        QCOMPARE(Globals::word_grid(2, 2), QStringLiteral("w"));
        QCOMPARE(MainWindowFixture::cellColour(m_window, 1, 1), QColor(Qt::black));
        return;
    }
    // After a change the pattern is all white, and the border cells in row 0, row size+1 and
    // column size+1 are filled.
    QCOMPARE(GridPicture::blocks(), GridPicture::uniform(size, '.'));
    QVERIFY(Globals::filled(0, 1) && Globals::filled(size + 1, 1) && Globals::filled(1, size + 1));
    // The cell two rows past the grid stays open; this is checked only while that row is at most
    // 34, so it is skipped at size 33, where the row would be 35.
    QVERIFY(size + 2 > 34 || !Globals::filled(size + 2, 1));
    QVERIFY(!Globals::crossword_numbered);
    QCOMPARE(Globals::word_grid(2, 2), QStringLiteral("."));
    // The letter grid holds "." inside and "@" on the border.
    QCOMPARE(Globals::word_grid(size + 1, 1), QStringLiteral("@"));
    QCOMPARE(m_window->Listbox_down->ListCount(), 0);
    QCOMPARE(m_window->total_words_text->text(), QStringLiteral("Total words in crossword will appear here"));
    // The canvas shows the empty grid of the new size.
    QCOMPARE(MainWindowFixture::cellColour(m_window, 1, 1), QColor(Qt::white));
    // The pixel at size × cell + 1 is the canvas's last; for 13 × 30 that is 391 on a 392-pixel
    // side, and it is black.
    QCOMPARE(m_window->edit_grid_canvas->pixel(size * cell + 1, size * cell + 1), QColor(Qt::black));
}

// A down press leaves doc_has_been_saved set, and an up press clears it.
void tst_DesignPage::upDetachesTheDocument()
{
    m_window = MainWindowFixture::openWithFreshPreferences();
    Globals::doc_has_been_saved = true;
    pressArrow(false);
    QVERIFY(Globals::doc_has_been_saved);
    pressArrow(true);
    QVERIFY(!Globals::doc_has_been_saved);
    Globals::doc_has_been_saved = false;
}

// On the 7 × 7 central cross, the down list sums to 2+4+2+2 = 10 words and the across list matches
// it, which gives the label's 20.
void tst_DesignPage::numberTheGrid()
{
    m_window = MainWindowFixture::openWithFreshPreferences(7);
    GridPicture::load(GridPicture::centralCross());
    Globals::the_words = {QString(), QStringLiteral("kept")};
    Globals::the_clues = {QString(), QStringLiteral("clue")};
    Globals::word_grid(2, 2) = QStringLiteral("x");
    m_window->numbe_grid_pushbutton->click();

    QVERIFY(Globals::crossword_numbered);
    QCOMPARE(Globals::numbers(1, 2), 1);
    QCOMPARE(m_window->total_words_text->text(),
             QStringLiteral("There are 20 words in this 7 x 7 crossword"));
    QCOMPARE(
        listRows(*m_window->Listbox_down),
        (QStringList{QStringLiteral("2 words of 2 characters"), QStringLiteral("4 words of 3 characters"),
                     QStringLiteral("2 words of 6 characters"), QStringLiteral("2 words of 7 characters")}));
    QCOMPARE(listRows(*m_window->Listbox_across), listRows(*m_window->Listbox_down));
    // The letter grid follows the pattern; words and clues stay.
    QCOMPARE(Globals::word_grid(2, 2), QStringLiteral("."));
    // Cell (4, 4) is a block, so its letter becomes "@" and it paints black.
    QCOMPARE(Globals::word_grid(4, 4), QStringLiteral("@"));
    QCOMPARE(Globals::the_words, (QStringList{QString(), QStringLiteral("kept")}));
    QCOMPARE(Globals::the_clues, (QStringList{QString(), QStringLiteral("clue")}));
    QCOMPARE(MainWindowFixture::cellColour(m_window, 4, 4), QColor(Qt::black));
    QCOMPARE(MainWindowFixture::cellColour(m_window, 2, 2), QColor(Qt::white));
}

// Clearing is checked against an already numbered grid, so the numbered flag and the list boxes
// have something to lose.
void tst_DesignPage::clearTheGrid()
{
    m_window = MainWindowFixture::openWithFreshPreferences(7);
    GridPicture::load(GridPicture::centralCross());
    m_window->numbe_grid_pushbutton->click();
    Globals::the_words = {QString(), QStringLiteral("kept")};
    Globals::word_grid(2, 2) = QStringLiteral("x");
    m_window->clear_grid_pushbutton->click();

    QCOMPARE(GridPicture::blocks(), GridPicture::uniform(7, '.'));
    // For size 7 the border runs from 0 to 8, so (0, 3) and (8, 8) stay filled.
    QVERIFY(Globals::filled(0, 3) && Globals::filled(8, 8));
    QVERIFY(!Globals::crossword_numbered);
    // The model's numbers and letters stay; only the canvas is wiped.
    QCOMPARE(Globals::numbers(1, 2), 1);
    QCOMPARE(Globals::word_grid(2, 2), QStringLiteral("x"));
    QCOMPARE(Globals::the_words, (QStringList{QString(), QStringLiteral("kept")}));
    QCOMPARE(m_window->Listbox_across->ListCount(), 0);
    QCOMPARE(m_window->across_words_text->text(),
             QStringLiteral("Total across words in crossword will appear here"));
    for (int row = 1; row <= 7; ++row)
        QCOMPARE(MainWindowFixture::cellColour(m_window, row, row), QColor(Qt::white));
    // The number in the first white cell is wiped too.
    const Canvas *canvas = m_window->edit_grid_canvas;
    // Every pixel of the square from 32 to 43 on both axes must be white.
    for (int y = 32; y < 44; ++y)
        for (int x = 32; x < 44; ++x)
            QCOMPARE(canvas->pixel(x, y), QColor(Qt::white));
}

void tst_DesignPage::predefinedPatternsClears()
{
    m_window = MainWindowFixture::openWithFreshPreferences(7);
    // Each row is "#.#.#.#", so the clear that follows has blocks to remove.
    GridPicture::load(QStringList(7, QStringLiteral("#.#.#.#")));
    m_window->numbe_grid_pushbutton->click();
    Globals::the_words = {QString(), QStringLiteral("kept")};
    Globals::word_grid(1, 2) = QStringLiteral("x");
    m_window->fill_alternate_pushButton->click();
    // The patterns window opens modal; close it again.
    QWidget *patterns = QApplication::activeModalWidget();
    QVERIFY(patterns);
    QCOMPARE(patterns->windowTitle(), QStringLiteral("Predefined Patterns"));
    patterns->close();
    QCOMPARE(GridPicture::blocks(), GridPicture::uniform(7, '.'));
    QVERIFY(!Globals::crossword_numbered);
    QCOMPARE(Globals::word_grid(1, 2), QStringLiteral("."));
    QCOMPARE(Globals::the_words, (QStringList{QString(), QStringLiteral("kept")}));
    QCOMPARE(m_window->Listbox_down->ListCount(), 0);
    QCOMPARE(MainWindowFixture::cellColour(m_window, 1, 1), QColor(Qt::white));
}

// Symmetry is on by default and checked; once it is unchecked, a click blocks only its own cell.
void tst_DesignPage::symmetryBox()
{
    m_window = MainWindowFixture::openWithFreshPreferences();
    QVERIFY(Globals::symmetric_design);
    QVERIFY(m_window->symmetry_checkbox->isChecked());
    QCOMPARE(m_window->symmetry_checkbox->text(), QStringLiteral("Fill with 180\u2070 Symmetry"));
    m_window->symmetry_checkbox->click();
    QVERIFY(!Globals::symmetric_design);
    MainWindowFixture::click(m_window->edit_grid_canvas, GridPicture::cellCentre(3, 4));
    QStringList expected = GridPicture::uniform(15, '.');
    // cellCentre takes 1-based positions, so the click at (3, 4) shows as expected[2][3].
    expected[2][3] = QLatin1Char('#');
    QCOMPARE(GridPicture::blocks(), expected);
}

// Symmetry is switched off before loading so that the lopsided pattern survives until the box
// turns it back on.
void tst_DesignPage::switchingSymmetryOnMirrorsTheTopHalf()
{
    m_window = MainWindowFixture::openWithFreshPreferences(7);
    m_window->symmetry_checkbox->click();
    QVERIFY(!Globals::symmetric_design);
    GridPicture::load({
        "#.....#",
        ".#.....",
        ".......",
        "#..#...",
        "......#",
        "......#",
        "##.....",
    });
    // Numbering first fills the down list, so its emptying shows that the switch clears the
    // numbering.
    gridMethods::number_the_grid();
    QVERIFY(m_window->Listbox_down->ListCount() > 0);
    m_window->symmetry_checkbox->click();
    QVERIFY(Globals::symmetric_design);
    // Rows 1 to 3 copied, turned by half a turn, over rows 7 to 5; the middle row stays.
    QCOMPARE(GridPicture::blocks(), (QStringList{
                                        "#.....#",
                                        ".#.....",
                                        ".......",
                                        "#..#...",
                                        ".......",
                                        ".....#.",
                                        "#.....#",
                                    }));
    // In the mirrored grid, row 6 ".....#." makes (6, 6) black, and row 7 "#.....#" makes (7, 2)
    // white where it had been a block.
    QCOMPARE(m_window->Listbox_down->ListCount(), 0);
    QCOMPARE(MainWindowFixture::cellColour(m_window, 6, 6), QColor(Qt::black));
    QCOMPARE(MainWindowFixture::cellColour(m_window, 7, 2), QColor(Qt::white));
}

// With symmetry on in a 15 × 15 grid, the partner of (8, 2) is (16−8, 16−2) = (8, 14). That
// partner is already filled, and it must stay filled rather than toggle off.
void tst_DesignPage::partnerIsSetNotFlipped()
{
    m_window = MainWindowFixture::openWithFreshPreferences();
    QVERIFY(Globals::symmetric_design);
    Globals::filled(8, 14) = true;
    MainWindowFixture::click(m_window->edit_grid_canvas, GridPicture::cellCentre(8, 2));
    QVERIFY(Globals::filled(8, 2));
    QVERIFY(Globals::filled(8, 14));
    QCOMPARE(MainWindowFixture::cellColour(m_window, 8, 14), QColor(Qt::black));
}

QTEST_MAIN(tst_DesignPage)
#include "tst_designpage.moc"
