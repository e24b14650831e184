/*
 * Checks the bitmap and vector pictures that GridPictures draws from the crossword grid held in
 * Globals: their sizes, which pixels are dark, where numbers and letters are inked, which fonts
 * are used, the order of vector shapes and the SHA-1 of their PICT bytes. Each test first loads a
 * grid through the GridPicture helpers and sometimes adjusts the global cells by hand. Only then
 * does it ask for a picture, because drawing reads that shared state when called. The helpers in
 * the anonymous namespace turn pictures into things QCOMPARE can check: ink tests over a cell's
 * rectangle, text descriptions of shapes and hex digests.
 */
#include "GridPicture.h"
#include "export/GridPictures.h"
#include "export/PictWriter.h"
#include "export/PictureFormats.h"
#include "model/Globals.h"
#include "model/GridMethods.h"

#include <QCryptographicHash>
#include <QTest>

namespace {

// Counts a pixel as dark when its gray level is below the midpoint 128, so antialiased edges that
// stay mostly light do not count.
bool dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// Whether any pixel of the area (in the cell's own coordinates) differs from white.
bool inked(const QImage &image, int row, int column, const QRect &area)
{
    // Rows and columns are 1-based and cells sit bitmapPitch pixels apart, so cell (2,3) starts at
    // (2 × pitch, pitch). The area's right and bottom edges are inclusive, as QRect's are.
    const QPoint origin((column - 1) * GridPictures::bitmapPitch, (row - 1) * GridPictures::bitmapPitch);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(origin + QPoint(x, y)) != qRgb(255, 255, 255))
                return true;
    return false;
}

// The first inked column of the number area of a cell, relative to the cell.
int firstNumberColumn(const QImage &image, int row, int column)
{
    // Scans one-pixel-wide columns over rows 1 to 8 from the left, skipping the cell's own line at
    // x = 0; -1 means the cell has no number ink.
    for (int x = 1; x < GridPictures::bitmapPitch; ++x)
        if (inked(image, row, column, QRect(x, 1, 1, 8)))
            return x;
    return -1;
}

// Numbers sit on row 9 of a cell, letters on row 20 with capitals reaching up to row 9.
const QRect numberArea(1, 1, 20, 8);
// Both areas start at 1 to skip the cell's own lines and stop at x = 20. With the pitch of 22
// implied by the expected sizes below, that stays clear of the next line at 22.
const QRect letterArea(1, 9, 20, 12);

// Flattens a shape into one line of text, so whole pictures can be compared as string lists and a
// failure prints readable values.
QString describe(const VectorShape &shape)
{
    switch (shape.kind) {
    case VectorShape::Kind::Line:
        return QStringLiteral("line %1,%2 %3,%4").arg(shape.x).arg(shape.y).arg(shape.x2).arg(shape.y2);
    case VectorShape::Kind::Rectangle:
        return QStringLiteral("rect %1,%2 %3x%4 turn %5 fill %6 %7 border %8 %9 %10")
            .arg(shape.x)
            .arg(shape.y)
            .arg(shape.width)
            .arg(shape.height)
            .arg(shape.rotation)
            .arg(shape.fillColor.name())
            .arg(shape.fill)
            .arg(shape.borderColor.name())
            .arg(shape.border)
            .arg(shape.borderWidth);
    case VectorShape::Kind::String:
        return QStringLiteral("text %1 %2 %3,%4 %5")
            .arg(shape.textFont)
            .arg(shape.textSize)
            .arg(shape.x)
            .arg(shape.y)
            .arg(shape.text);
    }
    // A kind outside the three cases gives an empty description.
    return QString();
}

// Keeps the picture's drawing order, which vectorShapes relies on.
QStringList describe(const VectorPicture &picture)
{
    QStringList shapes;
    for (const VectorShape &shape : picture.shapes)
        shapes.append(describe(shape));
    return shapes;
}

// 15 x 15, freeform: white cells reach row 10 (column 2) and column 12 (row 4), nowhere further.
QStringList reachingRow10Column12()
{
    // Starts with all blocks and then opens three 0-indexed cells: (0,0), (3,11) and (9,1) are
    // rows 1, 4 and 10, columns 1, 12 and 2.
    QStringList rows = GridPicture::uniform(15, QLatin1Char('#'));
    rows[0][0] = QLatin1Char('a');
    rows[3][11] = QLatin1Char('b');
    rows[9][1] = QLatin1Char('c');
    return rows;
}

// An n x n grid with a block wherever row and column are both multiples of the step, every white cell
// holding a letter.
QStringList letteredLattice(int n, int step)
{
    QStringList rows;
    for (int r = 1; r <= n; ++r) {
        QString row;
        for (int c = 1; c <= n; ++c)
            row += r % step == 0 && c % step == 0 ? QLatin1Char('#') : QChar(u'a' + (r * 7 + c) % 26);
        rows.append(row);
    }
    return rows;
}

QByteArray sha1(const QByteArray &bytes)
{
    // Lowercase hex digits, to match the pinned digests in exportedBytes_data.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

} // namespace

// Data-driven tests pair a _data slot with the slot of the same name. All of them share the global
// grid, so each one loads its own grid before drawing.
class TestGridPictures : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("freeform");
        QTest::addColumn<QSize>("bitmap");
        QTest::addColumn<QSize>("vector");

        // Sizes follow cells × pitch + 1 for the closing line: 7 × 22 + 1 = 155 pixels, and 7 × 25
        // + 1 = 176 vector units.
        QTest::newRow("7") << GridPicture::uniform(7, QLatin1Char('.')) << false << QSize(155, 155)
                           << QSize(176, 176);
        QTest::newRow("15") << GridPicture::uniform(15, QLatin1Char('.')) << false << QSize(331, 331)
                            << QSize(376, 376);
        QTest::newRow("21") << GridPicture::uniform(21, QLatin1Char('.')) << false << QSize(463, 463)
                            << QSize(526, 526);
        QTest::newRow("33") << GridPicture::uniform(33, QLatin1Char('.')) << false << QSize(727, 727)
                            << QSize(826, 826);
        // Blocks alone do not shrink a grid that is not freeform.
        QTest::newRow("7 all blocks, not freeform")
            << GridPicture::uniform(7, QLatin1Char('#')) << false << QSize(155, 155) << QSize(176, 176);
        // Freeform crops to the furthest white cell. Twelve columns give 12 × 22 + 1 = 265 pixels
        // wide and ten rows give 221 high, or 301 by 251 in the vector.
        QTest::newRow("freeform to row 10 and column 12")
            << reachingRow10Column12() << true << QSize(265, 221) << QSize(301, 251);
        // With no white cell, both pictures collapse to 1 × 1.
        QTest::newRow("freeform without a white cell")
            << GridPicture::uniform(9, QLatin1Char('#')) << true << QSize(1, 1) << QSize(1, 1);
        QTest::newRow("freeform, every cell white")
            << GridPicture::uniform(7, QLatin1Char('a')) << true << QSize(155, 155) << QSize(176, 176);
    }

    void sizes()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, freeform);
        QFETCH(QSize, bitmap);
        QFETCH(QSize, vector);
        GridPicture::loadNumbered(rows, freeform);
        const QImage image = GridPictures::bitmapPicture({});
        QCOMPARE(image.size(), bitmap);
        // The bitmap is always 16 bits per pixel in RGB555, whatever the grid.
        QCOMPARE(image.format(), QImage::Format_RGB555);
        QCOMPARE(image.depth(), 16);
        QCOMPARE(GridPictures::vectorPicture({}).size, vector);
    }

    // Without numbers, every pixel of a grid that is not freeform is a line, a block or a white cell.
    void gridPixels_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("open 7") << GridPicture::uniform(7, QLatin1Char('.'));
        QTest::newRow("all blocks") << GridPicture::uniform(7, QLatin1Char('#'));
        QTest::newRow("blocks and cells")
            << QStringList{"..#....", ".......", "#...#..", "...#...", "..#...#", ".......", "....#.."};
    }

    void gridPixels()
    {
        QFETCH(QStringList, rows);
        // Calling reset before load leaves the grid without numbers, so every pixel is either pure
        // black or pure white.
        Globals::reset();
        GridPicture::load(rows);
        const QImage image = GridPictures::bitmapPicture({});
        const int p = GridPictures::bitmapPitch;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Lines lie on every multiple of the pitch, including the last one at cells ×
                // pitch. The !line guard keeps that last row and column from indexing past the end
                // of rows.
                const bool line = x % p == 0 || y % p == 0;
                const bool block = !line && rows.at(y / p).at(x / p) == QLatin1Char('#');
                const QRgb expected = line || block ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                if (image.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
    }

    // A freeform grid shows a 23 x 23 outline round each white cell and nothing else.
    void freeformOutlines()
    {
        Globals::reset();
        // Only the top-left three rows by two columns hold single letters: (1,1), (1,2), (2,2) and
        // (3,1).
        GridPicture::load({"ab#....", "#c#....", "d......", "#######", "#######", "#######", "#######"});
        // Only the white cells of the picture's letters count: the dots are made blocks here.
        for (int r = 1; r <= 7; ++r)
            for (int c = 1; c <= 7; ++c)
                Globals::filled(r, c) =
                    Globals::word_grid(r, c).size() != 1 || !Globals::word_grid(r, c).at(0).isLetter();
        // Set after the filled flags, so the crop follows the open cells: column 2 and row 3 give
        // 2 × 22 + 1 = 45 by 3 × 22 + 1 = 67.
        Globals::freeform = true;
        const QImage image = GridPictures::bitmapPicture({});
        QCOMPARE(image.size(), QSize(45, 67));
        const int p = GridPictures::bitmapPitch;
        auto onOutline = [&](int x, int y) {
            // Open cells only occur in rows 1–3 and columns 1–2, so the search stops there. A
            // pixel shared by two touching outlines is found through either cell.
            for (int r = 1; r <= 3; ++r)
                for (int c = 1; c <= 2; ++c) {
                    if (Globals::filled(r, c))
                        continue;
                    const int left = (c - 1) * p, top = (r - 1) * p;
                    const bool inside = x >= left && x <= left + p && y >= top && y <= top + p;
                    // The outline covers all four edges from left to left + p inclusive, 23 pixels
                    // a side with the pitch of 22.
                    if (inside && (x == left || x == left + p || y == top || y == top + p))
                        return true;
                }
            return false;
        };
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (dark(image, x, y) != onOutline(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
    }

    // Numbers where the grid is numbered; letters only where a word starts and only when asked.
    void numbersAndLetters_data()
    {
        QTest::addColumn<bool>("letters");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("number");
        QTest::addColumn<bool>("letter");

        // (1,1) starts both words, (2,2) holds a letter but starts nothing, (1,4) starts words with no
        // letter yet, (2,1) starts an across word.
        QTest::newRow("letters, both start") << true << 1 << 1 << true << true;
        QTest::newRow("letters, no start") << true << 2 << 2 << false << false;
        // Cell (1,4) starts the across word in columns 4–7 and the down word in rows 1–3 but holds
        // '.', so the test only asks that something is inked there.
        QTest::newRow("letters, empty start shows a dot") << true << 1 << 4 << true << true;
        QTest::newRow("letters, across start") << true << 2 << 1 << true << true;
        QTest::newRow("no letters, both start") << false << 1 << 1 << true << false;
        QTest::newRow("no letters, across start") << false << 2 << 1 << true << false;
    }

    void numbersAndLetters()
    {
        QFETCH(bool, letters);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, number);
        QFETCH(bool, letter);
        // The 3 × 3 corner spells "car" across and down from (1,1). Cell (2,2) lies inside the
        // across word that starts at (2,1) and the down word that starts at (1,2).
        GridPicture::loadNumbered(
            {"ca#....", "at#....", "rr#....", "#######", "....#..", ".......", "....#.."});
        // The options give whether letters are wanted and the font name for letters.
        const QImage image = GridPictures::bitmapPicture({letters, QStringLiteral("Helvetica")});
        QCOMPARE(inked(image, row, column, numberArea), number);
        QCOMPARE(inked(image, row, column, letterArea), letter);
    }

    void unnumberedGridHasNoNumbers()
    {
        Globals::reset();
        GridPicture::load(GridPicture::uniform(7, QLatin1Char('.')));
        const QImage image = GridPictures::bitmapPicture({});
        for (int r = 1; r <= 7; ++r)
            for (int c = 1; c <= 7; ++c)
                QVERIFY(!inked(image, r, c, numberArea));
        // A 7 × 7 open grid has 8 horizontal and 8 vertical lines. Without numbers or blocks it
        // has nothing else.
        QCOMPARE(GridPictures::vectorPicture({}).shapes.size(), 16);
    }

    // "1" and "10" begin with the same digit at the same point.
    void twoDigitNumberStartsWhereOneDigitDoes()
    {
        GridPicture::loadNumbered(GridPicture::uniform(7, QLatin1Char('.')));
        QCOMPARE(Globals::numbers(1, 1), 1);
        // Row 1 takes numbers 1–7, and rows 2 and 3 start words only at column 1, which makes
        // (4,1) number 10.
        QCOMPARE(Globals::numbers(4, 1), 10);
        const QImage image = GridPictures::bitmapPicture({});
        QVERIFY(firstNumberColumn(image, 1, 1) > 0);
        // Equal first ink columns mean a number is left-aligned in its cell rather than centred.
        QCOMPARE(firstNumberColumn(image, 4, 1), firstNumberColumn(image, 1, 1));
    }

    // The letters follow the chosen font; the numbers keep theirs.
    void letterFontChangesOnlyLetters()
    {
        GridPicture::loadNumbered(
            {"wm#....", "mw#....", "wm#....", "#######", "....#..", ".......", "....#.."});
        const QImage sans = GridPictures::bitmapPicture({true, QStringLiteral("Helvetica")});
        const QImage mono = GridPictures::bitmapPicture({true, QStringLiteral("Courier")});
        const int p = GridPictures::bitmapPitch;
        auto cellArea = [&](int row, int column, const QRect &area) {
            return sans.copy(area.translated((column - 1) * p, (row - 1) * p)) ==
                   mono.copy(area.translated((column - 1) * p, (row - 1) * p));
        };
        // The number area must match pixel for pixel across the two letter fonts, while the letter
        // area must not.
        QVERIFY(cellArea(1, 1, numberArea));
        QVERIFY(!cellArea(1, 1, letterArea));

        const VectorPicture picture = GridPictures::vectorPicture({true, QStringLiteral("Courier")});
        for (const VectorShape &shape : picture.shapes)
            if (shape.kind == VectorShape::Kind::String)
                QCOMPARE(shape.textFont, shape.textSize == GridPictures::vectorLetterSize
                                             ? QStringLiteral("Courier")
                                             : GridPictures::vectorNumberFont);
    }

    // Horizontal lines from the top, vertical lines from the left, blocks, numbers, letters; each group
    // row by row.
    void vectorShapes()
    {
        GridPicture::loadNumbered(
            {"ab#....", ".......", "#......", ".......", ".......", ".......", "......#"});
        // Set after loading, so (1,4) holds two characters, which appear uppercased as "CH".
        Globals::word_grid(1, 4) = QStringLiteral("ch");
        const QStringList shapes = describe(GridPictures::vectorPicture({true, QStringLiteral("Courier")}));
        // Lines span 0 to 175 in steps of 25. Rectangle positions read as cell centres, so the
        // block at row 1, column 3 gives 62.5,12.5. Numbers sit at 5,8 and letters at 14,22 from a
        // cell's corner, so column 4 puts its letter at 89.
        const QStringList expectedStart{
            "line 0,0 175,0",
            "line 0,25 175,25",
            "line 0,50 175,50",
            "line 0,75 175,75",
            "line 0,100 175,100",
            "line 0,125 175,125",
            "line 0,150 175,150",
            "line 0,175 175,175",
            "line 0,0 0,175",
            "line 25,0 25,175",
            "line 50,0 50,175",
            "line 75,0 75,175",
            "line 100,0 100,175",
            "line 125,0 125,175",
            "line 150,0 150,175",
            "line 175,0 175,175",
            "rect 62.5,12.5 25x25 turn 0 fill #000000 100 border #000000 100 0",
            "rect 12.5,62.5 25x25 turn 0 fill #000000 100 border #000000 100 0",
            "rect 162.5,162.5 25x25 turn 0 fill #000000 100 border #000000 100 0",
            "text Times 8 5,8 1",
            "text Times 8 30,8 2",
            "text Times 8 80,8 3",
        };
        QCOMPARE(shapes.mid(0, expectedStart.size()), expectedStart);
        // Row 1 starts words at columns 1, 2 and 4 to 7, numbered 1–6. Row 2 continues with 7 at
        // column 1 and 8 at column 3, below the block.
        QVERIFY(shapes.contains(QStringLiteral("text Times 8 5,33 7")));
        QVERIFY(shapes.contains(QStringLiteral("text Times 8 55,33 8")));
        const QStringList letters = shapes.filter(QStringLiteral("text Courier"));
        // A letter shows on every cell that starts a word, across or down, including (1,5), whose
        // '.' is drawn as a dot.
        QCOMPARE(letters.mid(0, 4), (QStringList{"text Courier 18 14,22 A", "text Courier 18 39,22 B",
                                                 "text Courier 18 89,22 CH", "text Courier 18 114,22 ."}));
        // Letters form the last group of shapes.
        QCOMPARE(shapes.last(), letters.last());
    }

    // The bytes of both pictures, pinned from the pictures as they have always been drawn.
    void exportedBytes_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("freeform");
        QTest::addColumn<bool>("lettersWanted");
        QTest::addColumn<QByteArray>("bitmapPict");
        QTest::addColumn<QByteArray>("vectorPict");

        // Each digest covers the whole encoded PICT, so any change in pixels, shape order, fonts
        // or encoding alters it.
        QTest::newRow("15, no letters") << letteredLattice(15, 4) << false << false
                                        << QByteArray("1cb443b30cdb7ed4765ec11e262c4769c2f1a217")
                                        << QByteArray("a363ba8477b6f57235eff498fd6cda45837990ef");
        QTest::newRow("15, letters") << letteredLattice(15, 4) << false << true
                                     << QByteArray("c3e16733e45c1859be20757862f81839412ec4c7")
                                     << QByteArray("d05384d9a1f8bdf53988d83e91268d5ffcfce5fe");
        QTest::newRow("freeform island, no letters")
            << GridPicture::freeformIsland() << true << false
            << QByteArray("42ae47e3e8fe6b05355f88dd105131b28dfdd1e8")
            << QByteArray("804b6ebf155f32abe096518aebde2fc9e1e29930");
        QTest::newRow("freeform island, letters") << GridPicture::freeformIsland() << true << true
                                                  << QByteArray("2e2b2281ef2f7d892f4f17c069d125c867e9f4fd")
                                                  << QByteArray("630e0bc724a54629aec5dbf8d8055c8ac0071df4");
        QTest::newRow("freeform without a white cell")
            << GridPicture::uniform(5, QLatin1Char('#')) << true << true
            << QByteArray("6ce8a3bea75340c275cf46e2219c770e0952c617")
            << QByteArray("a1da3553e46435635fa6da7d54bf18bec3c1ef4c");
        QTest::newRow("33, no letters") << letteredLattice(33, 3) << false << false
                                        << QByteArray("6ca0f4e34322c09de81ce673494393eaa753a30a")
                                        << QByteArray("ab2bcb0aa44d1e504fe266b593e93c0133f1d1d0");
        QTest::newRow("33, letters") << letteredLattice(33, 3) << false << true
                                     << QByteArray("b9aaec1432ab72a895a9026eaa1baef94dff3cf0")
                                     << QByteArray("1d0bbd834f7700498b891d34d223e3b25e76f6d6");
        QTest::newRow("33 freeform, letters") << letteredLattice(33, 2) << true << true
                                              << QByteArray("2f34dd76643d337b3a9be4aa9285d38b93c3a7ca")
                                              << QByteArray("67ea679dc1ca74c47aaaa5b3d41c9460dc4d0de8");
    }

    void exportedBytes()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, freeform);
        QFETCH(bool, lettersWanted);
        QFETCH(QByteArray, bitmapPict);
        QFETCH(QByteArray, vectorPict);
        GridPicture::loadNumbered(rows, freeform);
        const GridPictures::Options options{lettersWanted, QStringLiteral("Helvetica")};
        const std::optional<QByteArray> bitmap =
            PictureFormats::encode(GridPictures::bitmapPicture(options), PictureFormats::Format::Pict);
        // encode returns no value when it fails, so presence is checked before the dereference.
        QVERIFY(bitmap);
        QCOMPARE(sha1(*bitmap), bitmapPict);
        QCOMPARE(sha1(PictWriter::vectorPict(GridPictures::vectorPicture(options))), vectorPict);
    }

    void vectorFreeformOutlines()
    {
        Globals::reset();
        // Opening (1,2) and (2,1) in an all-block grid leaves a freeform grid of two cells, and
        // only (1,2) gets a number and a letter.
        GridPicture::load(GridPicture::uniform(7, QLatin1Char('#')));
        Globals::filled(1, 2) = false;
        Globals::filled(2, 1) = false;
        Globals::word_grid(1, 2) = QStringLiteral("x");
        Globals::direction(1, 2) = 1;
        Globals::numbers(1, 2) = 1;
        Globals::freeform = true;
        // Freeform draws no grid lines. Each open cell is an unfilled rectangle with a border of
        // width 1, centred at 37.5,12.5 and 12.5,37.5.
        QCOMPARE(describe(GridPictures::vectorPicture({true, QStringLiteral("Courier")})),
                 (QStringList{"rect 37.5,12.5 25x25 turn 0 fill #000000 0 border #000000 100 1",
                              "rect 12.5,37.5 25x25 turn 0 fill #000000 0 border #000000 100 1",
                              "text Times 8 30,8 1", "text Courier 18 39,22 X"}));
        // Without letters, only the two rectangles and the number remain.
        QCOMPARE(describe(GridPictures::vectorPicture({false, QStringLiteral("Courier")})).size(), 3);
    }
};

// QTEST_MAIN supplies main() and runs every private slot. The moc include that follows is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestGridPictures)
#include "tst_grid_pictures.moc"
