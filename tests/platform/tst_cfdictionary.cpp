/*
 * Exercises the dictionary wrappers against the runtime's reference counts. Each test builds keys
 * and values as CFString, CFNumber, CFBoolean or CFDate wrappers and puts them in a CFDictionary
 * or CFMutableDictionary. It then checks look-ups, the retain counts added by the dictionary and
 * by the wrappers it hands out, and the exceptions, which name the method and class. Walks go
 * through ApplyFunction with a RecordingApplier, whose during hook lets a test start a nested walk
 * or throw from inside one. init and cleanup bracket every test with the runtime's live-object
 * count, so any object left unreleased fails the test that made it.
 */
#include "platform/CFArray.h"
#include "platform/CFBoolean.h"
#include "platform/CFData.h"
#include "platform/CFDate.h"
#include "platform/CFDictionary.h"
#include "platform/CFException.h"
#include "platform/CFMutableDictionary.h"
#include "platform/CFNumber.h"
#include "platform/CFString.h"
#include "platform/CoreFoundation.h"
#include "platform/iCFDictionaryApplier.h"

#include <QTest>

#include <functional>

namespace {

// Records every entry a walk hands it, and may run something inside the walk.
class RecordingApplier : public iCFDictionaryApplier
{
public:
    // Keeps the key's text, the value wrapper and the context in three parallel lists, one entry
    // per call, before running during. A value kept in values holds a retain count until the list
    // is cleared.
    void Apply(const std::shared_ptr<CFObject> &key, const std::shared_ptr<CFObject> &value,
               qint64 context) override
    {
        // Assumes every key in the walked dictionary is a CFString.
        keys.append(std::dynamic_pointer_cast<CFString>(key)->Value());
        values.append(value);
        contexts.append(context);
        // Runs after recording, so a hook that throws still leaves this entry in the lists.
        if (during)
            during();
    }
    QStringList keys;
    QList<std::shared_ptr<CFObject>> values;
    QList<qint64> contexts;
    // Optional hook run once per entry inside the walk; when empty, the applier only records.
    std::function<void()> during;
};

// Returns the string's text, or a marker when the object is null or not a CFString, so a wrong
// kind fails a comparison instead of being dereferenced.
QString text(const std::shared_ptr<CFObject> &object)
{
    const auto string = std::dynamic_pointer_cast<CFString>(object);
    return string ? string->Value() : QStringLiteral("<not a string>");
}

} // namespace

// Dictionaries: creation, look-ups, ownership of keys and values, walks, and their errors.
class TestCFDictionary : public QObject
{
    Q_OBJECT

private slots:
    // Snapshots the runtime's live-object count before each test.
    void init() { liveBefore = CFRuntimeLiveObjectCount(); }
    // Any object a test created and did not release makes this comparison fail.
    void cleanup() { QCOMPARE(CFRuntimeLiveObjectCount(), liveBefore); }

    // Each value comes back as the wrapper class of its own kind; Value returns a shared pointer
    // that dynamic_pointer_cast narrows.
    void mixedValuesComeBackInTheirOwnKinds()
    {
        const CFString a(QStringLiteral("a")), b(QStringLiteral("b")), c(QStringLiteral("c")),
            d(QStringLiteral("d"));
        const CFString text(QStringLiteral("text"));
        const CFNumber number(2.5, 6);
        const CFBoolean yes(true);
        const CFDate date(QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9), Qt::UTC));
        // Keys and values pair by position: a maps to text, b to number, c to yes and d to date.
        const CFDictionary dictionary({&a, &b, &c, &d}, {&text, &number, &yes, &date});
        QCOMPARE(dictionary.Count(), 4);
        QCOMPARE(std::dynamic_pointer_cast<CFString>(dictionary.Value(&a))->Value(), QStringLiteral("text"));
        QCOMPARE(std::dynamic_pointer_cast<CFNumber>(dictionary.Value(&b))->Value(), 2.5);
        QCOMPARE(std::dynamic_pointer_cast<CFBoolean>(dictionary.Value(&c))->Value(), true);
        QCOMPARE(QDateTime(*std::dynamic_pointer_cast<CFDate>(dictionary.Value(&d))),
                 QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9), Qt::UTC));
        // Keys are found by content, not by handle.
        const CFString another(QStringLiteral("a"));
        QVERIFY(dictionary.HasKey(&another));
        // A null wrapper and a zero handle both answer false rather than throwing.
        QVERIFY(!dictionary.HasKey(static_cast<const CFObject *>(nullptr)));
        QVERIFY(!dictionary.HasKey(CFTypeRef(0)));
        const CFString absent(QStringLiteral("zz"));
        // A missing key gives an empty pointer from Value and zero from RawValue.
        QVERIFY(!dictionary.Value(&absent));
        QCOMPARE(dictionary.RawValue(absent.Handle()), CFTypeRef(0));
    }

    // Each wrapper starts at 1, the dictionary adds one count to the key and one to the value, and
    // each wrapper handed back adds one more until it is destroyed.
    void keysAndValuesHoldCountsOfTheirOwn()
    {
        const CFString key(QStringLiteral("k"));
        const CFString value(QStringLiteral("v"));
        {
            const CFDictionary dictionary({&key}, {&value});
            // 1 from the wrapper plus 1 held by the dictionary.
            QCOMPARE(key.GetRetainCount(), 2);
            QCOMPARE(value.GetRetainCount(), 2);
            {
                // The returned wrapper retains the value: 2 + 1 = 3.
                const auto found = dictionary.Value(&key);
                QCOMPARE(value.GetRetainCount(), 3);
                QList<std::shared_ptr<CFObject>> keys, values;
                // Adds a second value wrapper, so the count reaches 4 while found and values both
                // live.
                dictionary.GetKeysAndValues(keys, values);
                QCOMPARE(keys.size(), 1);
                QCOMPARE(text(keys.at(0)), QStringLiteral("k"));
                QCOMPARE(text(values.at(0)), QStringLiteral("v"));
                QCOMPARE(value.GetRetainCount(), 4);
            }
            // Both handed-out wrappers left scope and released, leaving the wrapper's count and
            // the dictionary's count.
            QCOMPARE(value.GetRetainCount(), 2);
        }
        // Destroying the dictionary released its counts on both key and value.
        QCOMPARE(key.GetRetainCount(), 1);
        QCOMPARE(value.GetRetainCount(), 1);
    }

    void creationErrors()
    {
        const CFString a(QStringLiteral("a")), b(QStringLiteral("b")), c(QStringLiteral("c"));
        // Three keys against two values raise OutOfBoundsException.
        QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, CFDictionary({&a, &b, &c}, {&a, &b}));
        // A null key among the wrappers raises NilObjectException.
        QVERIFY_THROWS_EXCEPTION(NilObjectException, CFDictionary({&a, nullptr}, {&a, &b}));
        try {
            // A missing key block raises CFNilObjectException naming the block constructor.
            CFDictionary(std::nullopt, CFArray::RawBlock({a.Handle()}), 1);
            QFAIL("no exception");
        } catch (const CFNilObjectException &e) {
            QCOMPARE(e.MethodName, QStringLiteral("Constructor(MemoryBlocks)"));
            QCOMPARE(e.ClassName, QStringLiteral("CFDictionary"));
        }
        // A count of 2 over blocks holding one handle each raises CFRangeException.
        QVERIFY_THROWS_EXCEPTION(CFRangeException, CFDictionary(CFArray::RawBlock({a.Handle()}),
                                                                CFArray::RawBlock({b.Handle()}), 2));
        // Raw blocks also pair by position: a maps to b and b maps to c, so the key and value read
        // at index 1 are b and c.
        const CFDictionary fromBlocks(CFArray::RawBlock({a.Handle(), b.Handle()}),
                                      CFArray::RawBlock({b.Handle(), c.Handle()}), 2);
        QCOMPARE(fromBlocks.Count(), 2);
        QCOMPARE(fromBlocks.RawValue(a.Handle()), b.Handle());
        QCOMPARE(CFArray::RawValueAt(fromBlocks.GetRawKeys(), 1), b.Handle());
        QCOMPARE(CFArray::RawValueAt(fromBlocks.GetRawValues(), 1), c.Handle());
    }

    // Entries are set by wrapper or by raw handle and removed by giving a null value or a zero
    // handle; the test also checks the errors raised after the wrapper is released.
    void mutableChangesAndTheirErrors()
    {
        CFMutableDictionary dictionary;
        const CFString key(QStringLiteral("k"));
        const CFString other(QStringLiteral("o"));
        const CFNumber one(1.0, 3);
        dictionary.Value(&key, &one);
        dictionary.RawValue(other.Handle(), one.Handle());
        QCOMPARE(dictionary.Count(), 2);
        // Setting a null value removes the key instead of storing null.
        dictionary.Value(&key, nullptr);
        QVERIFY(!dictionary.HasKey(&key));
        // A zero value handle removes the entry too, so both entries are gone.
        dictionary.RawValue(other.Handle(), 0);
        QCOMPARE(dictionary.Count(), 0);
        dictionary.RemoveRaw(key.Handle()); // absent: nothing happens

        // Runs call and returns the thrown CFNilObjectException's method and class joined by a
        // slash, or none when nothing is thrown; other exception types pass through.
        const auto names = [](auto call) -> QString {
            try {
                call();
            } catch (const CFNilObjectException &e) {
                return e.MethodName + QLatin1Char('/') + e.ClassName;
            }
            return QStringLiteral("none");
        };
        QCOMPARE(names([&] { dictionary.Value(nullptr, &one); }),
                 QStringLiteral("Value/CFMutableDictionary"));
        QCOMPARE(names([&] { dictionary.RawValue(0, one.Handle()); }),
                 QStringLiteral("RawValue/CFMutableDictionary"));
        // RemoveRaw reports itself as Remove.
        QCOMPARE(names([&] { dictionary.RemoveRaw(0); }), QStringLiteral("Remove/CFMutableDictionary"));
        QVERIFY_THROWS_EXCEPTION(NilObjectException, dictionary.Remove(nullptr));

        dictionary.Value(&key, &one);
        // The copy is separate: emptying it leaves the original's one entry.
        const auto copy = dictionary.GetMutableCopy();
        copy->RemoveAll();
        QCOMPARE(copy->Count(), 0);
        QCOMPARE(dictionary.Count(), 1);

        // Releases the wrapper's object. Later calls raise and name the class that defines the
        // method, so Count reports CFDictionary and RemoveAll reports CFMutableDictionary.
        dictionary.Destructor();
        QCOMPARE(names([&] { dictionary.Count(); }), QStringLiteral("Count/CFDictionary"));
        QCOMPARE(names([&] { dictionary.RemoveAll(); }), QStringLiteral("RemoveAll/CFMutableDictionary"));
    }

    void immutableWrapperRefusesMutableOperations()
    {
        const CFString key(QStringLiteral("k"));
        const CFDictionary dictionary({&key}, {&key});
        // Wrapping an immutable dictionary's handle as mutable raises CFTypeException.
        QVERIFY_THROWS_EXCEPTION(CFTypeException, CFMutableDictionary(dictionary.Handle(), true));
    }

    // The test does not rely on walk order, so keys are sorted before comparing; every call gets
    // the context 7.
    void walkGivesEveryEntryWithTheContext()
    {
        const CFString a(QStringLiteral("a")), b(QStringLiteral("b")), v(QStringLiteral("v"));
        const CFDictionary dictionary({&a, &b}, {&v, &v});
        RecordingApplier applier;
        dictionary.ApplyFunction(&applier, 7);
        applier.keys.sort();
        QCOMPARE(applier.keys, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(applier.contexts, (QList<qint64>{7, 7}));
        // The last applier passed to ApplyFunction stays current after the walk returns.
        QCOMPARE(CoreFoundation::CurrentDictionaryApplier(), &applier);
        applier.values.clear();
        // With the recorded wrappers cleared, v has 1 from its own wrapper plus 2 from being the
        // value of both a and b.
        QCOMPARE(v.GetRetainCount(), 3);

        try {
            // A null applier raises, naming ApplyFunction.
            dictionary.ApplyFunction(nullptr, 0);
            QFAIL("no exception");
        } catch (const CFNilObjectException &e) {
            QCOMPARE(e.MethodName, QStringLiteral("ApplyFunction"));
        }
    }

    void nestedWalkGivesTheOuterWalkItsApplierBack()
    {
        const CFString a(QStringLiteral("a")), b(QStringLiteral("b")), v(QStringLiteral("v"));
        const CFDictionary outerDictionary({&a, &b}, {&v, &v});
        const CFDictionary innerDictionary({&v}, {&v});
        RecordingApplier outer;
        RecordingApplier inner;
        // Each of the outer walk's two entries starts an inner walk over one entry.
        outer.during = [&] { innerDictionary.ApplyFunction(&inner, 2); };
        outerDictionary.ApplyFunction(&outer, 1);
        QCOMPARE(outer.keys.size(), 2);
        // Two outer entries times one inner entry each gives 2 inner records.
        QCOMPARE(inner.keys.size(), 2);
        // The outer contexts stay 1 after each inner walk, so the outer applier and its context
        // are restored.
        QCOMPARE(outer.contexts, (QList<qint64>{1, 1}));
    }

    // An applier that throws on the first entry must not leave extra counts behind.
    void walkThatThrowsLeavesCountsAsTheyWere()
    {
        const CFString a(QStringLiteral("a")), v(QStringLiteral("v"));
        const CFDictionary dictionary({&a}, {&v});
        RecordingApplier applier;
        applier.during = [] { throw NilObjectException(); };
        QVERIFY_THROWS_EXCEPTION(NilObjectException, dictionary.ApplyFunction(&applier, 0));
        applier.values.clear();
        // After the recorded value is dropped, v and a each hold only their wrapper's count plus
        // the dictionary's.
        QCOMPARE(v.GetRetainCount(), 2);
        QCOMPARE(a.GetRetainCount(), 2);
    }

    void walkWithoutApplierMakesNoWrappers()
    {
        const CFString a(QStringLiteral("a"));
        // With no applier installed, the raw callback returns without wrapping key or value, so
        // the count stays 1.
        CoreFoundation::CustomDictionaryApplier(nullptr);
        CoreFoundation::DictionaryApplierFunction(a.Handle(), a.Handle(), nullptr);
        QCOMPARE(a.GetRetainCount(), 1);
    }

    // Parses an XML property list holding one key of each kind into a dictionary of matching
    // wrappers.
    void propertyListOfEveryKind()
    {
        const CFData data(
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                       "\t<key>name</key>\n\t<string>grid</string>\n"
                       "\t<key>size</key>\n\t<integer>-15</integer>\n"
                       "\t<key>ratio</key>\n\t<real>0.5</real>\n"
                       "\t<key>shown</key>\n\t<true/>\n"
                       "\t<key>hidden</key>\n\t<false/>\n"
                       "\t<key>saved</key>\n\t<date>2001-01-01T00:01:00Z</date>\n"
                       "\t<key>list</key>\n\t<array><integer>1</integer></array>\n"
                       "</dict>\n</plist>\n"));
        QString error;
        const auto root = std::dynamic_pointer_cast<CFDictionary>(data.CreateObjectFromPropertyList(error));
        // On failure, error carries the parser's message into the test output.
        QVERIFY2(root, qPrintable(error));
        QCOMPARE(root->Count(), 7);
        // Builds a fresh CFString key for each look-up; it is released when the lambda returns.
        const auto value = [&](const char *key) {
            const CFString k(QString::fromLatin1(key));
            return root->Value(&k);
        };
        QCOMPARE(text(value("name")), QStringLiteral("grid"));
        // The plist integer -15 reads back as the double -15.0.
        QCOMPARE(std::dynamic_pointer_cast<CFNumber>(value("size"))->Value(), -15.0);
        QCOMPARE(std::dynamic_pointer_cast<CFNumber>(value("ratio"))->Value(), 0.5);
        QCOMPARE(std::dynamic_pointer_cast<CFBoolean>(value("shown"))->Value(), true);
        QCOMPARE(std::dynamic_pointer_cast<CFBoolean>(value("hidden"))->Value(), false);
        // A date one minute after the reference moment gives 60 seconds.
        QCOMPARE(CFDateGetAbsoluteTimeOf(value("saved")), 60.0);
        QCOMPARE(std::dynamic_pointer_cast<CFArray>(value("list"))->Count(), 1);
    }

private:
    // Seconds between a CFDate and CFDate::ReferenceMoment, taken from the millisecond difference
    // divided by 1000, so 60000 ms gives 60.0; returns -1 when the object is not a CFDate.
    static double CFDateGetAbsoluteTimeOf(const std::shared_ptr<CFObject> &object)
    {
        const auto date = std::dynamic_pointer_cast<CFDate>(object);
        return date ? double(QDateTime(*date).toMSecsSinceEpoch() -
                             CFDate::ReferenceMoment().toMSecsSinceEpoch()) /
                          1000
                    : -1;
    }

    // Live-object count taken by init and checked by cleanup.
    CFIndex liveBefore = 0;
};

QTEST_GUILESS_MAIN(TestCFDictionary)
#include "tst_cfdictionary.moc"
