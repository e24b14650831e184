// A save of the clue library killed at any moment leaves the four clue files from one save: a child
// process saves the library in a loop, switching one word's four clues between two versions, and is
// killed with SIGKILL after a random number of saves and a random stretch of the next one. The files
// are then all of the old save or all of the new one once the library is read again; the user is told
// only when a save had to be undone; no temporary file is readable by more users than its target, none
// is left twice, and none after the next save.
#include "KilledSave.h"
#include "TestFiles.h"
#include "clue_library/ClueStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

constexpr int kills = 60;
constexpr int wordCount = 3000;
const QString marker = QStringLiteral("marker");

ClueRules::Areas version(unsigned v)
{
    ClueRules::Areas areas;
    for (int k = 1; k <= ClueLibrary::slotCount; ++k)
        areas[k] = QStringLiteral("version %1 clue %2").arg(v).arg(k);
    return areas;
}

QString slotPath(const QString &folder, int slot)
{
    return folder + QLatin1Char('/') + ClueLibrary::fileName(slot);
}

QList<QByteArray> readLibrary(const QString &folder)
{
    QList<QByteArray> files;
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        files.append(TestFiles::readFile(slotPath(folder, slot)).value_or("(unreadable)"));
    return files;
}

mode_t modeOf(const QString &path)
{
    return mode_t(TestFiles::modeOf(path).value_or(07777));
}

// Every file in the folder but the four clue files and the commit record: what a save cut short left.
QStringList leftovers(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
        names.removeAll(ClueLibrary::fileName(slot));
    names.removeAll(QFileInfo(ClueFileSet::recordPath(folder)).fileName());
    return names;
}

} // namespace

class TestClueSaveKill : public QObject
{
    Q_OBJECT

private slots:
    void killedSaveLeavesOneSave();
};

void TestClueSaveKill::killedSaveLeavesOneSave()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path();
    for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
        QVERIFY(TestFiles::writeFile(slotPath(folder, slot), "<plist version=\"1.0\"><dict/></plist>"));
        // Private files: a temporary copy must not be readable by anyone else.
        QVERIFY(QFile::setPermissions(slotPath(folder, slot), QFile::ReadOwner | QFile::WriteOwner));
    }
    ClueStore store;
    QVERIFY(!store.load(folder).failed());
    for (int i = 0; i < wordCount; ++i) {
        ClueRules::Areas areas;
        for (int k = 1; k <= 1 + i % ClueLibrary::slotCount; ++k)
            areas[k] = QStringLiteral("Clue %1 of word %2, with some length to it").arg(k).arg(i);
        store.writeBack(QStringLiteral("word%1").arg(i), areas);
    }
    // The two versions the files may hold, as the save writes them; the time of a save in spins.
    QList<QByteArray> versions[2];
    QElapsedTimer timer;
    timer.start();
    for (unsigned v : {1u, 0u}) {
        store.writeBack(marker, version(v));
        QVERIFY(!store.save().failed());
        versions[v] = readLibrary(folder);
    }
    const qint64 saveNanoseconds = timer.nsecsElapsed() / 2;
    for (int slot = 0; slot < ClueLibrary::slotCount; ++slot)
        QVERIFY(versions[0][slot] != versions[1][slot]);
    timer.restart();
    volatile quint32 spin = 1000000;
    while (spin > 0)
        spin = spin - 1;
    const double spinsPerNanosecond = 1e6 / double(std::max<qint64>(timer.nsecsElapsed(), 1));
    const quint32 longestStretch = quint32(std::min(1.5 * spinsPerNanosecond * double(saveNanoseconds), 4e9));

    const auto saveOnce = [&store](unsigned n) {
        store.writeBack(marker, version(n % 2));
        return !store.save().failed();
    };
    QRandomGenerator random(20261214u);
    int oldKept = 0;
    int newKept = 0;
    int undone = 0;
    int cutShort = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const int saves = KilledSave::killDuringSave(saveOnce, int(random.bounded(1, 4)),
                                                     random.bounded(longestStretch + 1));
        QVERIFY2(saves > 0, "the child stopped saving before it was killed");
        const unsigned oldVersion = unsigned(saves) % 2;
        const QString at = QStringLiteral(" after kill %1").arg(kill);

        const QStringList left = leftovers(folder);
        cutShort += left.isEmpty() ? 0 : 1;
        for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot) {
            const QStringList ofSlot = left.filter(ClueLibrary::fileName(slot));
            QVERIFY2(ofSlot.size() <= 1, qPrintable(ofSlot.join(QLatin1Char(' ')) + at));
            for (const QString &name : ofSlot)
                QVERIFY2((modeOf(dir.filePath(name)) & ~modeOf(slotPath(folder, slot))) == 0,
                         qPrintable(name + QStringLiteral(" is wider than its target") + at));
        }
        QCOMPARE(left.size(), left.filter(QStringLiteral("clues")).size());

        // The next reading finds one whole save, and says so only when it dropped the one cut short.
        ClueStore reread;
        QVERIFY2(!reread.load(folder).failed(), qPrintable(QStringLiteral("library unreadable") + at));
        const QList<QByteArray> onDisk = readLibrary(folder);
        const bool isOld = onDisk == versions[oldVersion];
        QVERIFY2(isOld || onDisk == versions[1 - oldVersion], qPrintable(QStringLiteral("mixed files") + at));
        const bool told = reread.undoneSave().failed();
        QCOMPARE(told, isOld && !left.isEmpty());
        if (told)
            QCOMPARE(reread.undoneSave().message, ClueStore::undoneMessage);
        (isOld ? oldKept : newKept) += 1;
        undone += told ? 1 : 0;
        for (int slot = 1; slot <= ClueLibrary::slotCount; ++slot)
            QCOMPARE(modeOf(slotPath(folder, slot)), mode_t(0600));

        // The next save leaves nothing but the four files.
        QVERIFY(!reread.save().failed());
        QCOMPARE(readLibrary(folder), onDisk);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                 qsizetype(ClueLibrary::slotCount));
    }
    qInfo("%d kills: %d kept the old save, %d the new; %d cut a save short, %d undone and told", kills,
          oldKept, newKept, cutShort, undone);
}

QTEST_GUILESS_MAIN(TestClueSaveKill)
#include "tst_clue_save_kill.moc"
