/*
 * Tests file references, catalog information, aliases and resource forks built on the Linux file
 * system, each case inside a fresh temporary folder. init creates that folder, takes its canonical
 * path so that paths can be compared exactly with those the references return, and writes note.txt
 * with the nine-byte data fork that the fork cases check stays untouched. readSideFile parses the
 * side file that a resource fork writes as raw big-endian bytes, without the code under test.
 * codeOf turns an FSRefException into its error code, so failing calls can be compared as plain
 * numbers.
 */
#include "TestFiles.h"

#include "framework/SafeFile.h"
#include "platform/AliasData.h"
#include "platform/CFException.h"
#include "platform/CarbonFileSystem.h"
#include "platform/FSCatalogInfo.h"
#include "platform/FSRef.h"
#include "platform/FSRefException.h"
#include "platform/FileManager.h"
#include "platform/ForkRef.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads a side file the way another system would: the header, the entry table, and the entries.
struct SideFile
{
    // Read big-endian from offset 0; left 0 when the file is missing or shorter than the header.
    quint32 magic = 0;
    quint32 version = 0;
    // Entry id mapped to that entry's bytes; stays empty when the header cannot be read.
    QMap<quint32, QByteArray> entries;
};

// The layout read here: a 26-byte header with the magic at offset 0, the version at 4 and a 16-bit
// entry count at 24, followed by 12-byte table entries holding id, offset and length, all
// big-endian.
SideFile readSideFile(const QString &path)
{
    SideFile side;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return side;
    const QByteArray bytes = file.readAll();
    // Anything shorter than the 26-byte header yields zeros and no entries.
    if (bytes.size() < 26)
        return side;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    side.magic = qFromBigEndian<quint32>(data);
    side.version = qFromBigEndian<quint32>(data + 4);
    const int count = qFromBigEndian<quint16>(data + 24);
    // Stops at the stated count or at the first entry whose 12 bytes would run past the end; two
    // entries need 26 + 2 × 12 = 50 bytes.
    for (int i = 0; i < count && 26 + (i + 1) * 12 <= bytes.size(); ++i) {
        const uchar *entry = data + 26 + i * 12;
        // QByteArray::mid clips an offset or length past the end, so an out-of-range entry gives
        // short or empty bytes rather than reading beyond the buffer.
        side.entries.insert(qFromBigEndian<quint32>(entry), bytes.mid(qFromBigEndian<quint32>(entry + 4),
                                                                      qFromBigEndian<quint32>(entry + 8)));
    }
    return side;
}

// Returns 0 when the call completes. Only FSRefException is caught, so any other exception escapes
// and fails the case.
int codeOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const FSRefException &e) {
        return e.Error();
    }
    return 0;
}

} // namespace

// File references, catalog information, aliases and resource forks over the Linux file system.
class TestFSRef : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Replacing the pointer destroys the previous QTemporaryDir, which deletes that folder, so
        // every case starts empty.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // canonicalPath resolves any links in the temporary location, so comparisons with paths
        // the references give back match string for string.
        base = QDir(dir->path()).canonicalPath();
        file = base + QStringLiteral("/note.txt");
        QVERIFY(TestFiles::writeFile(file, "data fork"));
    }

    void referencesRoundTrip_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("file") << "note.txt";
        QTest::newRow("folder") << ".";
        // A path far longer than the 80-byte block still round-trips through the reference.
        QTest::newRow("long path kept in the table")
            << QStringLiteral("a-rather-long-folder-name-to-pass-the-block/another-long-folder-name/file");
    }
    void referencesRoundTrip()
    {
        QFETCH(QString, relative);
        // cleanPath folds the "." row into base itself, so that row references the folder.
        const QString path = QDir::cleanPath(base + QLatin1Char('/') + relative);
        // Creates the intermediate folders the long row needs; the other rows already have theirs.
        QDir().mkpath(QFileInfo(path).path());
        if (!QFileInfo::exists(path))
            QVERIFY(TestFiles::writeFile(path, "x"));
        FSRef reference(path);
        // The block is 80 bytes for every row, short or long path alike.
        QCOMPARE(reference.GetFSRefStruct()->size(), 80);
        QCOMPARE(reference.GetFolderItem(), path);
        QCOMPARE(reference.LastError(), 0);
        struct stat info;
        QVERIFY(::lstat(QFile::encodeName(path).constData(), &info) == 0);
        // The inode is stored little-endian at kInodeOffset inside the block and matches what
        // lstat reports for the same path.
        QCOMPARE(
            qFromLittleEndian<quint64>(reference.GetFSRefStruct()->constData() + FileManager::kInodeOffset),
            quint64(info.st_ino));
        // A second reference made on the same block names the same item.
        FSRef shared(reference.GetFSRefStruct());
        QCOMPARE(shared.GetFolderItem(), path);
    }

    void missingItemsRaise()
    {
        // A null path and a missing file both raise with code 2.
        QCOMPARE(codeOf([] { FSRef{QString()}; }), 2);
        QCOMPARE(codeOf([&] { FSRef{base + QStringLiteral("/absent")}; }), 2);
        // An unknown volume number raises nsvErr, while an unused folder ID on the temporary
        // folder's real volume raises dirNFErr.
        QCOMPARE(codeOf([] { FSRef(std::int16_t(-30000)); }), FileManager::nsvErr);
        QCOMPARE(codeOf([&] { FSRef(FSRef::MacVRefNum(base), std::int32_t(0x7ffffff0)); }),
                 FileManager::dirNFErr);
    }

    void volumeRootAndFolderIDs()
    {
        FSRef root(QStringLiteral("/"));
        QCOMPARE(root.GetFolderItem(), QStringLiteral("/"));
        // The volume number and folder ID of the file name the folder holding it, which is base.
        FSRef holding(FSRef::MacVRefNum(file), FSRef::MacDirID(file));
        QCOMPARE(holding.GetFolderItem(), base);
    }

    void goneItemsTurnIntoNothing()
    {
        FSRef reference(file);
        QVERIFY(QFile::rename(file, base + QStringLiteral("/renamed.txt")));
        // The reference does not follow a rename: the old name no longer resolves, so the path is
        // empty and LastError is fnfErr.
        QCOMPARE(reference.GetFolderItem(), QString());
        QCOMPARE(reference.LastError(), FileManager::fnfErr);

        QString path;
        quint64 device = 0, inode = 0;
        // decodeRef splits the block back into path, device and inode.
        QVERIFY(FileManager::decodeRef(*reference.GetFSRefStruct(), path, device, inode));
        // The same path and inode re-encoded with a device number of all ones are reported as
        // nsvErr, not fnfErr.
        FSRef unmounted(std::make_shared<QByteArray>(FileManager::encodeRef(path, ~quint64(0), inode)));
        QCOMPARE(unmounted.GetFolderItem(), QString());
        QCOMPARE(unmounted.LastError(), FileManager::nsvErr);
    }

    void referenceWithoutBlock()
    {
        // A reference with no block reacts in two ways: reading catalog info or permissions raises
        // NilObjectException, while GetFolderItem, OpenResFork and SetCatalogInfo report code 3
        // and record it in LastError.
        FSRef empty(std::shared_ptr<QByteArray>{});
        QVERIFY_THROWS_EXCEPTION(NilObjectException, empty.GetCatalogInfo(FSRef::kFSCatInfoNodeID));
        QVERIFY_THROWS_EXCEPTION(NilObjectException, empty.GetPermissions());
        QCOMPARE(empty.GetFolderItem(), QString());
        QCOMPARE(empty.LastError(), 3);
        QVERIFY(!empty.OpenResFork(false));
        QCOMPARE(empty.LastError(), 3);
        FSCatalogInfo info;
        QCOMPARE(empty.SetCatalogInfo(&info, FSRef::kFSCatInfoPermissions), 3);
        FSRef reference(file);
        // A null info pointer on a valid reference also returns 3 and stores it in LastError.
        QCOMPARE(reference.SetCatalogInfo(nullptr, FSRef::kFSCatInfoPermissions), 3);
        QCOMPARE(reference.LastError(), 3);
    }

    void catalogInformation()
    {
        FSRef reference(file);
        struct stat info;
        QVERIFY(::lstat(QFile::encodeName(file).constData(), &info) == 0);
        // The bitmask selects the fields to fill; NodeID is st_ino narrowed to 32 bits.
        const auto catalog = reference.GetCatalogInfo(FSRef::kFSCatInfoNodeID | FSRef::kFSCatInfoPermissions);
        QCOMPARE(catalog->NodeID(), std::int32_t(info.st_ino));
        // The permissions block is little-endian: owner id at offset 0, group id at 4, and the
        // 16-bit mode at 10.
        const QByteArray permissions = catalog->Permissions();
        QCOMPARE(qFromLittleEndian<quint32>(permissions.constData()), quint32(info.st_uid));
        QCOMPARE(qFromLittleEndian<quint32>(permissions.constData() + 4), quint32(info.st_gid));
        QCOMPARE(qFromLittleEndian<quint16>(permissions.constData() + 10), quint16(info.st_mode));

        // The permissions read are a copy.
        QByteArray changed = catalog->Permissions();
        // Only the local copy changes; the catalog's own block is compared unchanged on the next
        // line.
        changed[10] = 0;
        QCOMPARE(catalog->Permissions(), permissions);
        // Passing no block raises, while a 4-byte block, shorter than the 12 bytes the offsets
        // above span, raises an FSRefException with code 3.
        QVERIFY_THROWS_EXCEPTION(NilObjectException, catalog->Permissions(std::nullopt));
        QCOMPARE(codeOf([&] { catalog->Permissions(QByteArray(4, '\0')); }), 3);
    }

    void permissionsAreWrittenAndCopied()
    {
        FSRef reference(file);
        QByteArray permissions = reference.GetPermissions();
        // The mode keeps the regular-file type bits and sets 0640: read and write for the owner,
        // read for the group.
        qToLittleEndian<quint16>(quint16(S_IFREG | 0640), permissions.data() + 10);
        QCOMPARE(reference.SetPermissions(permissions), 0);
        // The test process owns the file, so QFile reports the owner bits both as Owner and as
        // User flags; 0640 appears as both pairs plus ReadGroup.
        QCOMPARE(QFileInfo(file).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner |
                                                             QFile::ReadUser | QFile::WriteUser |
                                                             QFile::ReadGroup);

        const QString other = base + QStringLiteral("/other.txt");
        QVERIFY(TestFiles::writeFile(other, "o"));
        FSRef target(other);
        // CopyPermissions reads the source's permission block and writes it onto the target, after
        // which both files report the same permissions.
        QCOMPARE(target.CopyPermissions(&reference), 0);
        QCOMPARE(QFileInfo(other).permissions(), QFileInfo(file).permissions());

        // A source that can't give its permissions passes its error on and writes nothing.
        FSRef gone(std::make_shared<QByteArray>(FileManager::encodeRef(base + "/gone", 1, 1)));
        QCOMPARE(codeOf([&] { target.CopyPermissions(&gone); }), FileManager::nsvErr);
    }

    void aliasFollowsARenameWithinItsFolder()
    {
        FSRef reference(file);
        // A null argument makes an alias with no relative file.
        const std::unique_ptr<AliasData> alias = reference.GetAlias(nullptr);
        bool changed = true;
        // changed starts true so the check can see Resolve clear it when the item is still where
        // it was recorded.
        std::unique_ptr<FSRef> resolved = alias->Resolve(changed);
        QVERIFY(resolved);
        QVERIFY(!changed);
        QCOMPARE(resolved->GetFolderItem(), file);

        const QString renamed = base + QStringLiteral("/renamed.txt");
        QVERIFY(QFile::rename(file, renamed));
        // After a rename within the same folder, Resolve finds the file under its new name and
        // sets changed.
        resolved = alias->Resolve(changed);
        QVERIFY(resolved);
        QVERIFY(changed);
        QCOMPARE(resolved->GetFolderItem(), renamed);

        // The record's bytes make an alias that resolves the same.
        AliasData copy(alias->GetData());
        // The copy is made from bytes taken after the rename was resolved, and resolving it
        // reports no change.
        changed = true;
        QCOMPARE(copy.Resolve(changed)->GetFolderItem(), renamed);
        QVERIFY(!changed);
    }

    void aliasCannotFollowAMoveToAnotherFolder()
    {
        FSRef reference(file);
        const auto alias = reference.GetAlias(nullptr);
        QVERIFY(QDir(base).mkdir(QStringLiteral("elsewhere")));
        QVERIFY(QFile::rename(file, base + QStringLiteral("/elsewhere/note.txt")));
        bool changed = true;
        // After a move to another folder, Resolve returns null and records fnfErr.
        QVERIFY(!alias->Resolve(changed));
        QCOMPARE(alias->LastError(), FileManager::fnfErr);
        QVERIFY(changed); // left as the caller gave it
    }

    void aliasRelativeToAFile()
    {
        QVERIFY(QDir(base).mkpath(QStringLiteral("one/docs")));
        const QString target = base + QStringLiteral("/one/docs/t.txt");
        const QString from = base + QStringLiteral("/one/from.txt");
        QVERIFY(TestFiles::writeFile(target, "t"));
        QVERIFY(TestFiles::writeFile(from, "f"));
        FSRef targetRef(target);
        FSRef fromRef(from);
        // The alias records the target relative to from.txt, whose folder holds the target's
        // folder.
        const auto alias = targetRef.GetAlias(&fromRef);
        // The folder holding both moves; the alias finds the target relative to the moved file.
        QVERIFY(QDir(base).rename(QStringLiteral("one"), QStringLiteral("two")));
        FSRef movedFrom(base + QStringLiteral("/two/from.txt"));
        bool changed = false;
        // Resolving against the moved from.txt finds the target at its new place under "two", and
        // changed is set because the absolute path differs.
        const auto resolved = alias->Resolve(&movedFrom, changed);
        QVERIFY(resolved);
        QCOMPARE(resolved->GetFolderItem(), base + QStringLiteral("/two/docs/t.txt"));
        QVERIFY(changed);
    }

    void aliasErrors()
    {
        // Two null arguments raise at construction.
        QVERIFY_THROWS_EXCEPTION(NilObjectException, AliasData(nullptr, nullptr));
        // An alias made from the number 0 holds no record: Resolve fails with 2 and GetData
        // returns empty bytes.
        AliasData empty(std::uint32_t(0));
        bool changed = false;
        QVERIFY(!empty.Resolve(changed));
        QCOMPARE(empty.LastError(), 2);
        QCOMPARE(empty.GetData(), QByteArray());
        FSRef reference(file);
        const auto alias = reference.GetAlias(nullptr);
        // The overload taking a relative file refuses a null one with code 2, even for an alias
        // made without one.
        QVERIFY(!alias->Resolve(nullptr, changed));
        QCOMPARE(alias->LastError(), 2);
        // Bytes that do not form a record fail with paramErr instead of raising.
        AliasData garbage(QByteArray("not a record"));
        QVERIFY(!garbage.Resolve(changed));
        QCOMPARE(garbage.LastError(), FileManager::paramErr);
    }

    void resourceForkWrittenReadSizedAndDeleted()
    {
        FSRef reference(file);
        // The side file sits beside the data file with "._" before its name.
        const QString side = base + QStringLiteral("/._note.txt");
        {
            const auto fork = reference.OpenResFork(true);
            QVERIFY(fork);
            QVERIFY(!QFile::exists(side)); // made by the first write
            const QByteArray first("RSRC");
            const QByteArray second("-more");
            QCOMPARE(fork->WriteData(&first), 0);
            // Writes append: the second follows the first, giving the nine bytes "RSRC-more".
            QCOMPARE(fork->WriteData(&second), 0);
            // A null buffer is refused with 2, which is also stored in LastError.
            QCOMPARE(fork->WriteData(nullptr), 2);
            QCOMPARE(fork->LastError(), 2);
            QByteArray buffer(4, '\0');
            QCOMPARE(fork->ReadData(0, &buffer), -1); // opened for writing only
        }
        // Read after the writing fork has gone out of scope at the end of the block above.
        const SideFile written = readSideFile(side);
        QCOMPARE(written.magic, 0x00051607u);
        QCOMPARE(written.version, 0x00020000u);
        // Entry 2 holds exactly the bytes written, and entry 9 holds 32 zero bytes.
        QCOMPARE(written.entries.value(2), QByteArray("RSRC-more"));
        QCOMPARE(written.entries.value(9), QByteArray(32, '\0'));
        QCOMPARE(QFile(file).size(), qint64(9)); // the data fork is untouched

        const auto fork = reference.OpenResFork(false);
        QVERIFY(fork);
        const std::optional<QByteArray> size = fork->GetSize();
        QVERIFY(size);
        // GetSize returns the fork size as a little-endian 64-bit block: 9.
        QCOMPARE(qFromLittleEndian<qint64>(size->constData()), qint64(9));
        QByteArray small(4, '\0');
        // ReadData fills the buffer from a zero-based offset and returns the count read: four
        // bytes from offset 2 of "RSRC-more" are "RC-m".
        QCOMPARE(fork->ReadData(2, &small), 4);
        QCOMPARE(small, QByteArray("RC-m"));
        QByteArray large(20, '.');
        // From offset 4 only "-more" remains, so 5 is returned and the rest of the 20-byte buffer
        // keeps its dots.
        QCOMPARE(fork->ReadData(4, &large), 5);
        QCOMPARE(large.left(6), QByteArray("-more."));
        // An offset at or past the end reads 0, as does an empty buffer; a negative offset returns
        // -1.
        QCOMPARE(fork->ReadData(9, &large), 0);
        QCOMPARE(fork->ReadData(50, &large), 0);
        QByteArray none;
        QCOMPARE(fork->ReadData(0, &none), 0);
        QCOMPARE(fork->ReadData(-1, &small), -1);
        const QByteArray refused("x");
        // A fork opened for reading refuses writes with wrPermErr.
        QCOMPARE(fork->WriteData(&refused), FileManager::wrPermErr);

        QCOMPARE(reference.DeleteResourceFork(), 0);
        QVERIFY(!QFile::exists(side));
        // Once the side file is gone, a second delete reports errFSForkNotFound.
        QCOMPARE(reference.DeleteResourceFork(), FileManager::errFSForkNotFound);
        QCOMPARE(fork->GetSize().has_value(), true); // an absent side file is an empty fork
    }

    void failedForkWriteKeepsThePreviousContent()
    {
        FSRef reference(file);
        {
            const auto fork = reference.OpenResFork(true);
            const QByteArray bytes("kept");
            QCOMPARE(fork->WriteData(&bytes), 0);
        }
        // A second writing fork over the side file that already holds "kept".
        const auto fork = reference.OpenResFork(true);
        // The folder refuses the new side file, for root as for anyone.
        SafeFile::setFailure(
            [](SafeFile::Step step, const QString &) { return step == SafeFile::Step::Open ? EACCES : 0; });
        const QByteArray bytes("lost");
        const int result = fork->WriteData(&bytes);
        SafeFile::setFailure(nullptr);
        QCOMPARE(result, FileManager::afpAccessDenied);
        // The failed write left the earlier side file and its entry in place.
        QCOMPARE(readSideFile(base + QStringLiteral("/._note.txt")).entries.value(2), QByteArray("kept"));
    }

    void damagedSideFileIsRefused()
    {
        // The text is 26 bytes, as long as the header readSideFile expects, so only its contents
        // are wrong.
        QVERIFY(TestFiles::writeFile(base + QStringLiteral("/._note.txt"), "not a side file at all...."));
        FSRef reference(file);
        const auto fork = reference.OpenResFork(false);
        // Both GetSize and ReadData refuse the damaged side file and record ioErr.
        QVERIFY(!fork->GetSize());
        QCOMPARE(fork->LastError(), FileManager::ioErr);
        QByteArray buffer(4, '\0');
        QCOMPARE(fork->ReadData(0, &buffer), -1);
        QCOMPARE(fork->LastError(), FileManager::ioErr);
    }

    void forkNameAndClosedForks()
    {
        QCOMPARE(CarbonFileSystem::GetResForkName(), QStringLiteral("RESOURCE_FORK"));
        QCOMPARE(CarbonFileSystem::LastError(), 0);
        {
            ForkRef none(0); // closes nothing when it goes
            QVERIFY(!none.GetSize());
        }
        FSRef reference(file);
        // Once the data file is removed, opening its fork fails with fnfErr.
        QVERIFY(QFile::remove(file));
        QVERIFY(!reference.OpenResFork(false));
        QCOMPARE(reference.LastError(), FileManager::fnfErr);
    }

private:
    // Recreated in every init, so the previous case's folder is deleted at that point.
    std::unique_ptr<QTemporaryDir> dir;
    QString base;
    QString file;
};

QTEST_GUILESS_MAIN(TestFSRef)
#include "tst_fsref.moc"
