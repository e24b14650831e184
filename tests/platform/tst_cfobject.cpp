/*
 * Tests the CFObject base and CoreFoundation::CreateObjectFromReference. The retain flag passed
 * with a handle decides whether a wrapper takes a count of its own or adopts the caller's.
 * Destructor gives that count back once, and any later use of the wrapper or of a dead handle
 * raises CFNilObjectException naming the method and class. Other tests check that handles are
 * never reused, that equality and hashing go by content, that the factory picks the wrapper class
 * for each kind, and that the shared callback records treat a zero handle as nothing.
 */
#include "platform/CFArray.h"
#include "platform/CFArrayRuntime.h"
#include "platform/CFBoolean.h"
#include "platform/CFBundle.h"
#include "platform/CFBundleRuntime.h"
#include "platform/CFData.h"
#include "platform/CFDate.h"
#include "platform/CFDictionary.h"
#include "platform/CFException.h"
#include "platform/CFMutableArray.h"
#include "platform/CFMutableDictionary.h"
#include "platform/CFNumber.h"
#include "platform/CFString.h"
#include "platform/CFStringRuntime.h"
#include "platform/CFURL.h"
#include "platform/CoreFoundation.h"
#include "platform/PlatformEvents.h"

#include <QSet>
#include <QTest>

// Counts, ownership and handle checks of the object base and its factory.
class TestCFObject : public QObject
{
    Q_OBJECT

private slots:
    // The program's own bundle and what it read live for the whole run.
    void initTestCase() { QVERIFY(CFBundleGetMainBundle() != 0); }
    void init() { liveBefore = CFRuntimeLiveObjectCount(); }
    // Fails any test that leaves an object alive; the main bundle from initTestCase is already in
    // the snapshot.
    void cleanup() { QCOMPARE(CFRuntimeLiveObjectCount(), liveBefore); }

    // A zero handle is refused in the constructor, and the exception names Constructor and
    // CFObject.
    void constructorOfZeroRaisesAndRetainsNothing()
    {
        try {
            CFObject object(0, true);
            QFAIL("no exception");
        } catch (const CFNilObjectException &e) {
            QCOMPARE(e.MethodName, QStringLiteral("Constructor"));
            QCOMPARE(e.ClassName, QStringLiteral("CFObject"));
        }
    }

    void retainTakesACountOfItsOwn()
    {
        // A freshly created string starts with one count, owned by this test.
        const CFTypeRef ref = CFStringCreateWithQString(QStringLiteral("abc"));
        QCOMPARE(CFGetRetainCount(ref), 1);
        {
            // With true, the wrapper retains (1 + 1 = 2) and releases on destruction.
            CFObject wrapper(ref, true);
            QCOMPARE(wrapper.GetRetainCount(), 2);
        }
        QCOMPARE(CFGetRetainCount(ref), 1);
        {
            // With false, the wrapper adopts the creation count, so its destruction frees the
            // object.
            CFObject adopted(ref, false);
            QCOMPARE(adopted.GetRetainCount(), 1);
        }
        QVERIFY(!CFRuntimeIsLive(ref));
    }

    void explicitDestructorReleasesOnce()
    {
        const CFTypeRef ref = CFStringCreateWithQString(QStringLiteral("abc"));
        // The extra count makes up for the one the adopting wrapper gives back.
        CFRetain(ref);
        {
            CFObject wrapper(ref, false);
            wrapper.Destructor();
            QCOMPARE(CFGetRetainCount(ref), 1);
            // A second Destructor, and the destructor at scope end, release nothing more.
            wrapper.Destructor();
            QCOMPARE(CFGetRetainCount(ref), 1);
        }
        QCOMPARE(CFGetRetainCount(ref), 1);
        CFRelease(ref);
    }

    void releasedWrapperCannotBeUsed()
    {
        CFString string(QStringLiteral("abc"));
        string.Destructor();
        QVERIFY_THROWS_EXCEPTION(CFNilObjectException, string.Length());
        QVERIFY_THROWS_EXCEPTION(CFNilObjectException, string.Value());
        QVERIFY_THROWS_EXCEPTION(CFNilObjectException, string.GetRetainCount());
    }

    void deadHandleIsRefusedInsteadOfRead()
    {
        // Two wrappers that both believe they own the one count: the second finds the object gone.
        const CFTypeRef ref = CFStringCreateWithQString(QStringLiteral("abc"));
        CFString first(ref, false);
        CFString second(ref, false);
        first.Destructor();
        QVERIFY(!CFRuntimeIsLive(ref));
        try {
            // The second wrapper finds the object dead and raises, naming Value and CFString,
            // instead of reading it.
            second.Value();
            QFAIL("no exception");
        } catch (const CFNilObjectException &e) {
            QCOMPARE(e.MethodName, QStringLiteral("Value"));
            QCOMPARE(e.ClassName, QStringLiteral("CFString"));
        }
        // Wrapping a dead handle with retain is refused the same way.
        QVERIFY_THROWS_EXCEPTION(CFNilObjectException, CFString(ref, true));
    }

    // Keeps the first of 1000 strings alive and releases the rest, then checks that a new handle
    // created after first is released repeats none seen before.
    void handlesAreNeverReused()
    {
        QSet<CFTypeRef> seen;
        CFTypeRef first = 0;
        for (int i = 0; i < 1000; ++i) {
            const CFTypeRef ref = CFStringCreateWithQString(QString::number(i));
            QVERIFY(!seen.contains(ref));
            seen.insert(ref);
            if (i == 0)
                first = ref;
            else
                CFRelease(ref);
        }
        CFRelease(first);
        const CFTypeRef later = CFStringCreateWithQString(QStringLiteral("later"));
        QVERIFY(!seen.contains(later));
        QVERIFY(!CFRuntimeIsLive(first));
        // A dead handle reports a count of 0 instead of raising.
        QCOMPARE(CFGetRetainCount(first), 0);
        CFRelease(later);
    }

    void equalsComparesContent()
    {
        const CFString a(QStringLiteral("same"));
        const CFString b(QStringLiteral("same"));
        const CFString c(QStringLiteral("other"));
        // Two strings with the same text have different handles yet compare equal.
        QVERIFY(a.Handle() != b.Handle());
        QVERIFY(a.Equals(&b));
        QVERIFY(!a.Equals(&c));
        QVERIFY_THROWS_EXCEPTION(NilObjectException, a.Equals(nullptr));
    }

    void wrappingAnotherKindRaises()
    {
        const CFMutableArray array;
        // A failed wrap of the wrong kind leaves the array's count at 1.
        QVERIFY_THROWS_EXCEPTION(CFTypeException, CFString(array.Handle(), true));
        QCOMPARE(array.GetRetainCount(), 1);
        const CFString immutable(QStringLiteral("x"));
        // An immutable object cannot be wrapped as its mutable kind.
        QVERIFY_THROWS_EXCEPTION(CFTypeException, CFMutableArray(immutable.Handle(), true));
    }

    void factoryMakesTheWrapperOfTheKind()
    {
        // A zero handle gives an empty pointer, not an exception.
        QVERIFY(!CoreFoundation::CreateObjectFromReference(0, true));

        const CFMutableArray mutableArray;
        const auto array = CoreFoundation::CreateObjectFromReference(mutableArray.Handle(), true);
        QVERIFY(std::dynamic_pointer_cast<CFArray>(array));
        // A mutable array comes back as a plain CFArray wrapper.
        QVERIFY(!std::dynamic_pointer_cast<CFMutableArray>(array));
        QCOMPARE(mutableArray.GetRetainCount(), 2);

        // With false, the wrapper adopts the creation count and releases it when string goes out
        // of scope.
        const auto string = CoreFoundation::CreateObjectFromReference(CFStringCreateWithQString("t"), false);
        QVERIFY(std::dynamic_pointer_cast<CFString>(string));
        QCOMPARE(string->GetRetainCount(), 1);

        const CFData data(QByteArray("xy"));
        QVERIFY(std::dynamic_pointer_cast<CFData>(
            CoreFoundation::CreateObjectFromReference(data.Handle(), true)));
        // The factory's wrapper was a temporary and has already released its count.
        QCOMPARE(data.GetRetainCount(), 1);
    }

    void factoryRefusesDeadAndUnknownReferences()
    {
        const CFTypeRef dead = CFStringCreateWithQString(QStringLiteral("gone"));
        CFRelease(dead);
        // A released handle raises CFNilObjectException.
        QVERIFY_THROWS_EXCEPTION(CFNilObjectException, CoreFoundation::CreateObjectFromReference(dead, true));

        // The factory does not wrap an event handle: it raises CFTypeException without taking or
        // dropping a count.
        const CFTypeRef event = CreateEvent(kEventClassToolbar, 1);
        try {
            CoreFoundation::CreateObjectFromReference(event, true);
            QFAIL("no exception");
        } catch (const CFTypeException &e) {
            QCOMPARE(e.MethodName, QStringLiteral("CreateObjectFromReference"));
        }
        QCOMPARE(CFGetRetainCount(event), 1);
        CFRelease(event);
    }

    void factoryWrapsEveryKind_data()
    {
        QTest::addColumn<QString>("kind");
        // Each row is named by the kind it builds.
        for (const char *kind : {"string", "data", "Boolean", "URL", "bundle", "number", "date", "array",
                                 "dictionary", "mutable dictionary"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void factoryWrapsEveryKind()
    {
        QFETCH(QString, kind);
        std::unique_ptr<CFObject> object;
        if (kind == QLatin1String("string"))
            object = std::make_unique<CFString>(QStringLiteral("s"));
        else if (kind == QLatin1String("data"))
            object = std::make_unique<CFData>(QByteArray("d"));
        else if (kind == QLatin1String("Boolean"))
            object = std::make_unique<CFBoolean>(true);
        else if (kind == QLatin1String("URL"))
            object = std::make_unique<CFURL>(QStringLiteral("/tmp"), 0, true);
        else if (kind == QLatin1String("bundle"))
            object = std::make_unique<CFBundle>();
        else if (kind == QLatin1String("number"))
            object = std::make_unique<CFNumber>(1.0);
        else if (kind == QLatin1String("date"))
            object = std::make_unique<CFDate>(QDateTime::currentDateTimeUtc());
        else if (kind == QLatin1String("array"))
            object = std::make_unique<CFArray>();
        else if (kind == QLatin1String("dictionary"))
            object = std::make_unique<CFDictionary>(QList<const CFObject *>{}, QList<const CFObject *>{});
        else
            object = std::make_unique<CFMutableDictionary>();
        const CFIndex count = object->GetRetainCount();
        const auto wrapper = CoreFoundation::CreateObjectFromReference(object->Handle(), true);
        QVERIFY(wrapper);
        QCOMPARE(wrapper->Handle(), object->Handle());
        // A mutable dictionary comes back as a CFDictionary; every other kind comes back as its
        // own class.
        QCOMPARE(typeid(*wrapper).name(), kind == QLatin1String("mutable dictionary")
                                              ? typeid(CFDictionary).name()
                                              : typeid(*object).name());
        // Immortal objects keep their count; all others gain one while the wrapper lives.
        const bool immortal = kind == QLatin1String("Boolean") || kind == QLatin1String("bundle");
        // Both counts are read while the factory's wrapper is alive.
        QCOMPARE(object->GetRetainCount(), immortal ? count : count + 1);
    }

    void dictionaryCallbacksHashByContent()
    {
        // Each getter returns the same callback record on every call.
        QCOMPARE(CoreFoundation::DictionaryKeyCallbacks(), CoreFoundation::DictionaryKeyCallbacks());
        QCOMPARE(CoreFoundation::DictionaryValueCallbacks(), CoreFoundation::DictionaryValueCallbacks());
        // A zero handle hashes to 0, and equal content gives equal hashes across distinct handles.
        QCOMPARE(CoreFoundation::HashCallback(0), std::size_t(0));
        const CFString a(QStringLiteral("same"));
        const CFString b(QStringLiteral("same"));
        QCOMPARE(CoreFoundation::HashCallback(a.Handle()), CoreFoundation::HashCallback(b.Handle()));
        QVERIFY(CoreFoundation::DictionaryKeyCallbacks()->hash == &CoreFoundation::HashCallback);
        QVERIFY(CoreFoundation::GetDictionaryApplierFunction() == &CoreFoundation::DictionaryApplierFunction);
    }

    void callbacksAreOneRecordAndIgnoreZero()
    {
        QCOMPARE(CoreFoundation::ArrayCallbacks(), CoreFoundation::ArrayCallbacks());
        // Retain and copy-description of zero return zero, and release of zero returns without
        // raising.
        QCOMPARE(CoreFoundation::RetainCallback(nullptr, 0), CFTypeRef(0));
        QCOMPARE(CoreFoundation::CopyDescriptionCallback(0), CFTypeRef(0));
        CoreFoundation::ReleaseCallback(nullptr, 0);
    }

private:
    CFIndex liveBefore = 0;
};

QTEST_GUILESS_MAIN(TestCFObject)
#include "tst_cfobject.moc"
