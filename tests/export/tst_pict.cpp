/*
 * Tests the PICT export in three ways. PictWriter's row packing is checked against hand-built
 * expected bytes. The bitmap and vector pictures are parsed back by the tests' PictReader. Where
 * ImageMagick is installed, the written files are also run through that external converter. Grid
 * cases go through GridPicture::loadNumbered, which fills shared state that the GridPictures
 * drawing calls then read, so each load must come before its drawing call. The JPEG test checks
 * only that an encoded grid reopens at the size it was drawn.
 */
#include "GridPicture.h"
#include "PictReader.h"
#include "TestFiles.h"
#include "export/GridPictures.h"
#include "export/PictWriter.h"
#include "export/PictureFormats.h"
#include "model/Globals.h"
#include "model/GridMethods.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <tuple>

namespace {

// An image of the width whose rows mix runs and single pixels.
QImage patterned(int width, int height)
{
    // Format_RGB555 stores each pixel as one 16-bit word with five bits per component, so the loop
    // below can write words straight into the scan lines.
    QImage image(width, height, QImage::Format_RGB555);
    for (int y = 0; y < height; ++y) {
        // Rows are written through raw word pointers, and scanLine gives each row its own start,
        // so any padding at the ends of rows never shifts a pixel.
        auto *line = reinterpret_cast<quint16 *>(image.scanLine(y));
        // x / (1 + y % 5) makes runs whose length cycles with the row: row 0 has no two pixels
        // alike, and row 4 repeats each value five times. The unsigned multiply wraps modulo 2^32,
        // and % 0x8000 keeps each word within the 15 bits that RGB555 holds. Example: y = 2 and x
        // = 0..2 all give (0 + 2) % 0x8000 = 2.
        for (int x = 0; x < width; ++x)
            line[x] = quint16(((x / (1 + y % 5)) * 2654435761u + y) % 0x8000);
    }
    return image;
}

// Grids, each loaded on the fill page and drawn as the bitmap export draws it.
struct GridCase
{
    // The grid's cells, one string per row, handed to GridPicture::loadNumbered.
    QStringList rows;
    // freeform goes to loadNumbered; letters fills the first field of the options given to the
    // drawing call.
    bool freeform = false;
    bool letters = true;
};

QImage gridBitmap(const GridCase &grid)
{
    // The load fills state that the drawing call below reads, so the two must stay in this order
    // with no other load between them.
    GridPicture::loadNumbered(grid.rows, grid.freeform);
    return GridPictures::bitmapPicture({grid.letters, QStringLiteral("Helvetica")});
}

QStringList lettered(int n)
{
    // Starts from an n × n grid of '.' and then overwrites every cell, so none of the filler
    // survives.
    QStringList rows = GridPicture::uniform(n, QLatin1Char('.'));
    // (r·7 + c·3) % 11 == 0 scatters '#' blocks through the grid, and every other cell gets a
    // letter that cycles a–z with r + c. Example: (0,0) is a block, (1,5) is a block since 7 + 15
    // = 22, and (1,1) gets 'c'.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if ((r * 7 + c * 3) % 11 == 0)
                rows[r][c] = QLatin1Char('#');
            else
                rows[r][c] = QChar(u'a' + (r + c) % 26);
    return rows;
}

// A freeform grid whose white cells reach the column, so its bitmap is column x 22 + 1 pixels wide.
QStringList reachingColumn(int n, int column)
{
    // Every cell is a block except the first `column` cells of row 1, which take 'q'. So n must be
    // at least 2 and column at most n.
    QStringList rows = GridPicture::uniform(n, QLatin1Char('#'));
    for (int c = 0; c < column; ++c)
        rows[1][c] = QLatin1Char('q');
    return rows;
}

QString imageMagick()
{
    // A convert-im6.q16 found on PATH is preferred, then the fixed /usr/bin/convert. An empty
    // string means neither exists, and the ImageMagick tests take that as the cue to skip.
    const QString named = QStandardPaths::findExecutable(QStringLiteral("convert-im6.q16"));
    if (!named.isEmpty())
        return named;
    return QFile::exists(QStringLiteral("/usr/bin/convert")) ? QStringLiteral("/usr/bin/convert") : QString();
}

// Converts a PICT file to PNG with ImageMagick; the error output when it fails.
bool convertToPng(const QString &pict, const QString &png, QString &errors)
{
    QProcess process;
    // The PICT: and PNG24: prefixes make ImageMagick read the input as PICT whatever its name and
    // write a 24-bit PNG.
    process.start(imageMagick(), {QStringLiteral("PICT:") + pict, QStringLiteral("PNG24:") + png});
    // A process that does not finish within 60 s, or fails to start, is reported with this fixed
    // message.
    if (!process.waitForFinished(60000)) {
        errors = QStringLiteral("did not finish");
        return false;
    }
    errors = QString::fromLocal8Bit(process.readAllStandardError());
    // Success needs a normal exit, code 0 and an empty error stream, so a warning printed
    // alongside exit code 0 still fails the test.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && errors.isEmpty();
}

// The image's colours at the 5 bits per component that 16-bit pixels hold.
QList<quint16> fiveBit(const QImage &image)
{
    // Converting to RGB32 first lets pixel() return 8-bit components whatever the source format.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QList<quint16> pixels;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            // Each component's top five bits are packed in the RGB555 layout, so images that
            // differ only in how 5-bit values were widened to 8 bits compare equal. Example: red
            // 255 gives (255 >> 3) << 10 = 0x7C00.
            pixels.append(quint16(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3)));
        }
    return pixels;
}

} // namespace

// Registers GridCase with Qt's meta-type system, so a data table can hold it in a column and
// QFETCH can read it back.
Q_DECLARE_METATYPE(GridCase)

class TestPict : public QObject
{
    Q_OBJECT

private slots:
    void packRow_data()
    {
        QTest::addColumn<QList<quint16>>("pixels");
        QTest::addColumn<QByteArray>("packed");

        // Each expected stream is a count byte followed by 16-bit words, high byte first. A
        // literal run of n words starts with n − 1, so 0x00 for one pixel. A repeat of n words
        // starts with 257 − n, so 0xFE for three, followed by the word once.
        QTest::newRow("one pixel") << QList<quint16>{0x7FFF} << QByteArray::fromHex("007fff");
        QTest::newRow("two alike stay literal") << QList<quint16>{5, 5} << QByteArray::fromHex("0100050005");
        QTest::newRow("three alike repeat") << QList<quint16>{5, 5, 5} << QByteArray::fromHex("fe0005");
        QTest::newRow("literal then repeat") << QList<quint16>{1, 2, 7, 7, 7, 7}
                                             << QByteArray::fromHex("0100010002"
                                                                    "fd0007");
        QTest::newRow("repeat then literal") << QList<quint16>{7, 7, 7, 1, 2}
                                             << QByteArray::fromHex("fe0007"
                                                                    "0100010002");
        // The 130 equal words make one repeat of 128 (0x81), and the two left over stay literal
        // (0x01).
        QTest::newRow("a run of 130 splits at 128") << QList<quint16>(130, 0x1234)
                                                    << QByteArray::fromHex("811234"
                                                                           "0112341234");
        // The expected stream for the words 0..128 is built alongside them. One count byte, 0x7f,
        // covers the first 128 words, and at i == 128 a second count byte covers the last single
        // word. Each word goes in as a zero high byte and i as the low byte, which holds since i
        // never exceeds 128.
        QList<quint16> distinct;
        QByteArray distinctPacked = QByteArray::fromHex("7f");
        for (int i = 0; i < 129; ++i) {
            distinct.append(quint16(i));
            if (i == 128)
                distinctPacked += QByteArray::fromHex("00");
            distinctPacked += char(0);
            distinctPacked += char(i);
        }
        QTest::newRow("129 different split at 128") << distinct << distinctPacked;
    }

    void packRow()
    {
        QFETCH(QList<quint16>, pixels);
        QFETCH(QByteArray, packed);
        // Packing is checked against the expected bytes first; comparing hex strings makes a
        // failure print the differing bytes in hex.
        QCOMPARE(PictWriter::packRow(pixels.constData(), int(pixels.size())).toHex(), packed.toHex());
        QList<quint16> row;
        // The tests' reader then unpacks the same expected bytes to exactly the given number of
        // pixels, so every case checks both directions.
        QVERIFY(PictReader::unpackRow(packed, int(pixels.size()), row));
        QCOMPARE(row, pixels);
    }

    // Header, frame, opcodes and every pixel of the block, read back by the tests' reader.
    void bitmapPict_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("packType");
        QTest::addColumn<int>("rowBytes");

        // Grid bitmaps are n × 22 + 1 pixels wide at two bytes a pixel. So 7 gives 155 pixels and
        // rowBytes 310, 15 gives 331 and 662, and 33 gives 727 and 1454.
        QTest::newRow("7 x 7 grid") << gridBitmap({GridPicture::uniform(7, QLatin1Char('.'))}) << 3 << 310;
        QTest::newRow("15 x 15 grid with letters") << gridBitmap({lettered(15)}) << 3 << 662;
        QTest::newRow("33 x 33 grid with letters") << gridBitmap({lettered(33)}) << 3 << 1454;
        // An all-block freeform grid draws as a single pixel, so rowBytes is 2; like the 3-wide
        // image it is stored with packType 1.
        QTest::newRow("freeform, 1 x 1")
            << gridBitmap({GridPicture::uniform(7, QLatin1Char('#')), true}) << 1 << 2;
        QTest::newRow("freeform, 3 columns") << gridBitmap({reachingColumn(9, 3), true}) << 3 << 134;
        QTest::newRow("freeform, 5 columns") << gridBitmap({reachingColumn(9, 5), true}) << 3 << 252;
        QTest::newRow("freeform, 6 columns") << gridBitmap({reachingColumn(9, 6), true}) << 3 << 266;
        QTest::newRow("3 pixels wide, rows unpacked") << patterned(3, 5) << 1 << 6;
        QTest::newRow("4 pixels wide, rows packed") << patterned(4, 5) << 3 << 8;
        // Up to 100 pixels, rowBytes is twice the width. From 101 to 125 pixels the table expects
        // rows padded to 126 pixels, rowBytes 252. The freeform 5-column grid (111 pixels) falls
        // in that band, while 6 columns (133 pixels) give an unpadded 266.
        QTest::newRow("100 wide, one-byte row lengths") << patterned(100, 9) << 3 << 200;
        QTest::newRow("101 wide, padded to two-byte row lengths") << patterned(101, 9) << 3 << 252;
        QTest::newRow("125 wide, padded") << patterned(125, 9) << 3 << 252;
        QTest::newRow("126 wide, two-byte row lengths") << patterned(126, 9) << 3 << 252;
        // An RGB32 source must come out as the same words that converting it to RGB555 gives,
        // which the pixel comparison checks.
        QTest::newRow("RGB32 is converted")
            << patterned(40, 4).convertToFormat(QImage::Format_RGB32) << 3 << 80;
    }

    void bitmapPict()
    {
        QFETCH(QImage, image);
        QFETCH(int, packType);
        QFETCH(int, rowBytes);
        const QByteArray bytes = PictWriter::bitmapPict(image);
        const PictReader pict(bytes);
        QVERIFY2(pict.ok(), qPrintable(pict.error()));
        // The size field must count the bytes after the first 512. The quint16 cast compares that
        // count modulo 65536.
        QCOMPARE(pict.sizeField(), quint16(bytes.size() - 512));
        QCOMPARE(pict.frame(), QRect(QPoint(0, 0), image.size()));
        QCOMPARE(pict.opcodes(), (QList<quint16>{0x0C00, 0x001E, 0x0001, 0x009A, 0x00FF}));
        QCOMPARE(pict.pixelBounds(), QRect(QPoint(0, 0), image.size()));
        QCOMPARE(pict.rowBytes(), rowBytes);
        QCOMPARE(pict.packType(), packType);
        QCOMPARE(pict.pixelSize(), 16);
        // Every pixel word in the block must equal the source's words after conversion to RGB555.
        QCOMPARE(pict.pixels(), PictReader::imageWords(image.convertToFormat(QImage::Format_RGB555)));
    }

    // The vector picture's shapes as QuickDraw draws them: colours and pens set only when they change.
    void vectorPict()
    {
        // Builds a shape with only its kind and position set, so every other member keeps
        // VectorShape's defaults unless the caller sets it.
        auto shape = [](VectorShape::Kind kind, double x, double y) {
            VectorShape made;
            made.kind = kind;
            made.x = x;
            made.y = y;
            return made;
        };
        VectorPicture picture;
        picture.size = QSize(51, 26);
        // Two horizontal lines across the full 51-pixel width, one at the top row and one at the
        // bottom row (y 25).
        for (int y : {0, 25}) {
            VectorShape line = shape(VectorShape::Kind::Line, 0, y);
            line.x2 = 50;
            line.y2 = y;
            picture.shapes.append(line);
        }
        // Shape positions are centres: a 25 × 25 block centred on 12.5,12.5 is expected as 'paint
        // 0,0 25x25'. With borderWidth 0 it gets no frame.
        VectorShape block = shape(VectorShape::Kind::Rectangle, 12.5, 12.5);
        block.width = block.height = 25;
        block.borderWidth = 0;
        picture.shapes.append(block);
        // The outline copies the block and changes its centre, fill, border and colour. The
        // expected 'frame 25,0 27x27 pen 2' shows the frame growing by the border width, 25 + 2.
        VectorShape outline = block;
        outline.x = 37.5;
        outline.fill = 0;
        outline.borderWidth = 2;
        outline.borderColor = QColor(255, 0, 0);
        picture.shapes.append(outline);
        // Each tuple is a text, its font, its size and the x of its centre. Size-8 texts sit at y
        // 8 and size-18 texts at y 22, both here and in the expected entries.
        const QList<std::tuple<QString, QString, int, double>> texts{{"1", "Times", 8, 5},
                                                                     {"12", "Times", 8, 30},
                                                                     {"W", "Courier", 18, 14},
                                                                     {"IT", "Courier", 18, 39}};
        for (const auto &[text, font, size, x] : texts) {
            VectorShape string = shape(VectorShape::Kind::String, x, size == 8 ? 8 : 22);
            string.text = text;
            string.textFont = font;
            string.textSize = size;
            picture.shapes.append(string);
        }

        const QByteArray bytes = PictWriter::vectorPict(picture);
        const PictReader pict(bytes);
        QVERIFY2(pict.ok(), qPrintable(pict.error()));
        QCOMPARE(pict.sizeField(), quint16(bytes.size() - 512));
        QCOMPARE(pict.frame(), QRect(0, 0, 51, 26));
        QCOMPARE(pict.opcodes().first(), quint16(0x0C00));
        QCOMPARE(pict.opcodes().last(), quint16(0x00FF));
        // A copy, since each text entry found is overwritten below before the whole list is
        // compared.
        QStringList drawing = pict.drawing();
        // A text starts left of its shape's point by half its width.
        for (const auto &[text, font, size, x] : texts) {
            const QString prefix = QStringLiteral("text %1 %2 ").arg(font).arg(size);
            const QString suffix = QStringLiteral(",%1 %2").arg(size == 8 ? 8 : 22).arg(text);
            const auto found = std::find_if(drawing.begin(), drawing.end(), [&](const QString &entry) {
                return entry.startsWith(prefix) && entry.endsWith(suffix);
            });
            QVERIFY2(found != drawing.end(), qPrintable(prefix + suffix));
            // The left edge is the number between the prefix and the first comma. Example: '1' in
            // Times 8 centred at 5 must start between −3 and 5, both exclusive. The entry's x is
            // then replaced by '<x>', so the exact left, which depends on font metrics, stays out
            // of the full comparison.
            const int left = found->mid(prefix.size()).section(QLatin1Char(','), 0, 0).toInt();
            QVERIFY2(left < x && left > x - size, qPrintable(*found));
            *found = prefix + QStringLiteral("<x>") + suffix;
        }
        // Colour appears only where it changes: black before the lines, red before the framed
        // outline, and black again before the texts.
        QCOMPARE(drawing, (QStringList{
                              "colour 0,0,0",
                              "line 0,0 50,0",
                              "line 0,25 50,25",
                              "paint 0,0 25x25",
                              "colour 255,0,0",
                              "frame 25,0 27x27 pen 2",
                              "colour 0,0,0",
                              "text Times 8 <x>,8 1",
                              "text Times 8 <x>,8 12",
                              "text Courier 18 <x>,22 W",
                              "text Courier 18 <x>,22 IT",
                          }));
    }

    // ImageMagick reads the bitmap PICT to the same pixels as the PNG export holds.
    void imageMagickReadsBitmap_data()
    {
        QTest::addColumn<GridCase>("grid");
        QTest::newRow("7") << GridCase{GridPicture::uniform(7, QLatin1Char('.'))};
        QTest::newRow("15 with letters") << GridCase{lettered(15)};
        QTest::newRow("33 with letters") << GridCase{lettered(33)};
        QTest::newRow("freeform, 5 columns") << GridCase{reachingColumn(9, 5), true};
        QTest::newRow("freeform, 1 x 1") << GridCase{GridPicture::uniform(7, QLatin1Char('#')), true};
    }

    void imageMagickReadsBitmap()
    {
        QFETCH(GridCase, grid);
        // Without an ImageMagick binary the row is skipped, not failed.
        if (imageMagick().isEmpty())
            QSKIP("ImageMagick is not installed");
        QTemporaryDir folder;
        // The grid is loaded and drawn once, and both encodings below use this same image.
        const QImage image = gridBitmap(grid);
        const QString pict = folder.filePath(QStringLiteral("grid.pict"));
        const QString converted = folder.filePath(QStringLiteral("converted.png"));
        QVERIFY(TestFiles::writeFile(pict, *PictureFormats::encode(image, PictureFormats::Format::Pict)));
        QString errors;
        QVERIFY2(convertToPng(pict, converted, errors), qPrintable(errors));
        const QImage fromMagick(converted);
        // Size is compared before pixels, so a misread frame is reported as a size mismatch rather
        // than a pixel difference.
        QCOMPARE(fromMagick.size(), image.size());
        const QImage png =
            QImage::fromData(*PictureFormats::encode(image, PictureFormats::Format::Png), "png");
        // Compared at five bits per component: the PNG keeps 8 bits per component while the PICT's
        // 16-bit pixels hold 5, so only the top five bits can agree.
        QCOMPARE(fiveBit(fromMagick), fiveBit(png));
        // Ties the PNG export back to the bitmap's own words, so both sides of the comparison
        // above match the source.
        QCOMPARE(PictReader::imageWords(png.convertToFormat(QImage::Format_RGB555)),
                 PictReader::imageWords(image));
    }

    // ImageMagick draws no vector opcodes, but it walks the whole stream.
    void imageMagickParsesVector_data()
    {
        QTest::addColumn<GridCase>("grid");
        QTest::newRow("15 with letters") << GridCase{lettered(15)};
        QTest::newRow("7 without letters")
            << GridCase{GridPicture::uniform(7, QLatin1Char('.')), false, false};
        QTest::newRow("freeform with letters") << GridCase{lettered(9), true};
    }

    void imageMagickParsesVector()
    {
        QFETCH(GridCase, grid);
        if (imageMagick().isEmpty())
            QSKIP("ImageMagick is not installed");
        // The vector picture is drawn from the grid just loaded, so the load comes first. Only the
        // conversion's success and an empty error stream are checked; no pixels are compared.
        GridPicture::loadNumbered(grid.rows, grid.freeform);
        const VectorPicture picture = GridPictures::vectorPicture({grid.letters, QStringLiteral("Courier")});
        QTemporaryDir folder;
        const QString pict = folder.filePath(QStringLiteral("vector.pict"));
        QVERIFY(TestFiles::writeFile(pict, PictWriter::vectorPict(picture)));
        QString errors;
        QVERIFY2(convertToPng(pict, folder.filePath(QStringLiteral("vector.png")), errors),
                 qPrintable(errors));
    }

    void jpegOpensAtItsSize()
    {
        // A 21 × 21 grid draws 21 × 22 + 1 = 463 pixels square, the size at which the JPEG must
        // reopen.
        GridPicture::loadNumbered(lettered(21));
        const QImage image = GridPictures::bitmapPicture({true, QStringLiteral("Helvetica")});
        const auto bytes = PictureFormats::encode(image, PictureFormats::Format::Jpeg);
        QVERIFY(bytes);
        QCOMPARE(QImage::fromData(*bytes, "jpeg").size(), QSize(463, 463));
    }
};

QTEST_MAIN(TestPict)
#include "tst_pict.moc"
