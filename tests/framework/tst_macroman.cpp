#include "HostileFiles.h"
#include "TestFiles.h"
#include "framework/MacRomanText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(HostileFiles::Kind)

class TestMacRoman : public QObject
{
    Q_OBJECT

private slots:
    void splitLines_data();
    void splitLines();
    void decodesMacRomanBytes();
    void roundTripThroughAFile();
    void refusesWhatMacRomanCannotHold_data();
    void refusesWhatMacRomanCannotHold();
    void linesEndWithCarriageReturns();
    void unreadableFileIsReported();
    void fileThatIsNoWordList_data();
    void fileThatIsNoWordList();
};

void TestMacRoman::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    const QStringList three{"cat", "dog", "emu"};
    QTest::newRow("CR") << "cat\rdog\remu\r" << three;
    QTest::newRow("LF") << "cat\ndog\nemu\n" << three;
    QTest::newRow("CRLF") << "cat\r\ndog\r\nemu\r\n" << three;
    QTest::newRow("mixed") << "cat\r\ndog\remu\n" << three;
    QTest::newRow("no final line end") << "cat\rdog\remu" << three;
    QTest::newRow("empty text") << "" << QStringList{};
    QTest::newRow("one line end") << "\r" << QStringList{""};
    QTest::newRow("empty line kept") << "\rcat\r\rdog\r" << QStringList{"", "cat", "", "dog"};
    QTest::newRow("LF CR is two ends") << "cat\n\rdog" << QStringList{"cat", "", "dog"};
    QTest::newRow("spaces and case kept") << " Cat \rDOG\r" << QStringList{" Cat ", "DOG"};
}

void TestMacRoman::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(MacRomanText::splitLines(text), lines);
}

void TestMacRoman::decodesMacRomanBytes()
{
    // 0x8E e-acute, 0x87 a-acute, 0xA5 bullet, 0xDB euro sign, 0xD0 en dash.
    const QByteArray bytes("\x8e\x87\xa5\xdb\xd0", 5);
    QCOMPARE(MacRomanText::decode(bytes), QString::fromUtf8("éá•€–"));
}

void TestMacRoman::roundTripThroughAFile()
{
    QTemporaryDir dir;
    const QStringList words{"café", "naïve", "smörgåsbord", "", "œuvre", "plain", "façade ", "€uro"};
    QByteArray bytes;
    QString bad;
    QVERIFY(MacRomanText::encodeLines(words, bytes, &bad));
    QVERIFY(bad.isEmpty());
    const QString path = dir.filePath(QStringLiteral("full_dict"));
    QVERIFY(TestFiles::writeFile(path, bytes));
    QStringList read;
    QVERIFY(MacRomanText::readLines(path, read));
    QCOMPARE(read, words);
    QString text;
    QVERIFY(MacRomanText::readFile(path, text));
    QCOMPARE(text, words.join(QLatin1Char('\r')) + QLatin1Char('\r'));
}

void TestMacRoman::refusesWhatMacRomanCannotHold_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("badWord");
    QTest::newRow("Cyrillic") << QStringList{"apple", "жук", "pear"} << "жук";
    QTest::newRow("CJK in the middle") << QStringList{"tea", "green茶leaf"} << "green茶leaf";
    QTest::newRow("emoji") << QStringList{"smile😀"} << "smile😀";
    QTest::newRow("first of two") << QStringList{"ok", "bad→", "worse→"} << "bad→";
}

void TestMacRoman::refusesWhatMacRomanCannotHold()
{
    QFETCH(QStringList, words);
    QFETCH(QString, badWord);
    QByteArray bytes("untouched");
    QString bad;
    QVERIFY(!MacRomanText::encodeLines(words, bytes, &bad));
    QCOMPARE(bad, badWord);
    QCOMPARE(bytes, QByteArray("untouched"));
    QVERIFY(!MacRomanText::encodeMacRoman(words.join(QLatin1Char('\n')), bytes, &bad));
    QCOMPARE(bad, badWord);
    // A question mark is a character of its own, never a stand-in.
    QVERIFY(MacRomanText::encodeMacRoman(QStringLiteral("what?"), bytes));
    QCOMPARE(bytes, QByteArray("what?"));
}

void TestMacRoman::linesEndWithCarriageReturns()
{
    QByteArray bytes;
    QVERIFY(MacRomanText::encodeLines({"cat", "", "dog"}, bytes));
    QCOMPARE(bytes, QByteArray("cat\r\rdog\r"));
    QVERIFY(MacRomanText::encodeLines({}, bytes));
    QCOMPARE(bytes, QByteArray());
    QVERIFY(MacRomanText::encodeLines({"é"}, bytes));
    QCOMPARE(bytes, QByteArray("\x8e\r"));
}

void TestMacRoman::unreadableFileIsReported()
{
    QTemporaryDir dir;
    QString text = QStringLiteral("kept");
    QVERIFY(!MacRomanText::readFile(dir.filePath(QStringLiteral("missing")), text));
    QCOMPARE(text, QStringLiteral("kept"));
    QStringList lines{"kept"};
    QVERIFY(!MacRomanText::readLines(dir.path(), lines)); // a folder is no text file
    QCOMPARE(lines, QStringList{"kept"});
}

void TestMacRoman::fileThatIsNoWordList_data()
{
    QTest::addColumn<HostileFiles::Kind>("kind");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("reason");
    QTest::newRow("named pipe") << HostileFiles::Kind::Fifo << BoundedFile::wordListLimit
                                << "not a regular file";
    QTest::newRow("link to /dev/zero")
        << HostileFiles::Kind::DevZero << BoundedFile::wordListLimit << "not a regular file";
    QTest::newRow("link to /dev/urandom")
        << HostileFiles::Kind::DevUrandom << BoundedFile::wordListLimit << "not a regular file";
    QTest::newRow("beyond the word-list limit")
        << HostileFiles::Kind::Oversized << BoundedFile::wordListLimit << "too large";
    QTest::newRow("beyond a smaller limit") << HostileFiles::Kind::Oversized << qint64(100) << "too large";
}

// Word lists, themes and the main dictionary are read whole, at once, within their limit, or not at all.
void TestMacRoman::fileThatIsNoWordList()
{
    QFETCH(HostileFiles::Kind, kind);
    QFETCH(qint64, limit);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("words"));
    QVERIFY(HostileFiles::make(kind, path, limit));
    QString text = QStringLiteral("kept");
    QString why;
    QVERIFY(!MacRomanText::readFile(path, text, limit, &why));
    QCOMPARE(why, reason);
    QCOMPARE(text, QStringLiteral("kept"));
}

QTEST_GUILESS_MAIN(TestMacRoman)
#include "tst_macroman.moc"
