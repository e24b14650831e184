/*
 * Tests the number, Boolean and date wrappers. Data-driven rows pair a value and a type code with
 * the stored type, byte size and value read back, showing truncation, cutting to size and
 * saturation. Other tests cover comparison across stored types, replacing a value, errors after
 * release, the two shared Boolean objects, and conversion between QDateTime and absolute seconds.
 * init and cleanup compare the runtime's live-object count around each test.
 */
#include "platform/CFBoolean.h"
#include "platform/CFBooleanRuntime.h"
#include "platform/CFDate.h"
#include "platform/CFDateRuntime.h"
#include "platform/CFException.h"
#include "platform/CFNumber.h"
#include "platform/CFNumberRuntime.h"
#include "platform/CFString.h"
#include "platform/CoreFoundation.h"

#include <QTest>

// Numbers, the two Booleans and dates: how values are stored, read back, compared and converted.
class TestCFNumber : public QObject
{
    Q_OBJECT

private slots:
    void init() { liveBefore = CFRuntimeLiveObjectCount(); }
    void cleanup() { QCOMPARE(CFRuntimeLiveObjectCount(), liveBefore); }

    // Codes 4, 11, 12 and 99 are all stored as type 6, a float type of 8 bytes, as the last four
    // rows show.
    void storedByType_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("storedType");
        QTest::addColumn<bool>("isFloat");
        QTest::addColumn<int>("byteSize");
        QTest::addColumn<double>("readBack");
        QTest::newRow("16-bit -2") << -2.0 << 2 << 2 << false << 2 << -2.0;
        // 300 cut to one byte keeps 300 - 256 = 44.
        QTest::newRow("8-bit cut to a byte") << 300.0 << 1 << 1 << false << 1 << 44.0;
        QTest::newRow("char fraction dropped") << 7.9 << 7 << 7 << false << 1 << 7.0;
        // 1e12 does not fit 4 bytes, so it stops at the 32-bit maximum 2147483647.
        QTest::newRow("32-bit saturates") << 1e12 << 3 << 3 << false << 4 << 2147483647.0;
        // The fraction is dropped toward zero: -5.5 becomes -5.
        QTest::newRow("long is 32-bit") << -5.5 << 10 << 10 << false << 4 << -5.0;
        // 0.1 stored in 4 bytes reads back as the float nearest 0.1, not as 0.1 itself.
        QTest::newRow("float32 rounds") << 0.1 << 5 << 5 << true << 4 << double(0.1f);
        QTest::newRow("double") << 0.1 << 13 << 13 << true << 8 << 0.1;
        QTest::newRow("64-bit integer as double") << 2.5 << 4 << 6 << true << 8 << 2.5;
        QTest::newRow("long long as double") << 2.5 << 11 << 6 << true << 8 << 2.5;
        QTest::newRow("float code 12 as double") << 2.5 << 12 << 6 << true << 8 << 2.5;
        QTest::newRow("unknown code as double") << 2.5 << 99 << 6 << true << 8 << 2.5;
    }
    void storedByType()
    {
        QFETCH(double, value);
        QFETCH(int, code);
        const CFNumber number(value, code);
        // QTEST compares each getter with the column of the same name in the current row.
        QTEST(number.Type(), "storedType");
        QTEST(number.IsFloatType(), "isFloat");
        QTEST(number.ByteSize(), "byteSize");
        QTEST(number.Value(), "readBack");
        // The constructor holds exactly one count.
        QCOMPARE(number.GetRetainCount(), 1);
    }

    void replacingTheValueReleasesTheOldNumber()
    {
        CFNumber number(1.5);
        QCOMPARE(number.Value(), 1.5);
        const CFTypeRef old = number.Handle();
        // Setting a value makes a new object and releases the old one, so the old handle is no
        // longer live.
        number.Value(7);
        QCOMPARE(number.Value(), 7.0);
        QVERIFY(!CFRuntimeIsLive(old));
        // SetValue takes the type code as well as the value.
        number.SetValue(3, 9);
        QCOMPARE(number.Type(), 9);
        // Assignment from a double and conversion back to double round-trip 4.25.
        number = 4.25;
        QCOMPARE(double(number), 4.25);
    }

    void comparisons_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<int>("firstCode");
        QTest::addColumn<double>("second");
        QTest::addColumn<int>("secondCode");
        QTest::addColumn<int>("result");
        // Compare returns -1, 0 or 1 across stored types: 3 stored with code 3 equals 3.0 stored
        // with code 6.
        QTest::newRow("3 and 3.0") << 3.0 << 3 << 3.0 << 6 << 0;
        QTest::newRow("2 with 5") << 2.0 << 9 << 5.0 << 2 << -1;
        QTest::newRow("2.5 with 2") << 2.5 << 6 << 2.0 << 3 << 1;
    }
    void comparisons()
    {
        QFETCH(double, first);
        QFETCH(int, firstCode);
        QFETCH(double, second);
        QFETCH(int, secondCode);
        QFETCH(int, result);
        const CFNumber a(first, firstCode);
        const CFNumber b(second, secondCode);
        // GreaterThan, LessThan and Equals must each agree with Compare's result.
        QCOMPARE(a.Compare(&b), result);
        QCOMPARE(a.GreaterThan(&b), result == 1);
        QCOMPARE(a.LessThan(&b), result == -1);
        QCOMPARE(a.Equals(&b), result == 0);
    }

    void errorsNameTheOperation()
    {
        CFNumber number(1.0, 3);
        // A null argument raises while the number is still held.
        QVERIFY_THROWS_EXCEPTION(NilObjectException, number.Compare(nullptr));
        // After release, each accessor raises CFNilObjectException naming itself; IsFloatType
        // reports IsFloat.
        number.Destructor();
        const auto method = [](auto call) -> QString {
            try {
                call();
            } catch (const CFNilObjectException &e) {
                return e.MethodName + QLatin1Char('/') + e.ClassName;
            }
            return QStringLiteral("none");
        };
        QCOMPARE(method([&] { number.Type(); }), QStringLiteral("Type/CFNumber"));
        QCOMPARE(method([&] { number.IsFloatType(); }), QStringLiteral("IsFloat/CFNumber"));
        QCOMPARE(method([&] { number.ByteSize(); }), QStringLiteral("ByteSize/CFNumber"));
        QCOMPARE(method([&] { number.Value(); }), QStringLiteral("Value/CFNumber"));
        const CFNumber other(1.0);
        // A released argument also raises, named after Compare.
        QCOMPARE(method([&] { other.Compare(&number); }), QStringLiteral("Compare/CFNumber"));
        // A string handle wrapped as a number raises CFTypeException; the temporary string is
        // released at the end of the statement.
        QVERIFY_THROWS_EXCEPTION(CFTypeException, CFNumber(CFString(QStringLiteral("x")).Handle(), true));
    }

    // Each Boolean wrapper holds one of two shared objects, and wrappers coming and going never
    // release them.
    void booleansAreTheTwoImmortalObjects()
    {
        const CFBoolean yes(true);
        const CFBoolean no(false);
        QVERIFY(yes.Value());
        QVERIFY(bool(yes));
        QVERIFY(!no.Value());
        QCOMPARE(yes.Handle(), CFBooleanTrue());
        QCOMPARE(no.Handle(), CFBooleanFalse());
        {
            CFBoolean again(true);
            // Assigning false switches the wrapper to the shared false object.
            again = false;
            QCOMPARE(again.Handle(), CFBooleanFalse());
        }
        // Wrappers that come and go leave the constants usable.
        QVERIFY(CFRuntimeIsLive(CFBooleanTrue()));
        QVERIFY(CFBooleanGetValue(kCFBooleanTrue));
        // The factory wraps the shared true object as a CFBoolean.
        const auto wrapped = CoreFoundation::CreateObjectFromReference(CFBooleanTrue(), true);
        QVERIFY(std::dynamic_pointer_cast<CFBoolean>(wrapped)->Value());
    }

    // Absolute time is seconds from 2001-01-01 00:00 UTC. 02:00 at offset +7200 s is that same
    // moment and gives 0, and 250 ms gives the .25.
    void datesBothWays_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<double>("absolute");
        QTest::newRow("reference moment") << QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC) << 0.0;
        QTest::newRow("a minute later") << QDateTime(QDate(2001, 1, 1), QTime(0, 1), Qt::UTC) << 60.0;
        QTest::newRow("a day before") << QDateTime(QDate(2000, 12, 31), QTime(0, 0), Qt::UTC) << -86400.0;
        QTest::newRow("other zone") << QDateTime(QDate(2001, 1, 1), QTime(2, 0), Qt::OffsetFromUTC, 7200)
                                    << 0.0;
        QTest::newRow("milliseconds")
            << QDateTime(QDate(2026, 12, 14), QTime(5, 6, 7, 250), Qt::UTC) << 818917567.25;
    }
    void datesBothWays()
    {
        QFETCH(QDateTime, date);
        const CFDate wrapped(date);
        QTEST(CFDateGetAbsoluteTime(wrapped.Handle()), "absolute");
        // Converting back to QDateTime keeps the moment to the millisecond.
        QCOMPARE(QDateTime(wrapped).toMSecsSinceEpoch(), date.toMSecsSinceEpoch());
    }

    // An invalid QDateTime raises NilObjectException instead of producing a date.
    void invalidDateRaises() { QVERIFY_THROWS_EXCEPTION(NilObjectException, CFDate{QDateTime()}); }

private:
    CFIndex liveBefore = 0;
};

QTEST_GUILESS_MAIN(TestCFNumber)
#include "tst_cfnumber.moc"
