// The clue library of 100,000 words with four clues each: opening it against reading the four files
// with the property-list reader alone, saving it against writing and syncing the same bytes, and
// showing a word's clues by lookup against finding its row by reading the list row by row. Prints the
// minimum and median of each over the runs, and whether both sides gave the same result.
#include "clue_library/ClueStore.h"
#include "framework/ARListBox.h"
#include "storage/XMLDictionary.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

constexpr int wordCount = 100000;

QString randomWord(QRandomGenerator &random, int minLength, int maxLength)
{
    QString word;
    const int length = random.bounded(minLength, maxLength + 1);
    for (int i = 0; i < length; ++i)
        word += QChar(u'a' + random.bounded(26));
    return word;
}

QString randomClue(QRandomGenerator &random)
{
    QString clue;
    const int words = random.bounded(3, 9);
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            clue += QLatin1Char(' ');
        clue += randomWord(random, 2, 9);
    }
    return clue;
}

struct Times
{
    double min = 0;
    double median = 0;
};

Times measure(int runs, const std::function<void()> &step)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times.first(), times.at(times.size() / 2)};
}

void report(const char *name, const Times &ours, const char *floorName, const Times &floor, bool same)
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
        const QString word = randomWord(random, 3, 15);
        if (library[1]->contains(word))
            continue;
        for (int slot = 1; slot <= 4; ++slot)
            library[slot]->insert(word, PlistValue(randomClue(random)));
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
    const Times readOnly = measure(runs, [&] {
        floorCount = 0;
        for (int slot = 1; slot <= 4; ++slot) {
            const PlistDictRef dict = PlistDict::create();
            if (XMLDictionary::LoadXML(dict, dir.filePath(ClueLibrary::fileName(slot))))
                floorCount += dict->count();
        }
    });
    ARListBox list;
    list.setColumnCount(1);
    ClueStore store;
    qsizetype ourCount = 0;
    const Times opening = measure(runs, [&] {
        if (store.load(dir.path()).failed())
            std::fprintf(stderr, "load failed\n");
        list.setRows(store.sortedWords());
        ourCount = 0;
        for (int slot = 1; slot <= 4; ++slot)
            ourCount += store.dictionary(slot)->count();
    });
    report("Opening (four files, 100,000 words each)", opening, "property-list reader alone", readOnly,
           ourCount == floorCount && list.ListCount() == wordCount);

    // Saving: the four files written and synced.
    const Times floorSave = measure(runs, [&] {
        for (int slot = 1; slot <= 4; ++slot)
            if (!writeAndSync(floorDir.filePath(ClueLibrary::fileName(slot)), bytes[slot]))
                std::fprintf(stderr, "write failed\n");
    });
    const Times save = measure(runs, [&] {
        if (store.save().failed())
            std::fprintf(stderr, "save failed\n");
    });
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
    const Times byRows = measure(runs, [&] {
        for (const QString &word : std::as_const(picked))
            for (int row = 0; row < list.ListCount(); ++row)
                if (list.Cell(row, 0) == word) {
                    lastByRows = library[1]->value(word).toText();
                    break;
                }
    });
    QString lastByLookup;
    const Times lookup = measure(runs, [&] {
        for (const QString &word : std::as_const(picked))
            lastByLookup = store.cluesOf(word)[1];
    });
    report("Showing 100 words' clues", lookup, "reading the list row by row", byRows,
           lastByRows == lastByLookup);
    return 0;
}
