// Refusing junk just under each file kind's size limit: a document, a template and a clue file of
// 64 MB and preferences of 16 MB, each read by the program's own reader beside a plain bounded read
// of the same bytes (the floor), in the same loop. Then well-formed files of the same sizes that hold
// one huge value each, which the reader either reads or refuses with its reason, and files full of texts
// of the longest length the reader takes. Goal: each reader within 10x the plain read, and its peak
// memory within 3x the file.
#include "BenchSupport.h"
#include "framework/BoundedFile.h"
#include "storage/CrosswordDocument.h"
#include "storage/PlistLimits.h"
#include "storage/XMLDictionary.h"
#include "templates/TemplateFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <optional>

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

// A well-formed property list of `size` bytes whose one entry, under the key, holds a huge value of
// a kind (or, for "texts at the limit", many such entries); the value's content is padded out so that
// the file has exactly that size.
QByteArray large(const QByteArray &kind, const QByteArray &key, qint64 size)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                            "<plist version=\"1.0\">\n<dict>\n";
    const QByteArray tail = "\n</dict>\n</plist>\n";
    QByteArray open = "\t<key>" + key + "</key>\n\t<string>";
    QByteArray close = "</string>";
    QByteArray unit = "x";
    if (kind == "huge key") {
        open = "\t<key>";
        close = "</key>\n\t<string>text</string>";
    } else if (kind == "huge accented string") {
        unit = "\xC3\xA9"; // é
    } else if (kind == "huge string of references") {
        unit = "&amp;";
    } else if (kind == "huge integer") {
        open = "\t<key>" + key + "</key>\n\t<integer>";
        close = "</integer>";
        unit = "9";
    } else if (kind == "huge real") {
        open = "\t<key>" + key + "</key>\n\t<real>1.";
        close = "</real>";
        unit = "5";
    } else if (kind == "huge date") {
        open = "\t<key>" + key + "</key>\n\t<date>2024-01-02T03:04:05Z";
        close = "</date>";
        unit = " ";
    } else if (kind == "huge string in CDATA") {
        open = "\t<key>" + key + "</key>\n\t<string><![CDATA[";
        close = "]]></string>";
    } else if (kind == "texts at the limit") {
        // As many texts of the longest length read as the file holds, the last one filling it up: the
        // most a file of that size can make the reader keep.
        QByteArray bytes = head;
        const QByteArray longest(PlistLimits::textCharacters, 'x');
        for (int i = 0;; ++i) {
            const QByteArray entryOpen = "\t<key>" + key + QByteArray::number(i) + "</key>\n\t<string>";
            const qint64 room = size - bytes.size() - entryOpen.size() - close.size() - 1 - tail.size();
            if (room <= 0) {
                bytes += QByteArray(size - bytes.size() - tail.size(), '\n');
                break;
            }
            bytes += entryOpen + longest.left(room) + close + '\n';
        }
        return bytes + tail;
    } else if (kind == "huge string in UTF-16") {
        // The same text in UTF-16 with a byte order mark: half as many characters, two bytes each.
        const QByteArray text = large("huge string", key, (size - 2) / 2 - 1)
                                    .replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\"");
        const QString decoded = QString::fromLatin1(text);
        return QByteArray("\xFF\xFE") +
               QByteArray(reinterpret_cast<const char *>(decoded.utf16()), decoded.size() * 2);
    } else if (kind == "long data") {
        // Lines of 45 base64 characters, as the writer lays them out.
        open = "\t<key>" + key + "</key>\n\t<data>";
        close = "\n\t</data>";
        unit = "\n\tQUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNkZWZnaGlqa2xt";
    }
    QByteArray bytes;
    bytes.reserve(size);
    bytes = head + open;
    const qint64 room = size - bytes.size() - close.size() - tail.size();
    bytes += unit.repeated(room / unit.size());
    bytes += QByteArray(room % unit.size(), unit == "\xC3\xA9" || unit == "&amp;" ? 'x' : unit.back());
    bytes += close + tail;
    return bytes;
}

struct Reader
{
    const char *name;
    qint64 limit;
    const char *key; // the key whose value this reader uses
    // Reads the file: empty when it was accepted, else why it was refused.
    std::function<QString(const QString &)> read;
};

// The figures of one reader over one file, beside the floor.
struct Row
{
    bool same = true;
    QString reason; // why the last run refused the file, empty when it was read
};

// Writes the bytes to the path and times the reader beside the floor, interleaved, over the runs; prints
// the row and its verdict line. Junk must be refused every time; a well-formed file is either read or
// refused every time, with a reason.
void measure(const Reader &reader, const QByteArray &kind, const QByteArray &bytes, const QString &path,
             int runs, bool canResetPeak, bool junkFile)
{
    Row row;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            bench::printFailed(reader.name, "cannot write " + path.toUtf8());
            return;
        }
    }
    QList<double> floorMs;
    QList<double> readerMs;
    long peak = 0;
    std::optional<bool> accepted;
    for (int run = 0; run < runs; ++run) {
        floorMs += bench::samplesMs(
            [&] {
                row.same = row.same && BoundedFile::read(path, reader.limit).bytes.size() == bytes.size();
            },
            1);
        resetPeak();
        const long before = peakKb();
        QString reason;
        readerMs += bench::samplesMs([&] { reason = reader.read(path); }, 1);
        peak = std::max(peak, peakKb() - (canResetPeak ? before : 0));
        // Every run comes to the same outcome; junk is never accepted.
        const bool read = reason.isEmpty();
        row.same = row.same && (!accepted || *accepted == read) && !(junkFile && read);
        accepted = read;
        row.reason = reason;
    }
    const bench::Spread floor = bench::spreadOf(floorMs);
    const bench::Spread measured = bench::spreadOf(readerMs);
    const double fileKb = double(bytes.size()) / 1024;
    const double limitMs = 10 * floor.median;
    const bool memoryMet = peak <= 3 * fileKb;
    const QByteArray label = QByteArray(reader.name) + ", " + kind;
    std::printf("  %-38s floor min %8.1f med %8.1f ms | reader min %8.1f med %8.1f max %8.1f ms "
                "(%5.1fx) | peak %7.1f MB (%4.2fx file)\n",
                label.constData(), floor.min, floor.median, measured.min, measured.median, measured.max,
                measured.median / floor.median, double(peak) / 1024, double(peak) / fileKb);
    const QByteArray outcome =
        row.reason.isEmpty() ? QByteArray("read") : "refused (" + row.reason.toUtf8() + ')';
    const QByteArray result = outcome + (row.same ? "" : ", DIFFERENT RESULT");
    // The peak memory is judged always; the time by the judging rule.
    bench::printVerdict((label + ", peak memory").constData(), memoryMet && row.same,
                        result + "; goal peak memory within 3 x the file");
    bench::printBound((label + ", time").constData(), limitMs, measured.median, row.same,
                      result + "; goal within 10 x the plain read, " +
                          bench::limitText(limitMs, measured.median));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 5;
    // A second argument picks the rows whose label holds it ("template", "huge key").
    const QByteArray only = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("junk"));
    const bool canResetPeak = resetPeak();

    const auto loadXML = [](qint64 limit) {
        return [limit](const QString &file) {
            QString reason;
            return XMLDictionary::LoadXML(PlistDict::create(), file, limit, &reason) ? QString() : reason;
        };
    };
    const Reader readers[] = {
        {"document", BoundedFile::documentLimit, "clue_1",
         [](const QString &file) {
             QString reason;
             return CrosswordDocument::read(file, &reason) ? QString() : reason;
         }},
        {"template", BoundedFile::documentLimit, "row1",
         [](const QString &file) {
             QString reason;
             return TemplateFile::read(file, &reason) ? QString() : reason;
         }},
        {"clue file", BoundedFile::clueFileLimit, "word", loadXML(BoundedFile::clueFileLimit)},
        {"preferences", BoundedFile::preferencesLimit, "title_font", loadXML(BoundedFile::preferencesLimit)},
    };
    const QByteArray junkKinds[] = {"random",      "open entries", "open string",
                                    "open arrays", "stray markup", "tags"};
    const QByteArray largeKinds[] = {"huge string",
                                     "huge accented string",
                                     "huge string of references",
                                     "huge string in CDATA",
                                     "huge string in UTF-16",
                                     "huge key",
                                     "huge integer",
                                     "huge real",
                                     "huge date",
                                     "long data",
                                     "texts at the limit"};
    const auto chosen = [&](const Reader &reader, const QByteArray &kind) {
        return only.isEmpty() || (QByteArray(reader.name) + ", " + kind).contains(only);
    };

    std::printf("Junk refused by each reader, %d runs each, beside a plain read of the same file\n", runs);
    bench::printLoad("at the start");
    if (!canResetPeak)
        std::printf("  (peak memory cannot be reset here: the figures are the process's peak)\n");
    for (const Reader &reader : readers) {
        for (const QByteArray &kind : junkKinds) {
            if (!chosen(reader, kind))
                continue;
            measure(reader, kind, junk(kind, reader.limit - 1), path, runs, canResetPeak, true);
        }
    }
    std::printf("Well-formed files holding one huge value, read or refused by each reader, %d runs each\n",
                runs);
    for (const Reader &reader : readers) {
        for (const QByteArray &kind : largeKinds) {
            if (!chosen(reader, kind))
                continue;
            measure(reader, kind, large(kind, reader.key, reader.limit - 1), path, runs, canResetPeak, false);
        }
    }
    return bench::finishReporting();
}
