// Writing and reading property lists the size of a 33 x 33 crossword document and of a clue library
// of 100,000 entries. Prints the median time of each step.
#include "BenchSupport.h"
#include "storage/XMLDictionary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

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

void measure(const char *name, const PlistDictRef &tree, int runs, const QString &path)
{
    QByteArray text;
    const bench::Figures exportMs =
        bench::timedMs([&] { text = XMLDictionary::ExportXMLString(tree, true); }, runs);
    const bench::Figures saveMs = bench::timedMs(
        [&] {
            if (!XMLDictionary::SaveXML(tree, path, true))
                std::fprintf(stderr, "save failed\n");
        },
        runs);
    const bench::Figures parseMs = bench::timedMs(
        [&] {
            const PlistDictRef back = PlistDict::create();
            if (!XMLDictionary::LoadXMLData(back, text))
                std::fprintf(stderr, "read failed\n");
        },
        runs);
    PlistDictRef back;
    const bench::Figures loadMs = bench::timedMs(
        [&] {
            back = PlistDict::create();
            if (!XMLDictionary::LoadXML(back, path))
                std::fprintf(stderr, "load failed\n");
        },
        runs);
    std::printf("%s: %lld entries, %lld bytes, %d runs\n", name, static_cast<long long>(tree->count()),
                static_cast<long long>(QFileInfo(path).size()), runs);
    bench::printFigures("export to text", exportMs);
    bench::printFigures("SaveXML (safe)", saveMs);
    bench::printFigures("read from text", parseMs);
    bench::printFigures("LoadXML (file)", loadMs);
    std::printf("  read back equal   %s\n", PlistValue(back) == PlistValue(tree) ? "yes" : "NO");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    measure("33 x 33 document", crosswordDocument(), 21, dir.filePath(QStringLiteral("document.tvd")));
    measure("clue library", clueLibrary(), 5, dir.filePath(QStringLiteral("clues1.plist")));
    return 0;
}
