// A save killed at any moment leaves the document whole: a child process runs the Save command in a
// loop, changing a clue between two texts, and is killed with SIGKILL after a random number of saves
// and a random stretch of the next one; the file is then, byte for byte, one of the two versions.
// What the killed save leaves beside it is at most one temporary file, never readable by more users
// than the document, and the next save removes it. With the exchange of files and without it, as on
// file systems that lack it, and with temporary files that have no name and with hidden ones.
#include "GridPicture.h"
#include "KilledSave.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "framework/SafeFile.h"
#include "framework/ScriptedPrompts.h"
#include "shell/App.h"
#include "shell/RecentDocuments.h"
#include "storage/XMLPreferences.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

constexpr int killsPerMode = 200;

const QString clueTexts[2] = {QStringLiteral("first version"), QStringLiteral("second version, longer")};

// One save of the child: the clue switched between two texts, then Save.
bool saveOnce(unsigned n)
{
    Globals::the_clues[1] = clueTexts[n % 2];
    app()->set_gumdrop(1);
    return app()->do_save();
}

mode_t modeOf(const QString &path)
{
    return mode_t(TestFiles::modeOf(path).value_or(07777));
}

QStringList temporaryFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".Temp*")}, QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

class TestSaveKill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup()
    {
        SafeFile::setExchangeAllowed(true);
        SafeFile::setUnnamedAllowed(true);
    }
    void killedSaveLeavesOldOrNew_data();
    void killedSaveLeavesOldOrNew();
};

void TestSaveKill::initTestCase()
{
    QVERIFY(MainWindowFixture::startApp());
    ScriptedPrompts::install();
}

void TestSaveKill::cleanupTestCase()
{
    QVERIFY(MainWindowFixture::stopApp());
}

void TestSaveKill::killedSaveLeavesOldOrNew_data()
{
    QTest::addColumn<bool>("exchange");
    QTest::addColumn<bool>("unnamed");
    QTest::newRow("with the exchange") << true << true;
    QTest::newRow("exchange forced off") << false << true;
    QTest::newRow("hidden temporary, with the exchange") << true << false;
    QTest::newRow("hidden temporary, exchange forced off") << false << false;
}

void TestSaveKill::killedSaveLeavesOldOrNew()
{
    QFETCH(bool, exchange);
    QFETCH(bool, unnamed);
    SafeFile::setExchangeAllowed(exchange);
    SafeFile::setUnnamedAllowed(unnamed);
    ScriptedPrompts *prompts = ScriptedPrompts::install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("killed.tvd"));

    // The two versions the file may hold, as Save writes them.
    MainWindowFixture::fillCrossword(GridPicture::lowerHalfFilled());
    prompts->paths.enqueue(path);
    QVERIFY(app()->save_as_general_cw());
    QByteArray versions[2];
    for (int v : {1, 0}) {
        Globals::the_clues[1] = clueTexts[v];
        QVERIFY(app()->do_save());
        versions[v] = TestFiles::readFile(path).value_or(QByteArray());
    }
    QVERIFY(!versions[0].isEmpty() && versions[0] != versions[1]);
    // A document only its owner may read: no copy of it may be readable by anyone else.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const mode_t savedMask = ::umask(022);

    QRandomGenerator random(20261214u + (exchange ? 1u : 0u) + (unnamed ? 2u : 0u));
    int leftovers = 0;
    for (int kill = 0; kill < killsPerMode; ++kill) {
        // A random stretch of the save in progress.
        QVERIFY2(KilledSave::killDuringSave(saveOnce, int(random.bounded(1, 4)), random.bounded(400000u)) > 0,
                 "the child stopped saving before it was killed");

        const std::optional<QByteArray> onDisk = TestFiles::readFile(path);
        QVERIFY2(onDisk, qPrintable(QStringLiteral("no document after kill %1").arg(kill)));
        QVERIFY2(*onDisk == versions[0] || *onDisk == versions[1],
                 qPrintable(QStringLiteral("neither version after kill %1").arg(kill)));
        // A save cut short may leave one hidden temporary file, never anything under the document's
        // name, and never one that others may read.
        const QStringList temporary = temporaryFiles(dir.path());
        QVERIFY2(temporary.size() <= 1, qPrintable(temporary.join(QLatin1Char(' '))));
        leftovers += int(temporary.size());
        for (const QString &name : temporary)
            QVERIFY2((modeOf(dir.filePath(name)) & ~mode_t(0600)) == 0,
                     qPrintable(QStringLiteral("%1 after kill %2").arg(name).arg(kill)));
        QCOMPARE(modeOf(path), mode_t(0600));

        // The next save clears what the killed one left.
        QVERIFY(app()->do_save());
        QCOMPARE(TestFiles::readFile(path).value_or(QByteArray()), versions[0]);
        QVERIFY2(temporaryFiles(dir.path()).isEmpty(),
                 qPrintable(QStringLiteral("left after the save following kill %1").arg(kill)));
    }
    ::umask(savedMask);
    qInfo("%d kills, %d left a temporary file until the next save", killsPerMode, leftovers);
}

QTEST_MAIN(TestSaveKill)
#include "tst_save_kill.moc"
