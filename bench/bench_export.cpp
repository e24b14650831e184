// Drawing and encoding the grid pictures of a 33 x 33 grid with letters, against Qt's PNG encoding of
// the same bitmap. Neither side writes a file.
#include "../tests/export/PictReader.h"
#include "BenchGrid.h"
#include "export/GridPictures.h"
#include "export/PictWriter.h"
#include "model/GridMethods.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Timing
{
    double min = 0;
    double median = 0;
};

Timing measure(const char *name, int runs, const std::function<void()> &work)
{
    work();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    const Timing timing{times.front(), times[times.size() / 2]};
    std::printf("%-52s min %8.3f ms  median %8.3f ms  (%d runs)\n", name, timing.min, timing.median, runs);
    return timing;
}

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

    QByteArray sink;
    const Timing pngSave = measure("QImage::save as PNG (same bitmap)", runs, [&] { sink = png(image); });
    const Timing bitmapPict = measure("bitmap: draw + encode PICT", runs, [&] {
        sink = PictWriter::bitmapPict(GridPictures::bitmapPicture(options));
    });
    const Timing bitmapEncode =
        measure("bitmap: encode PICT only", runs, [&] { sink = PictWriter::bitmapPict(image); });
    const Timing vectorPict = measure("vector: build shapes + encode PICT", runs, [&] {
        sink = PictWriter::vectorPict(GridPictures::vectorPicture(options));
    });
    std::printf("bitmap draw + encode / PNG save: min %.2f  median %.2f\n", bitmapPict.min / pngSave.min,
                bitmapPict.median / pngSave.median);
    std::printf("bitmap encode only / PNG save:   min %.2f  median %.2f\n", bitmapEncode.min / pngSave.min,
                bitmapEncode.median / pngSave.median);
    std::printf("vector build + encode / PNG save: min %.2f  median %.2f\n", vectorPict.min / pngSave.min,
                vectorPict.median / pngSave.median);
    return 0;
}
