// Writing and reading property lists the size of a 33 x 33 crossword document and of a clue library
// of 100,000 entries, each step beside its floor taken in turn: Qt's XML stream writer and reader on the
// same entries, and for SaveXML the same text made whole by the program's own writer and the safe
// replacement of a file by it (every save makes the text and replaces the file safely), so that the text
// making is judged by the export rows. Prints the min, median and max of each, whether both sides gave the
// same result, and a verdict against each step's limit, a ratio to its floor 30 % above the ratio measured
// at rest.
#include "BenchSupport.h"
#include "framework/BoundedFile.h"
#include "storage/XMLDictionary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <cstdio>

namespace {

PlistDictRef crosswordDocument()
{
    QRandomGenerator random(33);
    const int n = 33;
    const int words = 1100;
    const PlistDictRef dict = PlistDict::create();
    dict->insert(QStringLiteral("size"), PlistValue(n));
    dict->insert(QStringLiteral("gridsize"), PlistValue(22));
    dict->insert(QStringLiteral("freeform"), PlistValue(false));
    for (int i = 1; i <= n; ++i) {
        QString row;
        for (int j = 0; j < n; ++j)
            row += random.bounded(6) == 0 ? QLatin1Char('1') : QLatin1Char('0');
        dict->insert(QStringLiteral("filled_row%1").arg(i), PlistValue(row));
    }
    for (int i = 1; i <= n; ++i) {
        QString row;
        for (int j = 0; j < n; ++j)
            row += QChar(u'0' + random.bounded(4));
        dict->insert(QStringLiteral("direction_row%1").arg(i), PlistValue(row));
    }
    dict->insert(QStringLiteral("number_of_words"), PlistValue(words));
    for (int i = 1; i <= words; ++i) {
        dict->insert(QStringLiteral("word_%1").arg(i), PlistValue(bench::randomWord(random, 3, 15)));
        dict->insert(QStringLiteral("clue_%1").arg(i), PlistValue(bench::randomClue(random)));
    }
    dict->insert(QStringLiteral("number_input_lengths"), PlistValue("0"));
    return dict;
}

PlistDictRef clueLibrary()
{
    QRandomGenerator random(100000);
    const PlistDictRef dict = PlistDict::create();
    dict->reserve(100000);
    while (dict->count() < 100000)
        dict->insert(bench::randomWord(random, 3, 15), PlistValue(bench::randomClue(random)));
    return dict;
}

// The floor of writing: Qt's stream writer laying out the same entries (strings, integers, Booleans).
QByteArray streamWritten(const PlistDictRef &tree)
{
    QByteArray text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(-1);
    writer.writeStartDocument();
    writer.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    writer.writeStartElement(QStringLiteral("plist"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    writer.writeStartElement(QStringLiteral("dict"));
    for (qsizetype i = 0; i < tree->count(); ++i) {
        writer.writeTextElement(QStringLiteral("key"), tree->keyAt(i));
        const PlistValue &value = tree->valueAt(i);
        if (value.kind() == PlistValue::Kind::Integer)
            writer.writeTextElement(QStringLiteral("integer"), QString::number(value.toInteger()));
        else if (value.kind() == PlistValue::Kind::Boolean)
            writer.writeEmptyElement(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        else
            writer.writeTextElement(QStringLiteral("string"), value.toText());
    }
    writer.writeEndDocument();
    return text;
}

// Whether the entries read by Qt's reader are the tree's.
bool sameEntries(const QHash<QString, QString> &entries, const PlistDictRef &tree)
{
    if (entries.size() != tree->count())
        return false;
    for (qsizetype i = 0; i < tree->count(); ++i) {
        const PlistValue &value = tree->valueAt(i);
        const QString expected = value.kind() == PlistValue::Kind::Integer
                                     ? QString::number(value.toInteger())
                                 : value.kind() == PlistValue::Kind::Boolean
                                     ? (value.toBool() ? QStringLiteral("true") : QString())
                                     : value.toText();
        if (entries.value(tree->keyAt(i)) != expected)
            return false;
    }
    return true;
}

// The limits of one tree's steps, each a ratio to its floor.
struct Goals
{
    bench::Goal exporting;
    bench::Goal saving;
    bench::Goal reading;
    bench::Goal loading;
};

void measure(const char *name, const PlistDictRef &tree, int runs, const QString &path, const Goals &goals)
{
    const QByteArray text = XMLDictionary::ExportXMLString(tree, true);
    if (!XMLDictionary::SaveXML(tree, path, true, BoundedFile::clueFile))
        std::fprintf(stderr, "save failed\n");
    std::printf("\n%s: %lld entries, %lld bytes, %d runs of each side\n", name,
                static_cast<long long>(tree->count()), static_cast<long long>(QFileInfo(path).size()), runs);
    const auto readsBack = [&tree](const QByteArray &bytes) {
        const PlistDictRef back = PlistDict::create();
        return XMLDictionary::LoadXMLData(back, bytes) && PlistValue(back) == PlistValue(tree);
    };

    QByteArray written;
    QByteArray floorWritten;
    const bench::InTurn exporting =
        bench::inTurn([&] { floorWritten = streamWritten(tree); },
                      [&] { written = XMLDictionary::ExportXMLString(tree, true); }, runs);
    bench::printBeside("export to text", "floor: QXmlStreamWriter, same entries", exporting,
                       written == text && readsBack(floorWritten), goals.exporting);

    const QString floorPath = QFileInfo(path).dir().filePath(QStringLiteral("floor.plist"));
    const bench::InTurn saving = bench::inTurn(
        [&] {
            if (!bench::safeReplace(floorPath, XMLDictionary::ExportXMLString(tree, true)))
                std::fprintf(stderr, "floor failed\n");
        },
        [&] {
            if (!XMLDictionary::SaveXML(tree, path, true, BoundedFile::clueFile))
                std::fprintf(stderr, "save failed\n");
        },
        runs);
    const auto fileHolds = [](const QString &file, const QByteArray &bytes) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) && in.readAll() == bytes;
    };
    bench::printBeside("SaveXML (text made and saved safely)", "floor: text made whole, safe replace of it",
                       saving, fileHolds(path, text) && fileHolds(floorPath, text), goals.saving);

    PlistDictRef back;
    QHash<QString, QString> floorEntries;
    const bench::InTurn reading = bench::inTurn([&] { floorEntries = bench::streamRead(text); },
                                                [&] {
                                                    back = PlistDict::create();
                                                    if (!XMLDictionary::LoadXMLData(back, text))
                                                        std::fprintf(stderr, "read failed\n");
                                                },
                                                runs);
    bench::printBeside("read from text", "floor: QXmlStreamReader, keys and values", reading,
                       PlistValue(back) == PlistValue(tree) && sameEntries(floorEntries, tree),
                       goals.reading);

    const bench::InTurn loading =
        bench::inTurn([&] { floorEntries = bench::streamRead(bench::fileBytes(path)); },
                      [&] {
                          back = PlistDict::create();
                          if (!XMLDictionary::LoadXML(back, path))
                              std::fprintf(stderr, "load failed\n");
                      },
                      runs);
    bench::printBeside("LoadXML (file)", "floor: QFile::readAll and QXmlStreamReader", loading,
                       PlistValue(back) == PlistValue(tree) && sameEntries(floorEntries, tree),
                       goals.loading);
}

} // namespace

int main(int argc, char *argv[])
{
    bench::steadyHeap();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    bench::printLoad("at the start");
    // Each limit 1.3 x the larger of the ratios to its floor measured on this 8-CPU machine kind: at rest
    // (load below 1) the mean of four runs' medians, for the document 0.16, 1.05, 0.43 and 0.44, for the
    // clue library 0.19, 1.04, 0.54 and 0.56 (the export rows, which alone judge the text making, the median
    // of three runs' medians on two CPUs, 0.157 and 0.181); beside other builds on two CPUs 0.15, 1.00, 0.21
    // and 0.23, and 0.18, 1.01, 0.50 and 0.54. Each side is the same work done by the program and by Qt, on
    // the same entries, taken in turn, so load stretches both alike; the margin of 30 % covers the
    // wobble of the medians from run to run, and a step half as long again crosses it. Where the load
    // lowers the ratio, the bound is reported rather than judged.
    measure("33 x 33 document", crosswordDocument(), 21, dir.filePath(QStringLiteral("document.tvd")),
            {{0.204}, {1.37}, {0.56}, {0.57}});
    measure("clue library", clueLibrary(), 15, dir.filePath(QStringLiteral("clues1.plist")),
            {{0.235}, {1.35}, {0.70}, {0.73}});
    return bench::finishReporting();
}
