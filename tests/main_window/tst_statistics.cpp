/*
 * Tests the main window's down and across statistics lists. A row's text yields a word length, and
 * clicking a numbered row paints every slot of that length in fill_colour on the edit canvas.
 * Other cases check that numbers and letters stay visible over the highlight, that a click below
 * the rows clears it, and that an unnumbered grid ignores clicks. The header must not sort. List
 * grid lines and tinted rows must follow the preferences. Highlight checks read canvas pixels
 * through highlighted(), which reports each cell as highlighted, block or white. Each case opens
 * its own window through MainWindowFixture, and cleanup closes all windows.
 */
#include "GridPicture.h"
#include "ListRows.h"
#include "MainWindowFixture.h"
#include "framework/ARListBox.h"
#include "framework/Canvas.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "storage/PlistDict.h"
#include "storage/XMLPreferences.h"
#include "window_services/ListBoxSettings.h"

#include <QHeaderView>
#include <QPushButton>
#include <QtTest>

namespace {

// Used as fill_colour so highlighted() can find painted cells by an exact colour match.
const QColor highlight(227, 178, 101);

} // namespace

class tst_Statistics : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void lengthFromRowText_data();
    void lengthFromRowText();
    void rowClickHighlights_data();
    void rowClickHighlights();
    void lettersAndNumbersStayOnTop();
    void clickBelowTheRowsRemovesTheHighlight();
    void unnumberedGridIgnoresClicks();
    void headerDoesNotSort();
    void listSettingsFromPreferences_data();
    void listSettingsFromPreferences();
    void tintedRowsOnScreen();

private:
    void openNumbered();
    QPoint rowPoint(ARListBox *list, int row) const;
    // The cells painted in the highlight colour, as a picture: 'h' highlighted, '#' block, '.' white.
    QStringList highlighted() const;
    MainWindow *m_window = nullptr;
};

void tst_Statistics::initTestCase()
{
    ScriptedPrompts::install();
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void tst_Statistics::cleanup()
{
    m_window = nullptr;
    QVERIFY(MainWindowFixture::closeAll());
}

// Opens a 7 x 7 window with fresh preferences, sets the highlight colour, loads the central cross
// and clicks the number button. The lists then hold the rows the clicks use, four in each as
// checked.
void tst_Statistics::openNumbered()
{
    m_window = MainWindowFixture::openWithFreshPreferences(7);
    QVERIFY(m_window);
    Globals::fill_colour = highlight;
    GridPicture::load(GridPicture::centralCross());
    m_window->numbe_grid_pushbutton->click();
}

// Centre of the row's first-column cell, in viewport coordinates, used as the click target.
QPoint tst_Statistics::rowPoint(ARListBox *list, int row) const
{
    return list->visualRect(list->model()->index(row, 0)).center();
}

// Samples each cell 2 pixels up and left of its bottom-right corner. With a cell size of 30, cell
// (1,2) is read at (58, 28). Any colour other than the highlight or pure black counts as white.
QStringList tst_Statistics::highlighted() const
{
    QStringList rows;
    for (int r = 1; r <= Globals::CW_Size; ++r) {
        QString row;
        for (int c = 1; c <= Globals::CW_Size; ++c) {
            // Bottom right of the cell: away from the number and the letter.
            const int cell = Globals::CW_Grid_Size;
            const QColor colour = m_window->edit_grid_canvas->pixel(c * cell - 2, r * cell - 2);
            row += colour == highlight   ? QLatin1Char('h')
                   : colour == Qt::black ? QLatin1Char('#')
                                         : QLatin1Char('.');
        }
        rows.append(row);
    }
    return rows;
}

// The length is the number between "of" and "characters". For example, "3 words of 12 characters"
// gives 12. Text without a number, without "of", or with "characters" before "of" gives 0.
void tst_Statistics::lengthFromRowText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::newRow("one digit") << "12 words of 5 characters" << 5;
    QTest::newRow("two digits") << "3 words of 12 characters" << 12;
    QTest::newRow("one word") << "1 words of 7 characters" << 7;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("no length") << "words of characters" << 0;
    QTest::newRow("no of") << "5 characters" << 0;
    QTest::newRow("char before of") << "characters of 5" << 0;
}

void tst_Statistics::lengthFromRowText()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QCOMPARE(MainWindow::lengthFromRowText(text), length);
}

// The row is the list index clicked. Each picture marks every slot of that length. For example,
// down row 3 holds the 7-character words, which are columns 2 and 6 from top to bottom.
void tst_Statistics::rowClickHighlights_data()
{
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("down, 2 characters")
        << true << 0
        << QStringList{"#..h...", "...h...", "...#...", "..###..", "...#...", "...h...", "...h..#"};
    QTest::newRow("down, 3 characters")
        << true << 1
        << QStringList{"#.h.h..", "..h.h..", "..h#h..", "..###..", "..h#h..", "..h.h..", "..h.h.#"};
    QTest::newRow("down, 7 characters")
        << true << 3
        << QStringList{"#h...h.", ".h...h.", ".h.#.h.", ".h###h.", ".h.#.h.", ".h...h.", ".h...h#"};
    QTest::newRow("across, 6 characters")
        << false << 2
        << QStringList{"#hhhhhh", ".......", "...#...", "..###..", "...#...", ".......", "hhhhhh#"};
    QTest::newRow("across, 2 characters")
        << false << 0
        << QStringList{"#......", ".......", "...#...", "hh###hh", "...#...", ".......", "......#"};
}

void tst_Statistics::rowClickHighlights()
{
    QFETCH(bool, down);
    QFETCH(int, row);
    QFETCH(QStringList, expected);
    openNumbered();
    ARListBox *list = down ? m_window->Listbox_down : m_window->Listbox_across;
    MainWindowFixture::click(list->viewport(), rowPoint(list, row));
    QCOMPARE(highlighted(), expected);
    // The highlight renumbers, which writes the lists again: no row stays selected.
    QCOMPARE(list->ListIndex(), -1);
    QCOMPARE(list->ListCount(), 4);

    // The next click first removes the earlier highlight.
    ARListBox *other = down ? m_window->Listbox_across : m_window->Listbox_down;
    MainWindowFixture::click(other->viewport(), rowPoint(other, 3));
    const QStringList after = highlighted();
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            if (expected.at(r).at(c) == QLatin1Char('h'))
                QVERIFY(after.at(r).at(c) != QLatin1Char('h') ||
                        (down ? r == 1 || r == 5 : c == 1 || c == 5));
}

void tst_Statistics::lettersAndNumbersStayOnTop()
{
    openNumbered();
    // A letter in cell (1,2), which also carries a number in this grid, gives the cell dark text
    // to track.
    Globals::word_grid(1, 2) = QStringLiteral("q");
    m_window->Listbox_down_MouseDown(0, 0);
    const Canvas *canvas = m_window->edit_grid_canvas;
    // The solid black pixels of the cell's number and letter, which text on any background keeps.
    auto blackPixels = [canvas](int row, int column) {
        QList<QPoint> points;
        for (int y = (row - 1) * 30 + 2; y < row * 30 + 1; ++y)
            for (int x = (column - 1) * 30 + 2; x < column * 30 + 1; ++x)
                if (canvas->pixel(x, y).lightness() < 30)
                    points.append(QPoint(x, y));
        return points;
    };
    const QList<QPoint> before = blackPixels(1, 2);
    // More than 10 dark pixels shows the cell really has text, so the later check is not passing
    // on an empty set.
    QVERIFY(before.size() > 10);
    MainWindowFixture::click(m_window->Listbox_down->viewport(), rowPoint(m_window->Listbox_down, 3));
    QCOMPARE(highlighted().at(0).at(1), QLatin1Char('h'));
    const QList<QPoint> after = blackPixels(1, 2);
    // Every dark pixel from before the highlight must still be dark after it, so the fill is drawn
    // under the number and letter.
    for (const QPoint &point : before)
        QVERIFY2(after.contains(point), qPrintable(QStringLiteral("%1, %2").arg(point.x()).arg(point.y())));
}

void tst_Statistics::clickBelowTheRowsRemovesTheHighlight()
{
    openNumbered();
    ARListBox *list = m_window->Listbox_across;
    MainWindowFixture::click(list->viewport(), rowPoint(list, 3));
    QVERIFY(highlighted().join(QString()).contains(QLatin1Char('h')));
    // A point 3 pixels above the viewport's bottom lies below the four rows. The click removes the
    // highlight but keeps all rows.
    MainWindowFixture::click(list->viewport(), QPoint(10, list->viewport()->height() - 3));
    QVERIFY(!highlighted().join(QString()).contains(QLatin1Char('h')));
    QCOMPARE(listRows(*list).size(), 4);
}

void tst_Statistics::unnumberedGridIgnoresClicks()
{
    m_window = MainWindowFixture::openWithFreshPreferences(7);
    GridPicture::load(GridPicture::centralCross());
    const QImage before = m_window->edit_grid_canvas->image();
    // Before numbering, a list click must leave the canvas image unchanged and the grid
    // unnumbered.
    MainWindowFixture::click(m_window->Listbox_down->viewport(), QPoint(10, 10));
    QCOMPARE(m_window->edit_grid_canvas->image(), before);
    QVERIFY(!Globals::crossword_numbered);
}

void tst_Statistics::headerDoesNotSort()
{
    openNumbered();
    ARListBox *list = m_window->Listbox_down;
    const QStringList rows = listRows(*list);
    QHeaderView *header = list->horizontalHeader();
    QVERIFY(header->isVisible());
    // A click on the header leaves the row order as it was. Both header-press handlers return true
    // for column 0.
    MainWindowFixture::click(header->viewport(), QPoint(20, header->height() / 2));
    QCOMPARE(listRows(*list), rows);
    QVERIFY(m_window->Listbox_down_HeaderPressed(0));
    QVERIFY(m_window->Listbox_across_HeaderPressed(0));
}

// "lines" gives the horizontal grid-line style and "tint" turns row tinting on or off. Rows with
// invalid values leave the key unset, which gives style 0 and no tint.
void tst_Statistics::listSettingsFromPreferences_data()
{
    QTest::addColumn<QVariant>("lines");
    QTest::addColumn<QVariant>("tint");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("tinted");
    QTest::newRow("absent") << QVariant() << QVariant() << 0 << false;
    QTest::newRow("solid, tinted") << QVariant(3) << QVariant(true) << 3 << true;
    QTest::newRow("dotted") << QVariant(2) << QVariant(false) << 2 << false;
    QTest::newRow("no lines, tinted") << QVariant(0) << QVariant(true) << 0 << true;
}

void tst_Statistics::listSettingsFromPreferences()
{
    QFETCH(QVariant, lines);
    QFETCH(QVariant, tint);
    QFETCH(int, style);
    QFETCH(bool, tinted);
    QVERIFY(MainWindowFixture::useFreshPreferences());
    if (lines.isValid())
        QVERIFY(XMLPreferences::SetPrefInteger(ListBoxSettings::linesKey, lines.toInt()).ok());
    if (tint.isValid())
        QVERIFY(XMLPreferences::SetPrefBoolean(ListBoxSettings::tintKey, tint.toBool()).ok());
    m_window = MainWindowFixture::open();
    QVERIFY(m_window);
    for (ARListBox *list : {m_window->Listbox_down, m_window->Listbox_across}) {
        QCOMPARE(list->GridLinesHorizontal(), style);
        QCOMPARE(list->bAlternateRows(), tinted);
    }
    // A list made elsewhere starts tinted; its open step decides.
    ARListBox fresh;
    QVERIFY(fresh.bAlternateRows());
    ListBoxSettings::Open(fresh);
    QCOMPARE(fresh.bAlternateRows(), tinted);
    QCOMPARE(fresh.GridLinesHorizontal(), style);
}

void tst_Statistics::tintedRowsOnScreen()
{
    QVERIFY(MainWindowFixture::useFreshPreferences());
    QVERIFY(XMLPreferences::SetPrefBoolean(ListBoxSettings::tintKey, true).ok());
    QVERIFY(XMLPreferences::SetPrefInteger(ListBoxSettings::linesKey, 3).ok());
    m_window = MainWindowFixture::open();
    QVERIFY(m_window);
    GridPicture::load(GridPicture::centralCross());
    m_window->numbe_grid_pushbutton->click();
    ARListBox *list = m_window->Listbox_down;
    // Pixels are taken 4 pixels inside each row's right edge and 2 below its top. Rows 0 and 2
    // must carry the tint and row 1 must not.
    const QImage shot = list->viewport()->grab().toImage();
    const QRect first = list->visualRect(list->model()->index(0, 0));
    const QRect second = list->visualRect(list->model()->index(1, 0));
    const QRect third = list->visualRect(list->model()->index(2, 0));
    const int x = first.right() - 4;
    QCOMPARE(QColor(shot.pixel(x, first.top() + 2)), ARListBox::alternateRowColour());
    QVERIFY(QColor(shot.pixel(x, second.top() + 2)) != ARListBox::alternateRowColour());
    QCOMPARE(QColor(shot.pixel(x, third.top() + 2)), ARListBox::alternateRowColour());
    // A solid line under each row.
    const QColor line(shot.pixel(x, first.bottom()));
    QVERIFY(line != ARListBox::alternateRowColour());
    QCOMPARE(QColor(shot.pixel(x - 7, first.bottom())), line);
}

QTEST_MAIN(tst_Statistics)
#include "tst_statistics.moc"
