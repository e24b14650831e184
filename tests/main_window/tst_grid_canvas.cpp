/*
 * Pins what the main window's grid canvas draws for a 15-cell and a 25-cell lattice grid. It
 * covers plain numbering, letters, length and word highlights, the two selection arrows and
 * freeform. Each data row loads its grid into the fill page, sets the highlight colour and draws
 * through draw(). It then takes a SHA-256 hash of the canvas image. It also measures the bounding
 * box of chosen pixel kinds in chosen cells. Those place strings are compared before the hash, so
 * a failing row first shows which mark moved.
 */
#include "GridPicture.h"
#include "MainWindowFixture.h"
#include "framework/Canvas.h"
#include "framework/FormFonts.h"
#include "framework/ScriptedPrompts.h"
#include "main_window/MainWindow.h"
#include "model/GridMethods.h"

#include <QCryptographicHash>
#include <QtTest>

namespace {

// Set as Globals::fill_colour before drawing, so the "fill" probe can match highlight pixels
// exactly.
const QColor highlight(227, 178, 101);

// What is drawn on the canvas after the grid's cells, numbers and letters.
struct Drawing
{
    // One kind for each case of draw(). Grid draws nothing over the numbered grid.
    enum class Kind { Grid, AcrossLengths, DownLengths, Word, AcrossArrow, DownArrow, Freeform };
    Kind kind = Kind::Grid;
    int value = 0; // the highlighted length or word
    int row = 0;   // the arrow's cell
    int column = 0;
};

// All fields at their defaults: a plain grid, with no value and no cell.
Drawing grid()
{
    return {};
}

Drawing lengths(bool across, int length)
{
    // For example, lengths(true, 3) is {AcrossLengths, 3} with row and column left at 0.
    return {across ? Drawing::Kind::AcrossLengths : Drawing::Kind::DownLengths, length};
}

Drawing word(int index)
{
    return {Drawing::Kind::Word, index};
}

Drawing arrow(bool across, int row, int column)
{
    // An arrow uses no value, so it is 0, and the cell decides where the arrow is drawn.
    return {across ? Drawing::Kind::AcrossArrow : Drawing::Kind::DownArrow, 0, row, column};
}

Drawing freeform()
{
    return {Drawing::Kind::Freeform};
}

// n x n with a block wherever row and column are both multiples of four; with letters, every white
// cell of the upper half holds one, so that every letter of the alphabet is drawn.
QStringList lattice(int n, bool letters)
{
    // For n = 15, blocks fall where row and column are each 4, 8 or 12: nine blocks. For n = 25,
    // each of 4 to 24 in steps of four gives 36 blocks.
    QStringList rows;
    for (int r = 1; r <= n; ++r) {
        QString row;
        for (int c = 1; c <= n; ++c) {
            // Both must be multiples of four; a row or column of four alone leaves the cell white.
            if (r % 4 == 0 && c % 4 == 0)
                row += QLatin1Char('#');
            else if (letters && r <= (n + 1) / 2)
                row += QChar(u'a' + (r * 7 + c) % 26);
            else
                row += QLatin1Char('.');
        }
        rows.append(row);
    }
    return rows;
}

// The image's size and its pixels as ARGB32 words in the machine's byte order, row by row.
QByteArray imageHash(const QImage &image)
{
    // Converting to ARGB32 gives every image the same four bytes per pixel, whatever format the
    // canvas holds.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The size goes in first, so two images with the same pixel bytes but different shapes hash
    // differently.
    hash.addData(QByteArray::number(argb.width()) + 'x' + QByteArray::number(argb.height()));
    for (int y = 0; y < argb.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(argb.constScanLine(y)), argb.width() * 4));
    return hash.result().toHex();
}

// Nearer black than white in every channel, so that the red arrow is not dark.
bool dark(QRgb pixel)
{
    // The arrow's pure red has a red channel of 255, so it never counts as dark. Black text and
    // lines (all channels 0) always do.
    return qMax(qMax(qRed(pixel), qGreen(pixel)), qBlue(pixel)) < 128;
}

bool highlighted(QRgb pixel)
{
    // Compares as QColor, so the pixel's alpha takes part too.
    return QColor(pixel) == highlight;
}

bool red(QRgb pixel)
{
    // An exact match only: anti-aliased edges of the arrow, blended with other colours, are not
    // counted.
    return pixel == qRgb(255, 0, 0);
}

// Where a probe looks in a cell: dark pixels (numbers, letters) between the cell's lines; highlight and
// arrow pixels with the lines included, so that one painted over a line shows.
QRect probeArea(const QString &kind, int row, int column)
{
    const int cell = Globals::CW_Grid_Size;
    // The box starts one pixel past the cell's left and top edges and spans cell + 1 pixels. For
    // cell (4, 1) at 30 pixels it covers x 1 to 31 and y 91 to 121. The "dark" box is one pixel
    // smaller on each side.
    const QRect withLines((column - 1) * cell + 1, (row - 1) * cell + 1, cell + 1, cell + 1);
    return kind == QLatin1String("dark") ? withLines.adjusted(1, 1, -1, -1) : withLines;
}

// "kind row,column: left,top widthxheight", the box of the probe's pixels in the cell, or "none".
QString measure(const QImage &image, const QString &probe)
{
    // A probe reads "kind row,column", for example "dark 1,1": the first word is the kind, the
    // second the cell.
    const QStringList words = probe.split(QLatin1Char(' '));
    const QStringList cell = words.value(1).split(QLatin1Char(','));
    const QString &kind = words.at(0);
    // Any kind other than "dark" or "fill" is measured as red.
    bool (*wanted)(QRgb) = kind == QLatin1String("dark")   ? dark
                           : kind == QLatin1String("fill") ? highlighted
                                                           : red;
    const QRect area = probeArea(kind, cell.value(0).toInt(), cell.value(1).toInt());
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (wanted(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    // The box is in image coordinates, not relative to the cell. "dark 1,1: 6,4 1x6" names a
    // one-pixel-wide mark starting at image pixel (6, 4).
    const QString found =
        box.isNull()
            ? QStringLiteral("none")
            : QStringLiteral("%1,%2 %3x%4").arg(box.left()).arg(box.top()).arg(box.width()).arg(box.height());
    return QStringLiteral("%1 %2: %3").arg(kind, words.value(1), found);
}

QString canvasPlace(const Canvas *canvas)
{
    // Geometry relative to the parent, given as the first place line of every data row.
    const QRect at = canvas->geometry();
    return QStringLiteral("canvas: %1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
}

} // namespace

// Lets Drawing be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Drawing)

// The main window's grid canvas as the program's drawing routines leave it, pinned: the image's hash,
// and beside it the canvas's place and the boxes of a few numbers, letters, highlights and arrows, so
// that a changed hash shows what moved. Each place line is "dark", "fill" (the highlight colour) or
// "red" (the selection arrow) in a cell, then the box of those pixels in it.
class tst_GridCanvas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // Clears the pointer before closing, so no slot holds a pointer to a closed window.
    void cleanup();
    void canvasPinned_data();
    void canvasPinned();

private:
    void draw(const Drawing &drawing);
    MainWindow *m_window = nullptr;
};

void tst_GridCanvas::initTestCase()
{
    // The pins hold for the shipped faces only: the grid font must resolve to the installed one that
    // stands in for it, not to whatever face a platform falls back on.
    QCOMPARE(FormFonts::drawnFamily(Globals::grid_font), QStringLiteral("Nimbus Sans"));
    ScriptedPrompts::install();
    QVERIFY(MainWindowFixture::usePreferencesFile());
}

void tst_GridCanvas::init()
{
    m_window = MainWindowFixture::open();
    QVERIFY(m_window);
}

void tst_GridCanvas::cleanup()
{
    m_window = nullptr;
    QVERIFY(MainWindowFixture::closeAll());
}

void tst_GridCanvas::draw(const Drawing &drawing)
{
    Canvas *canvas = m_window->edit_grid_canvas;
    // Rebuilds the picture in a fixed order: clear, paint cells from filled, number, then letters.
    // The chosen overlay then goes on top.
    canvas->refresh();
    gridMethods::fill_cells(&canvas->picture(), gridMethods::cells_per_side(), Globals::CW_Grid_Size,
                            Globals::filled);
    gridMethods::number_the_grid();
    m_window->draw_words_on_window();

    // Only the two arrow cases use the centre; the other kinds leave row and column at 0.
    const QPoint centre = GridPicture::cellCentre(drawing.row, drawing.column);
    switch (drawing.kind) {
    case Drawing::Kind::Grid:
        break;
    case Drawing::Kind::AcrossLengths:
        m_window->highlight_lengths(MainWindow::WordDirection::Across, drawing.value);
        break;
    case Drawing::Kind::DownLengths:
        m_window->highlight_lengths(MainWindow::WordDirection::Down, drawing.value);
        break;
    case Drawing::Kind::Word:
        gridMethods::fill_with_blue(drawing.value);
        break;
    case Drawing::Kind::AcrossArrow:
        m_window->draw_across_arrow(centre.x(), centre.y());
        break;
    case Drawing::Kind::DownArrow:
        m_window->draw_down_arrow(centre.x(), centre.y());
        break;
    case Drawing::Kind::Freeform:
        // Converts after the grid has been drawn, so what gets pinned is the canvas as the
        // conversion leaves it.
        m_window->convert_to_freeform();
        break;
    }
}

void tst_GridCanvas::canvasPinned_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QByteArray>("hash");

    // 30-pixel cells.
    QTest::newRow("15, numbers") << lattice(15, false) << grid()
                                 << QStringList{"canvas: 170,150 452x452", "dark 1,1: 6,4 1x6",
                                                "dark 1,15: 426,3 8x7", "dark 4,13: 364,93 8x7",
                                                "dark 15,1: 4,423 10x7"}
                                 << QByteArray(
                                        "8cad987f90c4292066def8badc1006c6fa21731b685fabb2cb1637d7f23340ea");
    QTest::newRow("15, letters") << lattice(15, true) << grid()
                                 << QStringList{"canvas: 170,150 452x452", "dark 2,2: 41,41 12x13",
                                                "dark 1,1: 6,4 7x20", "dark 3,15: 431,71 10x13"}
                                 << QByteArray(
                                        "0d1c30ec905b97b7846c8d8a653d99c9ef29acb82bf0d33319aca0ade5b765e4");
    // Row 4 has blocks at columns 4, 8 and 12, so columns 1 to 3 make an across word of length 3.
    // Block (4, 4) gets no highlight.
    QTest::newRow("15, across lengths of 3")
        << lattice(15, true) << lengths(true, 3)
        << QStringList{"canvas: 170,150 452x452", "fill 4,1: 2,92 29x29", "dark 4,2: 42,101 9x13",
                       "fill 4,4: none"}
        << QByteArray("6db426c4d1c0b8993a2ee2a35291ecbea0eee1f8e20fa039bfa3e570585271e7");
    // Column 4 has blocks at rows 4, 8 and 12, so rows 5 to 7 make a down word of length 3. Column
    // 5 has no block, and (5, 5) lies in a word of 15.
    QTest::newRow("15, down lengths of 3")
        << lattice(15, true) << lengths(false, 3)
        << QStringList{"canvas: 170,150 452x452", "fill 5,4: 92,122 29x29", "dark 5,4: 94,123 18x21",
                       "fill 5,5: none"}
        << QByteArray("edd72d32e1258047a7f24eea5e78ffb9f556ff36e0ae94e57576e952acdcff9f");
    // The probes find the highlight in (1, 4) and (3, 4), cells of the column-4 run above block
    // (4, 4).
    QTest::newRow("15, word 4") << lattice(15, true) << word(4)
                                << QStringList{"canvas: 170,150 452x452", "fill 1,4: 92,2 29x29",
                                               "fill 3,4: 92,62 29x29", "dark 2,4: 101,41 10x13"}
                                << QByteArray(
                                       "3aae00a3f317106d76b68beff13e4b6bf07146d5c54cbbb1723e6ce70c758c68");
    QTest::newRow("15, across arrow")
        << lattice(15, true) << arrow(true, 1, 1)
        << QStringList{"canvas: 170,150 452x452", "red 1,1: 3,7 27x21", "dark 1,1: 6,4 7x20"}
        << QByteArray("fe2de71d9ed6649be76b1573a008db172d46e6068da4ed6c7dc75f1490e6be50");
    QTest::newRow("15, down arrow")
        << lattice(15, true) << arrow(false, 1, 2)
        << QStringList{"canvas: 170,150 452x452", "red 1,2: 37,3 21x27", "dark 1,2: 34,3 14x21"}
        << QByteArray("4079c6e8ac54d17ef0a764d0f1f96312cedd0ffc462f6380ac7cc49fc159613a");
    // Row 9 lies below the lettered half, so freeform turns it into undrawn blocks with no number:
    // no dark pixels.
    QTest::newRow("15, freeform") << lattice(15, true) << freeform()
                                  << QStringList{"canvas: 170,150 452x452", "dark 1,1: 6,4 7x20",
                                                 "dark 2,2: 41,41 12x13", "dark 9,1: none"}
                                  << QByteArray(
                                         "829bcd54213292ad8fe5ab3767a9a5c7076ba700019905d0ae2f4efff0cd010c");
    // 22-pixel cells.
    QTest::newRow("25, numbers") << lattice(25, false) << grid()
                                 << QStringList{"canvas: 120,100 552x552", "dark 1,1: 4,4 2x5",
                                                "dark 1,25: 531,3 8x6", "dark 4,13: 267,69 7x6",
                                                "dark 22,1: 4,465 11x6"}
                                 << QByteArray(
                                        "e52f91c379b8c96db3cf15ab4bf4128788cffeef2df47f938ce90982c2142584");
    QTest::newRow("25, letters") << lattice(25, true) << grid()
                                 << QStringList{"canvas: 120,100 552x552", "dark 2,2: 31,31 9x11",
                                                "dark 1,1: 4,4 7x16", "dark 3,25: 537,53 8x11"}
                                 << QByteArray(
                                        "f0c25a688e1893b65fc80acb27a89027f51403d1ecf9bd5fec9ca0c5dde3dcc2");
    QTest::newRow("25, across lengths of 3")
        << lattice(25, true) << lengths(true, 3)
        << QStringList{"canvas: 120,100 552x552", "fill 4,1: 2,68 21x21", "dark 4,2: 31,75 8x11",
                       "fill 4,4: none"}
        << QByteArray("fc9892bed591cea1a87d8ec1d053403e66fafb8ac375dec51721959da303091e");
    QTest::newRow("25, down lengths of 3")
        << lattice(25, true) << lengths(false, 3)
        << QStringList{"canvas: 120,100 552x552", "fill 5,4: 68,90 21x21", "dark 5,4: 69,91 14x17",
                       "fill 5,5: none"}
        << QByteArray("bc9ff740ee4b61bdc0f5d9f6c17dc47ff4ab1cf8c9a3e24974ceddfaf7225ff8");
    QTest::newRow("25, word 4") << lattice(25, true) << word(4)
                                << QStringList{"canvas: 120,100 552x552", "fill 1,4: 68,2 21x21",
                                               "fill 3,4: 68,46 21x21", "dark 2,4: 75,31 8x11"}
                                << QByteArray(
                                       "f48597b522bae431400bacf954feea50ddd84b73a8236769215b084741e53dfb");
    QTest::newRow("25, across arrow")
        << lattice(25, true) << arrow(true, 1, 1)
        << QStringList{"canvas: 120,100 552x552", "red 1,1: 3,7 19x14", "dark 1,1: 4,4 7x16"}
        << QByteArray("6bc006aa3daaa5d4215bd3cbef2ddfebf1fde814f7658c9bd6b5e4f9eee56a2d");
    QTest::newRow("25, down arrow")
        << lattice(25, true) << arrow(false, 1, 2)
        << QStringList{"canvas: 120,100 552x552", "red 1,2: 29,3 14x19", "dark 1,2: 25,3 11x17"}
        << QByteArray("810f9f2110b5f4bf7b88825469b3cb49c7c4b0d85e72089b37ca4303655470c1");
    // Rows 1 to 13 hold letters for n = 25, so row 14 holds none and, once freeform, shows nothing
    // dark.
    QTest::newRow("25, freeform") << lattice(25, true) << freeform()
                                  << QStringList{"canvas: 120,100 552x552", "dark 1,1: 4,4 7x16",
                                                 "dark 2,2: 31,31 9x11", "dark 14,1: none"}
                                  << QByteArray(
                                         "919b605f578a7b3d6f6265b9dc4c4367c271e378309d6a79dbe60271d9c22a24");
}

void tst_GridCanvas::canvasPinned()
{
    QFETCH(QStringList, rows);
    QFETCH(Drawing, drawing);
    QFETCH(QStringList, places);
    QFETCH(QByteArray, hash);

    // Loads the rows into the fill page of a freshly opened window. The highlight colour is set
    // before drawing so every highlight uses it.
    MainWindowFixture::loadFillPage(rows);
    Globals::fill_colour = highlight;
    draw(drawing);

    const QImage image = m_window->edit_grid_canvas->image();
    QStringList measured{canvasPlace(m_window->edit_grid_canvas)};
    // Starts at 1 because entry 0 is the canvas line. Each probe is the part of the entry before
    // ':', measured anew and compared whole.
    for (qsizetype i = 1; i < places.size(); ++i)
        measured.append(measure(image, places.at(i).section(QLatin1Char(':'), 0, 0)));
    // Places are compared before the hash, so a failing row first reports which mark moved.
    QCOMPARE(measured, places);
    QCOMPARE(imageHash(image), hash);
}

QTEST_MAIN(tst_GridCanvas)
#include "tst_grid_canvas.moc"
