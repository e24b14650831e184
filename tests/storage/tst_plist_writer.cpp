// The property-list writer, compared byte for byte.
#include "storage/XMLDictionary.h"

#include "PlistBuilders.h"
#include "PlistFiles.h"
#include "PlistToString.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QTimeZone>
#include <cmath>
#include <limits>

// Lets QTest columns and QFETCH hold PlistValue.
Q_DECLARE_METATYPE(PlistValue)

namespace {

// Builds the expected xmldict-form file from body lines: the shared declaration, the writer's own
// DOCTYPE line, a version 1.1 root, and a newline after every line, the closing tag's included.
QByteArray xmldictFile(const QList<QByteArray> &lines)
{
    QByteArray text =
        PlistFiles::declaration() + XMLDictionary::DocTypeLine(false) + "\n<xmldict version=\"1.1\">\n";
    for (const QByteArray &line : lines)
        text += line + '\n';
    return text + "</xmldict>\n";
}

QByteArray bytes(int count)
{
    // Fixed bytes that are not text: i * 7 + 3 cut to a char, e.g. i = 0 gives 3 and i = 40 gives
    // 283, kept as 27.
    QByteArray data;
    for (int i = 0; i < count; ++i)
        data.append(char(i * 7 + 3));
    return data;
}

// Element content as the file holds it, one code point at a time: & < > escaped, CR as a reference,
// what XML 1.0 cannot hold (controls, lone surrogates, U+FFFE, U+FFFF) left out.
QByteArray escapedReference(const QString &text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each UTF-16 unit counts alone unless a high surrogate is followed by a low one, and
        // those two are joined into one code point; a surrogate without its partner is dropped.
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text.at(++i).unicode());
        else if (QChar::isSurrogate(c))
            continue;
        // Quotes and apostrophes stay as they are; tab and LF are kept raw while CR becomes a
        // reference.
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '\r')
            out += "&#13;";
        else if ((c < 0x20 && c != '\t' && c != '\n') || c == 0xFFFE || c == 0xFFFF)
            continue;
        else
            out += QString::fromUcs4(&c, 1).toUtf8();
    }
    return out;
}

} // namespace

class TestPlistWriter : public QObject
{
    Q_OBJECT

private slots:
    void oneValue_data();
    void oneValue();
    void wholeFiles_data();
    void wholeFiles();
    void containerMetAgainIsWrittenEmpty();
    void base64LinesOf100Bytes();
    void shippedClueFilesAreEmptyDictionaries();
    void textsWholeAndStreamed_data();
    void textsWholeAndStreamed();
};

// One top-level entry under the key "k", in the plist form unless the row says otherwise.
void TestPlistWriter::oneValue_data()
{
    QTest::addColumn<PlistValue>("value");
    QTest::addColumn<bool>("plistForm");
    QTest::addColumn<QList<QByteArray>>("lines");

    QTest::newRow("integer") << PlistValue(15) << true << QList<QByteArray>{"\t<integer>15</integer>"};
    QTest::newRow("negative integer")
        << PlistValue(-7) << true << QList<QByteArray>{"\t<integer>-7</integer>"};
    QTest::newRow("zero") << PlistValue(0) << true << QList<QByteArray>{"\t<integer>0</integer>"};
    QTest::newRow("largest integer") << PlistValue(std::numeric_limits<qint32>::max()) << true
                                     << QList<QByteArray>{"\t<integer>2147483647</integer>"};
    QTest::newRow("smallest integer") << PlistValue(std::numeric_limits<qint32>::min()) << true
                                      << QList<QByteArray>{"\t<integer>-2147483648</integer>"};
    // Reals have no zero before the point, at least one digit after it, and at most 15 fraction
    // digits, rounded, as the 2/3 row shows.
    QTest::newRow("real 3") << PlistValue(3.0) << true << QList<QByteArray>{"\t<real>3.0</real>"};
    QTest::newRow("real 0.25") << PlistValue(0.25) << true << QList<QByteArray>{"\t<real>.25</real>"};
    QTest::newRow("real -0.25") << PlistValue(-0.25) << true << QList<QByteArray>{"\t<real>-.25</real>"};
    QTest::newRow("real 1/3") << PlistValue(1.0 / 3.0) << true
                              << QList<QByteArray>{"\t<real>.333333333333333</real>"};
    QTest::newRow("real 2/3 rounds") << PlistValue(2.0 / 3.0) << true
                                     << QList<QByteArray>{"\t<real>.666666666666667</real>"};
    QTest::newRow("real 0") << PlistValue(0.0) << true << QList<QByteArray>{"\t<real>.0</real>"};
    QTest::newRow("real 2.5") << PlistValue(2.5) << true << QList<QByteArray>{"\t<real>2.5</real>"};
    QTest::newRow("real -1234.5") << PlistValue(-1234.5) << true
                                  << QList<QByteArray>{"\t<real>-1234.5</real>"};
    // Large reals are written out in full, with no exponent.
    QTest::newRow("real 1e20") << PlistValue(1e20) << true
                               << QList<QByteArray>{"\t<real>100000000000000000000.0</real>"};
    // NaN and infinities are written as lower-case words.
    QTest::newRow("real nan") << PlistValue(std::nan("")) << true << QList<QByteArray>{"\t<real>nan</real>"};
    QTest::newRow("real -infinity") << PlistValue(-std::numeric_limits<double>::infinity()) << true
                                    << QList<QByteArray>{"\t<real>-infinity</real>"};
    QTest::newRow("true") << PlistValue(true) << true << QList<QByteArray>{"\t<true/>"};
    QTest::newRow("false") << PlistValue(false) << true << QList<QByteArray>{"\t<false/>"};
    QTest::newRow("text") << PlistValue("Sun") << true << QList<QByteArray>{"\t<string>Sun</string>"};
    QTest::newRow("empty text") << PlistValue("") << true << QList<QByteArray>{"\t<string></string>"};
    QTest::newRow("escaping") << PlistValue("a & b < c > d \"e\" 'f'") << true
                              << QList<QByteArray>{"\t<string>a &amp; b &lt; c &gt; d \"e\" 'f'</string>"};
    QTest::newRow("markup-like text")
        << PlistValue("]]><!-- x --><key>") << true
        << QList<QByteArray>{"\t<string>]]&gt;&lt;!-- x --&gt;&lt;key&gt;</string>"};
    // LF is written raw, so the expected text breaks into separate lines, the later ones without a
    // tab; the CR before that LF still becomes &#13;.
    QTest::newRow("CR as reference") << PlistValue("one\rtwo\r\nthree\nfour\tfive") << true
                                     << QList<QByteArray>{"\t<string>one&#13;two&#13;", "three",
                                                          "four\tfive</string>"};
    // U+0001, U+000B, U+001F, U+FFFE and U+FFFF are dropped, leaving only the letters.
    QTest::newRow("characters XML cannot hold are left out")
        << PlistValue(QString::fromUtf16(u"a\u0001b\u000Bc\u001Fd\uFFFEe\uFFFFf")) << true
        << QList<QByteArray>{"\t<string>abcdef</string>"};
    // Other noncharacters such as U+FDD0 are kept and written as UTF-8.
    QTest::newRow("U+FDD0 and U+FDD1 kept") << PlistValue(QStringLiteral("a\uFDD0b\uFDD1")) << true
                                            << QList<QByteArray>{"\t<string>a\xef\xb7\x90"
                                                                 "b\xef\xb7\x91</string>"};
    QTest::newRow("lone surrogate left out") << PlistValue(QString(QChar(0xD800)) + QStringLiteral("x"))
                                             << true << QList<QByteArray>{"\t<string>x</string>"};
    QTest::newRow("accented letters in UTF-8") << PlistValue(QStringLiteral("caf\u00e9 \u00fcber")) << true
                                               << QList<QByteArray>{"\t<string>caf\xc3\xa9 \xc3\xbc"
                                                                    "ber</string>"};
    QTest::newRow("character beyond the BMP") << PlistValue(QString::fromUtf16(u"\U0001F600")) << true
                                              << QList<QByteArray>{"\t<string>\xf0\x9f\x98\x80</string>"};
    // Dates are written in UTC with a trailing Z; milliseconds appear, as three digits, only when
    // they are not zero.
    QTest::newRow("date") << PlistValue(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9), Qt::UTC)) << true
                          << QList<QByteArray>{"\t<date>2024-02-29T13:05:09Z</date>"};
    QTest::newRow("date with milliseconds")
        << PlistValue(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9, 250), Qt::UTC)) << true
        << QList<QByteArray>{"\t<date>2024-02-29T13:05:09.250Z</date>"};
    // 01:00 at one hour ahead of UTC is 00:00 UTC.
    QTest::newRow("date given in another zone")
        << PlistValue(QDateTime(QDate(2024, 1, 1), QTime(1, 0), QTimeZone(3600))) << true
        << QList<QByteArray>{"\t<date>2024-01-01T00:00:00Z</date>"};
    // The year is padded to four digits.
    QTest::newRow("date of year 1") << PlistValue(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC)) << true
                                    << QList<QByteArray>{"\t<date>0001-01-01T00:00:00Z</date>"};
    // A year past 9999 and an invalid date both leave the element empty.
    QTest::newRow("date beyond year 9999 has no text")
        << PlistValue(QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC)) << true
        << QList<QByteArray>{"\t<date></date>"};
    QTest::newRow("invalid date has no text")
        << PlistValue(QDateTime()) << true << QList<QByteArray>{"\t<date></date>"};
    // Data puts its base64 on lines of its own between the tags, at the same indent as the tags.
    QTest::newRow("data of 3 bytes") << PlistValue(QByteArray("abc")) << true
                                     << QList<QByteArray>{"\t<data>", "\tYWJj", "\t</data>"};
    QTest::newRow("empty data") << PlistValue(QByteArray()) << true
                                << QList<QByteArray>{"\t<data>", "\t</data>"};
    // 135 bytes give 180 base64 characters, exactly four lines of 45, so no short or empty last
    // line follows.
    QTest::newRow("data filling its last line exactly")
        << PlistValue(bytes(135)) << true
        << QList<QByteArray>{"\t<data>",
                             "\t" + bytes(135).toBase64().mid(0, 45),
                             "\t" + bytes(135).toBase64().mid(45, 45),
                             "\t" + bytes(135).toBase64().mid(90, 45),
                             "\t" + bytes(135).toBase64().mid(135, 45),
                             "\t</data>"};
    // Empty containers still open and close on separate lines.
    QTest::newRow("empty dictionary")
        << PlistValue(PlistDict::create()) << true << QList<QByteArray>{"\t<dict>", "\t</dict>"};
    QTest::newRow("empty array") << PlistValue(PlistArray::create()) << true
                                 << QList<QByteArray>{"\t<array>", "\t</array>"};
    // With no value, the plist form writes false and the xmldict form a null element.
    QTest::newRow("no value, plist form") << PlistValue() << true << QList<QByteArray>{"\t<false/>"};
    QTest::newRow("no value, xmldict form") << PlistValue() << false << QList<QByteArray>{"\t<null/>"};
    // Colours are false in the plist form; in the xmldict form they are #RRGGBB with two
    // upper-case hex digits per channel, e.g. 0, 0, 10 gives #00000A.
    QTest::newRow("colour, plist form")
        << PlistValue(PlistColor{255, 128, 0}) << true << QList<QByteArray>{"\t<false/>"};
    QTest::newRow("colour, xmldict form")
        << PlistValue(PlistColor{255, 128, 0}) << false << QList<QByteArray>{"\t<color>#FF8000</color>"};
    QTest::newRow("dark colour, xmldict form")
        << PlistValue(PlistColor{0, 0, 10}) << false << QList<QByteArray>{"\t<color>#00000A</color>"};
    // File locations are false in the plist form; in the xmldict form their text goes as base64
    // between tags, laid out like data.
    QTest::newRow("file location, plist form")
        << PlistValue(PlistFileLocation{QStringLiteral("/tmp/a")}) << true << QList<QByteArray>{"\t<false/>"};
    QTest::newRow("file location, xmldict form")
        << PlistValue(PlistFileLocation{QStringLiteral("/tmp/a")}) << false
        << QList<QByteArray>{"\t<file>", "\tL3RtcC9h", "\t</file>"};
    // Each level of nesting adds one tab.
    QTest::newRow("nested containers")
        << PlistValue(arrayOf(
               {PlistValue(dictOf({{QStringLiteral("x"), PlistValue(1)},
                                   {QStringLiteral("y"), PlistValue(arrayOf({PlistValue("deep")}))}})),
                PlistValue(QByteArray("abc"))}))
        << true
        << QList<QByteArray>{"\t<array>",
                             "\t\t<dict>",
                             "\t\t\t<key>x</key>",
                             "\t\t\t<integer>1</integer>",
                             "\t\t\t<key>y</key>",
                             "\t\t\t<array>",
                             "\t\t\t\t<string>deep</string>",
                             "\t\t\t</array>",
                             "\t\t</dict>",
                             "\t\t<data>",
                             "\t\tYWJj",
                             "\t\t</data>",
                             "\t</array>"};
}

void TestPlistWriter::oneValue()
{
    QFETCH(PlistValue, value);
    QFETCH(bool, plistForm);
    QFETCH(QList<QByteArray>, lines);

    // Every row's lines follow the key line for k, which is added here rather than in each row.
    lines.prepend("\t<key>k</key>");
    // The plist form's header and closing come from PlistFiles::writtenLines, the xmldict form's
    // from xmldictFile.
    const QByteArray expected = plistForm ? PlistFiles::writtenLines(lines) : xmldictFile(lines);
    QCOMPARE(XMLDictionary::ExportXMLString(dictOf({{QStringLiteral("k"), value}}), plistForm), expected);
}

void TestPlistWriter::wholeFiles_data()
{
    QTest::addColumn<PlistDictRef>("dict");
    QTest::addColumn<bool>("plistForm");
    QTest::addColumn<QByteArray>("expected");

    // The plist-form file spelled out in full: declaration, DOCTYPE, root with version 1.0, then
    // the top dictionary, each on its own line.
    QTest::newRow("empty dictionary, plist form")
        << PlistDict::create() << true
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n"
                      "<dict>\n"
                      "</dict>\n"
                      "</plist>\n");
    QTest::newRow("empty dictionary, xmldict form")
        << PlistDict::create() << false
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + XMLDictionary::DocTypeLine(false) +
                      "\n<xmldict version=\"1.1\">\n</xmldict>\n");

    // Every kind, in the dictionary's own order of keys.
    const auto example = [] {
        // Entries are written in insertion order, not sorted: size comes before blob.
        return dictOf({{QStringLiteral("size"), PlistValue(15)},
                       {QStringLiteral("scale"), PlistValue(2.5)},
                       {QStringLiteral("on"), PlistValue(true)},
                       {QStringLiteral("title"), PlistValue("Sun")},
                       {QStringLiteral("rows"), PlistValue(arrayOf({PlistValue("ab"), PlistValue(7)}))},
                       {QStringLiteral("empty"), PlistValue(PlistDict::create())},
                       {QStringLiteral("blob"), PlistValue(QByteArray("\x01\x02\x03", 3))},
                       {QStringLiteral("none"), PlistValue()}});
    };
    // Body lines shared by both forms, which differ only in how the value of none is written.
    const QList<QByteArray> entries{"\t<key>size</key>",
                                    "\t<integer>15</integer>",
                                    "\t<key>scale</key>",
                                    "\t<real>2.5</real>",
                                    "\t<key>on</key>",
                                    "\t<true/>",
                                    "\t<key>title</key>",
                                    "\t<string>Sun</string>",
                                    "\t<key>rows</key>",
                                    "\t<array>",
                                    "\t\t<string>ab</string>",
                                    "\t\t<integer>7</integer>",
                                    "\t</array>",
                                    "\t<key>empty</key>",
                                    "\t<dict>",
                                    "\t</dict>",
                                    "\t<key>blob</key>",
                                    "\t<data>",
                                    "\tAQID",
                                    "\t</data>",
                                    "\t<key>none</key>"};
    QTest::newRow("every kind, plist form")
        << example() << true << PlistFiles::writtenLines(entries + QList<QByteArray>{"\t<false/>"});
    QTest::newRow("every kind, xmldict form")
        << example() << false << xmldictFile(entries + QList<QByteArray>{"\t<null/>"});

    const PlistDictRef replaced =
        dictOf({{QStringLiteral("b"), PlistValue(1)}, {QStringLiteral("a"), PlistValue(2)}});
    // Inserting under an existing key replaces the value where the key already stands, so b stays
    // first, now with 3.
    replaced->insert(QStringLiteral("b"), PlistValue(3));
    QTest::newRow("a replaced value keeps its key's place")
        << replaced << true
        << PlistFiles::writtenLines(
               {"\t<key>b</key>", "\t<integer>3</integer>", "\t<key>a</key>", "\t<integer>2</integer>"});
    // Keys are escaped the same way as text.
    QTest::newRow("keys are escaped")
        << dictOf({{QStringLiteral("a<b&c"), PlistValue(1)}}) << true
        << PlistFiles::writtenLines({"\t<key>a&lt;b&amp;c</key>", "\t<integer>1</integer>"});
    QTest::newRow("an integer key is its decimal text")
        << dictOf({{QString::number(5), PlistValue("five")}}) << true
        << PlistFiles::writtenLines({"\t<key>5</key>", "\t<string>five</string>"});
}

void TestPlistWriter::wholeFiles()
{
    QFETCH(PlistDictRef, dict);
    QFETCH(bool, plistForm);
    QFETCH(QByteArray, expected);

    QCOMPARE(XMLDictionary::ExportXMLString(dict, plistForm), expected);
}

void TestPlistWriter::containerMetAgainIsWrittenEmpty()
{
    // One array held under two keys, and a dictionary that holds itself.
    const PlistArrayRef shared = arrayOf({PlistValue("x"), PlistValue(1)});
    const PlistDictRef dict = PlistDict::create();
    dict->insert(QStringLiteral("first"), PlistValue(shared));
    dict->insert(QStringLiteral("self"), PlistValue(dict));
    dict->insert(QStringLiteral("second"), PlistValue(shared));

    // The first meeting writes the array in full; the dictionary met inside itself and the array
    // met a second time are each written as an empty container, so the writer neither loops nor
    // repeats a container.
    QCOMPARE(
        XMLDictionary::ExportXMLString(dict, true),
        PlistFiles::writtenLines({"\t<key>first</key>", "\t<array>", "\t\t<string>x</string>",
                                  "\t\t<integer>1</integer>", "\t</array>", "\t<key>self</key>", "\t<dict>",
                                  "\t</dict>", "\t<key>second</key>", "\t<array>", "\t</array>"}));
    dict->clear(); // breaks the cycle
}

void TestPlistWriter::base64LinesOf100Bytes()
{
    // 100 bytes make 136 base64 characters, which split into lines of 45, 45, 45 and 1.
    const QByteArray data = bytes(100);
    const QByteArray text =
        XMLDictionary::ExportXMLString(dictOf({{QStringLiteral("blob"), PlistValue(data)}}), true);
    const QList<QByteArray> lines = text.split('\n');
    // The opening tag comes after the header and key lines, so its index is above zero.
    const qsizetype start = lines.indexOf("\t<data>");
    QVERIFY(start > 0);
    QCOMPARE(lines.at(start + 5), QByteArray("\t</data>"));
    QList<int> lengths;
    QByteArray joined;
    // Each content line starts with the single tab of the top level; the length leaves it out and
    // the join drops it.
    for (int i = 1; i <= 4; ++i) {
        QVERIFY(lines.at(start + i).startsWith('\t'));
        lengths.append(int(lines.at(start + i).size()) - 1);
        joined += lines.at(start + i).mid(1);
    }
    QCOMPARE(lengths, (QList<int>{45, 45, 45, 1}));
    QCOMPARE(joined, data.toBase64());
}

void TestPlistWriter::shippedClueFilesAreEmptyDictionaries()
{
    // The four clue files in the support folder beside the test executable must match the writer's
    // output for an empty dictionary byte for byte.
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/Tavelin Support/clues/");
    for (int k = 1; k <= 4; ++k) {
        QCOMPARE(TestFiles::readFile(folder + QStringLiteral("clues%1.plist").arg(k)),
                 XMLDictionary::ExportXMLString(PlistDict::create(), true));
    }
}

void TestPlistWriter::textsWholeAndStreamed_data()
{
    QTest::addColumn<QString>("text");

    QString specials;
    QString nonAscii;
    // For offsets 0 to 15, each character follows that many filler letters, so it lands at every
    // position relative to the text before it.
    for (int offset = 0; offset < 16; ++offset) {
        for (const char16_t c : {u'&', u'<', u'>', u'\r', u'\x01', u'\x1f', u'\t', u'\n', u'\x7f'})
            specials += QString(offset, QLatin1Char('a')) + QChar(c);
        // At offset 0, U+D800 is followed directly by U+DC00, so the two form one pair; at other
        // offsets filler letters separate them and each is a lone surrogate.
        for (const char16_t c :
             {u'\u00e9', u'\u0080', u'\u07ff', u'\u0800', u'\u7fff', u'\u8000', u'\ud7ff', char16_t(0xD800),
              char16_t(0xDC00), u'\ue000', u'\ufffd', u'\ufffe', u'\uffff'})
            nonAscii += QString(offset, QLatin1Char('b')) + QChar(c);
        nonAscii += QString(offset, QLatin1Char('c')) + QStringLiteral("\U0001F600");
    }
    // Long enough to be written in several pieces, with surrogate pairs at every place a piece may end.
    QString pieces;
    // 9000 chunks, every seventh holding a surrogate pair and an ampersand: 1286 chunks of 5 units
    // and 7714 of 11 make 91284 UTF-16 units.
    for (int i = 0; i < 9000; ++i)
        pieces += i % 7 == 0 ? QStringLiteral("x\U0001F600&y") : QStringLiteral("plain text ");

    QTest::newRow("empty") << QString();
    QTest::newRow("plain runs") << QStringLiteral(
        "abcdefghijklmnopqrstuvwxyz 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QTest::newRow("specials at every offset") << specials;
    QTest::newRow("beyond ASCII at every offset") << nonAscii;
    QTest::newRow("long, in pieces") << pieces;
    // Each ampersand grows to five bytes, so key and value each become 300000 bytes.
    QTest::newRow("longer than the buffer, all escaped") << QString(60000, QLatin1Char('&'));
}

// A text as key and value is written exactly as escaped one code point at a time, whether the file is
// made whole or streamed through the small buffer.
void TestPlistWriter::textsWholeAndStreamed()
{
    QFETCH(QString, text);
    // The text serves as both key and value, and a further entry follows so that damage after a
    // text would show.
    const PlistDictRef dict = dictOf({{text, text}, {QStringLiteral("next"), QStringLiteral("after")}});
    const QByteArray escaped = escapedReference(text);
    const QByteArray expected =
        PlistFiles::writtenLines({"\t<key>" + escaped + "</key>", "\t<string>" + escaped + "</string>",
                                  "\t<key>next</key>", "\t<string>after</string>"});
    QCOMPARE(XMLDictionary::ExportXMLString(dict, true), expected);
    QByteArray streamed;
    int pieces = 0;
    // ExportXMLTo hands its output to the callback in pieces; each piece is appended and counted,
    // and returning true asks for more.
    QVERIFY(XMLDictionary::ExportXMLTo(dict, true, [&](const char *bytes, qsizetype size) {
        streamed.append(bytes, size);
        ++pieces;
        return true;
    }));
    QCOMPARE(streamed, expected);
    // At least one piece per 128 KiB of output; for the 60000 ampersands, over 600000 bytes need
    // at least 4 pieces.
    QVERIFY(pieces >= expected.size() / (128 * 1024));

    // An output that refuses a piece stops the writing and says so.
    QVERIFY(!XMLDictionary::ExportXMLTo(dict, true, [](const char *, qsizetype) { return false; }));
}

QTEST_GUILESS_MAIN(TestPlistWriter)
#include "tst_plist_writer.moc"
