/*
 * Checks the main window's design page. It covers a single window with a fixed form layout and its
 * state on opening. It checks that the window is the grid view and how mouse clicks and drags on
 * the grid canvas edit blocks. Mouse events go to the canvas through the fixture's sendMouse, and
 * cells are read back from Globals and from canvas pixels. Each test gets a window from
 * MainWindowFixture::open, and cleanup closes every window, so no state carries over.
 */
#include "GridPicture.h"
#include "ListRows.h"
#include "MainWindowFixture.h"
#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/GridView.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void singleWindow();
    void form_data();
    void form();
    void openState();
    void isTheGridView();
    void clickToggles_data();
    void clickToggles();
    void clickDiscardsWords();
    void clickIgnored_data();
    void clickIgnored();
    void dragPaints();
    void numberingFillsTheWindow();
    void newWindowAfterClose();

private:
    // Each helper sends one raw mouse event to the grid canvas at a canvas point, so a press,
    // moves and a release can be arranged separately.
    void press(const QPoint &point);
    void move(const QPoint &point);
    void release(const QPoint &point);
    QColor pixelOfCell(int row, int column) const;
    MainWindow *m_window = nullptr;
};

void tst_MainWindow::initTestCase()
{
    ScriptedPrompts::install();
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void tst_MainWindow::init()
{
    m_window = MainWindowFixture::open();
    QVERIFY(m_window);
}

void tst_MainWindow::cleanup()
{
    QVERIFY(MainWindowFixture::closeAll());
}

void tst_MainWindow::press(const QPoint &point)
{
    MainWindowFixture::sendMouse(m_window->edit_grid_canvas, QEvent::MouseButtonPress, point);
}

void tst_MainWindow::move(const QPoint &point)
{
    MainWindowFixture::sendMouse(m_window->edit_grid_canvas, QEvent::MouseMove, point);
}

void tst_MainWindow::release(const QPoint &point)
{
    MainWindowFixture::sendMouse(m_window->edit_grid_canvas, QEvent::MouseButtonRelease, point);
}

// Reads the canvas colour of a cell through the fixture, to compare with black for blocks and
// white for open cells.
QColor tst_MainWindow::pixelOfCell(int row, int column) const
{
    return MainWindowFixture::cellColour(m_window, row, column);
}

void tst_MainWindow::singleWindow()
{
    // The global accessor must return the window the fixture opened, not a second one.
    QCOMPARE(main_window(), m_window);
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Untitled"));
    QVERIFY(qobject_cast<QMainWindow *>(m_window));
    // The form keeps this size, and the geometries in form_data are measured on it.
    QCOMPARE(m_window->form()->size(), QSize(1207, 750));
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
}

void tst_MainWindow::form_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("canvas, after its first paint") << "edit_grid_canvas" << QRect(170, 150, 452, 452);
    QTest::newRow("tab panel") << "TabPanel1" << QRect(807, 14, 380, 275);
    // The group grows by the explanation's growth below.
    QTest::newRow("statistics group") << "GroupBox2" << QRect(807, 301, 380, 356);
    // As wide as the down list, so that both show their longest row whole.
    QTest::newRow("across list") << "Listbox_across" << QRect(1006, 398, 171, 182);
    QTest::newRow("down count") << "down_words_text" << QRect(824, 349, 313, 16);
    QTest::newRow("across count") << "across_words_text" << QRect(824, 370, 313, 16);
    QTest::newRow("down list") << "Listbox_down" << QRect(824, 398, 171, 182);
    QTest::newRow("total count") << "total_words_text" << QRect(824, 328, 313, 16);
    QTest::newRow("separator") << "Separator1" << QRect(790, 14, 5, 729);
    QTest::newRow("template group") << "GroupBox3" << QRect(824, 204, 347, 65);
    QTest::newRow("save as template") << "save_as_template_pushbutton" << QRect(834, 236, 140, 20);
    QTest::newRow("load a template") << "display_templates_pushbutton" << QRect(1024, 236, 137, 20);
    QTest::newRow("editing group") << "GroupBox1" << QRect(824, 65, 347, 127);
    QTest::newRow("size label") << "size_by_size_txt" << QRect(978, 92, 50, 20);
    QTest::newRow("size arrows") << "set_size_grid_arrows" << QRect(1031, 92, 13, 23);
    QTest::newRow("number") << "numbe_grid_pushbutton" << QRect(834, 156, 131, 20);
    QTest::newRow("symmetry") << "symmetry_checkbox" << QRect(986, 156, 175, 20);
    QTest::newRow("size caption") << "StaticText2" << QRect(834, 92, 140, 20);
    QTest::newRow("predefined") << "fill_alternate_pushButton" << QRect(1012, 127, 149, 20);
    QTest::newRow("clear") << "clear_grid_pushbutton" << QRect(834, 127, 131, 20);
    QTest::newRow("display clues") << "PushButton1" << QRect(1053, 249, 118, 20);
    QTest::newRow("freeform") << "freeform_button" << QRect(824, 249, 159, 20);
    QTest::newRow("help text") << "TextArea1" << QRect(816, 51, 364, 188);
    // Three whole lines of the forms' font.
    QTest::newRow("list explanation, whole") << "StaticText1Area" << QRect(824, 592, 347, 54);
    QTest::newRow("help button") << "helpButton1" << QRect(1164, 707, 23, 23);
}

void tst_MainWindow::form()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    auto *control = m_window->findChild<QWidget *>(name);
    QVERIFY(control);

    // mapTo the form gives each control's place on the form itself, whatever group or tab holds
    // it.
    QCOMPARE(QRect(control->mapTo(m_window->form(), QPoint(0, 0)), control->size()), geometry);
}

void tst_MainWindow::openState()
{
    QCOMPARE(m_window->TabPanel1->count(), 2);
    QCOMPARE(m_window->TabPanel1->tabText(0), QStringLiteral("Design Grid"));
    QCOMPARE(m_window->TabPanel1->tabText(1), QStringLiteral("Create Crossword"));
    QCOMPARE(m_window->TabPanel1->currentIndex(), 0);
    QCOMPARE(m_window->GroupBox2->title(), QStringLiteral("Crossword Statistics"));
    QCOMPARE(m_window->Listbox_down->Heading(0), QStringLiteral("        Down Words"));
    QCOMPARE(m_window->Listbox_across->Heading(0), QStringLiteral("       Across Words"));
    QVERIFY(!m_window->Listbox_down->bAlternateRows());
    QCOMPARE(m_window->Listbox_across->GridLinesHorizontal(), 0);
    QCOMPARE(m_window->total_words_text->text(), QStringLiteral("Total words in crossword will appear here"));
    QCOMPARE(m_window->down_words_text->text(),
             QStringLiteral("Total down words in crossword will appear here"));
    QCOMPARE(m_window->across_words_text->text(),
             QStringLiteral("Total across words in crossword will appear here"));

    QCOMPARE(Globals::CW_Size, 15);
    QCOMPARE(Globals::CW_Grid_Size, 30);
    // Cells outside 1 to 15, such as row 16 or column 0, count as filled, and no open cell does.
    QVERIFY(Globals::filled(16, 3) && Globals::filled(3, 0) && !Globals::filled(15, 15));
    // The border holds the block marker "@" and open cells hold the empty marker ".".
    QCOMPARE(Globals::word_grid(0, 0), QStringLiteral("@"));
    QCOMPARE(Globals::word_grid(16, 16), QStringLiteral("@"));
    QCOMPARE(Globals::word_grid(15, 15), QStringLiteral("."));
    // The first paint shows the empty grid.
    QCOMPARE(pixelOfCell(8, 8), QColor(Qt::white));
    // At x = 1 the canvas shows the grid's black left outline; with 30-pixel cells, y = 100 lies
    // in row 4.
    QCOMPARE(m_window->edit_grid_canvas->pixel(1, 100), QColor(Qt::black));
}

void tst_MainWindow::isTheGridView()
{
    QCOMPARE(gridMethods::view(), static_cast<GridView *>(m_window));
    QCOMPARE(gridMethods::grid_picture(), &m_window->edit_grid_canvas->picture());
}

void tst_MainWindow::clickToggles_data()
{
    QTest::addColumn<bool>("symmetric");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QPoint>("partner");

    // With symmetry, cell (r, c) is paired with (16 - r, 16 - c), so (3, 4) pairs with (13, 12).
    // The centre (8, 8) pairs with itself and gets one block only.
    QTest::newRow("with symmetry") << true << QPoint(3, 4) << QPoint(13, 12);
    // A null QPoint means no partner block is expected; (8, 8) is not null, so the centre row
    // still needs QPoint() written out.
    QTest::newRow("without symmetry") << false << QPoint(3, 4) << QPoint();
    QTest::newRow("centre cell") << true << QPoint(8, 8) << QPoint();
}

void tst_MainWindow::clickToggles()
{
    QFETCH(bool, symmetric);
    QFETCH(QPoint, cell);
    QFETCH(QPoint, partner);
    Globals::symmetric_design = symmetric;
    // Numbers the grid first, so there are stats and list rows for the click to discard.
    gridMethods::number_the_grid();
    QVERIFY(m_window->Listbox_down->ListCount() > 0);

    const QPoint point = GridPicture::cellCentre(cell.x(), cell.y());
    press(point);
    release(point);
    QVERIFY(Globals::filled(cell.x(), cell.y()));
    QCOMPARE(pixelOfCell(cell.x(), cell.y()), QColor(Qt::black));
    if (!partner.isNull()) {
        QVERIFY(Globals::filled(partner.x(), partner.y()));
        QCOMPARE(pixelOfCell(partner.x(), partner.y()), QColor(Qt::black));
    }
    // The whole grid must hold exactly the clicked block and, when there is one, its partner.
    QCOMPARE(GridPicture::blocks().join(QString()).count(QLatin1Char('#')), partner.isNull() ? 1 : 2);
    // The design change leaves the grid unnumbered.
    QVERIFY(!Globals::crossword_numbered);
    QCOMPARE(Globals::numbers(1, 1), 0);
    QCOMPARE(m_window->Listbox_down->ListCount(), 0);
    QCOMPARE(m_window->total_words_text->text(), QStringLiteral("Total words in crossword will appear here"));

    // A second click on the same cell turns the block back into an open cell.
    press(point);
    release(point);
    QVERIFY(!Globals::filled(cell.x(), cell.y()));
    QCOMPARE(pixelOfCell(cell.x(), cell.y()), QColor(Qt::white));
}

void tst_MainWindow::clickDiscardsWords()
{
    // Slot 0 stays empty, as in the_words and the_clues elsewhere.
    Globals::the_words = {QString(), QStringLiteral("cat")};
    Globals::the_clues = {QString(), QStringLiteral("Feline")};
    Globals::word_grid(1, 1) = QStringLiteral("c");
    const QPoint point = GridPicture::cellCentre(5, 5);
    press(point);
    release(point);
    // Making a block throws away the words and clues down to the empty slot 0. It also resets
    // every letter cell to the empty marker.
    QCOMPARE(Globals::the_words, QStringList{QString()});
    QCOMPARE(Globals::the_clues, QStringList{QString()});
    QCOMPARE(Globals::word_grid(1, 1), QStringLiteral("."));
    QCOMPARE(Globals::word_grid(5, 5), QStringLiteral("."));
    QVERIFY(Globals::filled(5, 5));
}

void tst_MainWindow::clickIgnored_data()
{
    QTest::addColumn<bool>("freeform");
    QTest::addColumn<bool>("designPage");
    // A click is ignored when the crossword is freeform, even on the design page, and when the
    // design page is not the one shown.
    QTest::newRow("freeform") << true << true;
    QTest::newRow("fill page") << false << false;
}

void tst_MainWindow::clickIgnored()
{
    QFETCH(bool, freeform);
    QFETCH(bool, designPage);
    Globals::freeform = freeform;
    Globals::editing_grid = designPage;
    const QPoint start = GridPicture::cellCentre(2, 2);
    press(start);
    move(GridPicture::cellCentre(2, 3));
    release(GridPicture::cellCentre(2, 3));
    QCOMPARE(GridPicture::blocks(), GridPicture::uniform(15, '.'));
    // The handler itself reports the press as not taken in both cases.
    QVERIFY(!m_window->edit_grid_canvas_MouseDown(start.x(), start.y()));
}

void tst_MainWindow::dragPaints()
{
    // Pressing on the open cell (2, 2) starts a painting drag. Each cell passed then becomes a
    // block, along with its symmetric partner.
    press(GridPicture::cellCentre(2, 2));
    for (const int column : {2, 3, 4})
        move(GridPicture::cellCentre(2, column));
    // A move off the canvas changes nothing, and the release ends the drag.
    move(QPoint(-30, -30)); // off the canvas: nothing
    release(QPoint(-30, -30));
    move(GridPicture::cellCentre(2, 6)); // no button: no painting
    QStringList expected = GridPicture::uniform(15, '.');
    // Row 2, columns 2 to 4, and their partners in row 14, columns 12 to 14 (string indices 1 and
    // 13).
    expected[1] = QStringLiteral(".###...........");
    expected[13] = QStringLiteral("...........###.");
    QCOMPARE(GridPicture::blocks(), expected);
    QCOMPARE(pixelOfCell(14, 12), QColor(Qt::black));

    // A drag that starts on a block clears.
    press(GridPicture::cellCentre(2, 3));
    move(GridPicture::cellCentre(2, 4));
    release(GridPicture::cellCentre(2, 4));
    expected[1] = QStringLiteral(".#.............");
    expected[13] = QStringLiteral(".............#.");
    QCOMPARE(GridPicture::blocks(), expected);
    QCOMPARE(pixelOfCell(14, 12), QColor(Qt::white));
}

void tst_MainWindow::numberingFillsTheWindow()
{
    // A row added by hand must not survive numbering, which replaces the list contents.
    m_window->Listbox_across->AddRow(QStringLiteral("stale row"));
    gridMethods::number_the_grid();
    // An empty 15 x 15 grid has 15 across and 15 down words, each 15 letters long, 30 words in
    // all.
    QCOMPARE(m_window->total_words_text->text(),
             QStringLiteral("There are 30 words in this 15 x 15 crossword"));
    QCOMPARE(m_window->down_words_text->text(), QStringLiteral("There are 15 down words"));
    QCOMPARE(m_window->across_words_text->text(), QStringLiteral("There are 15 across words"));
    QCOMPARE(listRows(*m_window->Listbox_across), QStringList{"15 words of 15 characters"});
    QCOMPARE(listRows(*m_window->Listbox_down), QStringList{"15 words of 15 characters"});
    // Clearing empties the lists and brings back the placeholder texts.
    m_window->clear_stats();
    QCOMPARE(m_window->Listbox_across->ListCount(), 0);
    QCOMPARE(m_window->down_words_text->text(),
             QStringLiteral("Total down words in crossword will appear here"));
}

void tst_MainWindow::newWindowAfterClose()
{
    // The QPointer turns null once the closed window is deleted, and QTRY_VERIFY waits for that
    // deferred deletion.
    QPointer<MainWindow> first = m_window;
    m_window->close();
    QTRY_VERIFY(first.isNull());
    QVERIFY(!gridMethods::view());
    // After the close no grid view is registered. The window main_window() now returns must become
    // the grid view.
    m_window = main_window();
    QVERIFY(m_window);
    QCOMPARE(gridMethods::view(), static_cast<GridView *>(m_window));
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
