// Safe file replacement: the new content arrives whole or not at all, and no other file is touched.
#include "framework/SafeFile.h"

#include "ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The file's inode: a new one shows that the file was replaced, not rewritten in place.
ino_t inodeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Draws the given numbers in turn, then the last one again and again.
std::function<quint32()> drawing(QList<quint32> numbers)
{
    return [numbers, at = 0]() mutable {
        const quint32 n = numbers.at(qMin(at, int(numbers.size()) - 1));
        ++at;
        return n;
    };
}

} // namespace

class TestSafeFile : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        SafeFile::setNameDraw(nullptr);
        SafeFile::setExchangeAllowed(true);
    }

    void replacesExistingFile_data();
    void replacesExistingFile();
    void refusesAReadOnlyFile();
    void createsMissingTarget();
    void writesInSeveralPieces();
    void drawnNameOfAnExistingFileIsLeftAlone();
    void everyDrawTakenFails();
    void readOnlyFolder();
    void failedWriteKeepsTheTarget();
    void refusesToReplaceAFolder();
    void replacesTheFileALinkLeadsTo();
    void uncommittedFileIsRemoved();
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
    writeFile(target, "old content that is longer than the new one");
    QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(mode)) == 0);
    const ino_t before = inodeOf(target);
    QVERIFY(before != 0);

    int error = -1;
    QVERIFY(SafeFile::replace(target, "new", &error));
    QCOMPARE(error, 0);
    QCOMPARE(readFile(target), QByteArray("new"));
    QVERIFY(inodeOf(target) != before);
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("words")});
    struct stat info;
    QVERIFY(::stat(QFile::encodeName(target).constData(), &info) == 0);
    QCOMPARE(info.st_mode & 07777, mode_t(mode));
}

void TestSafeFile::refusesAReadOnlyFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    writeFile(target, "old");
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0444) == 0);
    const ino_t before = inodeOf(target);
    int error = 0;
    // Refused even where the system would let this user write: no write permission means read-only.
    QVERIFY(!SafeFile::replace(target, "new", &error));
    QCOMPARE(error, EACCES);
    QCOMPARE(readFile(target), QByteArray("old"));
    QCOMPARE(inodeOf(target), before);
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("doc.tvd")});
}

void TestSafeFile::createsMissingTarget()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("new file"));

    QVERIFY(SafeFile::replace(target, "content"));
    QCOMPARE(readFile(target), QByteArray("content"));
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("new file")});

    QVERIFY(SafeFile::replace(target, QByteArray()));
    QCOMPARE(readFile(target), QByteArray());
}

void TestSafeFile::writesInSeveralPieces()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("dict"));
    writeFile(target, "a\r");

    SafeFile file(target);
    QVERIFY(file.open());
    QVERIFY(QFileInfo(file.temporaryPath()).fileName().startsWith(QLatin1String(".Temp")));
    QCOMPARE(QFileInfo(file.temporaryPath()).absolutePath(), QFileInfo(target).absolutePath());
    QVERIFY(file.write("a\r"));
    QVERIFY(file.write("b\r"));
    QCOMPARE(readFile(target), QByteArray("a\r")); // nothing changes before the commit
    QVERIFY(file.commit());
    QCOMPARE(file.error(), 0);
    QCOMPARE(readFile(target), QByteArray("a\rb\r"));
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("dict")});
}

void TestSafeFile::drawnNameOfAnExistingFileIsLeftAlone()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    const QString users = dir.filePath(SafeFile::temporaryName(42));
    writeFile(target, "old");
    writeFile(users, "the user's own file");
    SafeFile::setNameDraw(drawing({42, 43}));

    QVERIFY(SafeFile::replace(target, "new"));
    QCOMPARE(readFile(target), QByteArray("new"));
    QCOMPARE(readFile(users), QByteArray("the user's own file"));
    QCOMPARE(filesIn(dir.path()), (QStringList{SafeFile::temporaryName(42), QStringLiteral("doc.tvd")}));

    // The same for an empty temporary file of its own.
    SafeFile::setNameDraw(drawing({42, 44}));
    const QString made = SafeFile::createTemporary(dir.path());
    QCOMPARE(made, dir.filePath(SafeFile::temporaryName(44)));
    QCOMPARE(readFile(made), QByteArray());
    QCOMPARE(readFile(users), QByteArray("the user's own file"));
}

void TestSafeFile::everyDrawTakenFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    const QString users = dir.filePath(SafeFile::temporaryName(7));
    writeFile(target, "old");
    writeFile(users, "mine");
    SafeFile::setNameDraw([] { return 7u; });

    int error = 0;
    QVERIFY(!SafeFile::replace(target, "new", &error));
    QCOMPARE(error, EEXIST);
    QCOMPARE(readFile(target), QByteArray("old"));
    QCOMPARE(readFile(users), QByteArray("mine"));
    QVERIFY(SafeFile::createTemporary(dir.path(), &error).isEmpty());
    QCOMPARE(error, EEXIST);
}

void TestSafeFile::readOnlyFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    writeFile(target, "old");
    {
        ReadOnlyFolder readOnly(dir.path());
        if (!readOnly.isEffective())
            QSKIP("cannot make a folder read-only here");
        int error = 0;
        QVERIFY(!SafeFile::replace(target, "new", &error));
        QVERIFY(error == EACCES || error == EPERM);
        QVERIFY(!SafeFile::replace(dir.filePath(QStringLiteral("other")), "new", &error));
        QVERIFY(SafeFile::createTemporary(dir.path(), &error).isEmpty());
        QVERIFY(error != 0);
    }
    QCOMPARE(readFile(target), QByteArray("old"));
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("doc.tvd")});
}

void TestSafeFile::failedWriteKeepsTheTarget()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    writeFile(target, "old");
    const ino_t before = inodeOf(target);

    // A file-size limit makes the write stop short, as a full disk would.
    struct rlimit saved;
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 100;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    int error = 0;
    const bool ok = SafeFile::replace(target, QByteArray(1000, 'n'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    QVERIFY(!ok);
    QCOMPARE(error, EFBIG);
    QCOMPARE(readFile(target), QByteArray("old"));
    QCOMPARE(inodeOf(target), before);
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("doc.tvd")});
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
    QCOMPARE(filesIn(dir.path()), QStringList());
}

void TestSafeFile::replacesTheFileALinkLeadsTo()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("real"))));
    const QString real = dir.filePath(QStringLiteral("real/doc.tvd"));
    const QString link = dir.filePath(QStringLiteral("link.tvd"));
    writeFile(real, "old");
    QVERIFY(QFile::link(real, link));

    QVERIFY(SafeFile::replace(link, "new"));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(real), QByteArray("new"));
    QCOMPARE(filesIn(dir.filePath(QStringLiteral("real"))), QStringList{QStringLiteral("doc.tvd")});
}

void TestSafeFile::uncommittedFileIsRemoved()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    writeFile(target, "old");
    {
        SafeFile file(target);
        QVERIFY(file.open());
        QVERIFY(file.write("half"));
        QVERIFY(QFileInfo::exists(file.temporaryPath()));
    }
    QCOMPARE(readFile(target), QByteArray("old"));
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("doc.tvd")});

    SafeFile unopened(target);
    QVERIFY(!unopened.write("x"));
    QVERIFY(!unopened.commit());
    QVERIFY(unopened.error() != 0);
}

void TestSafeFile::exchange()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString b = dir.filePath(QStringLiteral("b"));
    writeFile(a, "first");
    writeFile(b, "second");

    QCOMPARE(SafeFile::exchange(a, b), 0);
    QCOMPARE(readFile(a), QByteArray("second"));
    QCOMPARE(readFile(b), QByteArray("first"));
    QCOMPARE(SafeFile::exchange(a, dir.filePath(QStringLiteral("missing"))), ENOENT);
    QCOMPARE(readFile(a), QByteArray("second"));
}

void TestSafeFile::moveIntoPlaceNeverReplaces()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString b = dir.filePath(QStringLiteral("b"));
    writeFile(a, "first");
    writeFile(b, "second");

    QCOMPARE(SafeFile::moveIntoPlace(a, b), EEXIST);
    QCOMPARE(readFile(b), QByteArray("second"));
    QVERIFY(QFile::remove(b));
    QCOMPARE(SafeFile::moveIntoPlace(a, b), 0);
    QCOMPARE(readFile(b), QByteArray("first"));
    QVERIFY(!QFileInfo::exists(a));
}

void TestSafeFile::temporaryNames()
{
    QCOMPARE(SafeFile::temporaryName(0), QStringLiteral(".Temp0"));
    QCOMPARE(SafeFile::temporaryName(10000000), QStringLiteral(".Temp10000000"));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SafeFile::setNameDraw([] { return SafeFile::maxNameNumber + 5; }); // beyond the range wraps into it
    QCOMPARE(SafeFile::createTemporary(dir.path()), dir.filePath(SafeFile::temporaryName(4)));
}

void TestSafeFile::temporaryFileOfADrawnName()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    int error = -1;
    const QString temp = SafeFile::createTemporary(dir.path(), &error);
    QCOMPARE(error, 0);
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^\\.Temp(\\d{1,8})$")).match(QFileInfo(temp).fileName());
    QVERIFY2(match.hasMatch(), qPrintable(temp));
    QVERIFY(match.captured(1).toUInt() <= SafeFile::maxNameNumber);
    QCOMPARE(QFileInfo(temp).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    // Created at once, empty, so no other program can take the name meanwhile.
    QVERIFY(QFileInfo(temp).isFile());
    QCOMPARE(QFileInfo(temp).size(), 0);
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safe_file.moc"
