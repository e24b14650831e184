// The property-list reader: both forms, the root checks, the entry rules, value texts, property lists
// from other writers, and hostile input.
#include "storage/XMLDictionary.h"

#include "storage/PlistFastReader.h"
#include "storage/PlistLimits.h"

#include "PlistBuilders.h"
#include "PlistFiles.h"
#include "PlistToString.h"
#include "TestFiles.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(PlistValue)

namespace {

// One entry under "k".
QByteArray entry(const QByteArray &valueElement)
{
    return PlistFiles::oneLine("<key>k</key>" + valueElement);
}

// The quick reader, unless it declines, and the full reader agree on the result and the entries.
void checkReadersAgree(const QByteArray &xml)
{
    const PlistDictRef full = PlistDict::create();
    const std::optional<XmlNode> document = XmlTree::parse(xml);
    const bool fullResult = document && XMLDictionary::LoadXML(full, *document);
    const PlistDictRef quick = PlistDict::create();
    if (const std::optional<bool> quickResult = PlistFastReader::load(quick, xml)) {
        QCOMPARE(*quickResult, fullResult);
        QCOMPARE(PlistValue(quick), PlistValue(full));
    }
}

// A property list of n entries "key<i>" = "value of entry <i>".
QByteArray manyEntries(int n)
{
    QByteArray content;
    for (int i = 0; i < n; ++i)
        content += "<key>key" + QByteArray::number(i) + "</key><string>value of entry " +
                   QByteArray::number(i) + "</string>\n";
    return PlistFiles::oneLine(content);
}

QByteArray nested(int depth)
{
    // plist and dict are two levels; each array adds one.
    const int arrays = depth - 2;
    return "<plist><dict><key>k</key>" + QByteArray("<array>").repeated(arrays) +
           QByteArray("</array>").repeated(arrays) + "</dict></plist>";
}

} // namespace

class TestPlistReader : public QObject
{
    Q_OBJECT

private slots:
    void rootsAndVersions_data();
    void rootsAndVersions();
    void entries_data();
    void entries();
    void values_data();
    void values();
    void otherWriters_data();
    void otherWriters();
    void refusedInput_data();
    void refusedInput();
    void largeTextIsRead();
    void longTexts_data();
    void longTexts();
    void doctypeWithBrackets_data();
    void doctypeWithBrackets();
    void failureLeavesDictionaryUnchanged();
    void mergesNestedDictionaries();
    void readsFiles();
    void encodingComesFromTheDeclaration();
    void externalEntitiesAreNeverLoaded();
    void quickReaderTakesWrittenFiles();
};

void TestPlistReader::rootsAndVersions_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<PlistDictRef>("expected");

    const PlistDictRef one = dictOf({{QStringLiteral("a"), PlistValue("x")}});
    const QByteArray entries = "<key>a</key><string>x</string>";
    QTest::newRow("plist 1.0, empty dict")
        << QByteArray("<plist version=\"1.0\"><dict/></plist>") << true << PlistDict::create();
    QTest::newRow("plist 1.0") << "<plist version=\"1.0\"><dict>" + entries + "</dict></plist>" << true
                               << one;
    QTest::newRow("plist 1.1 refused")
        << "<plist version=\"1.1\"><dict>" + entries + "</dict></plist>" << false << PlistDict::create();
    QTest::newRow("plist 0.9") << "<plist version=\"0.9\"><dict>" + entries + "</dict></plist>" << true
                               << one;
    QTest::newRow("plist without version") << "<plist><dict>" + entries + "</dict></plist>" << true << one;
    QTest::newRow("plist with a version that is not a number")
        << "<plist version=\"abc\"><dict>" + entries + "</dict></plist>" << true << one;
    QTest::newRow("xmldict 1.1") << "<xmldict version=\"1.1\">" + entries + "</xmldict>" << true << one;
    QTest::newRow("xmldict 1.0") << "<xmldict version=\"1.0\">" + entries + "</xmldict>" << true << one;
    QTest::newRow("xmldict 1.2 refused")
        << "<xmldict version=\"1.2\">" + entries + "</xmldict>" << false << PlistDict::create();
    QTest::newRow("other root without version") << "<anything>" + entries + "</anything>" << true << one;
    QTest::newRow("other root 2.0 refused")
        << "<anything version=\"2.0\">" + entries + "</anything>" << false << PlistDict::create();
    QTest::newRow("plist whose first element is an array")
        << "<plist version=\"1.0\"><array/><dict>" + entries + "</dict></plist>" << false
        << PlistDict::create();
    QTest::newRow("plist holding only white space")
        << QByteArray("<plist version=\"1.0\">\n\t \n</plist>") << false << PlistDict::create();
    QTest::newRow("plist holding only text and a comment")
        << QByteArray("<plist version=\"1.0\">text<!-- c --></plist>") << false << PlistDict::create();
    QTest::newRow("empty plist") << QByteArray("<plist/>") << false << PlistDict::create();
    QTest::newRow("dict test comes before the version test")
        << QByteArray("<plist version=\"5\"><array/></plist>") << false << PlistDict::create();
    QTest::newRow("later element children of plist are ignored")
        << "<plist><dict>" + entries + "</dict><dict><key>b</key><true/></dict></plist>" << true << one;
    QTest::newRow("text before the dict is skipped")
        << "<plist>text<!--c--><dict>" + entries + "</dict></plist>" << true << one;
    QTest::newRow("root name in capitals")
        << "<PLIST version=\"1.0\"><DICT>" + entries + "</DICT></PLIST>" << true << one;
    QTest::newRow("xmldict may hold null, file and color")
        << QByteArray("<xmldict version=\"1.1\"><key>n</key><null/><key>f</key><file>L3RtcC9h</file>"
                      "<key>c</key><color>#FF8000</color></xmldict>")
        << true
        << dictOf({{QStringLiteral("n"), PlistValue()},
                   {QStringLiteral("f"), PlistValue(PlistFileLocation{QStringLiteral("/tmp/a")})},
                   {QStringLiteral("c"), PlistValue(PlistColor{255, 128, 0})}});
}

void TestPlistReader::rootsAndVersions()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, ok);
    QFETCH(PlistDictRef, expected);

    const PlistDictRef dict = PlistDict::create();
    checkReadersAgree(xml);
    QCOMPARE(XMLDictionary::LoadXMLData(dict, xml), ok);
    QCOMPARE(PlistValue(dict), PlistValue(expected));
}

void TestPlistReader::entries_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<PlistDictRef>("expected");

    QTest::newRow("key, key, string adds nothing")
        << PlistFiles::oneLine("<key>a</key><key>b</key><string>x</string>") << PlistDict::create();
    QTest::newRow("key, two values: the second is dropped")
        << PlistFiles::oneLine("<key>a</key><string>x</string><string>y</string>")
        << dictOf({{QStringLiteral("a"), PlistValue("x")}});
    QTest::newRow("value without key is dropped in a dict")
        << PlistFiles::oneLine("<string>x</string><key>a</key><integer>1</integer>")
        << dictOf({{QStringLiteral("a"), PlistValue(1)}});
    QTest::newRow("an unknown element clears the pending key")
        << PlistFiles::oneLine("<key>a</key><foo>1</foo><string>x</string><key>b</key><true/>")
        << dictOf({{QStringLiteral("b"), PlistValue(true)}});
    QTest::newRow("the key after a key is lost too")
        << PlistFiles::oneLine("<key>a</key><key>b</key><key>c</key><string>x</string>")
        << dictOf({{QStringLiteral("c"), PlistValue("x")}});
    QTest::newRow("a later entry replaces an earlier one in place")
        << PlistFiles::oneLine(
               "<key>a</key><integer>1</integer><key>b</key><integer>2</integer><key>a</key><string>x</"
               "string>")
        << dictOf({{QStringLiteral("a"), PlistValue("x")}, {QStringLiteral("b"), PlistValue(2)}});
    QTest::newRow("keys inside an array are ignored")
        << entry("<array><key>x</key><string>a</string><integer>2</integer></array>")
        << dictOf({{QStringLiteral("k"), PlistValue(arrayOf({PlistValue("a"), PlistValue(2)}))}});
    QTest::newRow("an array keeps unknown elements out")
        << entry("<array><foo/><string>a</string></array>")
        << dictOf({{QStringLiteral("k"), PlistValue(arrayOf({PlistValue("a")}))}});
    QTest::newRow("case-blind element names")
        << PlistFiles::oneLine(
               "<KEY>a</KEY><String>x</String><Key>b</Key><INTEGER>4</INTEGER><key>c</key><True/>"
               "<key>d</key><Array><Dict><key>e</key><FALSE/></Dict></Array>")
        << dictOf({{QStringLiteral("a"), PlistValue("x")},
                   {QStringLiteral("b"), PlistValue(4)},
                   {QStringLiteral("c"), PlistValue(true)},
                   {QStringLiteral("d"),
                    PlistValue(arrayOf({PlistValue(dictOf({{QStringLiteral("e"), PlistValue(false)}}))}))}});
    QTest::newRow("keys keep their letter case")
        << PlistFiles::oneLine("<key>Word</key><integer>1</integer><key>word</key><integer>2</integer>")
        << dictOf({{QStringLiteral("Word"), PlistValue(1)}, {QStringLiteral("word"), PlistValue(2)}});
    QTest::newRow("an empty key is a key")
        << PlistFiles::oneLine("<key></key><string>x</string>") << dictOf({{QString(), PlistValue("x")}});
    QTest::newRow("a key holding blanks keeps them")
        << PlistFiles::oneLine("<key> a </key><string>x</string>")
        << dictOf({{QStringLiteral(" a "), PlistValue("x")}});
    QTest::newRow("comments and text between entries are not content")
        << PlistFiles::oneLine(
               "\n\t<!-- a comment -->\n\t<key>a</key>\n\t<!-- another -->stray\n\t<integer>1</integer>\n")
        << dictOf({{QStringLiteral("a"), PlistValue(1)}});
    QTest::newRow("processing instructions between entries are skipped")
        << PlistFiles::oneLine("<?pi data?><key>a</key><?pi?><integer>1</integer>")
        << dictOf({{QStringLiteral("a"), PlistValue(1)}});
}

void TestPlistReader::entries()
{
    QFETCH(QByteArray, xml);
    QFETCH(PlistDictRef, expected);

    const PlistDictRef dict = PlistDict::create();
    checkReadersAgree(xml);
    QVERIFY(XMLDictionary::LoadXMLData(dict, xml));
    QCOMPARE(PlistValue(dict), PlistValue(expected));
}

void TestPlistReader::values_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<PlistValue>("expected");

    QTest::newRow("integer") << QByteArray("<integer>42</integer>") << PlistValue(42);
    QTest::newRow("negative integer") << QByteArray("<integer>-7</integer>") << PlistValue(-7);
    QTest::newRow("integer with plus sign") << QByteArray("<integer>+5</integer>") << PlistValue(5);
    QTest::newRow("integer of letters") << QByteArray("<integer>abc</integer>") << PlistValue(0);
    QTest::newRow("integer with trailing letters")
        << QByteArray("<integer>12abc</integer>") << PlistValue(12);
    QTest::newRow("integer with white space")
        << QByteArray("<integer>\n\t 12 \n</integer>") << PlistValue(12);
    QTest::newRow("integer with a fraction") << QByteArray("<integer>3.9</integer>") << PlistValue(3);
    QTest::newRow("negative integer with a fraction")
        << QByteArray("<integer>-3.9</integer>") << PlistValue(-3);
    QTest::newRow("integer too large")
        << QByteArray("<integer>99999999999</integer>") << PlistValue(std::numeric_limits<qint32>::max());
    QTest::newRow("integer too small")
        << QByteArray("<integer>-99999999999</integer>") << PlistValue(std::numeric_limits<qint32>::min());
    QTest::newRow("empty integer") << QByteArray("<integer/>") << PlistValue(0);
    QTest::newRow("real") << QByteArray("<real>2.5</real>") << PlistValue(2.5);
    QTest::newRow("real without leading digit") << QByteArray("<real>.25</real>") << PlistValue(0.25);
    QTest::newRow("negative real without leading digit")
        << QByteArray("<real>-.25</real>") << PlistValue(-0.25);
    QTest::newRow("real with a point and no fraction") << QByteArray("<real>3.</real>") << PlistValue(3.0);
    QTest::newRow("real with exponent") << QByteArray("<real>1.5e3</real>") << PlistValue(1500.0);
    QTest::newRow("real with negative exponent") << QByteArray("<real>25E-2</real>") << PlistValue(0.25);
    QTest::newRow("real of letters") << QByteArray("<real>abc</real>") << PlistValue(0.0);
    QTest::newRow("real of a lone point") << QByteArray("<real>.</real>") << PlistValue(0.0);
    QTest::newRow("real with a bare e") << QByteArray("<real>2e</real>") << PlistValue(2.0);
    QTest::newRow("real overflowing")
        << QByteArray("<real>1e999</real>") << PlistValue(std::numeric_limits<double>::infinity());
    QTest::newRow("real nan") << QByteArray("<real>nan</real>") << PlistValue(std::nan(""));
    QTest::newRow("real +infinity") << QByteArray("<real>+infinity</real>")
                                    << PlistValue(std::numeric_limits<double>::infinity());
    QTest::newRow("true") << QByteArray("<true/>") << PlistValue(true);
    QTest::newRow("true with content") << QByteArray("<true>no</true>") << PlistValue(true);
    QTest::newRow("false") << QByteArray("<false></false>") << PlistValue(false);
    QTest::newRow("string") << QByteArray("<string>Sun</string>") << PlistValue("Sun");
    QTest::newRow("empty string") << QByteArray("<string/>") << PlistValue("");
    QTest::newRow("string of blanks") << QByteArray("<string>   </string>") << PlistValue("   ");
    QTest::newRow("string of line ends and TABs")
        << QByteArray("<string>\n\t\n</string>") << PlistValue("\n\t\n");
    QTest::newRow("string with blanks around")
        << QByteArray("<string>  a b  </string>") << PlistValue("  a b  ");
    QTest::newRow("string with references")
        << QByteArray("<string>a &amp; &lt;b&gt; &quot;&apos; &#233;</string>")
        << PlistValue(QStringLiteral("a & <b> \"' \u00e9"));
    QTest::newRow("CR reference reads as CR")
        << QByteArray("<string>a&#13;b&#xD;&#10;c</string>") << PlistValue("a\rb\r\nc");
    QTest::newRow("U+FEFF in a text is kept") << QByteArray("<string>\xEF\xBB\xBF"
                                                            "a&amp;\xEF\xBB\xBF"
                                                            "b</string>")
                                              << PlistValue(QStringLiteral("\uFEFFa&\uFEFFb"));
    QTest::newRow("U+FDD0 and U+FDD1 raw and as references are kept")
        << QByteArray("<string>\xEF\xB7\x90&#xFDD0;\xEF\xB7\x91&#64977;</string>")
        << PlistValue(QStringLiteral("\uFDD0\uFDD0\uFDD1\uFDD1"));
    QTest::newRow("raw CR LF is a line end")
        << QByteArray("<string>a\r\nb\rc</string>") << PlistValue("a\nb\nc");
    QTest::newRow("string holding an element keeps its XML")
        << QByteArray("<string>x<b a=\"1\">y &amp; z</b><i/>w</string>")
        << PlistValue("x<b a=\"1\">y &amp; z</b><i/>w");
    QTest::newRow("string holding a comment keeps it")
        << QByteArray("<string>a<!-- c -->b</string>") << PlistValue("a<!-- c -->b");
    QTest::newRow("string holding CDATA keeps its markup")
        << QByteArray("<string><![CDATA[a<b]]></string>") << PlistValue("<![CDATA[a<b]]>");
    QTest::newRow("colour") << QByteArray("<color>#FF8000</color>") << PlistValue(PlistColor{255, 128, 0});
    QTest::newRow("colour in lower case")
        << QByteArray("<color>#0a0b0c</color>") << PlistValue(PlistColor{10, 11, 12});
    QTest::newRow("short colour") << QByteArray("<color>#FF</color>") << PlistValue(PlistColor{0, 0, 255});
    QTest::newRow("colour with stray text")
        << QByteArray("<color>#12zz</color>") << PlistValue(PlistColor{0, 0, 0x12});
    QTest::newRow("colour without #: the first character is dropped all the same")
        << QByteArray("<color>red</color>") << PlistValue(PlistColor{0, 0, 0xED});
    QTest::newRow("colour of no digits")
        << QByteArray("<color>#xyz</color>") << PlistValue(PlistColor{0, 0, 0});
    QTest::newRow("data") << QByteArray("<data>YWJj</data>") << PlistValue(QByteArray("abc"));
    QTest::newRow("data in indented lines")
        << QByteArray("<data>\n\t\tQUJD\n\t\tREVG\n\t\tRw==\n\t</data>") << PlistValue(QByteArray("ABCDEFG"));
    QTest::newRow("data with stray characters")
        << QByteArray("<data>YW*Jj!</data>") << PlistValue(QByteArray("abc"));
    QTest::newRow("empty data") << QByteArray("<data/>") << PlistValue(QByteArray());
    QTest::newRow("date") << QByteArray("<date>2024-02-29T13:05:09Z</date>")
                          << PlistValue(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9), Qt::UTC));
    QTest::newRow("date with milliseconds")
        << QByteArray("<date>2024-02-29T13:05:09.250Z</date>")
        << PlistValue(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9, 250), Qt::UTC));
    QTest::newRow("date with an offset") << QByteArray("<date>2024-01-01T01:00:00+01:00</date>")
                                         << PlistValue(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    QTest::newRow("date without a zone is UTC")
        << QByteArray("<date>2024-01-01T10:00:00</date>")
        << PlistValue(QDateTime(QDate(2024, 1, 1), QTime(10, 0), Qt::UTC));
    QTest::newRow("unreadable date gives no value") << QByteArray("<date>yesterday</date>") << PlistValue();
    QTest::newRow("date pushed before year 1 by its zone gives no value")
        << QByteArray("<date>0001-01-01T00:00:00+14:00</date>") << PlistValue();
    QTest::newRow("date pushed beyond year 9999 by its zone gives no value")
        << QByteArray("<date>9999-12-31T23:59:59-14:00</date>") << PlistValue();
    QTest::newRow("date of year 1") << QByteArray("<date>0001-01-01T00:00:00Z</date>")
                                    << PlistValue(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));
    QTest::newRow("null") << QByteArray("<null/>") << PlistValue();
    QTest::newRow("file") << QByteArray("<file>\n\tL3RtcC9h\n\t</file>")
                          << PlistValue(PlistFileLocation{QStringLiteral("/tmp/a")});
    QTest::newRow("empty dict") << QByteArray("<dict/>") << PlistValue(PlistDict::create());
    QTest::newRow("empty array") << QByteArray("<array/>") << PlistValue(PlistArray::create());
}

void TestPlistReader::values()
{
    QFETCH(QByteArray, element);
    QFETCH(PlistValue, expected);

    const PlistDictRef dict = PlistDict::create();
    checkReadersAgree(entry(element));
    QVERIFY(XMLDictionary::LoadXMLData(dict, entry(element)));
    QCOMPARE(dict->keys(), QStringList{QStringLiteral("k")});
    QCOMPARE(dict->value(QStringLiteral("k")), expected);
}

void TestPlistReader::otherWriters_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<PlistDictRef>("expected");

    QTest::newRow("typical file of another tool")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n"
                      "<dict>\n"
                      "\t<key>Created</key>\n"
                      "\t<date>2023-11-05T08:15:00Z</date>\n"
                      "\t<key>Empty</key>\n"
                      "\t<dict/>\n"
                      "\t<key>List</key>\n"
                      "\t<array/>\n"
                      "\t<key>Name</key>\n"
                      "\t<string/>\n"
                      "\t<key>On</key>\n"
                      "\t<true/>\n"
                      "\t<key>Payload</key>\n"
                      "\t<data>\n"
                      "\tAAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKiss\n"
                      "\tLS4vMDEyMzQ1Njc4OTo7PD0+P0BBQkNERUZHSElKS0xNTk9QUVJTVFVWV1hZ\n"
                      "\tWltcXV5fYGFiY2Q=\n"
                      "\t</data>\n"
                      "\t<key>Ratio</key>\n"
                      "\t<real>.25</real>\n"
                      "</dict>\n"
                      "</plist>\n")
        << [] {
               QByteArray payload;
               for (int i = 0; i <= 100; ++i)
                   payload.append(char(i));
               return dictOf({{QStringLiteral("Created"),
                               PlistValue(QDateTime(QDate(2023, 11, 5), QTime(8, 15), Qt::UTC))},
                              {QStringLiteral("Empty"), PlistValue(PlistDict::create())},
                              {QStringLiteral("List"), PlistValue(PlistArray::create())},
                              {QStringLiteral("Name"), PlistValue("")},
                              {QStringLiteral("On"), PlistValue(true)},
                              {QStringLiteral("Payload"), PlistValue(payload)},
                              {QStringLiteral("Ratio"), PlistValue(0.25)}});
           }();
    QTest::newRow("indented with spaces, comments, no declaration")
        << QByteArray("<!-- written by hand -->\n<plist version=\"1.0\">\n  <dict>\n    <!-- sizes -->\n"
                      "    <key>size</key>\n    <integer>21</integer>\n    <key>nested</key>\n    <dict>\n"
                      "      <key>list</key>\n      <array>\n        <real>1e2</real>\n        <false/>\n"
                      "      </array>\n    </dict>\n  </dict>\n</plist>\n")
        << dictOf({{QStringLiteral("size"), PlistValue(21)},
                   {QStringLiteral("nested"),
                    PlistValue(dictOf({{QStringLiteral("list"),
                                        PlistValue(arrayOf({PlistValue(100.0), PlistValue(false)}))}}))}});
    QTest::newRow("CDATA sections in a text, kept as written, line ends made LF")
        << entry("<string>a&amp;<![CDATA[<b> & \r\n]]]]>c<![CDATA[]]></string>")
        << dictOf(
               {{QStringLiteral("k"), PlistValue(QStringLiteral("a&<![CDATA[<b> & \n]]]]>c<![CDATA[]]>"))}});
    QTest::newRow("CDATA sections inside markup in a text and between entries")
        << PlistFiles::oneLine(
               "<![CDATA[x]]><key>k</key><string><b><![CDATA[<]]>&lt;</b></string><![CDATA[y]]>")
        << dictOf({{QStringLiteral("k"), PlistValue(QStringLiteral("<b><![CDATA[<]]>&lt;</b>"))}});
    QTest::newRow("byte order mark") << QByteArray(
                                            "\xEF\xBB\xBF<plist><dict><key>a</key><string>\xC3\xA9</string>"
                                            "</dict></plist>")
                                     << dictOf({{QStringLiteral("a"), PlistValue(QStringLiteral("\u00e9"))}});
}

void TestPlistReader::otherWriters()
{
    QFETCH(QByteArray, xml);
    QFETCH(PlistDictRef, expected);

    const PlistDictRef dict = PlistDict::create();
    checkReadersAgree(xml);
    QVERIFY(XMLDictionary::LoadXMLData(dict, xml));
    QCOMPARE(PlistValue(dict), PlistValue(expected));
}

void TestPlistReader::refusedInput_data()
{
    QTest::addColumn<QByteArray>("xml");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("white space only") << QByteArray(" \n\t");
    QTest::newRow("not XML") << QByteArray("size = 15");
    QTest::newRow("truncated") << PlistFiles::oneLine("<key>a</key><string>x</string>").chopped(10);
    QTest::newRow("unclosed element") << QByteArray("<plist><dict><key>a</key><string>x</dict></plist>");
    QTest::newRow("two roots") << QByteArray("<plist><dict/></plist><plist><dict/></plist>");
    QTest::newRow("declaration only") << QByteArray("<?xml version=\"1.0\"?>");
    QTest::newRow("undeclared entity") << entry("<string>&nbsp;</string>");
    QTest::newRow("internal DTD subset") << QByteArray(
        "<!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\">]><plist><dict><key>k</key><string>&a;</string>"
        "</dict></plist>");
    QTest::newRow("entity expansion bomb") << QByteArray(
        "<!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><plist><dict><key>k</key>"
        "<string>&c;&c;&c;&c;</string></dict></plist>");
    QTest::newRow("empty internal subset") << QByteArray("<!DOCTYPE plist []><plist><dict/></plist>");
    QTest::newRow("nesting beyond 512 levels") << nested(513);
    QTest::newRow("element name with an empty local part")
        << QByteArray("<plist><dict><key>a</key><a:0/></dict></plist>");
    QTest::newRow("attribute name with two colons")
        << QByteArray("<plist><dict><key>a</key><string b:c:d=\"1\"/></dict></plist>");
    QTest::newRow("invalid character") << entry("<string>a\x01</string>");
    QTest::newRow("invalid character reference") << entry("<string>&#1;</string>");
    QTest::newRow("invalid UTF-8") << entry("<string>\xC3\x28</string>");
    QTest::newRow("a tag no name begins") << QByteArray("<plist><dict>< key>a</key></dict></plist>");
    QTest::newRow("a tag opened twice") << QByteArray("<plist><dict><<key>a</key></dict></plist>");
    QTest::newRow("closing an element that is not open")
        << QByteArray("<plist><dict><key>a</key></array></dict></plist>");
    // Beyond a megabyte the text is checked whole before anything is built.
    QTest::newRow("large, truncated") << manyEntries(40000).chopped(10);
    QTest::newRow("large, ending inside a string") << manyEntries(40000).chopped(20) + "<string>open";
    QTest::newRow("large, a stray tag near the end")
        << manyEntries(40000).insert(manyEntries(40000).size() - 20, "<<");
}

void TestPlistReader::largeTextIsRead()
{
    const QByteArray xml = manyEntries(40000);
    QVERIFY(xml.size() > 1 << 20);
    checkReadersAgree(xml);
    const PlistDictRef dict = PlistDict::create();
    QVERIFY(XMLDictionary::LoadXMLData(dict, xml));
    QCOMPARE(dict->count(), 40000);
    QCOMPARE(dict->value(QStringLiteral("key39999")).toText(), QStringLiteral("value of entry 39999"));
}

void TestPlistReader::longTexts_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("reason");     // empty when the text is read
    QTest::addColumn<bool>("quick");         // the quick reader decides it
    QTest::addColumn<QString>("fullReason"); // the full reader's
    const auto row = [](const char *name, const QByteArray &xml, const QString &reason, bool quick = true) {
        QTest::newRow(name) << xml << reason << quick << reason;
    };

    const qsizetype piece = PlistLimits::pieceCharacters;
    const qsizetype key = PlistLimits::keyCharacters;
    const qsizetype number = PlistLimits::numberCharacters;
    const auto x = [](qsizetype n) { return QByteArray(n, 'x'); };
    const auto inString = [](const QByteArray &content) { return entry("<string>" + content + "</string>"); };
    const QString text = QStringLiteral("holds a text of more than 1048576 characters");

    // The longest texts taken, and one character more, counted as the text reads: a reference or a
    // line end is one character, a character beyond 16 bits two.
    row("text at the limit", inString(x(piece)), QString());
    row("text one over", inString(x(piece + 1)), text);
    row("accented text at the limit", inString(QByteArray("\xC3\xA9").repeated(piece)), QString());
    row("accented text one over", inString(QByteArray("\xC3\xA9").repeated(piece + 1)), text);
    row("references at the limit", inString(QByteArray("&amp;").repeated(piece)), QString());
    row("references one over", inString(QByteArray("&amp;").repeated(piece + 1)), text);
    row("CR LF line ends at the limit", inString(QByteArray("\r\n").repeated(piece)), QString());
    row("CR LF line ends one over", inString(QByteArray("\r\n").repeated(piece + 1)), text);
    row("a character beyond 16 bits at the limit", inString(x(piece - 2) + "\xF0\x90\x80\x80"), QString());
    row("a character beyond 16 bits one over", inString(x(piece - 1) + "\xF0\x90\x80\x80"), text);

    // A CDATA section counts by the text it holds, not its marks; other markup counts as it reads back:
    // nested tags, escaped references, a comment with its marks.
    row("CDATA at the limit", inString("<![CDATA[" + x(piece) + "]]>"), QString());
    row("CDATA one over", inString("<![CDATA[" + x(piece + 1) + "]]>"), text);
    row("CDATA after text at the limit", inString(x(piece / 2) + "<![CDATA[" + x(piece / 2) + "]]>"),
        QString());
    row("CDATA after text one over", inString(x(piece / 2) + "<![CDATA[" + x(piece / 2 + 1) + "]]>"), text);
    // Only the marks of a section that ends the text are left out: those of every other section count.
    const auto cdata = [&x](qsizetype n) { return "<![CDATA[" + x(n) + "]]>"; };
    row("two CDATA sections at the limit", inString(cdata(piece / 2 - 6) + cdata(piece / 2 - 6)), QString());
    row("two CDATA sections one over", inString(cdata(piece / 2 - 6) + cdata(piece / 2 - 5)), text);
    row("four CDATA sections one over", inString(cdata(piece / 4 - 9).repeated(3) + cdata(piece / 4 - 8)),
        text);
    row("text after CDATA one over", inString(cdata(piece / 2) + x(piece / 2 - 11)), text);
    row("CDATA in markup at the limit", inString("<b>" + cdata(piece - 19) + "</b>"), QString());
    row("CDATA in markup one over", inString("<b>" + cdata(piece - 18) + "</b>"), text);
    row("markup at the limit", inString("<b>" + x(piece - 7) + "</b>"), QString());
    row("markup one over", inString("<b>" + x(piece - 6) + "</b>"), text);
    row("escaped in markup within the limit",
        inString("<b>" + QByteArray("&amp;").repeated((piece - 7) / 5) + "</b>"), QString());
    row("escaped in markup one over",
        inString("<b>" + QByteArray("&amp;").repeated((piece - 7) / 5 + 1) + "</b>"), text);
    row("comment in a text one over", inString("<!--" + x(piece - 6) + "-->"), text);

    // Keys, numbers, dates and data by their own limits.
    row("key at the limit", PlistFiles::oneLine("<key>" + x(key) + "</key><true/>"), QString());
    row("key one over", PlistFiles::oneLine("<key>" + x(key + 1) + "</key><true/>"),
        QStringLiteral("holds a key of more than 65536 characters"));
    row("key where a value belongs, not read",
        PlistFiles::oneLine("<key>k</key><key>" + x(key + 1) + "</key>"), QString());
    row("integer at the limit", entry("<integer>" + QByteArray(number, '1') + "</integer>"), QString());
    row("integer one over", entry("<integer>" + QByteArray(number + 1, '1') + "</integer>"),
        QStringLiteral("holds an integer of more than 65536 characters"));
    row("real one over", entry("<real>" + QByteArray(number + 1, '1') + "</real>"),
        QStringLiteral("holds a real number of more than 65536 characters"));
    row("date one over", entry("<date>2024-01-02T03:04:05Z" + QByteArray(number - 19, ' ') + "</date>"),
        QStringLiteral("holds a date of more than 65536 characters"));
    row("data at the limit", entry("<data>" + QByteArray("QUJD").repeated(piece / 4) + "</data>"), QString());
    row("data one over", entry("<data>" + QByteArray("QUJD").repeated(piece / 4) + "\n</data>"),
        QStringLiteral("holds a data block of more than 1048576 characters"));
    row("data in one piece one over", entry("<data>" + QByteArray("QUJD").repeated(piece / 4) + "Q</data>"),
        QStringLiteral("holds a data block of more than 1048576 characters"));
    row("text of an element not read, at the limit", entry("<true>" + x(piece) + "</true>"), QString());

    // Every other piece of the text.
    row("layout one over",
        PlistFiles::oneLine("<key>a</key><true/>" + QByteArray(piece + 1, ' ') + "<key>b</key><true/>"),
        text);
    row("comment at the limit", PlistFiles::oneLine("<!--" + x(piece) + "-->"), QString());
    row("comment one over", PlistFiles::oneLine("<!--" + x(piece + 1) + "-->"),
        QStringLiteral("holds a comment of more than 1048576 characters"));
    row("comment before the root one over", "<!--" + x(piece + 1) + "--><plist><dict/></plist>",
        QStringLiteral("holds a comment of more than 1048576 characters"));
    row("attribute value at the limit", "<plist><dict a=\"" + x(piece) + "\"/></plist>", QString());
    row("attribute value one over", "<plist><dict a=\"" + x(piece + 1) + "\"/></plist>",
        QStringLiteral("holds an attribute value of more than 1048576 characters"));
    row("document type one over", "<!DOCTYPE plist SYSTEM \"" + x(piece + 1) + "\"><plist><dict/></plist>",
        QStringLiteral("holds a document type of more than 1048576 characters"));
    // Qt's parser takes names up to 4096 characters and finds a longer one not well-formed.
    row("name at the limit", PlistFiles::oneLine("<" + x(PlistLimits::nameCharacters) + "/>"), QString());
    QTest::newRow("name one over") << PlistFiles::oneLine("<" + x(PlistLimits::nameCharacters + 1) + "/>")
                                   << QStringLiteral("holds a name of more than 4096 characters") << true
                                   << QString();

    // What only the full reader reads: another encoding, processing instructions.
    const auto utf16 = [](const QByteArray &content) {
        QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        return QByteArray(toUtf16(
            QString::fromLatin1("<plist><dict><key>k</key><string>" + content + "</string></dict></plist>")));
    };
    row("UTF-16 text at the limit", utf16(x(piece)), QString(), false);
    row("UTF-16 text one over", utf16(x(piece + 1)), text, false);
    row("UTF-16 CDATA at the limit", utf16(cdata(piece)), QString(), false);
    row("UTF-16 two CDATA sections at the limit", utf16(cdata(piece / 2 - 6) + cdata(piece / 2 - 6)),
        QString(), false);
    row("UTF-16 two CDATA sections one over", utf16(cdata(piece / 2 - 6) + cdata(piece / 2 - 5)), text,
        false);
    row("processing instruction one over", PlistFiles::oneLine("<?pi " + x(piece + 1) + "?>"),
        QStringLiteral("holds a processing instruction of more than 1048576 characters"), false);
}

void TestPlistReader::longTexts()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, reason);
    QFETCH(bool, quick);

    checkReadersAgree(xml);
    QString why;
    const PlistDictRef dict = PlistDict::create();
    QCOMPARE(XMLDictionary::LoadXMLData(dict, xml, &why), reason.isEmpty());
    if (!reason.isEmpty()) {
        QCOMPARE(why, reason);
        QVERIFY(dict->isEmpty());
    }
    // The quick reader refuses what is too long by itself, without the full reader's copies.
    QString quickWhy;
    const std::optional<bool> quickResult = PlistFastReader::load(PlistDict::create(), xml, &quickWhy);
    QCOMPARE(quickResult.has_value(), quick);
    if (quickResult && !reason.isEmpty())
        QCOMPARE(quickWhy, reason);
    // The full reader refuses the same, with its reason.
    QString fullWhy;
    const std::optional<XmlNode> document = XmlTree::parse(xml, &fullWhy);
    QCOMPARE(document && XMLDictionary::LoadXML(PlistDict::create(), *document, &fullWhy), reason.isEmpty());
    QTEST(fullWhy, "fullReason");
    // Merging into a dictionary that holds entries: a refused text leaves it as it was.
    const PlistDictRef held = dictOf({{QStringLiteral("held"), PlistValue(1)}});
    QCOMPARE(XMLDictionary::LoadXMLData(held, xml), reason.isEmpty());
    if (!reason.isEmpty())
        QCOMPARE(PlistValue(held), PlistValue(dictOf({{QStringLiteral("held"), PlistValue(1)}})));
}

void TestPlistReader::doctypeWithBrackets_data()
{
    QTest::addColumn<QByteArray>("doctype");
    QTest::addColumn<bool>("accepted");

    // A "[" inside a quoted identifier opens no internal subset.
    QTest::newRow("system identifier") << QByteArray("<!DOCTYPE plist SYSTEM \"a[b].dtd\">") << true;
    QTest::newRow("single-quoted system identifier") << QByteArray("<!DOCTYPE plist SYSTEM 'a[b'>") << true;
    QTest::newRow("system identifier after a public one")
        << QByteArray("<!DOCTYPE plist PUBLIC \"-//x//EN\" \"x[1].dtd\">") << true;
    QTest::newRow("closing bracket only") << QByteArray("<!DOCTYPE plist SYSTEM \"a]b\">") << true;
    QTest::newRow("subset after a quoted bracket")
        << QByteArray("<!DOCTYPE plist SYSTEM \"a[b\" []>") << false;
    QTest::newRow("subset after a public identifier")
        << QByteArray("<!DOCTYPE plist PUBLIC \"-//x//EN\" \"y\" [<!ENTITY a \"b\">]>") << false;
}

void TestPlistReader::doctypeWithBrackets()
{
    QFETCH(QByteArray, doctype);
    QFETCH(bool, accepted);
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doctype +
                           "\n<plist version=\"1.0\"><dict><key>k</key><string>x</string></dict></plist>";
    const std::optional<XmlNode> document = XmlTree::parse(xml);
    const PlistDictRef full = PlistDict::create();
    QCOMPARE(document && XMLDictionary::LoadXML(full, *document), accepted);
    const PlistDictRef quick = PlistDict::create();
    const std::optional<bool> quickResult = PlistFastReader::load(quick, xml);
    if (quickResult)
        QCOMPARE(*quickResult, accepted);
    checkReadersAgree(xml);
}

void TestPlistReader::refusedInput()
{
    QFETCH(QByteArray, xml);

    const PlistDictRef dict = PlistDict::create();
    checkReadersAgree(xml);
    QVERIFY(!XMLDictionary::LoadXMLData(dict, xml));
    QVERIFY(dict->isEmpty());
}

void TestPlistReader::failureLeavesDictionaryUnchanged()
{
    const PlistDictRef inner = dictOf({{QStringLiteral("a"), PlistValue(1)}});
    const PlistDictRef dict =
        dictOf({{QStringLiteral("n"), PlistValue(inner)}, {QStringLiteral("t"), PlistValue("x")}});
    const PlistValue before =
        PlistValue(dictOf({{QStringLiteral("n"), PlistValue(dictOf({{QStringLiteral("a"), PlistValue(1)}}))},
                           {QStringLiteral("t"), PlistValue("x")}}));

    // Well-formed up to a fault at the very end.
    QVERIFY(!XMLDictionary::LoadXMLData(
        dict, PlistFiles::oneLine(
                  "<key>n</key><dict><key>b</key><integer>2</integer></dict><key>t</key><string>y</string>") +
                  "<"));
    QCOMPARE(PlistValue(dict), before);
    QVERIFY(
        !XMLDictionary::LoadXMLData(dict, "<plist version=\"1.1\"><dict><key>t</key><true/></dict></plist>"));
    QCOMPARE(PlistValue(dict), before);
    QVERIFY(!XMLDictionary::LoadXMLData(nullptr, PlistFiles::oneLine("")));
}

void TestPlistReader::mergesNestedDictionaries()
{
    const PlistDictRef inner = dictOf({{QStringLiteral("a"), PlistValue(1)}});
    const PlistArrayRef oldArray = arrayOf({PlistValue(1), PlistValue(2)});
    const PlistDictRef dict = dictOf({{QStringLiteral("n"), PlistValue(inner)},
                                      {QStringLiteral("list"), PlistValue(oldArray)},
                                      {QStringLiteral("kept"), PlistValue("old")}});

    QVERIFY(XMLDictionary::LoadXMLData(
        dict, PlistFiles::oneLine(
                  "<key>n</key><dict><key>b</key><integer>2</integer><key>a</key><integer>5</integer></dict>"
                  "<key>list</key><array><integer>3</integer></array>")));

    QVERIFY(dict->value(QStringLiteral("n")).isSameObject(PlistValue(inner)));
    QCOMPARE(PlistValue(inner), PlistValue(dictOf({{QStringLiteral("a"), PlistValue(5)},
                                                   {QStringLiteral("b"), PlistValue(2)}})));
    QVERIFY(!dict->value(QStringLiteral("list")).isSameObject(PlistValue(oldArray)));
    QCOMPARE(dict->value(QStringLiteral("list")), PlistValue(arrayOf({PlistValue(3)})));
    QCOMPARE(oldArray->count(), 2);
    QCOMPARE(dict->value(QStringLiteral("kept")), PlistValue("old"));

    // Within one file, a second dict under a key merges into the first.
    const PlistDictRef fresh = PlistDict::create();
    QVERIFY(XMLDictionary::LoadXMLData(fresh,
                                       PlistFiles::oneLine("<key>n</key><dict><key>a</key><true/></dict>"
                                                           "<key>n</key><dict><key>b</key><false/></dict>")));
    QCOMPARE(PlistValue(fresh),
             PlistValue(dictOf(
                 {{QStringLiteral("n"), PlistValue(dictOf({{QStringLiteral("a"), PlistValue(true)},
                                                           {QStringLiteral("b"), PlistValue(false)}}))}})));

    // A dictionary replaced by another kind earlier in the file is not merged into.
    const PlistDictRef replaced =
        dictOf({{QStringLiteral("n"), PlistValue(dictOf({{QStringLiteral("a"), PlistValue(1)}}))}});
    QVERIFY(XMLDictionary::LoadXMLData(
        replaced, PlistFiles::oneLine("<key>n</key><string>s</string>"
                                      "<key>n</key><dict><key>b</key><integer>2</integer></dict>")));
    QCOMPARE(PlistValue(replaced),
             PlistValue(dictOf(
                 {{QStringLiteral("n"), PlistValue(dictOf({{QStringLiteral("b"), PlistValue(2)}}))}})));
}

void TestPlistReader::readsFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.plist"));
    QVERIFY(TestFiles::writeFile(path, entry("<string>x</string>")));

    const PlistDictRef dict = PlistDict::create();
    QVERIFY(XMLDictionary::LoadXML(dict, path));
    QCOMPARE(dict->value(QStringLiteral("k")), PlistValue("x"));

    QVERIFY(!XMLDictionary::LoadXML(dict, dir.filePath(QStringLiteral("missing.plist"))));
    QVERIFY(!XMLDictionary::LoadXML(dict, dir.path()));
    QVERIFY(!XMLDictionary::LoadXML(dict, QString()));

    const QString empty = dir.filePath(QStringLiteral("empty.plist"));
    QVERIFY(TestFiles::writeFile(empty, QByteArray()));
    QVERIFY(!XMLDictionary::LoadXML(dict, empty));
    QCOMPARE(dict->keys(), QStringList{QStringLiteral("k")});
}

void TestPlistReader::encodingComesFromTheDeclaration()
{
    const PlistDictRef latin = PlistDict::create();
    QVERIFY(XMLDictionary::LoadXMLData(latin, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><dict>"
                                              "<key>a</key><string>caf\xE9</string></dict></plist>"));
    QCOMPARE(latin->value(QStringLiteral("a")), PlistValue(QStringLiteral("caf\u00e9")));

    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray utf16 =
        toUtf16(QStringLiteral("<plist><dict><key>a</key><string>\u00fc</string></dict></plist>"));
    const PlistDictRef wide = PlistDict::create();
    QVERIFY(XMLDictionary::LoadXMLData(wide, utf16));
    QCOMPARE(wide->value(QStringLiteral("a")), PlistValue(QStringLiteral("\u00fc")));

    const PlistDictRef text = PlistDict::create();
    QVERIFY(XMLDictionary::LoadXMLText(text, QStringLiteral("<plist><dict><key>a</key><string>\u00e9</string>"
                                                            "</dict></plist>")));
    QCOMPARE(text->value(QStringLiteral("a")), PlistValue(QStringLiteral("\u00e9")));
}

void TestPlistReader::externalEntitiesAreNeverLoaded()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString secret = dir.filePath(QStringLiteral("secret.txt"));
    QVERIFY(TestFiles::writeFile(secret, "SECRET"));
    const QString dtd = dir.filePath(QStringLiteral("evil.dtd"));
    QVERIFY(TestFiles::writeFile(dtd, "<!ENTITY leak SYSTEM \"file://" + QFile::encodeName(secret) + "\">"));

    const QByteArray url = "file://" + QFile::encodeName(secret);
    const QList<QByteArray> attacks{"<!DOCTYPE plist [<!ENTITY leak SYSTEM \"" + url +
                                        "\">]><plist><dict><key>k</key><string>&leak;</string>"
                                        "</dict></plist>",
                                    "<!DOCTYPE plist SYSTEM \"file://" + QFile::encodeName(dtd) +
                                        "\"><plist><dict><key>k</key>"
                                        "<string>&leak;</string></dict></plist>",
                                    "<!DOCTYPE plist [<!ENTITY % ext SYSTEM \"file://" +
                                        QFile::encodeName(dtd) +
                                        "\"> %ext;]><plist><dict>"
                                        "<key>k</key><string>&leak;</string></dict></plist>"};
    for (const QByteArray &attack : attacks) {
        const PlistDictRef dict = PlistDict::create();
        QVERIFY2(!XMLDictionary::LoadXMLData(dict, attack), attack.constData());
        QVERIFY(dict->isEmpty());
    }

    // An external DTD named in the DOCTYPE line is never fetched: the file reads like one without it.
    const PlistDictRef dict = PlistDict::create();
    QVERIFY(XMLDictionary::LoadXMLData(dict,
                                       "<!DOCTYPE plist SYSTEM \"file://" + QFile::encodeName(dtd) +
                                           "\"><plist><dict><key>k</key><string>x</string></dict></plist>"));
    QCOMPARE(dict->value(QStringLiteral("k")), PlistValue("x"));

    // The deepest nesting read.
    const PlistDictRef deep = PlistDict::create();
    QVERIFY(XMLDictionary::LoadXMLData(deep, nested(512)));
    int depth = 2;
    PlistValue v = deep->value(QStringLiteral("k"));
    while (v.kind() == PlistValue::Kind::Array) {
        ++depth;
        const PlistArrayRef array = v.toArray();
        v = array->isEmpty() ? PlistValue() : array->at(0);
    }
    QCOMPARE(depth, 512);
}

void TestPlistReader::quickReaderTakesWrittenFiles()
{
    const PlistDictRef tree =
        dictOf({{QStringLiteral("text"), PlistValue("a & b\r<c>")},
                {QStringLiteral("list"), PlistValue(arrayOf({PlistValue(1), PlistValue(2.5)}))},
                {QStringLiteral("data"), PlistValue(QByteArray(100, 'x'))},
                {QStringLiteral("when"), PlistValue(QDateTime(QDate(2024, 1, 2), QTime(3, 4), Qt::UTC))}});
    for (const bool plistForm : {true, false}) {
        const PlistDictRef back = PlistDict::create();
        const std::optional<bool> result =
            PlistFastReader::load(back, XMLDictionary::ExportXMLString(tree, plistForm));
        QVERIFY(result);
        QVERIFY(*result);
        QCOMPARE(PlistValue(back), PlistValue(tree));
    }
    // Merging into a dictionary that holds entries checks the whole text first.
    const PlistDictRef inner = dictOf({{QStringLiteral("a"), PlistValue(1)}});
    const PlistDictRef dict = dictOf({{QStringLiteral("n"), PlistValue(inner)}});
    QCOMPARE(PlistFastReader::load(
                 dict, PlistFiles::oneLine("<key>n</key><dict><key>b</key><true/></dict><key>x</key>") + "<"),
             std::optional<bool>());
    QCOMPARE(inner->count(), 1);
    QCOMPARE(PlistFastReader::load(dict, PlistFiles::oneLine("<key>n</key><dict><key>b</key><true/></dict>")),
             std::optional<bool>(true));
    QCOMPARE(inner->count(), 2);
}

QTEST_GUILESS_MAIN(TestPlistReader)
#include "tst_plist_reader.moc"
