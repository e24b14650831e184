// The preferences store before InitPrefFile has bound it: each call shows one message and does nothing.
// A process of its own, since the store cannot be unbound.
#include "storage/XMLPreferences.h"

#include "framework/ScriptedPrompts.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString notInitialised =
    QStringLiteral("Error Creating Preferences File!!!\n\n"
                   "You must call InitPrefFile() to initialize the preferences first!");

} // namespace

class TestPreferencesUninitialised : public QObject
{
    Q_OBJECT

private slots:
    void everyCallShowsTheMessageOnce();
    void namesThatBindNothing();
    void bindingEndsIt();
};

void TestPreferencesUninitialised::everyCallShowsTheMessageOnce()
{
    ScriptedPrompts *prompts = ScriptedPrompts::install();

    QCOMPARE(XMLPreferences::GetPrefString(QStringLiteral("grid_font"), QStringLiteral("helvetica")),
             QStringLiteral("helvetica"));
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("pref_CW_size"), 15), 15);
    QCOMPARE(XMLPreferences::GetPrefBoolean(QStringLiteral("b"), true), true);
    XMLPreferences::SetPrefString(QStringLiteral("s"), QStringLiteral("x"));
    XMLPreferences::SetPrefInteger(QStringLiteral("i"), 1);
    XMLPreferences::SetPrefBoolean(QStringLiteral("b"), false);
    QCOMPARE(XMLPreferences::GetPrefWindow(QStringLiteral("w")), std::nullopt);
    XMLPreferences::SetPrefWindow(QStringLiteral("w"), {10, 20, 100, 50});
    XMLPreferences::WritePrefFile();

    QCOMPARE(prompts->messages(), QStringList(9, notInitialised));
    QVERIFY(!XMLPreferences::prefs);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestPreferencesUninitialised::namesThatBindNothing()
{
    ScriptedPrompts *prompts = ScriptedPrompts::install();
    QVERIFY(XMLPreferences::InitPrefFile(QString()));
    QCOMPARE(prompts->messages(), QStringList());
    QVERIFY(XMLPreferences::InitPrefFile(QStringLiteral("a/b.plist")));
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("pref_CW_size"), 15), 15);
    QCOMPARE(prompts->messages(), (QStringList{QStringLiteral("Error Creating Preferences File!!!\n\n"
                                                              "The FolderItem was NIL! <InitPrefFile>"),
                                               notInitialised}));
}

void TestPreferencesUninitialised::bindingEndsIt()
{
    ScriptedPrompts *prompts = ScriptedPrompts::install();
    QVERIFY(XMLPreferences::InitPrefFile(QStringLiteral("Tavelinprefs.plist")));
    QCOMPARE(XMLPreferences::prefFile,
             QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                 .filePath(QStringLiteral("Tavelinprefs.plist")));
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("pref_CW_size"), 15), 15);
    QCOMPARE(prompts->messages(), QStringList());
}

QTEST_MAIN(TestPreferencesUninitialised)
#include "tst_preferences_uninitialised.moc"
