// The preferences store: defaults, kinds, window bounds, its messages, and its file.
#include "storage/XMLPreferences.h"

#include "PlistToString.h"
#include "ReadOnlyFolder.h"
#include "framework/MacFileCodes.h"
#include "framework/ScriptedPrompts.h"
#include "storage/XMLDictionary.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString typeMismatchK =
    QStringLiteral("Preferences Error!\n\nThis Key does not match the assigned Type!\nKey: k");

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString configPath(const QString &name)
{
    return QDir(configFolder()).filePath(name);
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

PlistDictRef loadFile(const QString &path)
{
    const PlistDictRef dict = PlistDict::create();
    return XMLDictionary::LoadXML(dict, path) ? dict : nullptr;
}

bool keepsFileCodes()
{
    const QString probe = configPath(QStringLiteral("codes-probe"));
    writeFile(probe, "x");
    const bool kept = MacFileCodes::set(probe, QStringLiteral("TEXT"), QString());
    QFile::remove(probe);
    return kept;
}

QByteArray plistFile(const QByteArray &entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           entries + "</dict>\n</plist>\n";
}

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT

private:
    ScriptedPrompts *prompts = nullptr;
    QString fileName;

    // A fresh preferences file for each test.
    void bindFresh()
    {
        fileName =
            QStringLiteral("prefs-%1-%2.plist")
                .arg(
                    QString::fromLatin1(QTest::currentTestFunction()),
                    QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        QFile::remove(configPath(fileName));
        QVERIFY(XMLPreferences::InitPrefFile(fileName));
    }

private slots:
    void init() { prompts = ScriptedPrompts::install(); }
    void cleanup() { Prompts::install(nullptr); }

    void firstRunWithoutFile();
    void valuesSurviveTheNextStart();
    void keysOfEarlierRunsStay();
    void kindMismatch_data();
    void kindMismatch();
    void noFileLocation();
    void writeFailure();
    void corruptedFile_data();
    void corruptedFile();
    void windowBounds();
    void windowBoundsReplacedWhole();
    void windowBoundsKeptAsGiven_data();
    void windowBoundsKeptAsGiven();
    void windowBoundsNotRead_data();
    void windowBoundsNotRead();
    void windowMessages();
};

void TestPreferences::firstRunWithoutFile()
{
    bindFresh();
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("pref_CW_size"), 15), 15);
    QCOMPARE(XMLPreferences::GetPrefString(QStringLiteral("grid_font"), QStringLiteral("helvetica")),
             QStringLiteral("helvetica"));
    QCOMPARE(XMLPreferences::GetPrefBoolean(QStringLiteral("alternateRowsAreColoured"), false), false);
    QVERIFY(XMLPreferences::prefs->isEmpty()); // defaults are not stored
    QVERIFY(!QFileInfo::exists(configPath(fileName)));

    XMLPreferences::SetPrefInteger(QStringLiteral("UboundRecentItems"), 0);
    XMLPreferences::WritePrefFile();
    QCOMPARE(readFile(configPath(fileName)),
             plistFile("\t<key>UboundRecentItems</key>\n\t<integer>0</integer>\n"));
    QCOMPARE(prompts->messages(), QStringList());
    QCOMPARE(QDir(configFolder())
                 .entryList({fileName + QStringLiteral("*"), QStringLiteral(".Temp*")},
                            QDir::Files | QDir::Hidden),
             QStringList{fileName});
    if (keepsFileCodes()) {
        QCOMPARE(MacFileCodes::type(configPath(fileName)), QStringLiteral("plist"));
        QCOMPARE(MacFileCodes::creator(configPath(fileName)), QStringLiteral("Tvln"));
    }
}

void TestPreferences::valuesSurviveTheNextStart()
{
    bindFresh();
    XMLPreferences::SetPrefString(QStringLiteral("fill_colour"), QStringLiteral("#112233"));
    XMLPreferences::SetPrefInteger(QStringLiteral("pref_CW_size"), 21);
    XMLPreferences::SetPrefInteger(QStringLiteral("negative"), -4);
    XMLPreferences::SetPrefBoolean(QStringLiteral("alternateRowsAreColoured"), true);
    XMLPreferences::SetPrefString(QStringLiteral("recentItem0"), QStringLiteral("line\rbreak & <markup>"));
    XMLPreferences::SetPrefInteger(QStringLiteral("pref_CW_size"), 23);
    XMLPreferences::WritePrefFile();

    QVERIFY(XMLPreferences::InitPrefFile(fileName));
    QCOMPARE(XMLPreferences::GetPrefString(QStringLiteral("fill_colour"), QStringLiteral("#E3B265")),
             QStringLiteral("#112233"));
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("pref_CW_size"), 15), 23);
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("negative"), 0), -4);
    QCOMPARE(XMLPreferences::GetPrefBoolean(QStringLiteral("alternateRowsAreColoured"), false), true);
    QCOMPARE(XMLPreferences::GetPrefString(QStringLiteral("recentItem0"), QString()),
             QStringLiteral("line\rbreak & <markup>"));
    QCOMPARE(XMLPreferences::prefs->keys(),
             (QStringList{QStringLiteral("fill_colour"), QStringLiteral("pref_CW_size"),
                          QStringLiteral("negative"), QStringLiteral("alternateRowsAreColoured"),
                          QStringLiteral("recentItem0")}));
    QCOMPARE(prompts->messages(), QStringList());
}

void TestPreferences::keysOfEarlierRunsStay()
{
    bindFresh();
    writeFile(configPath(fileName), plistFile("\t<key>recentItem7</key>\n\t<string>old</string>\n"
                                              "\t<key>colour</key>\n\t<real>2.5</real>\n"));
    QVERIFY(XMLPreferences::InitPrefFile(fileName));
    XMLPreferences::SetPrefInteger(QStringLiteral("UboundRecentItems"), 0);
    XMLPreferences::WritePrefFile();

    QCOMPARE(readFile(configPath(fileName)),
             plistFile(
                 "\t<key>recentItem7</key>\n\t<string>old</string>\n\t<key>colour</key>\n\t<real>2.5</real>\n"
                 "\t<key>UboundRecentItems</key>\n\t<integer>0</integer>\n"));
    QCOMPARE(prompts->messages(), QStringList());
}

void TestPreferences::kindMismatch_data()
{
    QTest::addColumn<QString>("stored"); // the kind the key was first given
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("result"); // what the operation gives, as text

    QTest::newRow("integer set as text") << "integer"
                                         << "setString"
                                         << "5";
    QTest::newRow("integer set as Boolean") << "integer"
                                            << "setBoolean"
                                            << "5";
    QTest::newRow("integer read as Boolean") << "integer"
                                             << "getBoolean"
                                             << "True";
    QTest::newRow("integer read as text") << "integer"
                                          << "getString"
                                          << "default";
    QTest::newRow("text set as integer") << "string"
                                         << "setInteger"
                                         << "x";
    QTest::newRow("text read as integer") << "string"
                                          << "getInteger"
                                          << "-1";
    QTest::newRow("Boolean read as text") << "boolean"
                                          << "getString"
                                          << "default";
    QTest::newRow("Boolean set as integer") << "boolean"
                                            << "setInteger"
                                            << "False";
}

void TestPreferences::kindMismatch()
{
    QFETCH(QString, stored);
    QFETCH(QString, operation);
    QFETCH(QString, result);

    bindFresh();
    const QString k = QStringLiteral("k");
    if (stored == QLatin1String("integer"))
        XMLPreferences::SetPrefInteger(k, 5);
    else if (stored == QLatin1String("string"))
        XMLPreferences::SetPrefString(k, QStringLiteral("x"));
    else
        XMLPreferences::SetPrefBoolean(k, false);
    const PlistValue before = XMLPreferences::prefs->value(k);

    QString got;
    if (operation == QLatin1String("setString"))
        XMLPreferences::SetPrefString(k, QStringLiteral("text"));
    else if (operation == QLatin1String("setBoolean"))
        XMLPreferences::SetPrefBoolean(k, true);
    else if (operation == QLatin1String("setInteger"))
        XMLPreferences::SetPrefInteger(k, 9);
    else if (operation == QLatin1String("getBoolean"))
        got = PlistValue(XMLPreferences::GetPrefBoolean(k, true)).toText();
    else if (operation == QLatin1String("getString"))
        got = XMLPreferences::GetPrefString(k, QStringLiteral("default"));
    else
        got = PlistValue(XMLPreferences::GetPrefInteger(k, -1)).toText();

    QCOMPARE(prompts->messages(), QStringList{typeMismatchK});
    QCOMPARE(XMLPreferences::prefs->value(k), before);
    if (operation.startsWith(QLatin1String("get")))
        QCOMPARE(got, result);
    else
        QCOMPARE(before.toText(), result);

    // The old value is what the file gets.
    XMLPreferences::WritePrefFile();
    const PlistDictRef written = loadFile(configPath(fileName));
    QVERIFY(written);
    QCOMPARE(written->value(k), before);
}

void TestPreferences::noFileLocation()
{
    bindFresh();
    XMLPreferences::SetPrefInteger(QStringLiteral("kept"), 1);
    QVERIFY(XMLPreferences::InitPrefFile(QStringLiteral("sub/folder.plist")));
    QVERIFY(XMLPreferences::InitPrefFile(QStringLiteral("..")));
    QCOMPARE(prompts->messages(), (QStringList{QStringLiteral("Error Creating Preferences File!!!\n\n"
                                                              "The FolderItem was NIL! <InitPrefFile>"),
                                               QStringLiteral("Error Creating Preferences File!!!\n\n"
                                                              "The FolderItem was NIL! <InitPrefFile>")}));
    // The store keeps its state.
    QCOMPARE(XMLPreferences::prefFile, configPath(fileName));
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("kept"), 0), 1);

    // An empty name does nothing at all.
    QVERIFY(XMLPreferences::InitPrefFile(QString()));
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("kept"), 0), 1);
    QCOMPARE(prompts->messages().size(), 2);
}

void TestPreferences::writeFailure()
{
    bindFresh();
    writeFile(configPath(fileName), plistFile("\t<key>a</key>\n\t<integer>1</integer>\n"));
    QVERIFY(XMLPreferences::InitPrefFile(fileName));
    XMLPreferences::SetPrefInteger(QStringLiteral("a"), 2);
    {
        ReadOnlyFolder readOnly(configFolder());
        if (!readOnly.isEffective())
            QSKIP("cannot make a folder read-only here");
        XMLPreferences::WritePrefFile();
    }
    QCOMPARE(prompts->messages(), QStringList{QStringLiteral("Error Creating Preferences File!!!\n\n"
                                                             "You must call InitPrefFile to initialize the "
                                                             "preferences first!")});
    QCOMPARE(readFile(configPath(fileName)), plistFile("\t<key>a</key>\n\t<integer>1</integer>\n"));
}

void TestPreferences::corruptedFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("truncated") << plistFile("\t<key>a</key>\n\t<integer>1</integer>\n").chopped(20);
    QTest::newRow("not XML") << QByteArray("grid_font = helvetica\n");
    QTest::newRow("XML but no property list") << QByteArray("<plist version=\"1.0\"><array/></plist>");
    QTest::newRow("empty") << QByteArray();
}

void TestPreferences::corruptedFile()
{
    QFETCH(QByteArray, content);
    bindFresh();
    QFile::remove(configPath(fileName + QStringLiteral(".bad")));
    writeFile(configPath(fileName), content);

    QVERIFY(XMLPreferences::InitPrefFile(fileName));
    QCOMPARE(prompts->messages(),
             QStringList{QStringLiteral("Error Parsing the Preference File!!\n\n"
                                        "The FolderItem used may not be the correct type of "
                                        "file!")});
    QVERIFY(XMLPreferences::prefs->isEmpty());
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("a"), 7), 7);
    XMLPreferences::SetPrefInteger(QStringLiteral("UboundRecentItems"), 0);
    XMLPreferences::WritePrefFile();

    // The unreadable file is kept beside the new one.
    QCOMPARE(readFile(configPath(fileName + QStringLiteral(".bad"))), content);
    QCOMPARE(readFile(configPath(fileName)),
             plistFile("\t<key>UboundRecentItems</key>\n\t<integer>0</integer>\n"));
    QCOMPARE(prompts->messages().size(), 1);

    // A later quit does not overwrite what was kept.
    XMLPreferences::SetPrefInteger(QStringLiteral("UboundRecentItems"), 1);
    XMLPreferences::WritePrefFile();
    QCOMPARE(readFile(configPath(fileName + QStringLiteral(".bad"))), content);
}

void TestPreferences::windowBounds()
{
    bindFresh();
    XMLPreferences::SetPrefWindow(QStringLiteral("words_window"), {100, 120, 300, 200});

    const PlistDictRef entry = XMLPreferences::prefs->value(QStringLiteral("words_window")).toDict();
    QVERIFY(entry);
    QCOMPARE(entry->keys(),
             (QStringList{QStringLiteral("words_window_WindowTop"), QStringLiteral("words_window_WindowLeft"),
                          QStringLiteral("words_window_WindowWidth"),
                          QStringLiteral("words_window_WindowHeight")}));
    QCOMPARE(entry->value(QStringLiteral("words_window_WindowTop")), PlistValue(120));
    QCOMPARE(entry->value(QStringLiteral("words_window_WindowLeft")), PlistValue(100));
    QCOMPARE(entry->value(QStringLiteral("words_window_WindowWidth")), PlistValue(300));
    QCOMPARE(entry->value(QStringLiteral("words_window_WindowHeight")), PlistValue(200));
    XMLPreferences::WritePrefFile();
    QCOMPARE(readFile(configPath(fileName)),
             plistFile("\t<key>words_window</key>\n\t<dict>\n"
                       "\t\t<key>words_window_WindowTop</key>\n\t\t<integer>120</integer>\n"
                       "\t\t<key>words_window_WindowLeft</key>\n\t\t<integer>100</integer>\n"
                       "\t\t<key>words_window_WindowWidth</key>\n\t\t<integer>300</integer>\n"
                       "\t\t<key>words_window_WindowHeight</key>\n\t\t<integer>200</integer>\n"
                       "\t</dict>\n"));

    QVERIFY(XMLPreferences::InitPrefFile(fileName));
    QCOMPARE(XMLPreferences::GetPrefWindow(QStringLiteral("words_window")),
             WindowBounds({100, 120, 300, 200}));
    QCOMPARE(prompts->messages(), QStringList());
}

void TestPreferences::windowBoundsReplacedWhole()
{
    bindFresh();
    XMLPreferences::prefs->insert(QStringLiteral("w"), PlistValue([] {
                                      const PlistDictRef d = PlistDict::create();
                                      d->insert(QStringLiteral("w_WindowTop"), PlistValue(1));
                                      d->insert(QStringLiteral("stray"), PlistValue(true));
                                      return d;
                                  }()));
    XMLPreferences::SetPrefInteger(QStringLiteral("after"), 1);
    XMLPreferences::SetPrefWindow(QStringLiteral("w"), {20, 30, 200, 100});

    const PlistDictRef entry = XMLPreferences::prefs->value(QStringLiteral("w")).toDict();
    QVERIFY(entry);
    QCOMPARE(entry->count(), 4);
    QVERIFY(!entry->contains(QStringLiteral("stray")));
    QCOMPARE(entry->value(QStringLiteral("w_WindowTop")), PlistValue(30));
    QCOMPARE(XMLPreferences::prefs->keys(), (QStringList{QStringLiteral("after"), QStringLiteral("w")}));
    QCOMPARE(prompts->messages(), QStringList());
}

void TestPreferences::windowBoundsKeptAsGiven_data()
{
    QTest::addColumn<WindowBounds>("bounds");
    // Placing bounds on a screen is the window's business: the store keeps what it is given.
    QTest::newRow("far right and below") << WindowBounds{50000, 40000, 300, 200};
    QTest::newRow("left of and above the origin") << WindowBounds{-5000, -3000, 300, 200};
    QTest::newRow("empty") << WindowBounds{0, 0, 0, 0};
}

void TestPreferences::windowBoundsKeptAsGiven()
{
    QFETCH(WindowBounds, bounds);
    bindFresh();
    XMLPreferences::SetPrefWindow(QStringLiteral("w"), bounds);
    XMLPreferences::WritePrefFile();
    QVERIFY(XMLPreferences::InitPrefFile(fileName));
    QCOMPARE(XMLPreferences::GetPrefWindow(QStringLiteral("w")), bounds);
    QCOMPARE(prompts->messages(), QStringList());
}

void TestPreferences::windowBoundsNotRead_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("integer under the key")
        << QByteArray("<integer>5</integer>")
        << QStringList{QStringLiteral("Preferences Error!\n\n"
                                      "This Key does not match the assigned "
                                      "Type!\nKey: w")};
    QTest::newRow("text under the key") << QByteArray("<string>5</string>")
                                        << QStringList{QStringLiteral("Preferences Error!\n\n"
                                                                      "This Key does not match the assigned "
                                                                      "Type!\nKey: w")};
    QTest::newRow("array under the key")
        << QByteArray("<array><integer>1</integer></array>") << QStringList();
    QTest::newRow("data under the key") << QByteArray("<data>AAAA</data>") << QStringList();
    QTest::newRow("a bound missing") << QByteArray("<dict><key>w_WindowTop</key><integer>1</integer>"
                                                   "<key>w_WindowLeft</key><integer>1</integer>"
                                                   "<key>w_WindowWidth</key><integer>100</integer></dict>")
                                     << QStringList();
    QTest::newRow("a bound of another kind")
        << QByteArray("<dict><key>w_WindowTop</key><true/>"
                      "<key>w_WindowLeft</key><integer>1</integer>"
                      "<key>w_WindowWidth</key><integer>100</integer>"
                      "<key>w_WindowHeight</key><integer>100</integer></dict>")
        << QStringList();
}

void TestPreferences::windowBoundsNotRead()
{
    QFETCH(QByteArray, entry);
    QFETCH(QStringList, messages);

    bindFresh();
    writeFile(configPath(fileName), "<plist version=\"1.0\"><dict><key>w</key>" + entry + "</dict></plist>");
    QVERIFY(XMLPreferences::InitPrefFile(fileName));
    QCOMPARE(XMLPreferences::GetPrefWindow(QStringLiteral("w")), std::nullopt);
    QCOMPARE(XMLPreferences::GetPrefWindow(QStringLiteral("absent")), std::nullopt);
    QCOMPARE(prompts->messages(), messages);
}

void TestPreferences::windowMessages()
{
    bindFresh();
    XMLPreferences::SetPrefString(QStringLiteral("w"), QStringLiteral("text"));
    XMLPreferences::SetPrefBoolean(QStringLiteral("b"), true);
    XMLPreferences::SetPrefWindow(QStringLiteral("w"), {1, 2, 3, 4});
    XMLPreferences::SetPrefWindow(QStringLiteral("b"), {1, 2, 3, 4});
    QCOMPARE(prompts->messages(),
             (QStringList{QStringLiteral("Error!\n\nThis Key is not a Window!\nVarType: 8"),
                          QStringLiteral("Error!\n\nThis Key is not a Window!\nVarType: 11")}));
    QCOMPARE(XMLPreferences::prefs->value(QStringLiteral("w")), PlistValue("text"));
    QCOMPARE(XMLPreferences::prefs->value(QStringLiteral("b")), PlistValue(true));
}

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
