// getTempFile, swapFiles and the file reference behind them.
#include "model/Globals.h"
#include "storage/FileReplacement.h"

#include "ReadOnlyFolder.h"
#include "framework/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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

} // namespace

class TestFileReplacement : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SafeFile::setNameDraw(nullptr); }

    void tempFileOfNoFolder_data();
    void tempFileOfNoFolder();
    void tempFileInAFolder();
    void tempFileNeverTakesAnExistingName();
    void tempFileInAReadOnlyFolder();
    void swapExchangesTwoFiles();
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

void TestFileReplacement::tempFileInAFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString temp = FileReplacement::getTempFile(dir.path());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^\\.Temp(\\d{1,8})$")).match(QFileInfo(temp).fileName());
    QVERIFY2(match.hasMatch(), qPrintable(temp));
    QVERIFY(match.captured(1).toUInt() <= 10000000u);
    QCOMPARE(QFileInfo(temp).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    // Created at once, empty, so no other program can take the name meanwhile.
    QVERIFY(QFileInfo(temp).isFile());
    QCOMPARE(QFileInfo(temp).size(), 0);
}

void TestFileReplacement::tempFileNeverTakesAnExistingName()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString users = dir.filePath(QStringLiteral(".Temp1234"));
    writeFile(users, "keep me");
    int draws = 0;
    SafeFile::setNameDraw([&draws] { return draws++ == 0 ? 1234u : 99u; });

    QCOMPARE(FileReplacement::getTempFile(dir.path()), dir.filePath(QStringLiteral(".Temp99")));
    QCOMPARE(readFile(users), QByteArray("keep me"));
}

void TestFileReplacement::tempFileInAReadOnlyFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.isEffective())
        QSKIP("cannot make a folder read-only here");
    QVERIFY(FileReplacement::getTempFile(dir.path()).isEmpty());
}

void TestFileReplacement::swapExchangesTwoFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString temp = dir.filePath(QStringLiteral(".Temp5"));
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    writeFile(temp, "new");
    writeFile(target, "old");
    Globals::OSErr = 99;

    QCOMPARE(FileReplacement::swapFiles(temp, target), 0);
    QCOMPARE(Globals::OSErr, 0);
    QCOMPARE(readFile(target), QByteArray("new"));
    QCOMPARE(readFile(temp), QByteArray("old"));
}

void TestFileReplacement::swapWithoutTarget()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString temp = dir.filePath(QStringLiteral(".Temp5"));
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    writeFile(temp, "new");

    // The new content is put in place, never dropped.
    QCOMPARE(FileReplacement::swapFiles(temp, target), 0);
    QCOMPARE(Globals::OSErr, 0);
    QCOMPARE(readFile(target), QByteArray("new"));
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("doc.tvd")});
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
    writeFile(target, "old");
    const QString from = first.isEmpty() ? first : dir.filePath(first);

    // Nothing was put in place: that is no success.
    QCOMPARE(FileReplacement::swapFiles(from, target), ENOENT);
    QCOMPARE(Globals::OSErr, ENOENT);
    QCOMPARE(readFile(target), QByteArray("old"));

    writeFile(dir.filePath(QStringLiteral("new")), "new");
    QCOMPARE(FileReplacement::swapFiles(dir.filePath(QStringLiteral("new")), QString()), EINVAL);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("new"))), QByteArray("new"));
}

void TestFileReplacement::failedSwapIsReported()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString temp = dir.filePath(QStringLiteral(".Temp5"));
    const QString target = dir.filePath(QStringLiteral("doc.tvd"));
    writeFile(temp, "new");
    writeFile(target, "old");
    {
        ReadOnlyFolder readOnly(dir.path());
        if (!readOnly.isEffective())
            QSKIP("cannot make a folder read-only here");
        const int code = FileReplacement::swapFiles(temp, target);
        QVERIFY(code != 0);
        QCOMPARE(Globals::OSErr, code);
    }
    QCOMPARE(readFile(target), QByteArray("old"));
    QCOMPARE(readFile(temp), QByteArray("new"));

    // The next call that succeeds clears the code.
    QCOMPARE(FileReplacement::swapFiles(temp, target), 0);
    QCOMPARE(Globals::OSErr, 0);
}

void TestFileReplacement::wholeReplacement()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("full_dict"));
    writeFile(target, "apple\r");

    const QString temp = FileReplacement::getTempFile(QFileInfo(target).absolutePath());
    QVERIFY(!temp.isEmpty());
    writeFile(temp, "apple\rpear\r");
    QCOMPARE(FileReplacement::swapFiles(temp, target), 0);
    QVERIFY(QFile::remove(temp));
    QCOMPARE(readFile(target), QByteArray("apple\rpear\r"));
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("full_dict")});
}

void TestFileReplacement::fileReferences()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a"));
    writeFile(path, "x");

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
