// Drawing and encoding the grid pictures of a 33 x 33 grid with letters, against Qt's PNG encoding of
// the same bitmap, taken in turn; min, median and max of each, and a verdict per picture. Neither side
// writes a file.
#include "../tests/export/PictReader.h"
#include "BenchGrid.h"
#include "BenchSupport.h"
#include "export/GridPictures.h"
#include "export/PictWriter.h"
#include "model/GridMethods.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdio>
#include <functional>

namespace {

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    setUpBenchGrid();
    gridMethods::number_the_grid();
    const GridPictures::Options options{true, QStringLiteral("Helvetica")};
    const int runs = 41;

    // Both sides must hold the same pixels.
    const QImage image = GridPictures::bitmapPicture(options);
    const PictReader bitmap(PictWriter::bitmapPict(image));
    const QImage fromPng = QImage::fromData(png(image), "png").convertToFormat(QImage::Format_RGB555);
    if (!bitmap.ok() || bitmap.pixels() != PictReader::imageWords(image) ||
        PictReader::imageWords(fromPng) != PictReader::imageWords(image)) {
        std::printf("the PICT and PNG pixels differ from the picture's\n");
        return 1;
    }
    const PictReader vector(PictWriter::vectorPict(GridPictures::vectorPicture(options)));
    if (!vector.ok() || vector.frame() != QRect(0, 0, 826, 826)) {
        std::printf("the vector PICT does not read back\n");
        return 1;
    }

    // Each picture beside Qt's PNG encoding of the same bitmap, taken in turn after one warm-up run of
    // each. The bitmap PICT's encoding alone is the like-for-like comparison, at most the floor; drawing
    // the grid and building the vector shapes are work the PNG floor does not do, so those rows may take
    // the floor or one frame (16 ms), whichever is longer.
    QByteArray floorSink;
    QByteArray sink;
    const std::function<void()> floor = [&] { floorSink = png(image); };
    bench::printLoad("at the start");
    std::printf("33 x 33 grid pictures, %d runs of each side\n", runs);
    const auto beside = [&](const char *what, const std::function<void()> &work, const bench::Goal &goal,
                            const std::function<bool()> &same) {
        floor();
        work();
        bench::printBeside(what, "floor: QImage::save as PNG (same bitmap)", bench::inTurn(floor, work, runs),
                           same(), goal);
    };
    const QByteArray expectedBitmap = PictWriter::bitmapPict(image);
    beside(
        "bitmap PICT: encode only", [&] { sink = PictWriter::bitmapPict(image); }, bench::Goal{1.0, 0},
        [&] { return sink == expectedBitmap; });
    beside(
        "bitmap PICT: draw + encode",
        [&] { sink = PictWriter::bitmapPict(GridPictures::bitmapPicture(options)); }, bench::Goal{1.0, 16.0},
        [&] { return sink == expectedBitmap; });
    const QByteArray expectedVector = PictWriter::vectorPict(GridPictures::vectorPicture(options));
    beside(
        "vector PICT: build shapes + encode",
        [&] { sink = PictWriter::vectorPict(GridPictures::vectorPicture(options)); }, bench::Goal{1.0, 16.0},
        [&] { return sink == expectedVector; });
    std::printf("PNG %lld bytes, bitmap PICT %lld bytes, vector PICT %lld bytes\n",
                static_cast<long long>(floorSink.size()), static_cast<long long>(expectedBitmap.size()),
                static_cast<long long>(expectedVector.size()));
    return bench::finishReporting();
}
