/*
 * Tests ClueStore's load, edit and save on a temporary folder holding the four slot files.
 * Libraries are built as four ordered entry lists. plist() turns them into the exact bytes the
 * program writes, so saved files can be compared byte for byte, and contents() reads a store's
 * dictionaries back in their order. Save tests cover refusals before writing (text and file size
 * limits, a partial library), an error injected at each step through ClueFileSet's failure hook,
 * hand-built remains of an interrupted save, symlinks, and a lock held by another process through
 * ClueLibraryHolder. Nearly every failing case checks that readLibrary still matches the bytes
 * from before the save and that nothing stands beside the four files.
 */
#include "ClueLibraryHolder.h"
#include "HostileFiles.h"
#include "SizedTexts.h"
#include "TestFiles.h"
#include "clue_library/ClueStore.h"
#include "storage/PlistLimits.h"
#include "storage/XMLDictionary.h"

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Entries = QList<QPair<QString, QString>>;
using Library = QList<Entries>;

// A slot file as the program writes it, entries in the given order.
QByteArray plist(const Entries &entries)
{
    // Keys and values are appended without escaping. Callers must therefore pass text that needs
    // none, or text already escaped, as savedEditsReadBack does with "&amp;". An empty list still
    // gives a valid empty dict, which removingAWord expects for slots 3 and 4.
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                     "<plist version=\"1.0\">\n<dict>";
    for (const auto &[key, value] : entries)
        out += "\n\t<key>" + key.toUtf8() + "</key>\n\t<string>" + value.toUtf8() + "</string>";
    out += "\n</dict>\n</plist>\n";
    return out;
}

QString path(const QTemporaryDir &dir, int slot)
{
    return dir.filePath(ClueLibrary::fileName(slot));
}

// library.value returns empty Entries for a missing slot, so every slot gets a loadable file.
// Writing stops at the first file that fails.
bool writeLibrary(const QTemporaryDir &dir, const Library &library)
{
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        if (!TestFiles::writeFile(path(dir, slot), plist(library.value(slot - 1))))
            return false;
    return true;
}

QList<QByteArray> readLibrary(const QTemporaryDir &dir)
{
    // Takes the files as raw bytes, one per slot, with marker texts where a file cannot be read.
    // Those slots still compare as equal or unequal instead of breaking the list's shape.
    QList<QByteArray> files;
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
        // A named pipe or a device is never opened: reading one could wait forever.
        if (!QFileInfo(path(dir, slot)).isFile() && QFileInfo(path(dir, slot)).exists())
            files.append("(not a regular file)");
        else
            files.append(TestFiles::readFile(path(dir, slot)).value_or("(unreadable)"));
    }
    return files;
}

ClueRules::Areas areasOf(const QStringList &texts)
{
    ClueRules::Areas areas;
    for (int k = 1; k <= 4; ++k)
        areas[k] = texts.value(k - 1);
    return areas;
}

// Each slot's dictionary as entries in its order.
Library contents(const ClueStore &store)
{
    // Walks each dictionary by index, so the result keeps each slot's own order and the writeBack
    // rows can check where a new key lands.
    Library library;
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
        Entries entries;
        const PlistDictRef &dict = store.dictionary(slot);
        for (qsizetype i = 0; i < dict->count(); ++i)
            entries.append({dict->keyAt(i), dict->valueAt(i).toText()});
        library.append(entries);
    }
    return library;
}

// "owl" has three clues, "ant" two and "Cat" one, and slot 4 is empty. Slot 1 lists owl, Cat, ant
// unsorted, so sorting can be checked apart from file order.
const Library threeWords = {{{"owl", "Hooter"}, {"Cat", "Feline"}, {"ant", "Worker"}},
                            {{"owl", "Night bird"}, {"ant", "Picnic pest"}},
                            {{"owl", "Wise one"}},
                            {}};

} // namespace

// Registers the enum with Qt's meta-type system, so it can be a QTest data column.
Q_DECLARE_METATYPE(HostileFiles::Kind)

class TestClueStore : public QObject
{
    Q_OBJECT

private slots:
    void loadsAndSortsTheWords();
    void aFileThatDoesNotLoadStopsTheLoad_data();
    void aFileThatDoesNotLoadStopsTheLoad();
    void writeBack_data();
    void writeBack();
    void removingAWord();
    void savingUnchangedRewritesTheSameBytes();
    void savedEditsReadBack();
    void longestClues_data();
    void longestClues();
    void filesAtTheSizeLimit_data();
    void filesAtTheSizeLimit();
    void theEmptyWordIsNeverSaved();
    void aPartialLibraryIsNeverSaved();
    void aFailedWriteChangesNoFile_data();
    void aFailedWriteChangesNoFile();
    void aWriteCutShortByTheDiskChangesNoFile_data();
    void aWriteCutShortByTheDiskChangesNoFile();
    void aFailedStepLeavesOneSave_data();
    void aFailedStepLeavesOneSave();
    void aSaveCutShortIsFinishedOrUndone_data();
    void aSaveCutShortIsFinishedOrUndone();
    void linksAreWrittenThroughAndDanglingOnesRefused();
    void aLockKeptByAnotherProgram_data();
    void aLockKeptByAnotherProgram();
    // QTest calls cleanup after every test function row. The failure hook is thus cleared even
    // when a test returns early on a failed check.
    void cleanup() { ClueFileSet::setFailureHook(nullptr); }
};

void TestClueStore::loadsAndSortsTheWords()
{
    QTemporaryDir dir;
    QVERIFY(writeLibrary(dir, threeWords));
    ClueStore store;
    QVERIFY(!store.load(dir.path()).failed());
    // Sorting ignores letter case: plain code-point order would put "Cat" before "ant".
    QCOMPARE(store.sortedWords(), (QStringList{"ant", "Cat", "owl"}));
    QCOMPARE(store.cluesOf("owl"), areasOf({"Hooter", "Night bird", "Wise one", ""}));
    QCOMPARE(store.cluesOf("Cat"), areasOf({"Feline"}));
    // Lookup respects case: "cat" finds nothing and gives four empty areas.
    QCOMPARE(store.cluesOf("cat"), areasOf({}));
}

void TestClueStore::aFileThatDoesNotLoadStopsTheLoad_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QByteArray>("content"); // empty: a folder in its place
    QTest::addColumn<QString>("explanation");

    // Rows cover an array root, a folder in the file's place, a cut-off document, and one clue of
    // PlistLimits::textCharacters + 1 characters. The last row's expected text assumes that limit
    // is 1048576.
    QTest::newRow("clues1 not a property list") << 1 << QByteArray("<plist version=\"1.0\"><array/></plist>")
                                                << "clues1.plist is not a property list.";
    QTest::newRow("clues2 a folder") << 2 << QByteArray() << "clues2.plist: Is a directory.";
    QTest::newRow("clues4 broken") << 4 << QByteArray("<plist><dict><key>a")
                                   << "clues4.plist is not a property list.";
    QTest::newRow("clues3 a clue longer than a clue file holds")
        << 3 << plist({{"owl", QString(PlistLimits::textCharacters + 1, QLatin1Char('x'))}})
        << "clues3.plist: holds a text of more than 1048576 characters.";
}

void TestClueStore::aFileThatDoesNotLoadStopsTheLoad()
{
    QFETCH(int, slot);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(writeLibrary(dir, threeWords));
    QVERIFY(QFile::remove(path(dir, slot)));
    // An empty `content` stands for a folder made in the file's place.
    if (content.isEmpty())
        QVERIFY(QDir().mkdir(path(dir, slot)));
    else
        QVERIFY(TestFiles::writeFile(path(dir, slot), content));

    ClueStore store;
    const ClueStore::Failure failure = store.load(dir.path());
    QCOMPARE(failure.message, QStringLiteral("Did not load the file clues%1.plist").arg(slot));
    QTEST(failure.explanation, "explanation");
    // Loading stops at the failing slot. For slot 2, slot 1 keeps its three entries and slots 2 to
    // 4 have none.
    QCOMPARE(store.failedSlot(), slot);
    // The slots before it are read, it and the later ones stay empty.
    for (int k = 1; k <= ClueLibrary::slotCount; ++k)
        QCOMPARE(store.dictionary(k)->count(), k < slot ? qsizetype(threeWords[k - 1].size()) : 0);
}

void TestClueStore::writeBack_data()
{
    // `after` is the whole library after writeBack. In the first row, emptying owl's clue 2 ends
    // the word's clues there, so "Wise one" is dropped from slot 3. In the second row, Tiny in
    // area 4 is not stored past the gap at 3. An existing key keeps its place; a new key is
    // appended, as Cat is in slots 2 to 4. An empty clue 1 is stored as "", and an empty word is
    // kept under the key "".
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("areas");
    QTest::addColumn<Library>("after");

    QTest::newRow("clue 2 emptied: 2 and 3 go") << "owl" << QStringList{"Hooter", "", "Wise one", ""}
                                                << Library{threeWords[0], {{"ant", "Picnic pest"}}, {}, {}};
    QTest::newRow("gap at 3 without consolidating: 3 and 4 go")
        << "ant" << QStringList{"Ant", "Pest", "", "Tiny"}
        << Library{{{"owl", "Hooter"}, {"Cat", "Feline"}, {"ant", "Ant"}},
                   {{"owl", "Night bird"}, {"ant", "Pest"}},
                   threeWords[2],
                   {}};
    QTest::newRow("four clues to a word of one")
        << "Cat" << QStringList{"Feline", "Puss", "Tom", "Moggy"}
        << Library{threeWords[0],
                   {{"owl", "Night bird"}, {"ant", "Picnic pest"}, {"Cat", "Puss"}},
                   {{"owl", "Wise one"}, {"Cat", "Tom"}},
                   {{"Cat", "Moggy"}}};
    QTest::newRow("an empty clue 1 is stored as it is")
        << "Cat" << QStringList{"", "", "", ""}
        << Library{{{"owl", "Hooter"}, {"Cat", ""}, {"ant", "Worker"}}, threeWords[1], threeWords[2], {}};
    QTest::newRow("no word shown: under the empty word")
        << "" << QStringList{"", "\r\r", "", ""}
        << Library{
               threeWords[0] + Entries{{"", ""}}, threeWords[1] + Entries{{"", "\r\r"}}, threeWords[2], {}};
}

void TestClueStore::writeBack()
{
    QFETCH(QString, word);
    QFETCH(QStringList, areas);
    QTemporaryDir dir;
    QVERIFY(writeLibrary(dir, threeWords));
    ClueStore store;
    QVERIFY(!store.load(dir.path()).failed());
    store.writeBack(word, areasOf(areas));
    QTEST(contents(store), "after");
}

void TestClueStore::removingAWord()
{
    QTemporaryDir dir;
    QVERIFY(writeLibrary(dir, threeWords));
    ClueStore store;
    QVERIFY(!store.load(dir.path()).failed());
    // removeWord drops the word from every slot, and save rewrites each file from what is left, in
    // its existing order.
    store.removeWord("owl");
    QVERIFY(!store.save().failed());
    ClueStore reread;
    QVERIFY(!reread.load(dir.path()).failed());
    QCOMPARE(reread.sortedWords(), (QStringList{"ant", "Cat"}));
    QCOMPARE(readLibrary(dir), (QList<QByteArray>{plist({{"Cat", "Feline"}, {"ant", "Worker"}}),
                                                  plist({{"ant", "Picnic pest"}}), plist({}), plist({})}));
}

void TestClueStore::savingUnchangedRewritesTheSameBytes()
{
    QTemporaryDir dir;
    QVERIFY(writeLibrary(dir, threeWords));
    const QList<QByteArray> before = readLibrary(dir);
    const std::optional<quint64> inode = TestFiles::inodeOf(path(dir, 4));
    ClueStore store;
    QVERIFY(!store.load(dir.path()).failed());
    QVERIFY(!store.save().failed());
    // Loading and saving with no edits must reproduce plist()'s bytes exactly.
    QCOMPARE(readLibrary(dir), before);
    // Every file is replaced, changed or not.
    QVERIFY(TestFiles::inodeOf(path(dir, 4)) != inode);
    // Counts only files, hidden ones included, so a staged copy or commit record left behind would
    // show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

void TestClueStore::savedEditsReadBack()
{
    QTemporaryDir dir;
    QVERIFY(writeLibrary(dir, threeWords));
    ClueStore store;
    QVERIFY(!store.load(dir.path()).failed());
    // '&', '<' and '>' must be written as entities and "\r" as "&#13;". Reading back must restore
    // the original text.
    store.writeBack("Cat", areasOf({"Feline & co <3>", "Line one\rline two"}));
    QVERIFY(!store.save().failed());
    QCOMPARE(readLibrary(dir)[0],
             plist({{"owl", "Hooter"}, {"Cat", "Feline &amp; co &lt;3&gt;"}, {"ant", "Worker"}}));
    QCOMPARE(readLibrary(dir)[1],
             plist({{"owl", "Night bird"}, {"ant", "Picnic pest"}, {"Cat", "Line one&#13;line two"}}));
    ClueStore reread;
    QVERIFY(!reread.load(dir.path()).failed());
    QCOMPARE(reread.cluesOf("Cat"), areasOf({"Feline & co <3>", "Line one\rline two"}));
}

void TestClueStore::longestClues_data()
{
    QTest::addColumn<qsizetype>("length");
    // One row sits exactly at the character limit and the other is one character over it.
    QTest::newRow("the most a clue file holds") << PlistLimits::textCharacters;
    QTest::newRow("one more") << PlistLimits::textCharacters + 1;
}

void TestClueStore::longestClues()
{
    QFETCH(qsizetype, length);
    QTemporaryDir dir;
    QVERIFY(writeLibrary(dir, threeWords));
    const QList<QByteArray> before = readLibrary(dir);
    ClueStore store;
    QVERIFY(!store.load(dir.path()).failed());
    // A clue area takes any length; characters the file escapes count once.
    const QString unit = QStringLiteral("a & b\r<c>");
    const QString clue = unit.repeated(length / unit.size() + 1).left(length);
    store.writeBack("owl", areasOf({"Hooter", "Night bird", clue}));
    const ClueStore::Failure failure = store.save();
    // Over the limit, the save refuses before writing anything. The message names the clue's
    // number and its word.
    if (length > PlistLimits::textCharacters) {
        // Never a library that would not load again.
        QCOMPARE(failure.message, QStringLiteral("The clues were not saved"));
        QCOMPARE(failure.explanation,
                 QStringLiteral("Clue 3 of \"owl\" has 1048577 characters, more than the "
                                "1048576 a clue file can hold. No clue file was changed."));
        QCOMPARE(readLibrary(dir), before);
        return;
    }
    QVERIFY(!failure.failed());
    ClueStore reread;
    QVERIFY(!reread.load(dir.path()).failed());
    QCOMPARE(reread.cluesOf("owl"), areasOf({"Hooter", "Night bird", clue}));
}

void TestClueStore::filesAtTheSizeLimit_data()
{
    QTest::addColumn<int>("slot");
    // For the zero row, each '&' is written as five bytes. The 13 clues alone then come to
    // 13*5*1048576 = 68,157,440 bytes, above the 67,108,864 named in the refusal, although each
    // clue is within the character limit.
    QTest::addColumn<qint64>("size"); // the file's size with the long clues; 0: each is 1,048,576 '&'
    const qint64 limit = BoundedFile::clueFileLimit;
    QTest::newRow("clues1 exactly the limit") << 1 << limit;
    QTest::newRow("clues1 one byte more") << 1 << limit + 1;
    QTest::newRow("clues4 one byte more") << 4 << limit + 1;
    QTest::newRow("13 clues 1 of 1,048,576 '&'") << 1 << qint64(0);
}

// Escaping makes a file larger than its clues: a file its reader would refuse is never written, and the
// refusal names the file and gives its size.
void TestClueStore::filesAtTheSizeLimit()
{
    QFETCH(int, slot);
    QFETCH(qint64, size);
    QTemporaryDir dir;
    QVERIFY(writeLibrary(dir, threeWords));
    const QList<QByteArray> before = readLibrary(dir);
    ClueStore store;
    QVERIFY(!store.load(dir.path()).failed());

    // 13 words whose clue in the slot ('&' written as "&amp;") makes the file `size` bytes.
    constexpr int words = 13;
    const auto word = [](int i) { return QStringLiteral("long%1").arg(i); };
    // Earlier areas get "c" so the word's clues reach `slot`. A gap would cut the clue off, as the
    // writeBack rows show.
    const auto areas = [slot](const QString &clue) {
        ClueRules::Areas areas;
        for (int k = 1; k < slot; ++k)
            areas[k] = QStringLiteral("c");
        areas[slot] = clue;
        return areas;
    };
    // The file's size with clues of one letter, less those letters.
    for (int i = 0; i < words; ++i)
        store.writeBack(word(i), areas(QStringLiteral("x")));
    // `empty` is the length of the slot's exported text minus its 13 one-letter clues, that is,
    // the bytes of the file outside the clue text.
    const qint64 empty = XMLDictionary::ExportXMLString(store.dictionary(slot), true).size() - words;
    const QStringList clues =
        size > 0 ? SizedTexts::filling(size - empty, words, PlistLimits::textCharacters, QLatin1Char('&'), 5)
                 : QStringList(words, QString(PlistLimits::textCharacters, QLatin1Char('&')));
    QCOMPARE(clues.size(), words);
    const qint64 bytes = size > 0 ? size : empty + words * 5 * PlistLimits::textCharacters;
    for (int i = 0; i < words; ++i)
        store.writeBack(word(i), areas(clues.at(i)));

    const ClueStore::Failure failure = store.save();
    // A file at or under BoundedFile::clueFileLimit must be saved with exactly the computed size;
    // one byte more must be refused.
    if (bytes <= BoundedFile::clueFileLimit) {
        QVERIFY(!failure.failed());
        QCOMPARE(QFileInfo(path(dir, slot)).size(), bytes);
        ClueStore reread;
        QVERIFY(!reread.load(dir.path()).failed());
        for (int i = 0; i < words; ++i)
            QVERIFY(reread.clue(slot, word(i)) == clues.at(i));
        return;
    }
    QCOMPARE(failure.message, QStringLiteral("The clues were not saved"));
    QCOMPARE(
        failure.explanation,
        QStringLiteral("Could not write a new copy of %1: too large: %2 bytes, more than the 67,108,864 a "
                       "clue file may have. No clue file was changed.")
            .arg(ClueLibrary::fileName(slot), QLocale(QLocale::English).toString(bytes)));
    QVERIFY(readLibrary(dir) == before);
    QStringList left =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (int k = 1; k <= ClueLibrary::slotCount; ++k)
        left.removeOne(ClueLibrary::fileName(k));
    // After removing the four clue files from the listing, nothing may remain: no staged copy and
    // no record.
    QCOMPARE(left, QStringList());
}

void TestClueStore::theEmptyWordIsNeverSaved()
{
    QTemporaryDir dir;
    QVERIFY(writeLibrary(dir, threeWords));
    const QList<QByteArray> before = readLibrary(dir);
    ClueStore store;
    QVERIFY(!store.load(dir.path()).failed());
    // writeBack keeps the empty word in memory, but the save must leave it out, so the files stay
    // byte-identical.
    store.writeBack(QString(), areasOf({"x", "y", "z", "w"}));
    QVERIFY(!store.save().failed());
    QCOMPARE(readLibrary(dir), before);
}

void TestClueStore::aPartialLibraryIsNeverSaved()
{
    QTemporaryDir dir;
    QVERIFY(writeLibrary(dir, threeWords));
    QVERIFY(TestFiles::writeFile(path(dir, 2), "not a plist"));
    const QList<QByteArray> before = readLibrary(dir);
    ClueStore store;
    // Loading fails at slot 2. A save from that state would write slots 2 to 4 from partial data,
    // so it must be refused.
    QVERIFY(store.load(dir.path()).failed());
    store.writeBack("owl", areasOf({"Bird"}));
    const ClueStore::Failure failure = store.save();
    QCOMPARE(failure.message, QStringLiteral("The clues were not saved"));
    QCOMPARE(failure.explanation,
             QStringLiteral("The file clues2.plist did not load, so saving would replace the "
                            "clue library with a part of it."));
    QCOMPARE(readLibrary(dir), before);
}

void TestClueStore::aFailedWriteChangesNoFile_data()
{
    QTest::addColumn<HostileFiles::Kind>("kind");
    QTest::addColumn<QString>("reason");
    // Each kind replaces clues3.plist after the load. The `reason` text must appear in the
    // explanation.
    QTest::newRow("a folder") << HostileFiles::Kind::Folder << "Is a directory";
    QTest::newRow("a named pipe") << HostileFiles::Kind::Fifo << "not a regular file";
    QTest::newRow("a link to a device") << HostileFiles::Kind::DevZero << "not a regular file";
}

void TestClueStore::aFailedWriteChangesNoFile()
{
    QFETCH(HostileFiles::Kind, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(writeLibrary(dir, threeWords));
    ClueStore store;
    QVERIFY(!store.load(dir.path()).failed());
    // The third file turns into something else after the load: the fourth is never written, no file
    // replaced.
    QVERIFY(QFile::remove(path(dir, 3)));
    // The store still holds slot 3's loaded data, so the save must notice the odd entry when it
    // writes.
    QVERIFY(HostileFiles::make(kind, path(dir, 3)));
    const QList<QByteArray> before = readLibrary(dir);
    store.writeBack("owl", areasOf({"Bird"}));
    const ClueStore::Failure failure = store.save();
    QCOMPARE(failure.message, QStringLiteral("The clues were not saved"));
    QCOMPARE(failure.explanation, QStringLiteral("Could not write a new copy of clues3.plist: %1. No clue "
                                                 "file was changed.")
                                      .arg(reason));
    QCOMPARE(readLibrary(dir), before);
    // The entry in slot 3's place is still not a regular file: the save did not replace it.
    QCOMPARE(QFileInfo(path(dir, 3)).isFile(), false);
    // No temporary file is left behind.
    QStringList left =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        left.removeOne(ClueLibrary::fileName(slot));
    QCOMPARE(left, QStringList());
}

void TestClueStore::aWriteCutShortByTheDiskChangesNoFile_data()
{
    QTest::addColumn<int>("slot"); // the one file too large for the limit

    QTest::newRow("clues1") << 1;
    QTest::newRow("clues3") << 3;
    QTest::newRow("clues4") << 4;
}

// The files are written side by side: a write that fails part way through one of them (here at a file
// size limit, which root meets too) names that file, and no file is replaced or left behind.
void TestClueStore::aWriteCutShortByTheDiskChangesNoFile()
{
    QFETCH(int, slot);
    QTemporaryDir dir;
    QVERIFY(writeLibrary(dir, threeWords));
    ClueStore store;
    QVERIFY(!store.load(dir.path()).failed());
    const QList<QByteArray> before = readLibrary(dir);
    // With a 64 KiB file size limit, 600 words with a 100-character clue push the target slot past
    // the limit. The earlier slots, holding only "c", stay under it.
    constexpr rlim_t limit = 64 * 1024;
    // Words with a long clue in `slot` and short ones before it: that file grows past the limit (about
    // 90 kB), the others stay under it (about 30 kB).
    for (int i = 0; i < 600; ++i) {
        ClueRules::Areas areas;
        for (int k = 1; k < slot; ++k)
            areas[k] = QStringLiteral("c");
        areas[slot] = QString(100, QLatin1Char('x'));
        store.writeBack(QStringLiteral("word%1").arg(i), areas);
    }
    rlimit saved{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
    // SIGXFSZ must be ignored. Otherwise passing RLIMIT_FSIZE ends the process instead of failing
    // the write with EFBIG ("File too large").
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved;
    lowered.rlim_cur = limit;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &lowered) == 0);
    // No check stands between lowering and restoring the limit. The limit and the signal handler
    // are therefore always restored before a failed comparison can return.
    const ClueStore::Failure failure = store.save();
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &saved) == 0);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(failure.message, QStringLiteral("The clues were not saved"));
    QCOMPARE(failure.explanation,
             QStringLiteral("Could not write a new copy of %1: File too large. No clue file was changed.")
                 .arg(ClueLibrary::fileName(slot)));
    QCOMPARE(readLibrary(dir), before);
    QStringList left =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (int k = 1; k <= ClueLibrary::slotCount; ++k)
        left.removeOne(ClueLibrary::fileName(k));
    QCOMPARE(left, QStringList());
}

void TestClueStore::aFailedStepLeavesOneSave_data()
{
    // `index` is the zero-based slot, or -1 for the record. Failures while staging or recording
    // leave the old save. A failure while replacing comes after the record, so the next load
    // finishes the new save.
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<bool>("newAfterReload"); // which save the next load finds

    const QString notSaved = QStringLiteral("The clues were not saved");
    QTest::newRow("writing clues1") << int(ClueFileSet::Step::Stage) << 0 << notSaved
                                    << "Could not write a new copy of clues1.plist: No space left on device. "
                                       "No clue file was changed."
                                    << false;
    QTest::newRow("writing clues4") << int(ClueFileSet::Step::Stage) << 3 << notSaved
                                    << "Could not write a new copy of clues4.plist: No space left on device. "
                                       "No clue file was changed."
                                    << false;
    QTest::newRow("the record") << int(ClueFileSet::Step::Record) << -1 << notSaved
                                << "Could not record the new copies of the clue files: No space left on "
                                   "device. No clue file was changed."
                                << false;
    QTest::newRow("replacing clues2")
        << int(ClueFileSet::Step::Replace) << 1 << "The clues were only partly saved"
        << "Could not replace clues2.plist: No space left on device. The files still to replace are put in "
           "place the next time the clue library is opened."
        << true;
}

// An injected failure at each step: the message says what happened, and the next load finds the four
// files of one save, the old one when nothing was committed, the new one when it was; no file is left.
void TestClueStore::aFailedStepLeavesOneSave()
{
    QFETCH(int, step);
    QFETCH(int, index);
    QFETCH(bool, newAfterReload);
    QTemporaryDir dir;
    QVERIFY(writeLibrary(dir, threeWords));
    const QList<QByteArray> before = readLibrary(dir);
    ClueStore store;
    QVERIFY(!store.load(dir.path()).failed());
    for (const char *word : {"owl", "ant", "Cat"})
        store.writeBack(word, areasOf({"one", "two", "three", "four"}));
    // The hook injects ENOSPC only at the row's step and index. Returning 0 lets every other step
    // proceed.
    ClueFileSet::setFailureHook(
        [step, index](ClueFileSet::Step at, int i) { return int(at) == step && i == index ? ENOSPC : 0; });
    const ClueStore::Failure failure = store.save();
    ClueFileSet::setFailureHook(nullptr);
    QTEST(failure.message, "message");
    QTEST(failure.explanation, "explanation");

    ClueStore reread;
    QVERIFY(!reread.load(dir.path()).failed());
    // No row is reported as an undone save on the next load. A staging or record failure is
    // cleaned up by the save itself, and a committed save is finished silently.
    QVERIFY(!reread.undoneSave().failed());
    if (newAfterReload) {
        for (const char *word : {"owl", "ant", "Cat"})
            QCOMPARE(reread.cluesOf(word), areasOf({"one", "two", "three", "four"}));
    } else {
        QCOMPARE(readLibrary(dir), before);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

void TestClueStore::aSaveCutShortIsFinishedOrUndone_data()
{
    // Staged copies are counted from the last slot backwards: with 2, slots 3 and 4 have new
    // copies. In a finished row, slots 1 and 2 are overwritten with the new content, as if already
    // renamed.
    QTest::addColumn<int>("staged");        // how many new copies stand beside the files
    QTest::addColumn<QByteArray>("record"); // the commit record's content; null: none
    QTest::addColumn<bool>("finished");
    QTest::addColumn<bool>("told");

    QTest::newRow("nothing left") << 0 << QByteArray() << false << false;
    QTest::newRow("two copies, no record") << 2 << QByteArray() << false << true;
    QTest::newRow("four copies, no record") << 4 << QByteArray() << false << true;
    QTest::newRow("four copies, empty record") << 4 << QByteArray("") << false << true;
    // A non-empty record means committed: the staged copies are put in place and nobody is told. A
    // missing or empty record means the copies are dropped and the user is told. A record with no
    // copies leaves the files unchanged.
    QTest::newRow("four copies, record") << 4 << QByteArray("committed\n") << true << false;
    QTest::newRow("two still to rename, record") << 2 << QByteArray("committed\n") << true << false;
    QTest::newRow("all renamed, record") << 0 << QByteArray("committed\n") << false << false;
}

// What a killed save leaves, built by hand: the next load finishes a committed save silently and undoes
// one that was not committed, telling the user; either way nothing is left beside the four files.
void TestClueStore::aSaveCutShortIsFinishedOrUndone()
{
    QFETCH(int, staged);
    QFETCH(QByteArray, record);
    QFETCH(bool, finished);
    QFETCH(bool, told);
    QTemporaryDir dir;
    QVERIFY(writeLibrary(dir, threeWords));
    const QList<QByteArray> before = readLibrary(dir);
    // The new save holds only "yak", so the word list shows which save the load kept.
    const Library changed = {{{"yak", "Hairy ox"}}, {{"yak", "Tibetan beast"}}, {}, {}};
    // The later files' new copies: a save that renamed the earlier ones already changed them.
    for (int slot = ClueLibrary::slotCount - staged + 1; slot <= ClueLibrary::slotCount; ++slot)
        QVERIFY(
            TestFiles::writeFile(ClueFileSet::stagedPath(path(dir, slot)), plist(changed.value(slot - 1))));
    if (!record.isNull())
        QVERIFY(TestFiles::writeFile(ClueFileSet::recordPath(dir.path()), record));
    if (finished && staged < ClueLibrary::slotCount)
        for (int slot = 1; slot <= ClueLibrary::slotCount - staged; ++slot)
            QVERIFY(TestFiles::writeFile(path(dir, slot), plist(changed.value(slot - 1))));
    const QList<QByteArray> after = [&] {
        QList<QByteArray> files;
        for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
            files.append(plist(changed.value(slot - 1)));
        return files;
    }();

    ClueStore store;
    QVERIFY(!store.load(dir.path()).failed());
    // A finished save must show the new files, an undone one the old.
    QCOMPARE(readLibrary(dir), finished ? after : before);
    QCOMPARE(store.undoneSave().failed(), told);
    if (told) {
        QCOMPARE(store.undoneSave().message, QStringLiteral("The last save of the clues did not finish"));
        QCOMPARE(store.undoneSave().explanation,
                 QStringLiteral("The clue library is as it was before that save; the edits it was saving are "
                                "lost."));
    }
    // The loaded words must match what is on disk, not just the bytes.
    QCOMPARE(store.sortedWords(), finished ? QStringList({"yak"}) : QStringList({"ant", "Cat", "owl"}));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

void TestClueStore::linksAreWrittenThroughAndDanglingOnesRefused()
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    QVERIFY(writeLibrary(dir, threeWords));
    const QString real = elsewhere.filePath("clues3-real.plist");
    // Slot 3 is moved to another folder and replaced by a symlink pointing there.
    QVERIFY(QFile::rename(path(dir, 3), real));
    QVERIFY(QFile::link(real, path(dir, 3)));
    ClueStore store;
    QVERIFY(!store.load(dir.path()).failed());
    store.writeBack("owl", areasOf({"a", "b", "c"}));
    QVERIFY(!store.save().failed());
    // The save writes through the link: the link stays, its target gets the new content, and no
    // staged copy is left beside the target.
    QVERIFY(QFileInfo(path(dir, 3)).isSymLink());
    QCOMPARE(TestFiles::readFile(real), plist({{"owl", "c"}}));
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // The link now leads nowhere: refused, no file changed, the link kept.
    QVERIFY(QFile::remove(real));
    const QList<QByteArray> before = readLibrary(dir);
    store.writeBack("owl", areasOf({"d"}));
    const ClueStore::Failure failure = store.save();
    QCOMPARE(
        failure.explanation,
        QStringLiteral("Could not write a new copy of clues3.plist: No such file or directory. No clue file "
                       "was changed."));
    QCOMPARE(readLibrary(dir), before);
    QVERIFY(QFileInfo(path(dir, 3)).isSymLink());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 4);
}

void TestClueStore::aLockKeptByAnotherProgram_data()
{
    QTest::addColumn<bool>("save");
    // An exclusive lock held by the other program refuses both a read and a save. A shared lock
    // lets a read through but still refuses a save.
    QTest::addColumn<bool>("exclusive"); // the other program's lock
    QTest::addColumn<bool>("refused");

    // A program saving has its new copies beside the files, which nobody else may touch.
    QTest::newRow("read beside a save") << false << true << true;
    QTest::newRow("read beside a read") << false << false << false;
    QTest::newRow("save beside a save") << true << true << true;
    QTest::newRow("save beside a read") << true << false << true;
}

// Another program keeps the clue folder's lock and is stopped: a read or save that the lock keeps out
// ends after its short wait, as a failed one, and says why; no file is touched, the other program's
// new copies included. Once the other program lets go, the same step goes through.
void TestClueStore::aLockKeptByAnotherProgram()
{
    QFETCH(bool, save);
    QFETCH(bool, exclusive);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    QVERIFY(writeLibrary(dir, threeWords));
    ClueStore store;
    if (save) {
        QVERIFY(!store.load(dir.path()).failed());
        store.writeBack("owl", areasOf({"Barn bird"}));
    }
    if (exclusive)
        QVERIFY(TestFiles::writeFile(ClueFileSet::stagedPath(path(dir, 1)), plist({{"yak", "Hairy ox"}})));
    const QList<QByteArray> before = readLibrary(dir);
    const QStringList names =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    ClueLibraryHolder holder;
    QVERIFY2(holder.hold(dir.path(),
                         exclusive ? ClueLibraryHolder::Mode::Exclusive : ClueLibraryHolder::Mode::Shared),
             qPrintable(holder.problem()));
    // A step that waited for the other program would wait for ever: a watchdog lets it go.
    holder.releaseAfter(20);
    ClueStore::Failure failure = save ? store.save() : store.load(dir.path());
    QVERIFY2(!holder.releasedByWatchdog(), "the step waited until the other program let go");
    if (refused) {
        const QString problem = dir.path() + QStringLiteral(": another program is using the clue library");
        // A refused load is reported as failing at clues1.plist, the first file it would read.
        QCOMPARE(failure.message, save ? QStringLiteral("The clues were not saved")
                                       : QStringLiteral("Did not load the file clues1.plist"));
        QCOMPARE(failure.explanation,
                 save ? problem + QStringLiteral(". No clue file was changed.") : problem + QLatin1Char('.'));
    } else {
        QVERIFY(!failure.failed());
        QCOMPARE(store.sortedWords(), (QStringList{"ant", "Cat", "owl"}));
    }
    QCOMPARE(readLibrary(dir), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), names);

    holder.release();
    // Once the lock is released, the same step must succeed. The save puts owl's new clue 1 in
    // owl's existing first place in slot 1.
    failure = save ? store.save() : store.load(dir.path());
    QVERIFY2(!failure.failed(), qPrintable(failure.explanation));
    if (save)
        QCOMPARE(readLibrary(dir).at(0), plist({{"owl", "Barn bird"}, {"Cat", "Feline"}, {"ant", "Worker"}}));
    else
        QCOMPARE(store.sortedWords(), (QStringList{"ant", "Cat", "owl"}));
}

QTEST_GUILESS_MAIN(TestClueStore)
#include "tst_clue_store.moc"
