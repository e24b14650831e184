// Trees written and read back, and the files SaveXML and SaveXMLTvd leave on disk.
#include "storage/XMLDictionary.h"

#include "PlistBuilders.h"
#include "PlistToString.h"
#include "ReadOnlyFolder.h"
#include "TestFiles.h"
#include "framework/MacFileCodes.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>

namespace {

// Parses the text into a fresh dictionary and returns null when LoadXMLData reports failure, so
// callers can QVERIFY the result before comparing values.
PlistDictRef readBack(const QByteArray &text)
{
    const PlistDictRef dict = PlistDict::create();
    if (!XMLDictionary::LoadXMLData(dict, text))
        return nullptr;
    return dict;
}

// Texts made of characters XML can hold, the troublesome ones often.
QString randomText(QRandomGenerator &random)
{
    // std::size(pool) counts the closing null, so the draw below stays one short of it and never
    // adds a null character; the set mixes XML-special characters, tab, LF, CR and letters beyond
    // ASCII.
    static const char16_t pool[] = u"aZ09 \t\n\r&<>\"'];!-?#\u00e9\u00df\u4e2d\uffee";
    QString text;
    // Lengths run from 0 to 11, so empty texts, and therefore empty keys, come up as well.
    const int length = random.bounded(12);
    for (int i = 0; i < length; ++i) {
        // About one character in ten is a single code point outside the BMP, appended as a
        // surrogate pair.
        if (random.bounded(10) == 0)
            text += QString::fromUtf16(u"\U0001F600");
        else
            text += QChar(pool[random.bounded(int(std::size(pool)) - 1)]);
    }
    return text;
}

// Builds one value of a random kind; depth counts the containers above it.
PlistValue randomValue(QRandomGenerator &random, int depth, bool plistForm)
{
    // Kinds 0 to 8 exist in both forms; 9 to 11 (no value, colour, file location) only in the
    // xmldict form, because the plist form reads them back as false and the comparison would fail.
    const int kinds = plistForm ? 9 : 12;
    // Past depth 4 the draw is limited to kinds 0 to 6, none of which is a container, so nesting
    // stops by depth 5.
    switch (random.bounded(depth > 4 ? 7 : kinds)) {
    case 0:
        // Any 32-bit pattern, negative values included.
        return PlistValue(qint32(random.generate()));
    case 1:
        // Reals the writer's fifteen fraction digits hold exactly.
        return PlistValue(double(qint32(random.generate())) / 1024.0);
    case 2:
        return PlistValue(randomText(random));
    case 3:
        return PlistValue(random.bounded(2) == 0);
    case 4: {
        QByteArray data;
        // Between 0 and 119 bytes, each of any value from 0 to 255.
        const int size = random.bounded(120);
        for (int i = 0; i < size; ++i)
            data.append(char(random.bounded(256)));
        return PlistValue(data);
    }
    case 5:
        // Whole seconds from 0 up to just under four billion after the epoch, plus 0 to 999
        // milliseconds, all in UTC.
        return PlistValue(QDateTime::fromMSecsSinceEpoch(
            qint64(random.bounded(4000000000u)) * 1000 + random.bounded(1000), Qt::UTC));
    case 6:
        // The appended x keeps this text non-empty and ending in a character that is not
        // whitespace.
        return PlistValue(randomText(random) + QStringLiteral("x"));
    case 7: {
        const PlistDictRef dict = PlistDict::create();
        // Zero to four entries; equal random keys replace each other, so a dictionary may end up
        // with fewer.
        const int count = random.bounded(5);
        for (int i = 0; i < count; ++i)
            dict->insert(randomText(random), randomValue(random, depth + 1, plistForm));
        return PlistValue(dict);
    }
    case 8: {
        const PlistArrayRef array = PlistArray::create();
        const int count = random.bounded(5);
        for (int i = 0; i < count; ++i)
            array->append(randomValue(random, depth + 1, plistForm));
        return PlistValue(array);
    }
    case 9:
        return PlistValue();
    case 10:
        // Each channel is drawn from 0 to 255.
        return PlistValue(PlistColor{random.bounded(256), random.bounded(256), random.bounded(256)});
    default:
        // A path under /tmp/ that always ends in f.
        return PlistValue(
            PlistFileLocation{QStringLiteral("/tmp/") + randomText(random) + QStringLiteral("f")});
    }
}

} // namespace

// Each slot is a QTest case; a slot ending in _data supplies rows that its partner of the same
// name runs one at a time.
class TestPlistRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void fixedTrees_data();
    void fixedTrees();
    void randomTrees_data();
    void randomTrees();
    void plistFormReadsOtherKindsAsFalse();
    void savedFiles();
    void savingReplacesWholeFileAndCodes();
    void savingWhereNoFileCanBeMade();
};

void TestPlistRoundTrip::fixedTrees_data()
{
    QTest::addColumn<PlistDictRef>("tree");
    QTest::addColumn<bool>("plistForm");

    const auto everyKind = [](bool plistForm) {
        const PlistDictRef dict = dictOf(
            {{QStringLiteral("int"), PlistValue(-7)},
             {QStringLiteral("max"), PlistValue(std::numeric_limits<qint32>::max())},
             {QStringLiteral("reals"),
              PlistValue(arrayOf({PlistValue(3.0), PlistValue(0.25), PlistValue(-0.25), PlistValue(0.0),
                                  PlistValue(1e20), PlistValue(std::nan("")),
                                  PlistValue(std::numeric_limits<double>::infinity())}))},
             {QStringLiteral("date"),
              PlistValue(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC))},
             {QStringLiteral("text"), PlistValue("line one\rline two\r\nthree\n\ttab & <tags> ]]>")},
             {QStringLiteral("blanks"), PlistValue("   ")},
             {QStringLiteral("zero-width no-break space"), PlistValue(QStringLiteral("\uFEFF&\uFEFF"))},
             {QStringLiteral("empty text"), PlistValue("")},
             {QStringLiteral("accents"), PlistValue(QStringLiteral("\u00e9t\u00e9 \u00fc\u00df \U0001F600"))},
             {QStringLiteral(""), PlistValue("empty key")},
             {QStringLiteral(" spaced key \r"), PlistValue(true)},
             {QStringLiteral("false"), PlistValue(false)},
             {QStringLiteral("data"), PlistValue(QByteArray("\x00\x01\xff\r\n", 5))},
             {QStringLiteral("empty data"), PlistValue(QByteArray())},
             {QStringLiteral("empty dict"), PlistValue(PlistDict::create())},
             {QStringLiteral("empty array"), PlistValue(PlistArray::create())},
             {QStringLiteral("nested"),
              PlistValue(dictOf(
                  {{QStringLiteral("a"), PlistValue(arrayOf({PlistValue(dictOf(
                                             {{QStringLiteral("b"), PlistValue(arrayOf({}))}}))}))}}))}});
        // Kinds only the xmldict form keeps; the plist form writes them as false.
        if (!plistForm) {
            dict->insert(QStringLiteral("none"), PlistValue());
            dict->insert(QStringLiteral("colour"), PlistValue(PlistColor{1, 2, 3}));
            dict->insert(QStringLiteral("file"),
                         PlistValue(PlistFileLocation{QStringLiteral("/home/a b/\u00e9.tvd")}));
            // A path starting with U+FEFF, which must come back unchanged.
            dict->insert(QStringLiteral("odd file"),
                         PlistValue(PlistFileLocation{QStringLiteral("\uFEFF/x")}));
        }
        return dict;
    };
    QTest::newRow("every kind, plist form") << everyKind(true) << true;
    QTest::newRow("every kind, xmldict form") << everyKind(false) << false;
    QTest::newRow("empty, plist form") << PlistDict::create() << true;
    QTest::newRow("empty, xmldict form") << PlistDict::create() << false;

    // A crossword document's shape.
    const PlistDictRef document = PlistDict::create();
    // Keys and values shaped like a saved puzzle: a 15 by 15 grid with one text per row, a word
    // and a clue holding a bare CR.
    document->insert(QStringLiteral("size"), PlistValue(15));
    document->insert(QStringLiteral("gridsize"), PlistValue(30));
    document->insert(QStringLiteral("freeform"), PlistValue(false));
    for (int i = 1; i <= 15; ++i)
        document->insert(QStringLiteral("filled_row%1").arg(i), PlistValue("000100000001000"));
    document->insert(QStringLiteral("number_of_words"), PlistValue(2));
    document->insert(QStringLiteral("word_1"), PlistValue("sun"));
    document->insert(QStringLiteral("clue_1"), PlistValue("It rises\rin the east"));
    document->insert(QStringLiteral("number_input_lengths"), PlistValue("0"));
    QTest::newRow("document") << document << true;
}

void TestPlistRoundTrip::fixedTrees()
{
    QFETCH(PlistDictRef, tree);
    QFETCH(bool, plistForm);

    // Besides equal values, writing the read-back tree must give the very same bytes, so the
    // output is stable across a round trip.
    const QByteArray text = XMLDictionary::ExportXMLString(tree, plistForm);
    const PlistDictRef back = readBack(text);
    QVERIFY(back);
    QCOMPARE(PlistValue(back), PlistValue(tree));
    QCOMPARE(XMLDictionary::ExportXMLString(back, plistForm), text);
}

void TestPlistRoundTrip::randomTrees_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("plistForm");
    // 150 seeds in each form make 300 rows; a seed fixes the whole tree, so a failing row can be
    // rerun alone by its name.
    for (quint32 seed = 1; seed <= 150; ++seed) {
        QTest::addRow("plist form, seed %u", seed) << seed << true;
        QTest::addRow("xmldict form, seed %u", seed) << seed << false;
    }
}

void TestPlistRoundTrip::randomTrees()
{
    QFETCH(quint32, seed);
    QFETCH(bool, plistForm);

    QRandomGenerator random(seed);
    const PlistDictRef tree = PlistDict::create();
    // One to seven top-level entries, since bounded(1, 8) excludes 8.
    const int count = random.bounded(1, 8);
    for (int i = 0; i < count; ++i)
        tree->insert(randomText(random), randomValue(random, 0, plistForm));

    // Only values are compared here, not bytes.
    const PlistDictRef back = readBack(XMLDictionary::ExportXMLString(tree, plistForm));
    QVERIFY(back);
    QCOMPARE(PlistValue(back), PlistValue(tree));
}

void TestPlistRoundTrip::plistFormReadsOtherKindsAsFalse()
{
    // The three kinds only the xmldict form can hold.
    const PlistDictRef tree =
        dictOf({{QStringLiteral("none"), PlistValue()},
                {QStringLiteral("colour"), PlistValue(PlistColor{9, 9, 9})},
                {QStringLiteral("file"), PlistValue(PlistFileLocation{QStringLiteral("/a")})}});
    // The plist form writes each of them as false, so all three read back as false.
    const PlistDictRef plistBack = readBack(XMLDictionary::ExportXMLString(tree, true));
    QVERIFY(plistBack);
    QCOMPARE(PlistValue(plistBack), PlistValue(dictOf({{QStringLiteral("none"), PlistValue(false)},
                                                       {QStringLiteral("colour"), PlistValue(false)},
                                                       {QStringLiteral("file"), PlistValue(false)}})));
}

void TestPlistRoundTrip::savedFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A value with a bare CR, which the writer stores as a character reference.
    const PlistDictRef tree = dictOf(
        {{QStringLiteral("word"), PlistValue("clue\rtwo lines")}, {QStringLiteral("n"), PlistValue(3)}});
    const QString path = dir.filePath(QStringLiteral("clues1.plist"));

    QVERIFY(XMLDictionary::SaveXML(tree, path, true, BoundedFile::clueFile));
    // The file holds exactly the text ExportXMLString gives for the same tree and form.
    QCOMPARE(TestFiles::readFile(path), XMLDictionary::ExportXMLString(tree, true));
    const PlistDictRef back = PlistDict::create();
    QVERIFY(XMLDictionary::LoadXML(back, path));
    QCOMPARE(PlistValue(back), PlistValue(tree));
    // Only the saved file is in the folder: no temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("clues1.plist")});
}

void TestPlistRoundTrip::savingReplacesWholeFileAndCodes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.tvd"));
    // A 10000-byte file, longer than anything written below, so bytes left over from a write that
    // did not cut the file short would show in the comparison.
    QVERIFY(TestFiles::writeFile(path, QByteArray(10000, 'x')));
    if (!MacFileCodes::set(path, QStringLiteral("ABCD"), QStringLiteral("EFGH")))
        QSKIP("this file system keeps no extended attributes");

    const PlistDictRef tree = dictOf({{QStringLiteral("size"), PlistValue(15)}});
    // SaveXMLTvd replaces both codes with its own type and creator.
    QVERIFY(XMLDictionary::SaveXMLTvd(tree, path, true));
    QCOMPARE(TestFiles::readFile(path), XMLDictionary::ExportXMLString(tree, true));
    QCOMPARE(MacFileCodes::type(path), QStringLiteral("tvd"));
    QCOMPARE(MacFileCodes::creator(path), QStringLiteral("Tvdc"));

    // The result goes unchecked: the call above already showed this file system keeps the codes.
    MacFileCodes::set(path, QStringLiteral("ABCD"), QStringLiteral("EFGH"));
    // SaveXML with clueFile sets the type to plist and leaves no creator at all.
    QVERIFY(XMLDictionary::SaveXML(tree, path, true, BoundedFile::clueFile));
    QCOMPARE(MacFileCodes::type(path), QStringLiteral("plist"));
    QCOMPARE(MacFileCodes::creator(path), QString());
}

void TestPlistRoundTrip::savingWhereNoFileCanBeMade()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const PlistDictRef tree = dictOf({{QStringLiteral("a"), PlistValue(1)}});

    // A missing parent folder makes saving fail, and the folder is not created on the way.
    QVERIFY(!XMLDictionary::SaveXML(tree, dir.filePath(QStringLiteral("missing/a.plist")), true,
                                    BoundedFile::clueFile));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
    QVERIFY(!XMLDictionary::SaveXML(tree, dir.path(), true,
                                    BoundedFile::clueFile)); // a folder is no file to replace

    const QString locked = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(locked));
    const QString path = locked + QStringLiteral("/a.plist");
    // An existing file whose content must survive the failed saves below.
    QVERIFY(TestFiles::writeFile(path, "old content"));
    {
        // Within this block both replacing a.plist and creating new.plist in the folder must fail.
        ReadOnlyFolder readOnly(locked);
        QVERIFY(!XMLDictionary::SaveXML(tree, path, true, BoundedFile::clueFile));
        QVERIFY(!XMLDictionary::SaveXML(tree, locked + QStringLiteral("/new.plist"), true,
                                        BoundedFile::clueFile));
    }
    // After the block the old content is untouched and no new or temporary file was left, hidden
    // ones included.
    QCOMPARE(TestFiles::readFile(path), QByteArray("old content"));
    QCOMPARE(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.plist")});
}

QTEST_GUILESS_MAIN(TestPlistRoundTrip)
#include "tst_plist_roundtrip.moc"
