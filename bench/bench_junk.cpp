// Refusing junk just under each file kind's size limit: a document, a template and a clue file of
// 64 MB and preferences of 16 MB, each read by the program's own reader beside a plain bounded read
// of the same bytes (the floor), in the same loop. Goal: each reader within 10x the plain read, and
// its peak memory within 3x the file.
#include "BenchSupport.h"
#include "framework/BoundedFile.h"
#include "storage/CrosswordDocument.h"
#include "storage/XMLDictionary.h"
#include "templates/TemplateFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// The peak resident memory since the last reset, in kB; the reset makes the next figure one step's.
long peakKb()
{
    return bench::statusKb("VmHWM:");
}

bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Kinds of junk, each filling `size` bytes.
QByteArray junk(const QByteArray &kind, qint64 size)
{
    QByteArray bytes;
    bytes.reserve(size);
    if (kind == "random") {
        QRandomGenerator random(7);
        bytes.resize(size);
        random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
        return bytes;
    }
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    if (kind == "open entries") {
        // Well-formed entries that never close: refused only at the last byte.
        bytes = head;
        for (int i = 0; bytes.size() < size - 64; ++i)
            bytes += "\t<key>k" + QByteArray::number(i) + "</key>\n\t<string>some text</string>\n";
        return bytes;
    }
    if (kind == "open string") {
        bytes = head + "\t<key>k</key>\n\t<string>";
        bytes += QByteArray(size - bytes.size(), 'x');
        return bytes;
    }
    if (kind == "open arrays") {
        bytes = head + "\t<key>k</key>\n";
        while (bytes.size() < size - 16)
            bytes += "<array><string>x</string>";
        return bytes;
    }
    if (kind == "stray markup") {
        // Entries, then a tag no name can begin: refused where it stands, near the end.
        bytes = head;
        for (int i = 0; bytes.size() < size - 64; ++i)
            bytes += "\t<key>k" + QByteArray::number(i) + "</key>\n\t<string>some text</string>\n";
        bytes += "<<";
        return bytes;
    }
    if (kind == "tags") {
        while (bytes.size() < size - 8)
            bytes += "<a></a>";
        return bytes;
    }
    return bytes;
}

struct Reader
{
    const char *name;
    qint64 limit;
    std::function<bool(const QString &)> read; // true when the file was accepted
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 5;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("junk"));
    const bool canResetPeak = resetPeak();

    const Reader readers[] = {
        {"document", BoundedFile::documentLimit,
         [](const QString &file) { return CrosswordDocument::read(file).has_value(); }},
        {"template", BoundedFile::documentLimit,
         [](const QString &file) { return TemplateFile::read(file).has_value(); }},
        {"clue file", BoundedFile::clueFileLimit,
         [](const QString &file) {
             return XMLDictionary::LoadXML(PlistDict::create(), file, BoundedFile::clueFileLimit);
         }},
        {"preferences", BoundedFile::preferencesLimit,
         [](const QString &file) {
             return XMLDictionary::LoadXML(PlistDict::create(), file, BoundedFile::preferencesLimit);
         }},
    };
    const QByteArray kinds[] = {"random",      "open entries", "open string",
                                "open arrays", "stray markup", "tags"};

    std::printf("Junk refused by each reader, %d runs each, beside a plain read of the same file\n", runs);
    bench::printLoad("at the start");
    if (!canResetPeak)
        std::printf("  (peak memory cannot be reset here: the figures are the process's peak)\n");
    bool allMet = true;
    bool allSame = true;
    for (const Reader &reader : readers) {
        for (const QByteArray &kind : kinds) {
            const QByteArray bytes = junk(kind, reader.limit - 1);
            {
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
                    std::printf("FAILED: cannot write %s\n", qPrintable(path));
                    return 1;
                }
            }
            QList<double> floorMs;
            QList<double> readerMs;
            long peak = 0;
            bool same = true;
            for (int run = 0; run < runs; ++run) {
                floorMs += bench::samplesMs(
                    [&] {
                        same = same && BoundedFile::read(path, reader.limit).bytes.size() == bytes.size();
                    },
                    1);
                resetPeak();
                const long before = peakKb();
                bool accepted = true;
                readerMs += bench::samplesMs([&] { accepted = reader.read(path); }, 1);
                peak = std::max(peak, peakKb() - (canResetPeak ? before : 0));
                same = same && !accepted; // every run refuses the junk
            }
            const bench::Figures floor = bench::figures(floorMs);
            const bench::Figures measured = bench::figures(readerMs);
            const double fileKb = double(bytes.size()) / 1024;
            const bool met = measured.median <= 10 * floor.median && peak <= 3 * fileKb;
            allMet = allMet && met;
            allSame = allSame && same;
            const QByteArray label = QByteArray(reader.name) + ", " + kind;
            std::printf("  %-28s floor min %8.1f med %8.1f max %8.1f ms | reader min %8.1f med %8.1f max "
                        "%8.1f ms (%5.1fx) | peak %7.1f MB (%4.2fx file)%s%s\n",
                        label.constData(), floor.min, floor.median,
                        *std::max_element(floorMs.begin(), floorMs.end()), measured.min, measured.median,
                        *std::max_element(readerMs.begin(), readerMs.end()), measured.median / floor.median,
                        double(peak) / 1024, double(peak) / fileKb, met ? "" : "  MISSED",
                        same ? "" : "  DIFFERENT RESULT");
        }
    }
    std::printf("verdict: %s (goal: each reader within 10x the plain read, peak memory within 3x the "
                "file)%s\n",
                allMet ? "MET" : "NOT MET", allSame ? "" : "; some runs did not refuse the junk");
    bench::printLoad("at the end");
    return allMet && allSame ? 0 : 1;
}
