// getTempFile, swapFiles and the file reference behind them. The temporary file itself and the exchange
// of two files are SafeFile's, tested there.
#include "storage/FileReplacement.h"

#include "ReadOnlyFolder.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {} // namespace

class TestFileReplacement : public QObject
{
    Q_OBJECT

private slots:
    void tempFileOfNoFolder_data();
    void tempFileOfNoFolder();
    void swapWithoutTarget();
    void swapWithoutNewFile_data();
    void swapWithoutNewFile();
    void failedSwapIsReported();
    void wholeReplacement();
    void fileReferences();
};

void TestFileReplacement::tempFileOfNoFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("absent") << QString();
    QTest::newRow("missing") << QStringLiteral("/nonexistent/folder");
    QTest::newRow("plain file") << QStringLiteral("/proc/self/status");
}

void TestFileReplacement::tempFileOfNoFolder()
{
    QFETCH(QString, folder);
    QVERIFY(FileReplacement::getTempFile(folder).isEmpty());
}

void TestFileReplacement::swapWithoutTarget()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString temp = dir.filePath(QStringLiteral(".Temp5"));
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    QVERIFY(TestFiles::writeFile(temp, "new"));

    // The new content is put in place, never dropped.
    QCOMPARE(FileReplacement::swapFiles(temp, target), 0);
    QCOMPARE(TestFiles::readFile(target), QByteArray("new"));
    QCOMPARE(TestFiles::filesIn(dir.path()), QStringList{QStringLiteral("doc.tvd")});
}

void TestFileReplacement::swapWithoutNewFile_data()
{
    QTest::addColumn<QString>("first");
    QTest::newRow("absent") << QString();
    QTest::newRow("missing") << QStringLiteral("missing");
}

void TestFileReplacement::swapWithoutNewFile()
{
    QFETCH(QString, first);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    QVERIFY(TestFiles::writeFile(target, "old"));
    const QString from = first.isEmpty() ? first : dir.filePath(first);

    // Nothing was put in place: that is no success.
    QCOMPARE(FileReplacement::swapFiles(from, target), ENOENT);
    QCOMPARE(TestFiles::readFile(target), QByteArray("old"));

    QVERIFY(TestFiles::writeFile(dir.filePath(QStringLiteral("new")), "new"));
    QCOMPARE(FileReplacement::swapFiles(dir.filePath(QStringLiteral("new")), QString()), EINVAL);
    QCOMPARE(TestFiles::readFile(dir.filePath(QStringLiteral("new"))), QByteArray("new"));
}

void TestFileReplacement::failedSwapIsReported()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString temp = dir.filePath(QStringLiteral(".Temp5"));
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    QVERIFY(TestFiles::writeFile(temp, "new"));
    QVERIFY(TestFiles::writeFile(target, "old"));
    {
        ReadOnlyFolder readOnly(dir.path());
        const int code = FileReplacement::swapFiles(temp, target);
        QVERIFY2(code == EACCES || code == EPERM, qPrintable(QString::number(code)));
    }
    QCOMPARE(TestFiles::readFile(target), QByteArray("old"));
    QCOMPARE(TestFiles::readFile(temp), QByteArray("new"));
}

void TestFileReplacement::wholeReplacement()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("full_dict"));
    QVERIFY(TestFiles::writeFile(target, "apple\r"));

    const QString temp = FileReplacement::getTempFile(QFileInfo(target).absolutePath());
    QVERIFY(!temp.isEmpty());
    QVERIFY(TestFiles::writeFile(temp, "apple\rpear\r"));
    QCOMPARE(FileReplacement::swapFiles(temp, target), 0);
    // The old content is what the temporary file holds afterwards, and what gets deleted.
    QCOMPARE(TestFiles::readFile(temp), QByteArray("apple\r"));
    QVERIFY(QFile::remove(temp));
    QCOMPARE(TestFiles::readFile(target), QByteArray("apple\rpear\r"));
    QCOMPARE(TestFiles::filesIn(dir.path()), QStringList{QStringLiteral("full_dict")});
}

void TestFileReplacement::fileReferences()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a"));
    QVERIFY(TestFiles::writeFile(path, "x"));

    QVERIFY(!FileReplacement::FolderItemToFSRef(QString()));
    QVERIFY(!FileReplacement::FolderItemToFSRef(dir.filePath(QStringLiteral("missing"))));
    const std::optional<FileReplacement::FileRef> ref = FileReplacement::FolderItemToFSRef(path);
    QVERIFY(ref);
    struct stat info;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
    QCOMPARE(ref->inode, quint64(info.st_ino));
    QCOMPARE(ref->device, quint64(info.st_dev));
    QCOMPARE(ref->path, path);

    const std::optional<FileReplacement::FileRef> root =
        FileReplacement::FolderItemToFSRef(QStringLiteral("/"));
    QVERIFY(root);
    QCOMPARE(root->path, QStringLiteral("/"));
}

QTEST_GUILESS_MAIN(TestFileReplacement)
#include "tst_file_replacement.moc"
