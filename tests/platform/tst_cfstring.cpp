/*
 * Exercises the CFString and CFMutableString wrappers under Qt Test. It covers construction from
 * QString, lengths counted in UTF-16 code units, conversion to byte encodings, comparison and
 * concatenation operators, one-based character ranges, zero-based substrings and copies, in-place
 * editing, and the range and type checks that raise exceptions. init records the runtime's live
 * object count before each case, and cleanup requires the same count after it, so a case that
 * leaks or over-releases an underlying object fails even when its own checks pass. Data-driven
 * cases pair a _data slot that adds rows with a slot that fetches its columns.
 */
#include "platform/CFException.h"
#include "platform/CFMutableString.h"
#include "platform/CFString.h"
#include "platform/CFStringRuntime.h"

#include <QTest>

#include <functional>

class TestCFString : public QObject
{
    Q_OBJECT

private slots:
    void init() { liveBefore = CFRuntimeLiveObjectCount(); }
    // cleanup runs after the slot has returned, so every local wrapper is already destroyed. A
    // count above the snapshot means an object was kept alive; a count below it means one was
    // released once too often.
    void cleanup() { QCOMPARE(CFRuntimeLiveObjectCount(), liveBefore); }

    void lengthCountsCodeUnits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<CFIndex>("length");
        // A null QString gives length 0, and its Value compares equal to the null input because
        // QString treats null and empty as equal.
        QTest::newRow("empty") << QString() << CFIndex(0);
        QTest::newRow("ascii") << QStringLiteral("crossword") << CFIndex(9);
        QTest::newRow("accented") << QStringLiteral("caf\u00e9") << CFIndex(4);
        // U+1F600 lies outside the Basic Multilingual Plane and takes two UTF-16 code units. So
        // 'a', the pair and 'b' count as 4, not 3.
        QTest::newRow("surrogate pair") << QStringLiteral("a\U0001F600b") << CFIndex(4);
    }
    void lengthCountsCodeUnits()
    {
        QFETCH(QString, text);
        QFETCH(CFIndex, length);
        const CFString string(text);
        QCOMPARE(string.Length(), length);
        QCOMPARE(string.Value(), text);
    }

    void valueInEncodings()
    {
        const CFString string(QStringLiteral("ab"));
        const QString text = QStringLiteral("ab");
        // With a null encoding, Value returns the raw UTF-16 code units as they lie in memory: two
        // characters of two bytes each give the 4 bytes taken straight from utf16().
        QCOMPARE(string.Value(nullptr), QByteArray(reinterpret_cast<const char *>(text.utf16()), 4));
        QCOMPARE(string.UTF8String(), QByteArray("ab"));
        QCOMPARE(string.ASCIIString(), QByteArray("ab"));
        // A named encoding converts through that character set, turning the single accented
        // character into a single byte.
        QCOMPARE(CFString(QStringLiteral("\u00e9")).Value("macintosh"), QByteArray("\x8e"));
    }

    void comparisons()
    {
        const CFString string(QStringLiteral("Beta"));
        QCOMPARE(string.Operator_Compare(nullptr), -1);
        QVERIFY(string == QStringLiteral("Beta"));
        QVERIFY(string != QStringLiteral("beta"));
        QVERIFY(string < QStringLiteral("Gamma"));
        QVERIFY(string > QStringLiteral("Alpha"));
        const CFString lower(QStringLiteral("beta"));
        // With no flags the comparison is case-sensitive: 'B' (0x42) sorts before 'b' (0x62), so
        // "Beta" against "beta" gives -1.
        QCOMPARE(string.Compare(&lower, 0), -1);
        QCOMPARE(string.Compare(&lower, kCFCompareCaseInsensitive), 0);
        QVERIFY_THROWS_EXCEPTION(NilObjectException, string.Compare(nullptr, 0));
        // operator+ accepts the wrapper on either side of a QString and yields the joined QString.
        QCOMPARE(string + QStringLiteral("!"), QStringLiteral("Beta!"));
        QCOMPARE(QStringLiteral("<") + string, QStringLiteral("<Beta"));
    }

    void charactersCountFromOne()
    {
        const CFString string(QStringLiteral("puzzle"));
        // Characters takes a one-based start and a count: start 1 with count 3 returns the first
        // three code units.
        QCOMPARE(string.Characters(1, 3), QStringLiteral("puz"));
        // Start 5 of the six-character "puzzle" leaves two characters, so the count of 10 is
        // clipped to "le" instead of raising.
        QCOMPARE(string.Characters(5, 10), QStringLiteral("le"));
        // A start past the end (9 > 6) returns an empty string, while start 0 raises (see
        // badRangesRaise).
        QCOMPARE(string.Characters(9, 2), QString());
    }

    void substringAndCopies()
    {
        const CFString string(QStringLiteral("crossword"));
        // Unlike Characters, the substring constructor takes a zero-based start and a length:
        // index 5 of "crossword" is 'w', and four units from it give "word".
        QCOMPARE(CFString(&string, 5, 4).Value(), QStringLiteral("word"));
        QCOMPARE(CFString(&string).Value(), QStringLiteral("crossword"));
        const auto copy = string.Copy();
        QCOMPARE(copy->Compare(&string, 0), 0);
        QVERIFY(copy->Equals(&string));
        QVERIFY_THROWS_EXCEPTION(NilObjectException, CFString(static_cast<const CFString *>(nullptr)));
    }

    void mutableEditing()
    {
        const CFString original(QStringLiteral("grid"));
        // GetMutableCopy makes an independent mutable string, so uppercasing it leaves the
        // original unchanged.
        const auto copy = original.GetMutableCopy();
        copy->ToUppercase();
        QCOMPARE(copy->Value(), QStringLiteral("GRID"));
        QCOMPARE(original.Value(), QStringLiteral("grid"));

        CFMutableString text;
        text = QStringLiteral("across");
        const CFString more(QStringLiteral(" and down"));
        text.Append(&more);
        QCOMPARE(text.Value(), QStringLiteral("across and down"));
        // Capitalize uppercases the first letter of each word, here all three.
        text.Capitalize();
        QCOMPARE(text.Value(), QStringLiteral("Across And Down"));
        // Delete takes a zero-based start and a count: four units from index 6 remove " And" (the
        // space at 6 plus "And"), leaving "Across Down".
        text.Delete(6, 4);
        QCOMPARE(text.Value(), QStringLiteral("Across Down"));
        const CFString comma(QStringLiteral(","));
        text.Insert(6, &comma);
        QCOMPARE(text.Value(), QStringLiteral("Across, Down"));
        // An index equal to the length appends; one past it raises, as the "insert past end" row
        // shows with index 6 on a length of 5.
        text.Insert(text.Length(), &comma);
        QCOMPARE(text.Value(), QStringLiteral("Across, Down,"));
        text.ToLowercase();
        QCOMPARE(text.Value(), QStringLiteral("across, down,"));
    }

    void trimAndTruncate()
    {
        CFMutableString text(QStringLiteral("  two  words \t"));
        // With no argument, Trim strips leading and trailing whitespace, tab included, and keeps
        // the double space inside.
        text.Trim();
        QCOMPARE(text.Value(), QStringLiteral("two  words"));
        CFMutableString dashes(QStringLiteral("--x-y--"));
        const CFString dash(QStringLiteral("-"));
        // With a string argument, Trim removes that string from both ends as often as it repeats:
        // both dashes go at each end, while the inner '-' stays.
        dashes.Trim(&dash);
        QCOMPARE(dashes.Value(), QStringLiteral("x-y"));
        // Truncating to the current length changes nothing; 3 keeps the first three units, and 0
        // empties the string.
        text.Truncate(text.Length());
        QCOMPARE(text.Value(), QStringLiteral("two  words"));
        text.Truncate(3);
        QCOMPARE(text.Value(), QStringLiteral("two"));
        text.Truncate(0);
        QCOMPARE(text.Length(), 0);
    }

    void pad()
    {
        const CFString pad(QStringLiteral("xyz"));
        CFMutableString text(QStringLiteral("ab"));
        // Pad fills up to the requested length by cycling the pad from the given index. "ab" needs
        // 5 more units; starting at index 1 of "xyz" gives y, z, x, y, z, hence "abyzxyz".
        text.Pad(7, &pad, 1);
        QCOMPARE(text.Value(), QStringLiteral("abyzxyz"));
        // A length shorter than the string truncates it, and the pad is not used.
        text.Pad(1, &pad, 0);
        QCOMPARE(text.Value(), QStringLiteral("a"));
    }

    void badRangesRaise_data()
    {
        // Each row pairs an operation on a mutable "hello" (length 5) with the MethodName that the
        // raised CFRangeException must carry.
        QTest::addColumn<std::function<void(CFMutableString &)>>("operation");
        QTest::addColumn<QString>("method");
        const CFString pad(QStringLiteral("xy"));
        QTest::newRow("delete past end")
            << std::function([](CFMutableString &s) { s.Delete(3, 3); }) << "Delete";
        QTest::newRow("delete negative")
            << std::function([](CFMutableString &s) { s.Delete(-1, 1); }) << "Delete";
        QTest::newRow("insert past end") << std::function([](CFMutableString &s) {
            const CFString x(QStringLiteral("x"));
            // Index 6 is past length 5; only 0 to 5 are accepted by Insert.
            s.Insert(6, &x);
        }) << "Insert";
        QTest::newRow("truncate negative")
            << std::function([](CFMutableString &s) { s.Truncate(-1); }) << "Truncate";
        QTest::newRow("truncate past end")
            << std::function([](CFMutableString &s) { s.Truncate(6); }) << "Truncate";
        QTest::newRow("pad index outside pad") << std::function([](CFMutableString &s) {
            const CFString p(QStringLiteral("xy"));
            // Index 2 lies outside the two-character pad "xy".
            s.Pad(9, &p, 2);
        }) << "Pad";
        QTest::newRow("pad with empty pad") << std::function([](CFMutableString &s) {
            const CFString p;
            // A default-constructed, empty pad has nothing to cycle, so the call raises even with
            // index 0.
            s.Pad(9, &p, 0);
        }) << "Pad";
        QTest::newRow("characters from zero")
            << std::function([](CFMutableString &s) { s.Characters(0, 1); }) << "Characters";
    }
    void badRangesRaise()
    {
        QFETCH(std::function<void(CFMutableString &)>, operation);
        QFETCH(QString, method);
        CFMutableString text(QStringLiteral("hello"));
        try {
            operation(text);
            // Reached only when the operation returns without raising.
            QFAIL("no exception");
        } catch (const CFRangeException &e) {
            QCOMPARE(e.MethodName, method);
        }
        // The string still reads "hello", so a refused operation leaves the content unchanged.
        QCOMPARE(text.Value(), QStringLiteral("hello"));
    }

    void substringOutsideRaises()
    {
        const CFString string(QStringLiteral("abc"));
        // Start 2 with length 2 on "abc" would need index 3; a negative start is refused as well.
        QVERIFY_THROWS_EXCEPTION(CFRangeException, CFString(&string, 2, 2));
        QVERIFY_THROWS_EXCEPTION(CFRangeException, CFString(&string, -1, 1));
    }

    void conversionReplacesTheHeldString()
    {
        CFString string(QStringLiteral("old"));
        // The raw handle is kept so the test can ask the runtime whether that object still exists
        // after assignment.
        const CFTypeRef old = string.Handle();
        string = QStringLiteral("new");
        // Assigning a QString releases the previously held object and holds a new one with a
        // single reference.
        QVERIFY(!CFRuntimeIsLive(old));
        QCOMPARE(string.GetRetainCount(), 1);
        QCOMPARE(string.Value(), QStringLiteral("new"));
    }

    void mutableWrapperRefusesImmutableString()
    {
        const CFString immutable(QStringLiteral("fixed"));
        // Wrapping an immutable handle as mutable raises CFTypeException. The retain count of 1
        // afterwards shows the failed constructor left no extra reference behind.
        QVERIFY_THROWS_EXCEPTION(CFTypeException, CFMutableString(immutable.Handle(), true));
        QCOMPARE(immutable.GetRetainCount(), 1);
    }

private:
    // Set in init and checked in cleanup.
    CFIndex liveBefore = 0;
};

QTEST_GUILESS_MAIN(TestCFString)
#include "tst_cfstring.moc"
