/*
 * Checks, row by row from data tables, the pure rules behind the print preview and its settings.
 * PreviewFit::fit turns a screen height and a page size into a canvas, scroll bars and a window
 * size. PrintSettingRules maps point sizes to list rows and font names to matching rows. It also
 * turns a grid's cell count and a page into the largest cell side. Each test reads only its own
 * row and calls static functions, so no state passes between rows.
 */
#include "printing/PreviewFit.h"
#include "printing/PrintSettingRules.h"

#include <QtTest>

// How "Printing Details" fits its preview to the page and the screen, and the rules of its settings:
// the size rows, the font rows and the limits of the printed cell side.
class TestPreviewRules : public QObject
{
    Q_OBJECT

private slots:
    void fit_data();
    void fit();
    void sizeRows_data();
    void sizeRows();
    void fontRows_data();
    void fontRows();
    void cellLimits_data();
    void cellLimits();
};

void TestPreviewRules::fit_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QRect>("vertBar");
    QTest::addColumn<int>("vertMaximum");
    QTest::addColumn<QRect>("horizBar");
    QTest::addColumn<int>("horizMaximum");
    QTest::addColumn<QSize>("window");

    // Each row gives screen, page, canvas, vertical bar and its maximum, horizontal bar and its
    // maximum, then window. Here a 734-point page on a 768 screen gets a 708 canvas and a vertical
    // bar whose maximum is the 26 points cut off. An empty QRect with maximum 0 means no bar.
    QTest::newRow("portrait on a low screen")
        << 768 << QSize(576, 734) << QSize(576, 708) << QRect(596, 14, 16, 708) << 26 << QRect() << 0
        << QSize(976, 750);
    QTest::newRow("portrait on a tall screen")
        << 900 << QSize(576, 734) << QSize(576, 734) << QRect() << 0 << QRect() << 0 << QSize(976, 825);
    QTest::newRow("landscape on a low screen") << 768 << QSize(734, 576) << QSize(708, 576) << QRect() << 0
                                               << QRect(20, 590, 708, 20) << 26 << QSize(1108, 750);
    // The limit rows pin the edge. A 708 square fits with no bars on a 768 screen, while 709 on an
    // 800 screen is cut to 708 both ways and each bar scrolls by 1.
    QTest::newRow("exactly the limit")
        << 768 << QSize(708, 708) << QSize(708, 708) << QRect() << 0 << QRect() << 0 << QSize(1108, 750);
    QTest::newRow("one point past the limit")
        << 800 << QSize(709, 709) << QSize(708, 708) << QRect(728, 14, 16, 708) << 1
        << QRect(20, 722, 708, 20) << 1 << QSize(1108, 750);
    // From a screen of 801 the limit is 783 and the window is 825 high. A page 784 high is cut to
    // 783 and needs only the vertical bar.
    QTest::newRow("tall limit") << 801 << QSize(783, 783) << QSize(783, 783) << QRect() << 0 << QRect() << 0
                                << QSize(1183, 825);
    QTest::newRow("one point past the tall limit")
        << 801 << QSize(612, 784) << QSize(612, 783) << QRect(632, 14, 16, 783) << 1 << QRect() << 0
        << QSize(1012, 825);
}

void TestPreviewRules::fit()
{
    QFETCH(int, screen);
    QFETCH(QSize, page);
    const PreviewFit::Fit fit = PreviewFit::fit(screen, page.width(), page.height());
    QTEST(fit.canvas, "canvas");
    QTEST(fit.vertBar, "vertBar");
    QTEST(fit.vertMaximum, "vertMaximum");
    QTEST(fit.horizBar, "horizBar");
    QTEST(fit.horizMaximum, "horizMaximum");
    QTEST(fit.window, "window");
}

void TestPreviewRules::sizeRows_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("row");

    const QStringList title = PrintSettingRules::titleSizeRows();
    const QStringList clues = PrintSettingRules::clueSizeRows();
    // Rows need not be consecutive sizes: title 24 sits at row 3, after 18 at row 1. A size with
    // no row gives -1.
    QTest::newRow("title 16") << title << 16 << 0;
    QTest::newRow("title 18") << title << 18 << 1;
    QTest::newRow("title 24") << title << 24 << 3;
    QTest::newRow("title 30 has no row") << title << 30 << -1;
    QTest::newRow("clues 10") << clues << 10 << 0;
    QTest::newRow("clues 12") << clues << 12 << 1;
    QTest::newRow("clues 14") << clues << 14 << 2;
    QTest::newRow("clues 24") << clues << 24 << 6;
    QTest::newRow("clues 13 has no row") << clues << 13 << -1;
    QTest::newRow("clues 28 has no row") << clues << 28 << -1;
}

void TestPreviewRules::sizeRows()
{
    QFETCH(QStringList, rows);
    QFETCH(int, size);
    QFETCH(int, row);
    QCOMPARE(PrintSettingRules::rowOfSize(rows, size), row);
    // Only for a found row, the row's text must parse back to the same size, so rowOfSize and
    // rowPointSize stay each other's inverse.
    if (row >= 0)
        QCOMPARE(PrintSettingRules::rowPointSize(rows.at(row)), size);
}

void TestPreviewRules::fontRows_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QList<int>>("equal");

    const QStringList rows{"Courier", "Helvetica", "Times New Roman", "times new roman", "Zapf"};
    // The match is on the whole name with letter case ignored, and returns every equal index in
    // list order. No match, or only a prefix, gives an empty list.
    QTest::newRow("exact") << rows << "Helvetica" << QList<int>{1};
    QTest::newRow("letter case aside, every equal row in order")
        << rows << "TIMES NEW ROMAN" << QList<int>{2, 3};
    QTest::newRow("not installed") << rows << "Palatino" << QList<int>{};
    QTest::newRow("a prefix is not equal") << rows << "Times" << QList<int>{};
}

void TestPreviewRules::fontRows()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, font);
    QTEST(PrintSettingRules::rowsEqualTo(rows, font), "equal");
}

void TestPreviewRules::cellLimits_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("gridTop");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("arrowsStopAt");

    QTest::newRow("portrait letter, 15 cells") << false << QSize(576, 734) << 15 << 55 << 36 << 36;
    // The two landscape rows differ only in grid top: 55 leaves room for 30-point cells and 85 for
    // 28. The arrow stop of 34 is the same in both, because arrowRoom does not take the grid top.
    QTest::newRow("landscape, a title 30 points high") << true << QSize(734, 540) << 15 << 55 << 30 << 34;
    QTest::newRow("landscape, a title on two lines") << true << QSize(734, 540) << 15 << 85 << 28 << 34;
    QTest::newRow("33 cells already fill the room") << false << QSize(500, 700) << 33 << 55 << 16 << 16;
    QTest::newRow("a freeform grid of no cells") << false << QSize(576, 734) << 0 << 55 << 16 << 16;
}

void TestPreviewRules::cellLimits()
{
    QFETCH(bool, landscape);
    QFETCH(QSize, page);
    QFETCH(int, extent);
    QFETCH(int, gridTop);
    QFETCH(int, arrowsStopAt);
    const int room = PrintSettingRules::maximumRoom(landscape, page.width(), page.height(), gridTop);
    QTEST(PrintSettingRules::maximumCell(extent, room), "maximum");

    // The up arrow steps while the grid is narrower than its room, so it stops at the first size at
    // which it is not.
    const int arrowRoom = PrintSettingRules::arrowRoom(landscape, page.width(), page.height());
    int cell = PrintSettingRules::smallestCell;
    // With no cells the loop is skipped, so the freeform row expects the starting size itself.
    // That is the same 16 that the full 33-cell grid stops at.
    if (extent > 0)
        while (PrintSettingRules::cellMayGrow(extent, cell, arrowRoom))
            ++cell;
    QCOMPARE(cell, arrowsStopAt);
}

QTEST_GUILESS_MAIN(TestPreviewRules)
#include "tst_preview_rules.moc"
