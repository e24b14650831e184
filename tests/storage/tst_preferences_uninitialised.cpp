// The preferences store before InitPrefFile has bound it: each call fails as not bound and does nothing.
// A process of its own, since nothing else may have bound the store.
#include "storage/XMLPreferences.h"

#include "PrefStatusToString.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

using XMLPreferences::PrefError;
using XMLPreferences::PrefStatus;

// QTest runs these slots in the order declared, so bindingEndsIt must stay last: it binds the
// store, and the two slots before it expect it unbound.
class TestPreferencesUninitialised : public QObject
{
    Q_OBJECT

private slots:
    void everyCallFails();
    void namesThatBindNothing();
    void bindingEndsIt();
};

void TestPreferencesUninitialised::everyCallFails()
{
    // The status every call on the unbound store is expected to return: NotInitialized, with an
    // empty string and a zero.
    const PrefStatus notBound{PrefError::NotInitialized, QString(), 0};

    // Each getter still hands back the default it was given as its value, next to the failing
    // status; the window getter takes no default and gives std::nullopt.
    const auto font = XMLPreferences::GetPrefString(QStringLiteral("grid_font"), QStringLiteral("helvetica"));
    const auto size = XMLPreferences::GetPrefInteger(QStringLiteral("pref_CW_size"), 15);
    const auto flag = XMLPreferences::GetPrefBoolean(QStringLiteral("b"), true);
    const auto bounds = XMLPreferences::GetPrefWindow(QStringLiteral("w"));
    QCOMPARE(font.value, QStringLiteral("helvetica"));
    QCOMPARE(size.value, 15);
    QCOMPARE(flag.value, true);
    QCOMPARE(bounds.value, std::nullopt);
    // Nine statuses, from the four getters, the four setters and the write, each compared with
    // notBound in this order.
    const QList<PrefStatus> statuses{font.status,
                                     size.status,
                                     flag.status,
                                     XMLPreferences::SetPrefString(QStringLiteral("s"), QStringLiteral("x")),
                                     XMLPreferences::SetPrefInteger(QStringLiteral("i"), 1),
                                     XMLPreferences::SetPrefBoolean(QStringLiteral("b"), false),
                                     bounds.status,
                                     XMLPreferences::SetPrefWindow(QStringLiteral("w"), {10, 20, 100, 50}),
                                     XMLPreferences::WritePrefFile()};
    QCOMPARE(statuses, QList<PrefStatus>(9, notBound));

    // The failed calls must leave nothing behind: no store object, and no file, hidden ones
    // included, in the generic config folder.
    QVERIFY(!XMLPreferences::prefs);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestPreferencesUninitialised::namesThatBindNothing()
{
    // An empty name reports no error yet binds nothing, as the getter below still fails as not
    // bound; a name with a folder part fails with NoFileLocation.
    QCOMPARE(XMLPreferences::InitPrefFile(QString()), PrefStatus());
    QCOMPARE(XMLPreferences::InitPrefFile(QStringLiteral("a/b.plist")),
             (PrefStatus{PrefError::NoFileLocation, QString(), 0}));
    const auto size = XMLPreferences::GetPrefInteger(QStringLiteral("pref_CW_size"), 15);
    QCOMPARE(size.value, 15);
    QCOMPARE(size.status, (PrefStatus{PrefError::NotInitialized, QString(), 0}));
}

void TestPreferencesUninitialised::bindingEndsIt()
{
    // A bare file name binds the store to that name inside the generic config location, which
    // prefFile then holds as a full path.
    QCOMPARE(XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")), PrefStatus());
    QCOMPARE(XMLPreferences::prefFile,
             QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                 .filePath(QStringLiteral("Tavelinprefs.plist")));
    // Once bound, a key that is absent still yields the given default (15 here), but now with an
    // all-default status.
    const auto size = XMLPreferences::GetPrefInteger(QStringLiteral("pref_CW_size"), 15);
    QCOMPARE(size.value, 15);
    QCOMPARE(size.status, PrefStatus());
}

QTEST_GUILESS_MAIN(TestPreferencesUninitialised)
#include "tst_preferences_uninitialised.moc"
