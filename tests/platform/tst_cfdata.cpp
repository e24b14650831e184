/*
 * Tests the byte-data wrappers: fixed data built from byte arrays or optional blocks with a count,
 * windowed reads, in-place edits on mutable data, and parsing XML property lists into wrapped
 * strings, data and arrays. Range faults carry the name of the method that raised them, and every
 * failed edit must leave the bytes as they were. init and cleanup check that each test leaves the
 * runtime's live object count unchanged.
 */
#include "platform/CFArray.h"
#include "platform/CFData.h"
#include "platform/CFException.h"
#include "platform/CFMutableData.h"
#include "platform/CFString.h"

#include <QTest>

namespace {

// Shared source for the read and edit tests; with ten distinct digits, positions can be read
// straight off the results.
const QByteArray tenBytes("0123456789");

// Wraps a body in the XML declaration, property-list doctype and plist element, so each case
// differs only in its body.
QByteArray plist(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

} // namespace

class TestCFData : public QObject
{
    Q_OBJECT

private slots:
    void init() { liveBefore = CFRuntimeLiveObjectCount(); }
    void cleanup() { QCOMPARE(CFRuntimeLiveObjectCount(), liveBefore); }

    void bytesCrossUnchanged()
    {
        const QByteArray bytes = QStringLiteral("\u00e9a\u00e9").toUtf8(); // 3 characters, 5 bytes
        CFData data;
        data = bytes;
        // Length counts bytes, so the three characters give 5.
        QCOMPARE(data.Length(), 5);
        QCOMPARE(QByteArray(data), bytes);
        QCOMPARE(CFData(QByteArray()).Length(), 0);
    }

    void emptyMutableDataCanGrow()
    {
        CFMutableData data(QByteArray{});
        QCOMPARE(data.Length(), 0);
        data.Append(QByteArray("abc"));
        // The count takes only the first two bytes of defgh, giving abcde.
        data.Append(QByteArray("defgh"), 2);
        QCOMPARE(data.Value(), QByteArray("abcde"));
    }

    void constructorsFromBlocks()
    {
        // A missing block is accepted only with a count of 0; without a count or with 3 it is a
        // NilObjectException, while a count above the block's 10 bytes or below 0 is a range
        // fault.
        QCOMPARE(CFData(std::nullopt, 0).Length(), 0);
        QVERIFY_THROWS_EXCEPTION(NilObjectException, CFData(std::optional<QByteArray>()));
        QVERIFY_THROWS_EXCEPTION(NilObjectException, CFData(std::nullopt, 3));
        QVERIFY_THROWS_EXCEPTION(CFRangeException, CFData(tenBytes, 11));
        QVERIFY_THROWS_EXCEPTION(CFRangeException, CFData(tenBytes, -1));
        QCOMPARE(CFData(tenBytes, 4).Value(), QByteArray("0123"));
        QCOMPARE(CFData(std::optional<QByteArray>(tenBytes)).Length(), 10);
    }

    void reads_data()
    {
        QTest::addColumn<CFIndex>("start");
        QTest::addColumn<CFIndex>("count");
        QTest::addColumn<QByteArray>("expected");
        // A count of 0 means read to the end, a count past the end is cut to the bytes left, and a
        // start equal to the length gives an empty result.
        QTest::newRow("first four") << CFIndex(0) << CFIndex(4) << QByteArray("0123");
        QTest::newRow("exactly all") << CFIndex(0) << CFIndex(10) << tenBytes;
        QTest::newRow("more than all") << CFIndex(0) << CFIndex(25) << tenBytes;
        QTest::newRow("count 0 reads to the end") << CFIndex(4) << CFIndex(0) << QByteArray("456789");
        QTest::newRow("past the end is cut") << CFIndex(8) << CFIndex(5) << QByteArray("89");
        QTest::newRow("at the end") << CFIndex(10) << CFIndex(3) << QByteArray();
    }
    void reads()
    {
        QFETCH(CFIndex, start);
        QFETCH(CFIndex, count);
        QFETCH(QByteArray, expected);
        const CFData data(tenBytes);
        QCOMPARE(data.Value(start, count), expected);
        // A windowed read must not change what Value returns for the whole.
        QCOMPARE(data.Value(), tenBytes);
    }

    void badReadsRaise_data()
    {
        QTest::addColumn<CFIndex>("start");
        QTest::addColumn<CFIndex>("count");
        QTest::newRow("negative start") << CFIndex(-1) << CFIndex(2);
        // Start 11 is refused while start 10 is accepted: the start may equal the length but not
        // pass it.
        QTest::newRow("start past the end") << CFIndex(11) << CFIndex(1);
        QTest::newRow("negative count") << CFIndex(0) << CFIndex(-1);
    }
    void badReadsRaise()
    {
        QFETCH(CFIndex, start);
        QFETCH(CFIndex, count);
        const CFData data(tenBytes);
        try {
            data.Value(start, count);
            QFAIL("no exception");
        } catch (const CFRangeException &e) {
            // The fault is reported as GetBytes in CFData even though Value was the method called.
            QCOMPARE(e.MethodName, QStringLiteral("GetBytes"));
            QCOMPARE(e.ClassName, QStringLiteral("CFData"));
        }
    }

    void editing()
    {
        CFMutableData data(tenBytes);
        // A missing replacement deletes the range: three bytes from index 2 take out 234, leaving
        // 0156789.
        data.ReplaceBytes(2, 3, std::nullopt);
        QCOMPARE(data.Value(), QByteArray("0156789"));
        data.ReplaceBytes(0, 2, QByteArray("ab"));
        QCOMPARE(data.Value(), QByteArray("ab56789"));
        data.Delete(5, 2);
        QCOMPARE(data.Value(), QByteArray("ab567"));
        // Growing pads with zero bytes, and shrinking cuts from the end.
        data.Length(7);
        QCOMPARE(data.Value(), QByteArray("ab567\0\0", 7));
        data.IncreaseLength(1);
        QCOMPARE(data.Length(), 8);
        data.Length(2);
        QCOMPARE(data.Value(), QByteArray("ab"));
    }

    void badEditsRaiseAndChangeNothing_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("method");
        QTest::newRow("delete past the end") << 0 << "Delete";
        QTest::newRow("replace past the end") << 1 << "ReplaceBytes";
        QTest::newRow("negative length") << 2 << "Length";
        QTest::newRow("negative increase") << 3 << "IncreaseLength";
        QTest::newRow("append more than the block") << 4 << "Append";
        QTest::newRow("length past 32 bits") << 5 << "Length";
    }
    void badEditsRaiseAndChangeNothing()
    {
        QFETCH(int, operation);
        QFETCH(QString, method);
        CFMutableData data(tenBytes);
        try {
            switch (operation) {
            case 0:
                // 8 plus 3 runs past the 10 bytes.
                data.Delete(8, 3);
                break;
            case 1:
                data.ReplaceBytes(-1, 2, QByteArray("x"));
                break;
            case 2:
                data.Length(-1);
                break;
            case 3:
                data.IncreaseLength(-2);
                break;
            case 4:
                data.Append(QByteArray("abc"), 4);
                break;
            case 5:
                // 2 to the 40th is more than a 32-bit length can hold.
                data.Length(CFIndex(1) << 40);
                break;
            }
            QFAIL("no exception");
        } catch (const CFRangeException &e) {
            QCOMPARE(e.MethodName, method);
        }
        // Whatever failed, the bytes must still be the original ten.
        QCOMPARE(data.Value(), tenBytes);
    }

    void mutableCopyIsIndependent()
    {
        const CFData source(tenBytes);
        const auto copy = source.GetMutableCopy();
        copy->Append(QByteArray("!"));
        QCOMPARE(copy->Length(), 11);
        QCOMPARE(source.Value(), tenBytes);
    }

    void mutableWrapperRefusesImmutableData()
    {
        const CFData fixed(tenBytes);
        // Asking for a mutable wrapper over immutable data throws a type fault, and the retain
        // count of 1 afterwards shows the failed construction kept no retain on the handle.
        QVERIFY_THROWS_EXCEPTION(CFTypeException, CFMutableData(fixed.Handle(), true));
        QCOMPARE(fixed.GetRetainCount(), 1);
    }

    void propertyListOfTextsDataAndArrays()
    {
        const CFData data(plist("<array>\n\t<string>one &amp; two</string>\n\t<data>AAEC</data>\n"
                                "\t<array><string>inner</string></array>\n</array>"));
        // error starts non-empty so the later check shows that a successful parse clears it.
        QString error = QStringLiteral("stale");
        const auto result = std::dynamic_pointer_cast<CFArray>(data.CreateObjectFromPropertyList(error));
        QVERIFY(result);
        QVERIFY(error.isEmpty());
        QCOMPARE(result->Count(), 3);
        // The entity is decoded in the string, the base64 data becomes the bytes 0, 1, 2, and the
        // nested array comes back as a CFArray.
        QCOMPARE(std::dynamic_pointer_cast<CFString>(result->Value(0))->Value(), QStringLiteral("one & two"));
        QCOMPARE(std::dynamic_pointer_cast<CFData>(result->Value(1))->Value(), QByteArray("\0\1\2", 3));
        QVERIFY(std::dynamic_pointer_cast<CFArray>(result->Value(2)));
    }

    void propertyListFaults_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not xml") << QByteArray("no property list");
        QTest::newRow("unknown kind") << plist("<set><string>b</string></set>");
        QTest::newRow("key without value") << plist("<dict><key>a</key></dict>");
        QTest::newRow("value without key") << plist("<dict><string>b</string></dict>");
        QTest::newRow("integer not whole") << plist("<integer>1.5</integer>");
        QTest::newRow("date not a date") << plist("<date>yesterday</date>");
        QTest::newRow("bad base64") << plist("<data>!!</data>");
        QTest::newRow("undeclared entity") << plist("<string>&nothing;</string>");
        // Six hundred nested arrays must be rejected as too deep.
        QTest::newRow("too deep") << plist(QByteArray("<array>").repeated(600) +
                                           QByteArray("</array>").repeated(600));
        QTest::newRow("empty") << plist("");
    }
    void propertyListFaults()
    {
        QFETCH(QByteArray, bytes);
        const CFData data(bytes);
        QString error;
        // Every fault must give null and a non-empty error text.
        QVERIFY(!data.CreateObjectFromPropertyList(error));
        QVERIFY(!error.isEmpty());
    }

private:
    CFIndex liveBefore = 0;
};

QTEST_GUILESS_MAIN(TestCFData)
#include "tst_cfdata.moc"
