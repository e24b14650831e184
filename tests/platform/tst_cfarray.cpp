/*
 * Tests the array wrappers over runtime handles: building fixed arrays from object lists or packed
 * raw handle blocks, editing mutable arrays, and how indexes outside the array are clamped,
 * ignored or refused. Elements are read back through wrappers that the array returns as shared
 * pointers, and retain counts show who holds each element. Every test runs between an init that
 * records the runtime's live object count and a cleanup that requires the same count again, so a
 * leaked or extra retain fails the test that caused it.
 */
#include "platform/CFArray.h"
#include "platform/CFData.h"
#include "platform/CFException.h"
#include "platform/CFMutableArray.h"
#include "platform/CFString.h"

#include <QTest>

namespace {

// Reads each element back as text; the cast gives null for anything but a string, so this only
// suits arrays that hold strings alone.
QStringList texts(const CFArray &array)
{
    QStringList result;
    for (CFIndex i = 0; i < array.Count(); ++i)
        result.append(std::dynamic_pointer_cast<CFString>(array.Value(i))->Value());
    return result;
}

// A mutable array of strings made from the letters of the text.
void fill(CFMutableArray &array, const QString &letters)
{
    for (const QChar letter : letters) {
        // The wrapper is destroyed at the end of each pass, so the element stays alive only
        // through the array's own retain.
        const CFString string{QString(letter)};
        array.Append(&string);
    }
}

// Passes only when the operation throws Exception with a matching MethodName; a normal return
// fails via QFAIL, and an exception of any other type escapes the catch and fails the test as
// well.
template <class Exception, class Operation> void expectError(Operation operation, const QString &method)
{
    try {
        operation();
        QFAIL("no exception");
    } catch (const Exception &e) {
        QCOMPARE(e.MethodName, method);
    }
}

} // namespace

class TestCFArray : public QObject
{
    Q_OBJECT

private slots:
    void init() { liveBefore = CFRuntimeLiveObjectCount(); }
    void cleanup() { QCOMPARE(CFRuntimeLiveObjectCount(), liveBefore); }

    void emptyListMakesEmptyArray()
    {
        const CFArray array(QList<const CFObject *>{});
        QCOMPARE(array.Count(), 0);
    }

    void elementsAreCountedWhileTheArrayLives()
    {
        const CFString a(QStringLiteral("a"));
        const CFString b(QStringLiteral("b"));
        const CFString c(QStringLiteral("c"));
        {
            // Each string is now held by its own wrapper and by the array, giving a retain count
            // of 2; leaving the block drops it back to 1.
            const CFArray array(QList<const CFObject *>{&a, &b, &c});
            QCOMPARE(array.Count(), 3);
            QCOMPARE(a.GetRetainCount(), 2);
            QCOMPARE(texts(array), QStringList({"a", "b", "c"}));
        }
        QCOMPARE(a.GetRetainCount(), 1);
        QCOMPARE(c.GetRetainCount(), 1);
        // A null entry in the list is refused with the general NilObjectException, not the
        // CF-specific one.
        QVERIFY_THROWS_EXCEPTION(NilObjectException, CFArray(QList<const CFObject *>{&a, nullptr}));
    }

    void appendedStringOutlivesItsWrapper()
    {
        CFMutableArray array;
        {
            const CFString string(QStringLiteral("kept"));
            array.Append(&string);
        }
        // The wrapper returned by Value adds its own retain, so the count of 2 is the array's plus
        // this one, after the original wrapper is gone.
        const auto last = std::dynamic_pointer_cast<CFString>(array.Value(array.Count() - 1));
        QVERIFY(last);
        QCOMPARE(last->Value(), QStringLiteral("kept"));
        QCOMPARE(last->GetRetainCount(), 2);
    }

    void missingValuesAreRefused()
    {
        CFMutableArray array;
        expectError<CFNilObjectException>([&] { array.Append(nullptr); }, QStringLiteral("Append"));
        expectError<CFNilObjectException>([&] { array.RawAppend(CFTypeRef(0)); },
                                          QStringLiteral("RawAppend:Integer"));
        expectError<CFNilObjectException>([&] { array.RawAppend(std::nullopt); },
                                          QStringLiteral("RawAppend:MemoryBlock"));
        // The temporary is destroyed at the end of this statement, so dead is a handle to an
        // object already released; appending it is refused like a null handle.
        const CFTypeRef dead = CFString(QStringLiteral("gone")).Handle();
        expectError<CFNilObjectException>([&] { array.RawAppend(dead); },
                                          QStringLiteral("RawAppend:Integer"));
        // A three-byte block is refused as a range fault, not as a missing value.
        expectError<CFRangeException>([&] { array.RawAppend(QByteArray(3, '\1')); },
                                      QStringLiteral("RawAppend:MemoryBlock"));
        QCOMPARE(array.Count(), 0);
        try {
            array.Insert(0, nullptr);
        } catch (const CFNilObjectException &e) {
            QCOMPARE(e.ClassName, QStringLiteral("CFMutableArray"));
        }
    }

    void rawValuesInBlocks()
    {
        const CFString x(QStringLiteral("x"));
        const CFString y(QStringLiteral("y"));
        CFMutableArray array;
        // RawBlock packs handles into bytes; the one-handle block is appended, then y goes in
        // front of it at index 0.
        array.RawAppend(CFArray::RawBlock({x.Handle()}));
        array.RawInsert(0, y.Handle());
        QCOMPARE(texts(array), QStringList({"y", "x"}));
        const QByteArray block = CFArray::RawBlock({x.Handle(), y.Handle()});
        // The second argument is how many handles to read from the block; asking a two-handle
        // block for 3, or for -1, is a range fault.
        const CFArray fromBlock(block, 2);
        QCOMPARE(texts(fromBlock), QStringList({"x", "y"}));
        QVERIFY_THROWS_EXCEPTION(CFRangeException, CFArray(block, 3));
        QVERIFY_THROWS_EXCEPTION(CFRangeException, CFArray(block, -1));
        QVERIFY_THROWS_EXCEPTION(NilObjectException, CFArray(std::nullopt, 1));
    }

    void insertMovesIndexesToTheNearerEnd()
    {
        CFMutableArray array;
        fill(array, QStringLiteral("bc"));
        const CFString front(QStringLiteral("a"));
        const CFString back(QStringLiteral("d"));
        // An index before the start inserts at the front and one past the end appends, giving a,
        // b, c, d.
        array.Insert(-5, &front);
        array.Insert(array.Count() + 5, &back);
        QCOMPARE(texts(array), QStringList({"a", "b", "c", "d"}));
    }

    void assignmentPastTheEndReplacesTheLast()
    {
        CFMutableArray array;
        const CFString replaced(QStringLiteral("old"));
        const CFString first(QStringLiteral("first"));
        array.Append(&first);
        array.Append(&replaced);
        QCOMPARE(replaced.GetRetainCount(), 2);
        const CFString newer(QStringLiteral("new"));
        // Writing at Count()+2 on a two-element array lands on index 1 and releases the old
        // string, so its count falls from 2 to 1; the negative index below likewise lands on index
        // 0.
        array.Value(array.Count() + 2, &newer);
        QCOMPARE(texts(array), QStringList({"first", "new"}));
        QCOMPARE(replaced.GetRetainCount(), 1);
        array.RawValue(-3, newer.Handle());
        QCOMPARE(texts(array), QStringList({"new", "new"}));
        CFMutableArray empty;
        // With no elements there is no end to clamp to, so even index 0 is refused.
        expectError<CFRangeException>([&] { empty.Value(0, &newer); }, QStringLiteral("Value"));
    }

    void removeOutsideChangesNothing()
    {
        CFMutableArray array;
        fill(array, QStringLiteral("abc"));
        // Unlike Exchange, Remove with an index outside 0..Count()-1 does nothing.
        array.Remove(-1);
        array.Remove(array.Count());
        QCOMPARE(array.Count(), 3);
        array.Remove(1);
        QCOMPARE(texts(array), QStringList({"a", "c"}));
        array.Exchange(0, 1);
        QCOMPARE(texts(array), QStringList({"c", "a"}));
        expectError<CFRangeException>([&] { array.Exchange(0, 2); }, QStringLiteral("Exchange"));
        array.RemoveAll();
        QCOMPARE(array.Count(), 0);
    }

    void rangesAreClampedOrRefused()
    {
        CFMutableArray array;
        fill(array, QStringLiteral("abcd"));
        // Start -3 is clamped to 0, so the first handle equals element 0; a count past the end is
        // cut to the 4 that exist, and a start past the end gives an empty list.
        QCOMPARE(array.RawValues(-3, 2).size(), 2);
        QCOMPARE(array.RawValues(-3, 2).first(), array.RawValue(0));
        QCOMPARE(array.RawValues(0, array.Count() + 10).size(), 4);
        QCOMPARE(array.RawValues(7, 2).size(), 0);
        // Single reads are strict, unlike writes: 4 and -1 are refused, and Value reports its
        // fault under the name RawValue.
        expectError<CFRangeException>([&] { array.RawValues(0, -1); }, QStringLiteral("RawValues"));
        expectError<CFRangeException>([&] { array.RawValue(4); }, QStringLiteral("RawValue"));
        expectError<CFRangeException>([&] { array.RawValue(-1); }, QStringLiteral("RawValue"));
        expectError<CFRangeException>([&] { array.Value(4); }, QStringLiteral("RawValue"));
    }

    void valuesAreWrappedByKind()
    {
        CFMutableArray array;
        const CFString text(QStringLiteral("word"));
        const CFData bytes(QByteArray("\x01\x02"));
        array.Append(&text);
        array.Append(&bytes);
        // Values wraps each handle by its runtime kind, so the string comes back as CFString and
        // the bytes as CFData.
        const auto values = array.Values(0, 2);
        QCOMPARE(values.size(), 2);
        QVERIFY(std::dynamic_pointer_cast<CFString>(values.at(0)));
        QVERIFY(std::dynamic_pointer_cast<CFData>(values.at(1)));
    }

    void mutableCopyLeavesTheSourceAlone()
    {
        const CFString a(QStringLiteral("a"));
        const CFArray source(QList<const CFObject *>{&a});
        const auto copy = source.GetMutableCopy();
        const CFString b(QStringLiteral("b"));
        copy->Append(&b);
        QCOMPARE(texts(*copy), QStringList({"a", "b"}));
        QCOMPARE(texts(source), QStringList({"a"}));
    }

    void arrayWithoutCallbacksSkipsGoneElements()
    {
        // Appending to the mutable copy of a default-constructed array adds no retain, so gone's
        // handle dangles once its wrapper dies.
        const CFArray empty;
        const auto copy = empty.GetMutableCopy();
        const CFString kept(QStringLiteral("kept"));
        copy->Append(&kept);
        {
            const CFString gone(QStringLiteral("gone"));
            copy->Append(&gone);
            QCOMPARE(gone.GetRetainCount(), 1); // not retained by the array
        }
        // The dangling handle still counts as an element, but Values leaves it out and Value on it
        // throws.
        QCOMPARE(copy->Count(), 2);
        const auto values = copy->Values(0, 2);
        QCOMPARE(values.size(), 1);
        QVERIFY_THROWS_EXCEPTION(CFNilObjectException, copy->Value(1));
    }

private:
    CFIndex liveBefore = 0;
};

QTEST_GUILESS_MAIN(TestCFArray)
#include "tst_cfarray.moc"
