// Safe file replacement: the new content arrives whole or not at all, and no other file is touched.
#include "framework/SafeFile.h"

#include "ReadOnlyFolder.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The file's inode: a new one shows that the file was replaced, not rewritten in place.
ino_t inodeOf(const QString &path)
{
    // A missing file gives 0, which the tests read as "no inode"; replacesExistingFile requires a
    // nonzero inode before it starts.
    return ino_t(TestFiles::inodeOf(path).value_or(0));
}

mode_t modeOf(const QString &path)
{
    // A missing path reads as 07777, with every permission bit set, which equals none of the modes
    // compared in temporaryIsNeverWiderThanItsTarget.
    return mode_t(TestFiles::modeOf(path).value_or(07777));
}

// Leaves a temporary file as a save killed after its writes would: a child process writes and ends
// without a commit or any clean-up.
void abandonSave(const QString &target, bool unnamed)
{
    // The child does the save so that it can end through _exit, which skips destructors and exit
    // handlers; the SafeFile is never deleted, so none of its clean-up runs.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // Set in the child only; the parent keeps its own setting.
        SafeFile::setUnnamedAllowed(unnamed);
        auto *file = new SafeFile(target); // never destroyed: the process dies holding it
        ::_exit(file->open() && file->write("half a save") && file->sync() ? 0 : 1);
    }
    int status = 0;
    // A nonzero exit status means the child's open, write or sync failed. These checks return only
    // from this helper, so the caller must test for failure itself.
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

// Draws the given numbers in turn, then the last one again and again.
std::function<quint32()> drawing(QList<quint32> numbers)
{
    // The counter is captured by copy as mutable state, so each copy of the returned function
    // counts on its own.
    return [numbers, at = 0]() mutable {
        // The index is clamped to the last element: drawing({42, 43}) yields 42, then 43 on every
        // later call.
        const quint32 n = numbers.at(qMin(at, int(numbers.size()) - 1));
        ++at;
        return n;
    };
}

} // namespace

// Lets the SafeFile::Step enum serve as a data column.
Q_DECLARE_METATYPE(SafeFile::Step)

class TestSafeFile : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function. It puts SafeFile's static settings back to the default name
    // draw, exchange and unnamed files allowed, and no injected failure, so one test's setting
    // cannot reach the next.
    void cleanup()
    {
        SafeFile::setNameDraw(nullptr);
        SafeFile::setExchangeAllowed(true);
        SafeFile::setUnnamedAllowed(true);
        SafeFile::setFailure(nullptr);
    }

    void replacesExistingFile_data();
    void replacesExistingFile();
    void refusesAReadOnlyFile();
    void createsMissingTarget();
    void writesInSeveralPieces_data();
    void writesInSeveralPieces();
    void keepsToItsReadersLimit_data();
    void keepsToItsReadersLimit();
    void drawnNameOfAnExistingFileIsLeftAlone();
    void everyDrawTakenFails();
    void readOnlyFolder();
    void failedWriteKeepsTheTarget();
    void refusesToReplaceAFolder();
    void replacesTheFileALinkLeadsTo();
    void uncommittedFileIsRemoved_data();
    void uncommittedFileIsRemoved();
    void temporaryIsNeverWiderThanItsTarget_data();
    void temporaryIsNeverWiderThanItsTarget();
    void killedSaveLeavesNothingAfterTheNext_data();
    void killedSaveLeavesNothingAfterTheNext();
    void refusesWhatItCannotWriteThrough_data();
    void refusesWhatItCannotWriteThrough();
    void injectedFailureKeepsTheTarget_data();
    void injectedFailureKeepsTheTarget();
    void exchange();
    void moveIntoPlaceNeverReplaces();
    void temporaryNames();
    void temporaryFileOfADrawnName();
};

void TestSafeFile::replacesExistingFile_data()
{
    QTest::addColumn<bool>("exchange");
    QTest::addColumn<int>("mode");
    QTest::newRow("exchanged, group reads") << true << 0640;
    QTest::newRow("exchanged, owner only") << true << 0600;
    // As on file systems that have no exchange: a plain rename, just as whole.
    QTest::newRow("renamed, group reads") << false << 0640;
    QTest::newRow("renamed, owner only") << false << 0600;
}

void TestSafeFile::replacesExistingFile()
{
    QFETCH(bool, exchange);
    QFETCH(int, mode);
    SafeFile::setExchangeAllowed(exchange);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("words"));
    // The old content is longer than the new, so a rewrite in place without truncation would leave
    // old bytes after "new", and the read-back compare would catch them.
    QVERIFY(TestFiles::writeFile(target, "old content that is longer than the new one"));
    QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(mode)) == 0);
    const ino_t before = inodeOf(target);
    QVERIFY(before != 0);

    // Starts at -1, so the check for 0 shows that replace itself wrote the code on success.
    int error = -1;
    QVERIFY(SafeFile::replace(target, "new", &error));
    QCOMPARE(error, 0);
    QCOMPARE(TestFiles::readFile(target), QByteArray("new"));
    // A different inode shows the target was replaced by another file rather than rewritten.
    QVERIFY(inodeOf(target) != before);
    // Only the target is listed, so no temporary file is left beside it.
    QCOMPARE(TestFiles::filesIn(dir.path()), QStringList{QStringLiteral("words")});
    struct stat info;
    QVERIFY(::stat(QFile::encodeName(target).constData(), &info) == 0);
    // Masking with 07777 drops the file-type bits, leaving only the permissions that must carry
    // over from the old file.
    QCOMPARE(info.st_mode & 07777, mode_t(mode));
}

void TestSafeFile::refusesAReadOnlyFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    QVERIFY(TestFiles::writeFile(target, "old"));
    // 0444 gives read permission to everyone and write permission to no one.
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0444) == 0);
    const ino_t before = inodeOf(target);
    int error = 0;
    // Refused even where the system would let this user write: no write permission means read-only.
    QVERIFY(!SafeFile::replace(target, "new", &error));
    // The refusal comes before anything is written: the content, the inode and the listing are all
    // as they were.
    QCOMPARE(error, EACCES);
    QCOMPARE(TestFiles::readFile(target), QByteArray("old"));
    QCOMPARE(inodeOf(target), before);
    QCOMPARE(TestFiles::filesIn(dir.path()), QStringList{QStringLiteral("doc.tvd")});
}

void TestSafeFile::createsMissingTarget()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("new file"));

    // The target does not exist yet; replace creates it.
    QVERIFY(SafeFile::replace(target, "content"));
    QCOMPARE(TestFiles::readFile(target), QByteArray("content"));
    QCOMPARE(TestFiles::filesIn(dir.path()), QStringList{QStringLiteral("new file")});

    // An empty array is valid content: the file stays, with zero length.
    QVERIFY(SafeFile::replace(target, QByteArray()));
    QCOMPARE(TestFiles::readFile(target), QByteArray());
}

void TestSafeFile::writesInSeveralPieces_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::newRow("unnamed temporary file") << true;
    QTest::newRow("hidden temporary file") << false;
}

void TestSafeFile::writesInSeveralPieces()
{
    QFETCH(bool, unnamed);
    SafeFile::setUnnamedAllowed(unnamed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("dict"));
    QVERIFY(TestFiles::writeFile(target, "a\r"));

    SafeFile file(target);
    QVERIFY(file.open());
    if (unnamed) {
        // An unnamed temporary has no path and no directory entry, so the folder shows only the
        // target.
        QVERIFY(file.temporaryPath().isEmpty());
        QCOMPARE(TestFiles::filesIn(dir.path()), QStringList{QStringLiteral("dict")});
    } else {
        // A hidden temporary starts with ".Temp" and lies in the target's own folder, since rename
        // cannot move a file across file systems.
        QVERIFY(QFileInfo(file.temporaryPath()).fileName().startsWith(QLatin1String(".Temp")));
        QCOMPARE(QFileInfo(file.temporaryPath()).absolutePath(), QFileInfo(target).absolutePath());
    }
    // The target already holds "a\r"; the result "a\rb\r" shows the new content is exactly the
    // writes, not appended to the old.
    QVERIFY(file.write("a\r"));
    QVERIFY(file.write("b\r"));
    QCOMPARE(TestFiles::readFile(target), QByteArray("a\r")); // nothing changes before the commit
    QVERIFY(file.commit());
    QCOMPARE(file.error(), 0);
    QCOMPARE(TestFiles::readFile(target), QByteArray("a\rb\r"));
    QCOMPARE(TestFiles::filesIn(dir.path()), QStringList{QStringLiteral("dict")});
}

void TestSafeFile::keepsToItsReadersLimit_data()
{
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<bool>("unnamed");
    // An empty reason means the content must replace the target; otherwise it is the text reason()
    // must give.
    QTest::addColumn<QString>("reason"); // empty: replaced
    // Ten bytes reach the limit of 10 exactly and are accepted.
    QTest::newRow("exactly the limit") << QByteArrayList{"0123456789"} << true << QString();
    // The empty piece in the middle must count as a write that succeeds.
    QTest::newRow("exactly the limit, in pieces")
        << QByteArrayList{"0123", "", "456789"} << false << QString();
    QTest::newRow("one byte more") << QByteArrayList{"0123456789A"} << true
                                   << "too large: 11 bytes, more than the 10 a test file may have";
    QTest::newRow("one byte more, hidden temporary file")
        << QByteArrayList{"0123456789A"} << false
        << "too large: 11 bytes, more than the 10 a test file may have";
    // The third piece would take the total from 10 to 15, so the first two writes succeed, the
    // third fails, and the reason gives 15, the size the file would have reached.
    QTest::newRow("the piece that passes it") << QByteArrayList{"01234", "56789", "ABCDE"} << false
                                              << "too large: 15 bytes, more than the 10 a test file may have";
}

// A file its reader would refuse never replaces the target: the write past the limit fails, writes
// nothing and leaves nothing behind.
void TestSafeFile::keepsToItsReadersLimit()
{
    QFETCH(QByteArrayList, pieces);
    QFETCH(bool, unnamed);
    QFETCH(QString, reason);
    SafeFile::setUnnamedAllowed(unnamed);
    // The limit's name is the text that appears in the reason after "more than the 10".
    constexpr BoundedFile::Limit limit{10, "a test file"};
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("list"));
    QVERIFY(TestFiles::writeFile(target, "old"));

    SafeFile file(target);
    file.setLimit(limit);
    QVERIFY(file.open());
    bool written = true;
    for (const QByteArray &piece : std::as_const(pieces))
        written = written && file.write(piece);
    // Commit is tried only when every write succeeded, and the whole save must succeed exactly
    // when no reason is expected.
    QCOMPARE(written && file.commit(), reason.isEmpty());
    QCOMPARE(TestFiles::readFile(target), reason.isEmpty() ? pieces.join() : QByteArray("old"));
    QCOMPARE(TestFiles::filesIn(dir.path()), QStringList{QStringLiteral("list")});
    if (!reason.isEmpty()) {
        // errorText gives only the short text for the tooLarge code; reason() adds the sizes and
        // the limit.
        QCOMPARE(file.error(), SafeFile::tooLarge);
        QCOMPARE(file.reason(), reason);
        QCOMPARE(SafeFile::errorText(file.error()), QStringLiteral("too large"));
    }

    // The same in one call.
    QString said = QStringLiteral("unset");
    // "12345678901" alone is 11 bytes, over the limit in every row; for "exactly the limit" the
    // reason gives 11 + 10 = 21 bytes.
    QCOMPARE(SafeFile::replace(target, "12345678901" + pieces.join(), limit, &said), false);
    QCOMPARE(said, QStringLiteral("too large: %1 bytes, more than the 10 a test file may have")
                       .arg(11 + pieces.join().size()));
    // At most 10 bytes, so the content fits. replace returns true and sets the reason to an empty
    // string.
    QCOMPARE(SafeFile::replace(target, pieces.join().left(10), limit, &said), true);
    QCOMPARE(said, QString());
    QCOMPARE(TestFiles::readFile(target), pieces.join().left(10));
}

void TestSafeFile::drawnNameOfAnExistingFileIsLeftAlone()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    // The user's file takes the name that the first draw yields.
    const QString users = dir.filePath(SafeFile::temporaryName(42));
    QVERIFY(TestFiles::writeFile(target, "old"));
    QVERIFY(TestFiles::writeFile(users, "the user's own file"));
    // First draws 42, which is taken, then 43 from then on.
    SafeFile::setNameDraw(drawing({42, 43}));

    // replace must pass over the taken name rather than overwrite it or give up.
    QVERIFY(SafeFile::replace(target, "new"));
    QCOMPARE(TestFiles::readFile(target), QByteArray("new"));
    QCOMPARE(TestFiles::readFile(users), QByteArray("the user's own file"));
    // No temporary remains; the only files are the user's and the target.
    QCOMPARE(TestFiles::filesIn(dir.path()),
             (QStringList{SafeFile::temporaryName(42), QStringLiteral("doc.tvd")}));

    // The same for an empty temporary file of its own.
    SafeFile::setNameDraw(drawing({42, 44}));
    const QString made = SafeFile::createTemporary(dir.path());
    // createTemporary skips the taken 42 and returns the full path of the file it made under 44.
    QCOMPARE(made, dir.filePath(SafeFile::temporaryName(44)));
    QCOMPARE(TestFiles::readFile(made), QByteArray());
    QCOMPARE(TestFiles::readFile(users), QByteArray("the user's own file"));
}

void TestSafeFile::everyDrawTakenFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    const QString users = dir.filePath(SafeFile::temporaryName(7));
    QVERIFY(TestFiles::writeFile(target, "old"));
    QVERIFY(TestFiles::writeFile(users, "mine"));
    // Every draw yields 7, the name the user's file holds.
    SafeFile::setNameDraw([] { return 7u; });

    int error = 0;
    // With every draw taken, replace gives up with EEXIST and leaves both files untouched.
    QVERIFY(!SafeFile::replace(target, "new", &error));
    QCOMPARE(error, EEXIST);
    QCOMPARE(TestFiles::readFile(target), QByteArray("old"));
    QCOMPARE(TestFiles::readFile(users), QByteArray("mine"));
    // createTemporary reports failure with an empty path and sets the error code.
    QVERIFY(SafeFile::createTemporary(dir.path(), &error).isEmpty());
    QCOMPARE(error, EEXIST);
}

void TestSafeFile::readOnlyFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    QVERIFY(TestFiles::writeFile(target, "old"));
    {
        // Scoped so that the checks after the closing brace run once readOnly is destroyed.
        ReadOnlyFolder readOnly(dir.path());
        int error = 0;
        QVERIFY(!SafeFile::replace(target, "new", &error));
        // Either code is accepted for the refused write.
        QVERIFY(error == EACCES || error == EPERM);
        // A target that does not exist yet cannot be created in the folder either.
        QVERIFY(!SafeFile::replace(dir.filePath(QStringLiteral("other")), "new", &error));
        QVERIFY(SafeFile::createTemporary(dir.path(), &error).isEmpty());
        QVERIFY(error != 0);
    }
    QCOMPARE(TestFiles::readFile(target), QByteArray("old"));
    QCOMPARE(TestFiles::filesIn(dir.path()), QStringList{QStringLiteral("doc.tvd")});
}

void TestSafeFile::failedWriteKeepsTheTarget()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    QVERIFY(TestFiles::writeFile(target, "old"));
    const ino_t before = inodeOf(target);

    // A file-size limit makes the write stop short, as a full disk would.
    struct rlimit saved;
    // The limit is restored straight after the call, before any check can leave the test, so later
    // tests do not run with a 100-byte limit.
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
    // Writing past the limit sends SIGXFSZ, which by default ends the process; ignored, the write
    // fails with EFBIG instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // 100 bytes, well short of the 1000 the save writes.
    small.rlim_cur = 100;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    int error = 0;
    const bool ok = SafeFile::replace(target, QByteArray(1000, 'n'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    QVERIFY(!ok);
    QCOMPARE(error, EFBIG);
    QCOMPARE(TestFiles::readFile(target), QByteArray("old"));
    QCOMPARE(inodeOf(target), before);
    QCOMPARE(TestFiles::filesIn(dir.path()), QStringList{QStringLiteral("doc.tvd")});
}

void TestSafeFile::refusesToReplaceAFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("sub"));
    QVERIFY(QDir().mkdir(folder));
    int error = 0;
    QVERIFY(!SafeFile::replace(folder, "x", &error));
    QCOMPARE(error, EISDIR);
    QVERIFY(QFileInfo(folder).isDir());
    // The empty listing shows no temporary was left beside the folder.
    QCOMPARE(TestFiles::filesIn(dir.path()), QStringList());
}

void TestSafeFile::replacesTheFileALinkLeadsTo()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("real"))));
    const QString real = dir.filePath(QStringLiteral("real/doc.tvd"));
    const QString link = dir.filePath(QStringLiteral("link.tvd"));
    QVERIFY(TestFiles::writeFile(real, "old"));
    // The link lies in the test folder; the file it leads to lies in the subfolder "real".
    QVERIFY(QFile::link(real, link));

    QVERIFY(SafeFile::replace(link, "new"));
    // The link itself stays a link, the content reaches the file it leads to, and that folder
    // holds no leftovers.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(TestFiles::readFile(real), QByteArray("new"));
    QCOMPARE(TestFiles::filesIn(dir.filePath(QStringLiteral("real"))),
             QStringList{QStringLiteral("doc.tvd")});
}

void TestSafeFile::uncommittedFileIsRemoved_data()
{
    // Reuses the same two rows, unnamed and hidden.
    writesInSeveralPieces_data();
}

void TestSafeFile::uncommittedFileIsRemoved()
{
    QFETCH(bool, unnamed);
    SafeFile::setUnnamedAllowed(unnamed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    QVERIFY(TestFiles::writeFile(target, "old"));
    {
        SafeFile file(target);
        QVERIFY(file.open());
        QVERIFY(file.write("half"));
        if (unnamed)
            QCOMPARE(TestFiles::filesIn(dir.path()), QStringList{QStringLiteral("doc.tvd")});
        else
            QVERIFY(QFileInfo::exists(file.temporaryPath()));
    }
    // Destroying an uncommitted file keeps the target and removes the temporary.
    QCOMPARE(TestFiles::readFile(target), QByteArray("old"));
    QCOMPARE(TestFiles::filesIn(dir.path()), QStringList{QStringLiteral("doc.tvd")});

    // A SafeFile that was never opened refuses both write and commit and sets a nonzero error.
    SafeFile unopened(target);
    QVERIFY(!unopened.write("x"));
    QVERIFY(!unopened.commit());
    QVERIFY(unopened.error() != 0);
}

void TestSafeFile::temporaryIsNeverWiderThanItsTarget_data()
{
    // The mode the target is given, or -1 when there is no target yet.
    QTest::addColumn<int>("mode"); // -1: no target yet
    QTest::newRow("owner only") << 0600;
    QTest::newRow("group reads") << 0640;
    QTest::newRow("owner writes only") << 0200;
    QTest::newRow("new file") << -1;
}

// Seen through the hidden temporary file, the one a user could open; the unnamed one is made alike.
void TestSafeFile::temporaryIsNeverWiderThanItsTarget()
{
    QFETCH(int, mode);
    SafeFile::setUnnamedAllowed(false);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    // umask 022 makes a new target's mode predictable: 0666 & ~022 = 0644.
    const mode_t saved = ::umask(022);
    mode_t final = 0644;
    if (mode >= 0) {
        QVERIFY(TestFiles::writeFile(target, "old"));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(mode)) == 0);
        final = mode_t(mode);
    }
    SafeFile file(target);
    // The && skips the write if open fails.
    const bool opened = file.open() && file.write("secret");
    const mode_t whileWriting = modeOf(file.temporaryPath());
    const bool synced = file.sync();
    const mode_t afterSync = modeOf(file.temporaryPath());
    const bool committed = file.commit();
    ::umask(saved);

    QVERIFY(opened && synced && committed);
    // While it is being written, the temporary has the target's mode limited to owner read and
    // write: 0640 gives 0600, 0200 gives 0200, and a new file's 0644 gives 0600.
    QCOMPARE(whileWriting, mode_t(0600) & final);
    QVERIFY2((whileWriting & ~mode_t(0600)) == 0, qPrintable(QString::number(whileWriting, 8)));
    QCOMPARE(afterSync, final); // the mode is in place before the data is flushed
    QCOMPARE(modeOf(target), final);
    QCOMPARE(TestFiles::readFile(target), QByteArray("secret"));
}

void TestSafeFile::killedSaveLeavesNothingAfterTheNext_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<bool>("exchange");
    // An unnamed temporary is tried only with exchange allowed; the hidden one is tried with both.
    QTest::newRow("unnamed") << true << true;
    QTest::newRow("hidden, exchanged") << false << true;
    QTest::newRow("hidden, renamed") << false << false;
}

void TestSafeFile::killedSaveLeavesNothingAfterTheNext()
{
    QFETCH(bool, unnamed);
    QFETCH(bool, exchange);
    SafeFile::setUnnamedAllowed(unnamed);
    SafeFile::setExchangeAllowed(exchange);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    // A file of the user's own whose name matches a temporary name.
    const QString users = dir.filePath(SafeFile::temporaryName(5));
    QVERIFY(TestFiles::writeFile(target, "old"));
    QVERIFY(TestFiles::writeFile(users, "the user's own file"));

    abandonSave(target, unnamed);
    // abandonSave's checks return only from abandonSave, so its failure is caught here.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(TestFiles::readFile(target), QByteArray("old"));
    // An unnamed temporary leaves no entry, so only the target and the user's file remain (2); a
    // hidden one leaves its .Temp file as well (3).
    QCOMPARE(TestFiles::filesIn(dir.path()).size(), unnamed ? 2 : 3);

    // A save still writing holds its file: another save in the folder leaves it alone.
    SafeFile writing(dir.filePath(QStringLiteral("other")));
    SafeFile::setUnnamedAllowed(false);
    QVERIFY(writing.open());
    SafeFile::setUnnamedAllowed(unnamed);
    // This save must remove the abandoned temporary but leave the open one and the user's .Temp5.
    QVERIFY(SafeFile::replace(target, "new"));
    QCOMPARE(TestFiles::readFile(target), QByteArray("new"));
    QVERIFY(QFileInfo::exists(writing.temporaryPath()));
    // Sorted to match the order in which filesIn lists names.
    QStringList expected{QFileInfo(writing.temporaryPath()).fileName(), SafeFile::temporaryName(5),
                         QStringLiteral("doc.tvd")};
    expected.sort();
    QCOMPARE(TestFiles::filesIn(dir.path()), expected);
    QCOMPARE(TestFiles::readFile(users), QByteArray("the user's own file"));
    // The other save still commits after the cleanup.
    QVERIFY(writing.write("other") && writing.commit());
    QCOMPARE(TestFiles::readFile(dir.filePath(QStringLiteral("other"))), QByteArray("other"));
}

void TestSafeFile::refusesWhatItCannotWriteThrough_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    // For system codes errorText gives the system's message; for notRegularFile it gives its own
    // text.
    QTest::newRow("folder") << "folder" << EISDIR << "Is a directory";
    QTest::newRow("link to a folder") << "folder link" << EISDIR << "Is a directory";
    QTest::newRow("FIFO") << "fifo" << SafeFile::notRegularFile << "not a regular file";
    QTest::newRow("socket") << "socket" << SafeFile::notRegularFile << "not a regular file";
    QTest::newRow("link to a device") << "device link" << SafeFile::notRegularFile << "not a regular file";
    // The link leads to a missing file; the checks below also make sure that file is not created.
    QTest::newRow("dangling link") << "dangling link" << ENOENT << "No such file or directory";
    // Two links that lead to each other.
    QTest::newRow("link loop") << "loop" << ELOOP << "Too many levels of symbolic links";
}

// Nothing is opened, replaced or left behind; a FIFO without a reader cannot hold the save up.
void TestSafeFile::refusesWhatItCannotWriteThrough()
{
    QFETCH(QString, kind);
    QFETCH(int, error);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("target"));
    const QByteArray native = QFile::encodeName(target);
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(target));
    } else if (kind == QLatin1String("folder link")) {
        QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("sub"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("sub")), target));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (kind == QLatin1String("socket")) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path needs room for a terminating zero; the address was zero-filled, so the copied
        // path stays terminated.
        QVERIFY(size_t(native.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(fd);
    } else if (kind == QLatin1String("device link")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), target));
    } else if (kind == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), target));
    } else {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("loop")), target));
        QVERIFY(QFile::link(target, dir.filePath(QStringLiteral("loop"))));
    }
    const QStringList before = TestFiles::filesIn(dir.path());
    QFileInfo info(target);
    // Recorded so that the checks below can show the link was not replaced by a file.
    const bool wasLink = info.isSymLink();

    int code = 0;
    QVERIFY(!SafeFile::replace(target, "new", &code));
    QCOMPARE(code, error);
    QCOMPARE(SafeFile::errorText(code), reason);
    // QFileInfo caches what it read, so it is read again before the check.
    info.refresh();
    QCOMPARE(info.isSymLink(), wasLink);
    QCOMPARE(TestFiles::filesIn(dir.path()), before);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));
}

void TestSafeFile::injectedFailureKeepsTheTarget_data()
{
    // The step at which the injected failure hits, and the code it gives.
    QTest::addColumn<SafeFile::Step>("step");
    QTest::addColumn<int>("error");
    QTest::newRow("open: permission") << SafeFile::Step::Open << EACCES;
    QTest::newRow("write: disk full") << SafeFile::Step::Write << ENOSPC;
    QTest::newRow("sync: input/output") << SafeFile::Step::Sync << EIO;
    QTest::newRow("commit: disk full") << SafeFile::Step::Commit << ENOSPC;
}

// Failures that permissions cannot cause for root, made to happen at each step.
void TestSafeFile::injectedFailureKeepsTheTarget()
{
    QFETCH(SafeFile::Step, step);
    QFETCH(int, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    const QString other = dir.filePath(QStringLiteral("other"));
    QVERIFY(TestFiles::writeFile(target, "old"));
    const ino_t before = inodeOf(target);
    // The hook returns the row's code only for its step and the target's absolute path, and 0 (no
    // failure) otherwise, so the other file's save is unaffected.
    SafeFile::setFailure([&](SafeFile::Step at, const QString &path) {
        return at == step && path == QFileInfo(target).absoluteFilePath() ? error : 0;
    });

    SafeFile file(target);
    // The && stops at the first failed step; each row fails at a different one.
    const bool ok = file.open() && file.write("new") && file.sync() && file.commit();
    QVERIFY(!ok);
    QCOMPARE(file.error(), error);
    QVERIFY(!file.commit()); // a failed file stays failed
    QCOMPARE(file.error(), error);
    QCOMPARE(TestFiles::readFile(target), QByteArray("old"));
    QCOMPARE(inodeOf(target), before);
    QCOMPARE(TestFiles::filesIn(dir.path()), QStringList{QStringLiteral("doc.tvd")});
    // Other files are not hit.
    QVERIFY(SafeFile::replace(other, "other"));
    QCOMPARE(TestFiles::readFile(other), QByteArray("other"));
}

void TestSafeFile::exchange()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString b = dir.filePath(QStringLiteral("b"));
    QVERIFY(TestFiles::writeFile(a, "first"));
    QVERIFY(TestFiles::writeFile(b, "second"));

    // exchange returns 0 and swaps the two files' contents.
    QCOMPARE(SafeFile::exchange(a, b), 0);
    QCOMPARE(TestFiles::readFile(a), QByteArray("second"));
    QCOMPARE(TestFiles::readFile(b), QByteArray("first"));
    // A missing second path gives ENOENT and leaves a untouched.
    QCOMPARE(SafeFile::exchange(a, dir.filePath(QStringLiteral("missing"))), ENOENT);
    QCOMPARE(TestFiles::readFile(a), QByteArray("second"));
}

void TestSafeFile::moveIntoPlaceNeverReplaces()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString b = dir.filePath(QStringLiteral("b"));
    QVERIFY(TestFiles::writeFile(a, "first"));
    QVERIFY(TestFiles::writeFile(b, "second"));

    // moveIntoPlace refuses an existing destination with EEXIST and keeps it as it was.
    QCOMPARE(SafeFile::moveIntoPlace(a, b), EEXIST);
    QCOMPARE(TestFiles::readFile(b), QByteArray("second"));
    QVERIFY(QFile::remove(b));
    // With b removed, a moves to b and no longer exists under its old name.
    QCOMPARE(SafeFile::moveIntoPlace(a, b), 0);
    QCOMPARE(TestFiles::readFile(b), QByteArray("first"));
    QVERIFY(!QFileInfo::exists(a));
}

void TestSafeFile::temporaryNames()
{
    // The name is ".Temp" followed by the number in decimal, without padding.
    QCOMPARE(SafeFile::temporaryName(0), QStringLiteral(".Temp0"));
    QCOMPARE(SafeFile::temporaryName(10000000), QStringLiteral(".Temp10000000"));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // For example, maxNameNumber + 5 wraps to 4: (max + 5) modulo (max + 1).
    SafeFile::setNameDraw([] { return SafeFile::maxNameNumber + 5; }); // beyond the range wraps into it
    QCOMPARE(SafeFile::createTemporary(dir.path()), dir.filePath(SafeFile::temporaryName(4)));
}

void TestSafeFile::temporaryFileOfADrawnName()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    int error = -1;
    // Uses the default draw, with no name draw set.
    const QString temp = SafeFile::createTemporary(dir.path(), &error);
    QCOMPARE(error, 0);
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^\\.Temp(\\d{1,8})$")).match(QFileInfo(temp).fileName());
    QVERIFY2(match.hasMatch(), qPrintable(temp));
    QVERIFY(match.captured(1).toUInt() <= SafeFile::maxNameNumber);
    // The file is made in the folder given.
    QCOMPARE(QFileInfo(temp).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    // Created at once, empty, so no other program can take the name meanwhile.
    QVERIFY(QFileInfo(temp).isFile());
    QCOMPARE(QFileInfo(temp).size(), 0);
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safe_file.moc"
