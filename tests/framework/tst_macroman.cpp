#include "HostileFiles.h"
#include "TestFiles.h"
#include "framework/MacRomanText.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

Q_DECLARE_METATYPE(HostileFiles::Kind)

class TestMacRoman : public QObject
{
    Q_OBJECT

private slots:
    void splitLines_data();
    void splitLines();
    void decodesMacRomanBytes();
    void everyByteDecodesAsTheConverterDoes();
    void sameTextAsDecoded();
    void everyCharacterEncodesAsTheConverterDoes();
    void longTextEncodesAsTheConverterDoes();
    void shortCodesSubstitute_data();
    void shortCodesSubstitute();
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

namespace {

// The system's general converter: the reference that stored files were written with.
constexpr char converterName[] = "macintosh";

// What the converter gives for a text it can hold exactly; false where its round trip loses a character.
bool converterEncodes(const QString &text, QByteArray &bytes)
{
    QStringEncoder encoder(converterName, QStringConverter::Flag::Stateless);
    QStringDecoder decoder(converterName, QStringConverter::Flag::Stateless);
    bytes = encoder.encode(text);
    return QString(decoder.decode(bytes)) == text;
}

// Lengths of texts whose every place is tried: the comparison takes plain runs of up to 64 characters at
// a time, so runs meet at every place of these.
QList<int> lengthsAroundRuns()
{
    QList<int> lengths;
    for (const auto &[from, to] : {std::pair{1, 17}, std::pair{62, 66}, std::pair{126, 131}})
        for (int length = from; length <= to; ++length)
            lengths.append(length);
    return lengths;
}

} // namespace

void TestMacRoman::everyByteDecodesAsTheConverterDoes()
{
    QStringDecoder decoder(converterName, QStringConverter::Flag::Stateless);
    QVERIFY(decoder.isValid());
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        const QByteArray one(1, char(b));
        const QString expected = decoder.decode(one);
        QCOMPARE(expected.size(), 1);
        QCOMPARE(MacRomanText::decode(one), expected);
        QCOMPARE(MacRomanText::characterOf(uchar(b)), expected.at(0).unicode());
        all += one;
    }
    // Every byte twice, in both orders, in one text.
    QByteArray reversed = all;
    std::reverse(reversed.begin(), reversed.end());
    all += reversed;
    QCOMPARE(MacRomanText::decode(all), QString(decoder.decode(all)));
    // One byte among ASCII letters, at every place of texts up to two groups of sixteen and a tail: runs
    // of plain letters and bytes from the table meet at every boundary.
    for (int length = 1; length <= 33; ++length)
        for (int at = 0; at < length; ++at)
            for (const int b : {0x00, 0x7F, 0x80, 0xA5, 0xFF}) {
                QByteArray text(length, 'a');
                text[at] = char(b);
                QCOMPARE(MacRomanText::decode(text), QString(decoder.decode(text)));
            }
    // Long texts are decoded piece by piece: bytes from the table on both sides of each piece's end,
    // in a text that ends with a short piece, and room kept for what the caller appends.
    QByteArray text(3 * 16384 + 5, 'a');
    for (const qsizetype at : {qsizetype(0), qsizetype(16383), qsizetype(16384), qsizetype(2 * 16384 - 1),
                               qsizetype(2 * 16384 + 15), text.size() - 1})
        text[at] = char(0x80 + at % 128);
    const QString decoded = MacRomanText::decode(text, 100);
    QCOMPARE(decoded, QString(decoder.decode(text)));
    QVERIFY(decoded.capacity() >= text.size() + 100);
}

// Bytes are the same text exactly when they decode to it: one byte among ASCII letters at every place of
// short texts and of texts around one and two runs of the fast comparison, against its character and
// against others that share its low bits or read it as Latin-1.
void TestMacRoman::sameTextAsDecoded()
{
    QVERIFY(MacRomanText::sameText(QByteArray(), QString()));
    for (const int length : lengthsAroundRuns())
        for (int at = 0; at < length; ++at)
            for (const int b : {0x00, 0x41, 0x7F, 0x80, 0x8E, 0xFF}) {
                QByteArray bytes(length, 'a');
                bytes[at] = char(b);
                const QString text = MacRomanText::decode(bytes);
                QVERIFY(MacRomanText::sameText(bytes, text));
                for (const char16_t other : {char16_t(b), char16_t(0x100 | b), char16_t(u'b')}) {
                    if (other == text.at(at).unicode())
                        continue;
                    QString changed = text;
                    changed[at] = QChar(other);
                    QVERIFY2(!MacRomanText::sameText(bytes, changed), qPrintable(changed));
                }
                QVERIFY(!MacRomanText::sameText(bytes, text.left(length - 1)));
                QVERIFY(!MacRomanText::sameText(bytes.left(length - 1), text));
            }
}

// Every code unit of the BMP (lone surrogates included) and some characters beyond it: accepted exactly
// where the converter holds it without loss, with the converter's byte; refused by its line otherwise.
void TestMacRoman::everyCharacterEncodesAsTheConverterDoes()
{
    QList<QString> characters;
    for (int u = 0; u < 0x10000; ++u)
        characters << QString(QChar(char16_t(u)));
    for (const char32_t beyond : {0x10000u, 0x1D11Eu, 0x1F600u, 0xE0001u, 0x10FFFFu})
        characters << QString::fromUcs4(&beyond, 1);
    int accepted = 0;
    for (const QString &character : std::as_const(characters)) {
        const QString text = QStringLiteral("ab") + character + QStringLiteral("cd");
        QByteArray expected;
        const bool converterAccepts = converterEncodes(text, expected);
        QByteArray bytes("untouched");
        QString bad;
        const bool ok = MacRomanText::encodeMacRoman(text, bytes, &bad);
        if (ok != converterAccepts)
            QFAIL(qPrintable(QStringLiteral("U+%1 accepted %2, converter %3")
                                 .arg(character.toUcs4().value(0), 4, 16, QLatin1Char('0'))
                                 .arg(ok)
                                 .arg(converterAccepts)));
        if (ok) {
            ++accepted;
            QCOMPARE(bytes, expected);
            QCOMPARE(MacRomanText::byteOf(character.at(0).unicode()), int(uchar(expected.at(2))));
        } else {
            QCOMPARE(bytes, QByteArray("untouched"));
            QCOMPARE(bad, text);
            if (character.size() == 1)
                QCOMPARE(MacRomanText::byteOf(character.at(0).unicode()), -1);
        }
    }
    // The 256 characters of the table, and no others.
    QCOMPARE(accepted, 256);
}

void TestMacRoman::longTextEncodesAsTheConverterDoes()
{
    // Every character of the table in words of their own, in every line-end style, with duplicates and
    // case variants as a word list holds them.
    QString text;
    for (int b = 0x20; b < 256; ++b) {
        if (b == 0x7F)
            continue;
        const QChar c(MacRomanText::characterOf(uchar(b)));
        text += QStringLiteral("w") + c + QStringLiteral("rd\r") + QStringLiteral("W") + c +
                QStringLiteral("RD\n") + QStringLiteral("w") + c + QStringLiteral("rd\r\n");
    }
    QByteArray expected;
    QVERIFY(converterEncodes(text, expected));
    QByteArray bytes;
    QVERIFY(MacRomanText::encodeMacRoman(text, bytes));
    QCOMPARE(bytes, expected);
    QCOMPARE(MacRomanText::decode(bytes), text);
    const QStringList lines = MacRomanText::splitLines(text);
    QVERIFY(MacRomanText::encodeLines(lines, bytes));
    QVERIFY(converterEncodes(lines.join(QLatin1Char('\r')) + QLatin1Char('\r'), expected));
    QCOMPARE(bytes, expected);
}

void TestMacRoman::shortCodesSubstitute_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII") << "TEXT" << QByteArray("TEXT");
    QTest::newRow("upper half") << "\u00e9\u2022\u20ac\uf8ff" << QByteArray("\x8e\xa5\xdb\xf0");
    QTest::newRow("outside MacRoman") << "a\u0436b\u00a4" << QByteArray("a?b?");
    QTest::newRow("empty") << "" << QByteArray();
}

void TestMacRoman::shortCodesSubstitute()
{
    QFETCH(QString, code);
    QFETCH(QByteArray, bytes);
    QCOMPARE(MacRomanText::encodeSubstituting(code), bytes);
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
