// The clue library of 100,000 words with four clues each: opening it against reading the four files
// with the property-list reader alone, saving it against writing and syncing the same bytes, and
// showing a word's clues by lookup against finding its row by reading the list row by row. Prints the
// minimum and median of each over the runs, and whether both sides gave the same result.
#include "BenchSupport.h"
#include "clue_library/ClueStore.h"
#include "framework/ARListBox.h"
#include "storage/XMLDictionary.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int wordCount = 100000;

void report(const char *name, const bench::Figures &ours, const char *floorName, const bench::Figures &floor,
            bool same)
{
    std::printf("%s\n", name);
    std::printf("  %-34s min %9.2f ms  median %9.2f ms\n", floorName, floor.min, floor.median);
    std::printf("  %-34s min %9.2f ms  median %9.2f ms\n", "clue library", ours.min, ours.median);
    std::printf("  ratio of medians %.2f, same result: %s\n", ours.median / floor.median,
                same ? "yes" : "NO");
}

bool writeAndSync(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        return false;
    return ::fsync(file.handle()) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QTemporaryDir floorDir;
    if (!dir.isValid() || !floorDir.isValid())
        return 1;

    QRandomGenerator random(4);
    std::array<PlistDictRef, 5> library;
    for (PlistDictRef &slot : library)
        slot = PlistDict::create();
    while (library[1]->count() < wordCount) {
        const QString word = bench::randomWord(random, 3, 15);
        if (library[1]->contains(word))
            continue;
        for (int slot = 1; slot <= 4; ++slot)
            library[slot]->insert(word, PlistValue(bench::randomClue(random)));
    }
    std::array<QByteArray, 5> bytes;
    for (int slot = 1; slot <= 4; ++slot) {
        bytes[slot] = XMLDictionary::ExportXMLString(library[slot], true);
        if (!XMLDictionary::SaveXML(library[slot], dir.filePath(ClueLibrary::fileName(slot)), true))
            return 1;
    }
    const int runs = 7;

    // Opening: the four files read, the words sorted into the list.
    qsizetype floorCount = 0;
    const bench::Figures readOnly = bench::timedMs(
        [&] {
            floorCount = 0;
            for (int slot = 1; slot <= 4; ++slot) {
                const PlistDictRef dict = PlistDict::create();
                if (XMLDictionary::LoadXML(dict, dir.filePath(ClueLibrary::fileName(slot))))
                    floorCount += dict->count();
            }
        },
        runs);
    ARListBox list;
    list.setColumnCount(1);
    ClueStore store;
    qsizetype ourCount = 0;
    const bench::Figures opening = bench::timedMs(
        [&] {
            if (store.load(dir.path()).failed())
                std::fprintf(stderr, "load failed\n");
            list.setRows(store.sortedWords());
            ourCount = 0;
            for (int slot = 1; slot <= 4; ++slot)
                ourCount += store.dictionary(slot)->count();
        },
        runs);
    report("Opening (four files, 100,000 words each)", opening, "property-list reader alone", readOnly,
           ourCount == floorCount && list.ListCount() == wordCount);

    // Saving: the four files written and synced.
    const bench::Figures floorSave = bench::timedMs(
        [&] {
            for (int slot = 1; slot <= 4; ++slot)
                if (!writeAndSync(floorDir.filePath(ClueLibrary::fileName(slot)), bytes[slot]))
                    std::fprintf(stderr, "write failed\n");
        },
        runs);
    const bench::Figures save = bench::timedMs(
        [&] {
            if (store.save().failed())
                std::fprintf(stderr, "save failed\n");
        },
        runs);
    bool sameBytes = true;
    for (int slot = 1; slot <= 4; ++slot) {
        QFile file(dir.filePath(ClueLibrary::fileName(slot)));
        sameBytes = sameBytes && file.open(QIODevice::ReadOnly) && file.readAll() == bytes[slot];
    }
    report("Save (four files)", save, "write and sync the same bytes", floorSave, sameBytes);

    // Showing 100 words' clues: by lookup, and by finding each row reading the list row by row.
    QStringList picked;
    for (int i = 0; i < 100; ++i)
        picked.append(list.Cell(random.bounded(wordCount), 0));
    QString lastByRows;
    const bench::Figures byRows = bench::timedMs(
        [&] {
            for (const QString &word : std::as_const(picked))
                for (int row = 0; row < list.ListCount(); ++row)
                    if (list.Cell(row, 0) == word) {
                        lastByRows = library[1]->value(word).toText();
                        break;
                    }
        },
        runs);
    QString lastByLookup;
    const bench::Figures lookup = bench::timedMs(
        [&] {
            for (const QString &word : std::as_const(picked))
                lastByLookup = store.cluesOf(word)[1];
        },
        runs);
    report("Showing 100 words' clues", lookup, "reading the list row by row", byRows,
           lastByRows == lastByLookup);
    return 0;
}
