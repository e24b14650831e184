/*
 * Tests the "Predefined Patterns" palette, a PickAlternateTypeWindow with four image wells. One
 * case checks its fixed layout. Others check that pressing a well replaces the grid's blocks with
 * that well's alternating pattern and clears the numbering, and that each well's picture agrees
 * with the grid engine. The rest cover closing, stored bounds, modality and the help button. Each
 * case takes the palette from pick_alternate_type_window() and holds it in a QPointer. Cleanup
 * closes it and waits until the pointer goes null, so the next call makes a new window.
 */
#include "GridPicture.h"
#include "framework/ARListBox.h"
#include "framework/HelpButton.h"
#include "framework/ImageWell.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "main_window/PickAlternateTypeWindow.h"
#include "shell/PrefPrompts.h"
#include "storage/XMLPreferences.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// Counts blocks only inside rows and columns 1 to CW_Size, so the border ring at index 0 and
// CW_Size + 1 is left out. For example, pattern 1 on a 7 x 7 grid gives rows {1,3,5,7} times
// columns {1,3,5,7}, which is 16.
int blockCount()
{
    int count = 0;
    for (int r = 1; r <= Globals::CW_Size; ++r)
        for (int c = 1; c <= Globals::CW_Size; ++c)
            count += Globals::filled(r, c) ? 1 : 0;
    return count;
}

} // namespace

class TestPatternsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void form();
    void eachWellAppliesItsPattern_data();
    void eachWellAppliesItsPattern();
    void largestGrid();
    void lastPatternStays();
    void picturesShowTheirPatterns();
    void closeButtonAndEscape();
    void boundsAreStored();
    void showModalBlocksTheMainWindow();
    void helpButtonOpensItsAnchor();

private:
    ImageWell *well(int pattern) const;
    // Goes null once the palette is deleted after closing, which the QTRY_VERIFY(!m_window) checks
    // wait for.
    QPointer<PickAlternateTypeWindow> m_window;
};

void TestPatternsWindow::initTestCase()
{
    // Prompts, the preference file and the window-bounds binding are set up once, before any
    // palette is created, so every later palette and the stored-bounds check share them.
    ScriptedPrompts::install();
    QVERIFY(XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")).ok());
    PrefPrompts::bindWindowBounds();
}

void TestPatternsWindow::cleanupTestCase()
{
    main_window()->close();
    // qWait(0) lets the close run. Then the DeferredDelete dispatch carries out pending
    // deleteLater calls, so the windows are destroyed before the test ends.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestPatternsWindow::init()
{
    // Each case starts from a reset grid model. The main window must be exposed because applying a
    // pattern rewrites its word counts and lists.
    GridPicture::resetModel();
    QVERIFY(QTest::qWaitForWindowExposed(main_window()));
    m_window = pick_alternate_type_window();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestPatternsWindow::cleanup()
{
    if (m_window)
        m_window->close();
    // Polls until the window has really been deleted, so the next case's
    // pick_alternate_type_window() does not get this instance back.
    QTRY_VERIFY(!m_window);
    // Puts back the default help runner after helpButtonOpensItsAnchor swapped in its own.
    HelpButton::setRunner(nullptr);
}

// Maps pattern numbers 1 to 4 onto ImageWell1 to ImageWell4. The list is indexed at pattern - 1,
// so only 1 to 4 are valid.
ImageWell *TestPatternsWindow::well(int pattern) const
{
    return QList<ImageWell *>{m_window->ImageWell1, m_window->ImageWell2, m_window->ImageWell3,
                              m_window->ImageWell4}[pattern - 1];
}

void TestPatternsWindow::form()
{
    QCOMPARE(pick_alternate_type_window(), m_window.data());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Predefined Patterns"));
    QCOMPARE(m_window->size(), QSize(254, 302));
    // Equal minimum and maximum sizes keep the palette at the fixed 254 x 302 checked above.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QCOMPARE(m_window->windowType(), Qt::Tool);
    QCOMPARE(m_window->ImageWell1->geometry(), QRect(20, 14, 100, 100));
    QCOMPARE(m_window->ImageWell2->geometry(), QRect(134, 14, 100, 100));
    QCOMPARE(m_window->ImageWell3->geometry(), QRect(20, 128, 100, 100));
    QCOMPARE(m_window->ImageWell4->geometry(), QRect(134, 128, 100, 100));
    for (int pattern = 1; pattern <= 4; ++pattern)
        QCOMPARE(well(pattern)->toolTip(),
                 QStringLiteral("Click on this image to choose\nthe type of layout shown"));
    QCOMPARE(m_window->StaticText1->text(), QStringLiteral("Click on one of the above."));
    QCOMPARE(m_window->StaticText1->geometry(), QRect(20, 236, 214, 18));
    QCOMPARE(m_window->PushButton1->text(), QStringLiteral("Close"));
    QCOMPARE(m_window->PushButton1->toolTip(), QStringLiteral("Close this window"));
    QCOMPARE(m_window->PushButton1->geometry(), QRect(105, 266, 44, 16));
    QCOMPARE(m_window->helpButton1->geometry(), QRect(211, 259, 23, 23));
    QCOMPARE(m_window->helpButton1->anchor(), QStringLiteral("predefinedPatternAnchor"));
}

// Row and column numbers in the names are 1-based. For example, pattern 1 blocks cells where both
// row and column are odd, so row 1 reads "#.#.#.#" and row 2 has no blocks.
void TestPatternsWindow::eachWellAppliesItsPattern_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QStringList>("blocks");
    QTest::newRow("1: odd rows, odd columns")
        << 1 << QStringList{"#.#.#.#", ".......", "#.#.#.#", ".......", "#.#.#.#", ".......", "#.#.#.#"};
    QTest::newRow("2: even rows, even columns")
        << 2 << QStringList{".......", ".#.#.#.", ".......", ".#.#.#.", ".......", ".#.#.#.", "......."};
    QTest::newRow("3: odd rows, even columns")
        << 3 << QStringList{".#.#.#.", ".......", ".#.#.#.", ".......", ".#.#.#.", ".......", ".#.#.#."};
    QTest::newRow("4: even rows, odd columns")
        << 4 << QStringList{".......", "#.#.#.#", ".......", "#.#.#.#", ".......", "#.#.#.#", "......."};
}

void TestPatternsWindow::eachWellAppliesItsPattern()
{
    QFETCH(int, pattern);
    QFETCH(QStringList, blocks);
    // A numbered grid with blocks of its own, so that the pattern has something to replace.
    GridPicture::load({"##.....", ".......", ".......", "...#...", ".......", ".......", ".....##"});
    // Numbering first fills the down list, so the later check that the lists are empty shows the
    // press cleared them.
    gridMethods::number_the_grid();
    QVERIFY(main_window()->Listbox_down->ListCount() > 0);

    // The pattern is applied on the press, before any release.
    QTest::mousePress(well(pattern), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(GridPicture::blocks(), blocks);
    QCOMPARE(main_window()->total_words_text->text(),
             QStringLiteral("Total words in crossword will appear here"));
    QCOMPARE(main_window()->down_words_text->text(),
             QStringLiteral("Total down words in crossword will appear here"));
    QCOMPARE(main_window()->across_words_text->text(),
             QStringLiteral("Total across words in crossword will appear here"));
    // Applying a pattern leaves the grid unnumbered, so both lists are emptied and the three
    // counts go back to their placeholder texts.
    QCOMPARE(main_window()->Listbox_down->ListCount(), 0);
    QCOMPARE(main_window()->Listbox_across->ListCount(), 0);
    QVERIFY(!Globals::crossword_numbered);
    QTest::mouseRelease(well(pattern), Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(m_window->isVisible()); // the palette stays open for the next try
}

// Pattern 3 on a 33 x 33 grid blocks odd rows and even columns: 17 odd rows times 16 even columns
// gives 272 blocks. So (1,2) is blocked and (1,1) is not.
void TestPatternsWindow::largestGrid()
{
    GridPicture::load(GridPicture::uniform(33, QLatin1Char('.')));
    QTest::mousePress(m_window->ImageWell3, Qt::LeftButton);
    QCOMPARE(blockCount(), 17 * 16);
    QVERIFY(Globals::filled(1, 2));
    QVERIFY(!Globals::filled(1, 1));
    // The border ring stays.
    QVERIFY(Globals::filled(0, 0) && Globals::filled(34, 34) && Globals::filled(0, 17));
}

// The second press replaces the first pattern instead of adding to it. The count drops from 16 to
// 9, the 3 x 3 even-row, even-column blocks, not the 25 a union would give.
void TestPatternsWindow::lastPatternStays()
{
    GridPicture::load(GridPicture::uniform(7, QLatin1Char('.')));
    QTest::mousePress(m_window->ImageWell1, Qt::LeftButton);
    QCOMPARE(blockCount(), 16);
    QTest::mousePress(m_window->ImageWell2, Qt::LeftButton);
    QCOMPARE(blockCount(), 9);
    QCOMPARE(GridPicture::blocks(),
             (QStringList{".......", ".#.#.#.", ".......", ".#.#.#.", ".......", ".#.#.#.", "......."}));
}

void TestPatternsWindow::picturesShowTheirPatterns()
{
    // Each well's picture is the pattern the well applies, checked against the grid engine itself.
    GridPicture::load(GridPicture::uniform(9, QLatin1Char('.')));
    // The 91 x 91 picture has a 10-pixel pitch per cell, so the centre of cell (r,c) is at
    // ((c-1)*10+5, (r-1)*10+5). Cell (1,1) is sampled at (5,5). A black centre must match a block
    // in the grid that fill_alternate produced, and so must the static patternBlock.
    for (int pattern = 1; pattern <= 4; ++pattern) {
        gridMethods::fill_alternate(pattern);
        const QImage picture = well(pattern)->image();
        QCOMPARE(picture.size(), QSize(91, 91));
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c) {
                const QColor centre = picture.pixelColor((c - 1) * 10 + 5, (r - 1) * 10 + 5);
                QCOMPARE(centre == QColor(Qt::black), Globals::filled(r, c));
                QCOMPARE(PickAlternateTypeWindow::patternBlock(pattern, r, c), Globals::filled(r, c));
            }
    }
}

void TestPatternsWindow::closeButtonAndEscape()
{
    QTest::mouseClick(m_window->PushButton1, Qt::LeftButton);
    QTRY_VERIFY(!m_window);

    m_window = pick_alternate_type_window();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The palette must be the active window, or the Escape key event would not reach it.
    QApplication::setActiveWindow(m_window);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!m_window);
}

// The moved geometry must come back on the next palette, both before it is shown and after it is
// exposed.
void TestPatternsWindow::boundsAreStored()
{
    m_window->move(321, 234);
    QTRY_COMPARE(m_window->pos(), QPoint(321, 234));
    const QRect moved = m_window->geometry();
    m_window->close();
    QTRY_VERIFY(!m_window);
    m_window = pick_alternate_type_window();
    QCOMPARE(m_window->geometry(), moved);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(m_window->geometry(), moved);
}

// The palette opened through the main window must be application-modal and the active modal
// widget. Its close action must leave no modal widget behind.
void TestPatternsWindow::showModalBlocksTheMainWindow()
{
    m_window->close();
    QTRY_VERIFY(!m_window);
    // As the design page's "Predefined Patterns" button opens it.
    main_window()->show_pick_alternate_type_window();
    m_window = pick_alternate_type_window();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(m_window->windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), m_window.data());
    m_window->PushButton1_Action();
    QTRY_VERIFY(!m_window);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestPatternsWindow::helpButtonOpensItsAnchor()
{
    QStringList opened;
    // The runner records anchors instead of opening help, so the click can be checked without any
    // outside viewer.
    HelpButton::setRunner([&opened](const QString &anchor) { opened << anchor; });
    QTest::mouseClick(m_window->helpButton1, Qt::LeftButton);
    QCOMPARE(opened, QStringList{"predefinedPatternAnchor"});
}

QTEST_MAIN(TestPatternsWindow)
#include "tst_patterns_window.moc"
