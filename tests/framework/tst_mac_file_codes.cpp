// Mac type and creator codes kept as extended attributes.
#include "TestFiles.h"
#include "framework/MacFileCodes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestMacFileCodes : public QObject
{
    Q_OBJECT

private slots:
    void storesAndReplacesCodes();
    void fileSystemWithoutAttributes();
};

void TestMacFileCodes::storesAndReplacesCodes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.tvd"));
    QVERIFY(TestFiles::writeFile(path, QByteArray()));
    QCOMPARE(MacFileCodes::type(path), QString());
    if (!MacFileCodes::set(path, QStringLiteral("tvd"), QStringLiteral("Tvdc")))
        QSKIP("this file system keeps no extended attributes");

    QCOMPARE(MacFileCodes::type(path), QStringLiteral("tvd"));
    QCOMPARE(MacFileCodes::creator(path), QStringLiteral("Tvdc"));
    // The five-letter type is kept whole; an empty creator removes the old one.
    QVERIFY(MacFileCodes::set(path, QStringLiteral("plist"), QString()));
    QCOMPARE(MacFileCodes::type(path), QStringLiteral("plist"));
    QCOMPARE(MacFileCodes::creator(path), QString());
    QVERIFY(MacFileCodes::set(path, QStringLiteral("plist"), QString()));
}

void TestMacFileCodes::fileSystemWithoutAttributes()
{
    // Neither a missing file nor a file system without user attributes is an error worth a message.
    QVERIFY(!MacFileCodes::set(QStringLiteral("/nonexistent/folder/file"), QStringLiteral("TEXT"),
                               QStringLiteral("Tvln")));
    QCOMPARE(MacFileCodes::type(QStringLiteral("/nonexistent/folder/file")), QString());
    QVERIFY(!MacFileCodes::set(QStringLiteral("/proc/self/status"), QStringLiteral("TEXT"),
                               QStringLiteral("Tvln")));
    QCOMPARE(MacFileCodes::creator(QStringLiteral("/proc/self/status")), QString());
}

QTEST_GUILESS_MAIN(TestMacFileCodes)
#include "tst_mac_file_codes.moc"
