// The preferences store: defaults, kinds, window bounds, the failures it returns, and its file.
#include "storage/XMLPreferences.h"

#include "HostileFiles.h"
#include "PlistFiles.h"
#include "PlistToString.h"
#include "PrefStatusToString.h"
#include "ReadOnlyFolder.h"
#include "SizedTexts.h"
#include "TestFiles.h"
#include "framework/BoundedFile.h"
#include "framework/MacFileCodes.h"
#include "storage/PlistLimits.h"
#include "storage/XMLDictionary.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Runs the XMLPreferences store through its public calls and checks their results. InitPrefFile
// binds a file name under the generic config folder and loads that file. The Get and Set calls
// read and change the shared prefs dictionary, WritePrefFile writes it back, and StatusMessage
// turns a PrefStatus into text. Each test starts with bindFresh, so it works on its own file named
// after the test and row. Checks cover the returned status, the store's shared state (prefs,
// prefFile) and the bytes and inodes on disk. The metatype declaration lets HostileFiles::Kind be
// a QTest data column.
Q_DECLARE_METATYPE(HostileFiles::Kind)

using XMLPreferences::PrefError;
using XMLPreferences::PrefStatus;

namespace {

// A default-constructed status, which every check of a successful call compares against.
const PrefStatus ok;

// Builds an expected failure with its fields in the order error, key, kind code, detail. The
// defaults are empty or zero, so a comparison also demands that the unnamed fields are empty.
PrefStatus failed(PrefError error, const QString &key = QString(), int kindCode = 0,
                  const QString &detail = QString())
{
    return {error, key, kindCode, detail};
}

QString configFolder()
{
    // The folder InitPrefFile resolves bare names against, as noFileLocation and corruptedFile
    // show by comparing prefFile with configPath(fileName).
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString configPath(const QString &name)
{
    // A name with a folder part would give a nested path here, but InitPrefFile refuses such
    // names, as noFileLocation checks.
    return QDir(configFolder()).filePath(name);
}

PlistDictRef loadFile(const QString &path)
{
    // Loads a file into a new dictionary without touching the store, so tests can inspect what
    // WritePrefFile wrote without rebinding.
    const PlistDictRef dict = PlistDict::create();
    // Null when LoadXML fails; callers check the result with QVERIFY before using it.
    return XMLDictionary::LoadXML(dict, path) ? dict : nullptr;
}

bool keepsFileCodes()
{
    // Checks whether this file system keeps type and creator codes by setting one on a scratch
    // file. The result is false if the scratch file cannot be written or the code is not kept.
    const QString probe = configPath(QStringLiteral("codes-probe"));
    if (!TestFiles::writeFile(probe, "x"))
        return false;
    const bool kept = MacFileCodes::set(probe, QStringLiteral("TEXT"), QString());
    // The scratch file is removed before returning, whatever set returned, so it never shows up in
    // the folder listing that firstRunWithoutFile checks.
    QFile::remove(probe);
    return kept;
}

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT

private:
    // The bare name bindFresh chose; test bodies use it to build paths and to rebind the store, as
    // the next start would.
    QString fileName;

    // A fresh preferences file for each test.
    void bindFresh()
    {
        // Built from the test function and the data tag, with spaces in the tag turned into
        // underscores. For example, test corruptedFile with row "not XML" gives
        // "prefs-corruptedFile-not_XML.plist". Slashes are not replaced, so row names must not
        // contain them.
        fileName =
            QStringLiteral("prefs-%1-%2.plist")
                .arg(
                    QString::fromLatin1(QTest::currentTestFunction()),
                    QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        // Removes what an earlier run left, so InitPrefFile finds no file and returns ok with an
        // empty store.
        QFile::remove(configPath(fileName));
        QCOMPARE(XMLPreferences::InitPrefFile(fileName), ok);
    }

private slots:
    void firstRunWithoutFile();
    void valuesSurviveTheNextStart();
    void keysOfEarlierRunsStay();
    // Each _data slot supplies the rows QTest runs its namesake with; the row tag also becomes
    // part of the file name through bindFresh.
    void kindMismatch_data();
    void kindMismatch();
    void noFileLocation();
    void writeFailure();
    void aFileTheNextStartWouldRefuseIsNotWritten_data();
    void aFileTheNextStartWouldRefuseIsNotWritten();
    void corruptedFile_data();
    void corruptedFile();
    void fileThatIsNoFile_data();
    void fileThatIsNoFile();
    void unreadableItemIsMovedAside_data();
    void unreadableItemIsMovedAside();
    void keptFilesAreNeverReplaced_data();
    void keptFilesAreNeverReplaced();
    void windowBounds();
    void windowBoundsReplacedWhole();
    void windowBoundsKeptAsGiven_data();
    void windowBoundsKeptAsGiven();
    void windowBoundsNotRead_data();
    void windowBoundsNotRead();
    void windowFailures();
    void statusMessages_data();
    void statusMessages();
};

// A store bound to a missing file returns defaults until something is set, and creates the file
// only on WritePrefFile.
void TestPreferences::firstRunWithoutFile()
{
    bindFresh();
    // The default comes back unchanged when the key is absent.
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("pref_CW_size"), 15).value, 15);
    QCOMPARE(XMLPreferences::GetPrefString(QStringLiteral("grid_font"), QStringLiteral("helvetica")).value,
             QStringLiteral("helvetica"));
    const XMLPreferences::PrefRead<bool> absent =
        XMLPreferences::GetPrefBoolean(QStringLiteral("alternateRowsAreColoured"), false);
    QCOMPARE(absent.value, false);
    QCOMPARE(absent.status, ok);
    QVERIFY(XMLPreferences::prefs->isEmpty()); // defaults are not stored
    // Binding alone creates no file.
    QVERIFY(!QFileInfo::exists(configPath(fileName)));

    // A zero value is still stored and written, unlike a getter's default.
    QCOMPARE(XMLPreferences::SetPrefInteger(QStringLiteral("UboundRecentItems"), 0), ok);
    QCOMPARE(XMLPreferences::WritePrefFile(), ok);
    QCOMPARE(TestFiles::readFile(configPath(fileName)),
             PlistFiles::written("\t<key>UboundRecentItems</key>\n\t<integer>0</integer>\n"));
    // After the write, only the preferences file itself is left in the folder: no ".Temp" file and
    // no extra file starting with the same name. QDir::Hidden is needed because names starting
    // with a dot are hidden on Unix.
    QCOMPARE(QDir(configFolder())
                 .entryList({fileName + QStringLiteral("*"), QStringLiteral(".Temp*")},
                            QDir::Files | QDir::Hidden),
             QStringList{fileName});
    // Type and creator are checked only where the file system keeps them, so the test does not
    // fail on others.
    if (keepsFileCodes()) {
        QCOMPARE(MacFileCodes::type(configPath(fileName)), QStringLiteral("plist"));
        QCOMPARE(MacFileCodes::creator(configPath(fileName)), QStringLiteral("Tvln"));
    }
}

void TestPreferences::valuesSurviveTheNextStart()
{
    bindFresh();
    // pref_CW_size is set twice, 21 and then 23, so six calls give six statuses.
    const QList<PrefStatus> set{
        XMLPreferences::SetPrefString(QStringLiteral("fill_colour"), QStringLiteral("#112233")),
        XMLPreferences::SetPrefInteger(QStringLiteral("pref_CW_size"), 21),
        XMLPreferences::SetPrefInteger(QStringLiteral("negative"), -4),
        XMLPreferences::SetPrefBoolean(QStringLiteral("alternateRowsAreColoured"), true),
        XMLPreferences::SetPrefString(QStringLiteral("recentItem0"),
                                      QStringLiteral("line\rbreak & <markup>")),
        XMLPreferences::SetPrefInteger(QStringLiteral("pref_CW_size"), 23)};
    QCOMPARE(set, QList<PrefStatus>(6, ok));
    QCOMPARE(XMLPreferences::WritePrefFile(), ok);

    // Binding the same name again reloads the file from disk, as the next start would.
    QCOMPARE(XMLPreferences::InitPrefFile(fileName), ok);
    QCOMPARE(XMLPreferences::GetPrefString(QStringLiteral("fill_colour"), QStringLiteral("#E3B265")).value,
             QStringLiteral("#112233"));
    const XMLPreferences::PrefRead<qint32> size =
        XMLPreferences::GetPrefInteger(QStringLiteral("pref_CW_size"), 15);
    // The later set wins: 23, not 21.
    QCOMPARE(size.value, 23);
    QCOMPARE(size.status, ok);
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("negative"), 0).value, -4);
    QCOMPARE(XMLPreferences::GetPrefBoolean(QStringLiteral("alternateRowsAreColoured"), false).value, true);
    // A carriage return, an ampersand and angle brackets come back unchanged, so the file's
    // escaping round-trips them.
    QCOMPARE(XMLPreferences::GetPrefString(QStringLiteral("recentItem0"), QString()).value,
             QStringLiteral("line\rbreak & <markup>"));
    // Keys keep the order they were first set in. pref_CW_size stays second although it was set
    // again last, so re-setting a key does not move it to the end.
    QCOMPARE(XMLPreferences::prefs->keys(),
             (QStringList{QStringLiteral("fill_colour"), QStringLiteral("pref_CW_size"),
                          QStringLiteral("negative"), QStringLiteral("alternateRowsAreColoured"),
                          QStringLiteral("recentItem0")}));
}

void TestPreferences::keysOfEarlierRunsStay()
{
    bindFresh();
    // Writes a file before binding that holds a real value, a kind the store has no setter for, to
    // show that unknown keys and kinds survive a write.
    QVERIFY(TestFiles::writeFile(configPath(fileName),
                                 PlistFiles::written("\t<key>recentItem7</key>\n\t<string>old</string>\n"
                                                     "\t<key>colour</key>\n\t<real>2.5</real>\n")));
    QCOMPARE(XMLPreferences::InitPrefFile(fileName), ok);
    QCOMPARE(XMLPreferences::SetPrefInteger(QStringLiteral("UboundRecentItems"), 0), ok);
    QCOMPARE(XMLPreferences::WritePrefFile(), ok);

    // The earlier keys stay in their order, with their values, and the new key is added after
    // them.
    QCOMPARE(TestFiles::readFile(configPath(fileName)),
             PlistFiles::written(
                 "\t<key>recentItem7</key>\n\t<string>old</string>\n\t<key>colour</key>\n\t<real>2.5</real>\n"
                 "\t<key>UboundRecentItems</key>\n\t<integer>0</integer>\n"));
}

// For setter rows the result is the first stored value, unchanged (5, "x", False). For getter rows
// it is the getter's own default (true, "default", -1), written as text.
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
    // The first set gives the key a known kind and value: 5, "x" or false.
    PrefStatus first;
    if (stored == QLatin1String("integer"))
        first = XMLPreferences::SetPrefInteger(k, 5);
    else if (stored == QLatin1String("string"))
        first = XMLPreferences::SetPrefString(k, QStringLiteral("x"));
    else
        first = XMLPreferences::SetPrefBoolean(k, false);
    QCOMPARE(first, ok);
    // Snapshot of the stored value, to compare with after the mismatching call.
    const PlistValue before = XMLPreferences::prefs->value(k);

    QString got;
    PrefStatus status;
    if (operation == QLatin1String("setString")) {
        status = XMLPreferences::SetPrefString(k, QStringLiteral("text"));
    } else if (operation == QLatin1String("setBoolean")) {
        status = XMLPreferences::SetPrefBoolean(k, true);
    } else if (operation == QLatin1String("setInteger")) {
        status = XMLPreferences::SetPrefInteger(k, 9);
    } else if (operation == QLatin1String("getBoolean")) {
        // The default is true, so the "True" the row expects is the default, not the stored 5 read
        // as a Boolean.
        const auto read = XMLPreferences::GetPrefBoolean(k, true);
        got = PlistValue(read.value).toText();
        status = read.status;
    } else if (operation == QLatin1String("getString")) {
        const auto read = XMLPreferences::GetPrefString(k, QStringLiteral("default"));
        got = read.value;
        status = read.status;
    } else {
        const auto read = XMLPreferences::GetPrefInteger(k, -1);
        got = PlistValue(read.value).toText();
        status = read.status;
    }

    // Every mismatch, setter or getter, reports TypeMismatch with the key, kind code zero and no
    // detail.
    QCOMPARE(status, failed(PrefError::TypeMismatch, k));
    const bool getter = operation.startsWith(QLatin1String("get"));
    PlistValue kept = before;
    if (getter) {
        QCOMPARE(got, result);
        // Reported once: the getter's default takes the key's place, so the next read is quiet.
        QCOMPARE(XMLPreferences::prefs->value(k).toText(), result);
        // The stored kind changes, since the default of the getter's kind now sits under the key.
        QVERIFY(XMLPreferences::prefs->value(k).kindCode() != before.kindCode());
        // From here on, the file is expected to hold the replaced value, not the first one.
        kept = XMLPreferences::prefs->value(k);
        QString again;
        if (operation == QLatin1String("getBoolean")) {
            const auto read = XMLPreferences::GetPrefBoolean(k, true);
            QCOMPARE(read.status, ok);
            again = PlistValue(read.value).toText();
        } else if (operation == QLatin1String("getString")) {
            const auto read = XMLPreferences::GetPrefString(k, QStringLiteral("default"));
            QCOMPARE(read.status, ok);
            again = read.value;
        } else {
            const auto read = XMLPreferences::GetPrefInteger(k, -1);
            QCOMPARE(read.status, ok);
            again = PlistValue(read.value).toText();
        }
        QCOMPARE(again, result);
    } else {
        // A refused setter leaves the stored value exactly as it was.
        QCOMPARE(XMLPreferences::prefs->value(k), before);
        QCOMPARE(before.toText(), result);
    }

    // What the store holds now is what the file gets.
    QCOMPARE(XMLPreferences::WritePrefFile(), ok);
    // Reads the written file apart from the store, so the check does not depend on InitPrefFile.
    const PlistDictRef written = loadFile(configPath(fileName));
    QVERIFY(written);
    QCOMPARE(written->value(k), kept);
}

void TestPreferences::noFileLocation()
{
    bindFresh();
    // A value is set before the refused binds, to show that they do not clear the store.
    QCOMPARE(XMLPreferences::SetPrefInteger(QStringLiteral("kept"), 1), ok);
    // A name with a folder part is refused, and so is "..", with no key or detail.
    QCOMPARE(XMLPreferences::InitPrefFile(QStringLiteral("sub/folder.plist")),
             failed(PrefError::NoFileLocation));
    QCOMPARE(XMLPreferences::InitPrefFile(QStringLiteral("..")), failed(PrefError::NoFileLocation));
    // The store keeps its state.
    QCOMPARE(XMLPreferences::prefFile, configPath(fileName));
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("kept"), 0).value, 1);

    // An empty name does nothing at all.
    QCOMPARE(XMLPreferences::InitPrefFile(QString()), ok);
    // The value set earlier is still there, so an empty name neither rebinds nor clears the store.
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("kept"), 0).value, 1);
}

void TestPreferences::writeFailure()
{
    bindFresh();
    // The file on disk holds a=1 while the store is changed to a=2, so the check after the failure
    // can tell whether anything was written.
    QVERIFY(TestFiles::writeFile(configPath(fileName),
                                 PlistFiles::written("\t<key>a</key>\n\t<integer>1</integer>\n")));
    QCOMPARE(XMLPreferences::InitPrefFile(fileName), ok);
    QCOMPARE(XMLPreferences::SetPrefInteger(QStringLiteral("a"), 2), ok);
    {
        // The block limits readOnly's lifetime to the one write inside it.
        ReadOnlyFolder readOnly(configFolder());
        // The message names the file and the system's reason, whichever way the folder refuses it.
        const PrefStatus status = XMLPreferences::WritePrefFile();
        QCOMPARE(status.error, PrefError::WriteFailed);
        // The detail must start with "path: " and go on past it, so the system's reason is not
        // empty. For a path of 20 characters the detail must be longer than 22.
        QVERIFY2(status.detail.startsWith(configPath(fileName) + QStringLiteral(": ")) &&
                     status.detail.size() > configPath(fileName).size() + 2,
                 qPrintable(status.detail));
    }
    // The file still holds a=1, so the failed write left the old file in place.
    QCOMPARE(TestFiles::readFile(configPath(fileName)),
             PlistFiles::written("\t<key>a</key>\n\t<integer>1</integer>\n"));
}

void TestPreferences::aFileTheNextStartWouldRefuseIsNotWritten_data()
{
    QTest::addColumn<qint64>("size");
    // A file of exactly the limit must be written and read back; one byte more must be refused.
    QTest::newRow("exactly the limit") << BoundedFile::preferencesLimit;
    QTest::newRow("one byte more") << BoundedFile::preferencesLimit + 1;
    // The text is written into the file a piece at a time, and refused as the first piece takes it over
    // the limit: the refusal still gives the whole text's size.
    QTest::newRow("3,000,000 bytes more") << BoundedFile::preferencesLimit + 3000000;
}

// Texts whose '&' the file writes as "&amp;": a file of the size the next start reads is written; a
// larger one is refused with the file and its whole size, the old file kept as it was.
void TestPreferences::aFileTheNextStartWouldRefuseIsNotWritten()
{
    QFETCH(qint64, size);
    bindFresh();
    // A small file is written first, so the refused case can check that this old file was kept
    // byte for byte.
    QCOMPARE(XMLPreferences::SetPrefInteger(QStringLiteral("a"), 1), ok);
    QCOMPARE(XMLPreferences::WritePrefFile(), ok);
    const std::optional<QByteArray> before = TestFiles::readFile(configPath(fileName));
    QVERIFY(before);
    // The four keys are set to empty texts first, so that empty measures the export with the keys
    // already present. The texts then only need to add size - empty bytes.
    constexpr int keys = 4;
    for (int i = 0; i < keys; ++i)
        QCOMPARE(XMLPreferences::SetPrefString(QStringLiteral("long%1").arg(i), QString()), ok);
    // The size of the text a write would produce with the four empty texts in place.
    const qint64 empty = XMLDictionary::ExportXMLString(XMLPreferences::prefs, true).size();
    // Splits the missing bytes over the keys, each text kept within PlistLimits::textCharacters,
    // which corruptedFile shows a read refuses to exceed.
    const QStringList texts =
        SizedTexts::filling(size - empty, keys, PlistLimits::textCharacters, QLatin1Char('&'), 5);
    QCOMPARE(texts.size(), keys);
    for (int i = 0; i < keys; ++i)
        QCOMPARE(XMLPreferences::SetPrefString(QStringLiteral("long%1").arg(i), texts.at(i)), ok);

    const PrefStatus status = XMLPreferences::WritePrefFile();
    // At or under the limit, the file has exactly the requested size, and rebinding reads every
    // text back intact.
    if (size <= BoundedFile::preferencesLimit) {
        QCOMPARE(status, ok);
        QCOMPARE(QFileInfo(configPath(fileName)).size(), size);
        QCOMPARE(XMLPreferences::InitPrefFile(fileName), ok);
        for (int i = 0; i < keys; ++i)
            QVERIFY(XMLPreferences::GetPrefString(QStringLiteral("long%1").arg(i), QString()).value ==
                    texts.at(i));
        return;
    }
    // The refusal names the path and the whole size, formatted with English grouping; for example,
    // 1234567 appears as "1,234,567". Key and kind code are empty.
    QCOMPARE(status,
             failed(PrefError::WriteFailed, QString(), 0,
                    configPath(fileName) +
                        QStringLiteral(": too large: %1 bytes, more than the 16,777,216 a preferences "
                                       "file may have")
                            .arg(QLocale(QLocale::English).toString(size))));
    // The refused write leaves the earlier small file exactly as it was.
    QVERIFY(TestFiles::readFile(configPath(fileName)) == before);
}

void TestPreferences::corruptedFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    const QString notAPropertyList = QStringLiteral("not a property list");
    // chopped(20) drops the last 20 bytes, so the closing tags are missing.
    QTest::newRow("truncated") << PlistFiles::written("\t<key>a</key>\n\t<integer>1</integer>\n").chopped(20)
                               << notAPropertyList;
    QTest::newRow("not XML") << QByteArray("grid_font = helvetica\n") << notAPropertyList;
    QTest::newRow("XML but no property list")
        << QByteArray("<plist version=\"1.0\"><array/></plist>") << notAPropertyList;
    // A zero-byte file is a parse failure too, not an empty store.
    QTest::newRow("empty") << QByteArray() << notAPropertyList;
    // A well-formed file is still refused when one string is a single character longer than
    // PlistLimits::textCharacters; the reason it gives differs from the other rows.
    QTest::newRow("a value longer than a preference holds")
        << PlistFiles::written("\t<key>grid_font</key>\n\t<string>" +
                               QByteArray(PlistLimits::textCharacters + 1, 'x') + "</string>\n")
        << QStringLiteral("holds a text of more than 1048576 characters");
}

void TestPreferences::corruptedFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    bindFresh();
    // Removes a ".bad" file an earlier run left, so the comparisons below see only what this run
    // kept.
    QFile::remove(configPath(fileName + QStringLiteral(".bad")));
    QVERIFY(TestFiles::writeFile(configPath(fileName), content));

    // The store is bound all the same, and empty.
    QCOMPARE(XMLPreferences::InitPrefFile(fileName),
             failed(PrefError::ParseFailed, QString(), 0, configPath(fileName) + ": " + reason));
    QCOMPARE(XMLPreferences::prefFile, configPath(fileName));
    QVERIFY(XMLPreferences::prefs->isEmpty());
    // With the store empty, a getter returns its default.
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("a"), 7).value, 7);
    QCOMPARE(XMLPreferences::SetPrefInteger(QStringLiteral("UboundRecentItems"), 0), ok);
    QCOMPARE(XMLPreferences::WritePrefFile(), ok);

    // The unreadable file is kept beside the new one.
    QCOMPARE(TestFiles::readFile(configPath(fileName + QStringLiteral(".bad"))), content);
    QCOMPARE(TestFiles::readFile(configPath(fileName)),
             PlistFiles::written("\t<key>UboundRecentItems</key>\n\t<integer>0</integer>\n"));

    // A later quit does not overwrite what was kept.
    QCOMPARE(XMLPreferences::SetPrefInteger(QStringLiteral("UboundRecentItems"), 1), ok);
    QCOMPARE(XMLPreferences::WritePrefFile(), ok);
    // The second write replaces only the preferences file; the kept copy is left as it was.
    QCOMPARE(TestFiles::readFile(configPath(fileName + QStringLiteral(".bad"))), content);
}

void TestPreferences::fileThatIsNoFile_data()
{
    QTest::addColumn<HostileFiles::Kind>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("named pipe") << HostileFiles::Kind::Fifo << "not a regular file";
    // The row names become file names: no slashes.
    QTest::newRow("link to the zero device") << HostileFiles::Kind::DevZero << "not a regular file";
    QTest::newRow("link to the random device") << HostileFiles::Kind::DevUrandom << "not a regular file";
    QTest::newRow("folder") << HostileFiles::Kind::Folder << "Is a directory";
    QTest::newRow("beyond the preferences limit") << HostileFiles::Kind::Oversized << "too large";
}

void TestPreferences::fileThatIsNoFile()
{
    QFETCH(HostileFiles::Kind, kind);
    QFETCH(QString, reason);
    bindFresh();
    // The limit is passed so that the Oversized kind can make an item larger than it.
    QVERIFY(HostileFiles::make(kind, configPath(fileName), BoundedFile::preferencesLimit));
    const PrefStatus status = XMLPreferences::InitPrefFile(fileName);
    const QString detail = configPath(fileName) + QStringLiteral(": ") + reason;
    QCOMPARE(status, failed(PrefError::ParseFailed, QString(), 0, detail));
    // For ParseFailed, StatusMessage puts the detail after the fixed text and a blank line;
    // statusMessages shows the text ends there when the detail is empty.
    QCOMPARE(
        XMLPreferences::StatusMessage(status),
        QStringLiteral("Error Parsing the Preference File!!\n\nThe FolderItem used may not be the correct "
                       "type of file!\n\n") +
            detail);
    QVERIFY(XMLPreferences::prefs->isEmpty());
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("pref_CW_size"), 15).value, 15);
}

void TestPreferences::unreadableItemIsMovedAside_data()
{
    QTest::addColumn<HostileFiles::Kind>("kind");
    QTest::addColumn<bool>("regular");    // a regular file that is no property list, kept with its mode
    QTest::addColumn<bool>("deniedLink"); // a link to a file that cannot be read (mode 000)
    // kind is used only when both flags are false; the last two rows name Fifo but take their own
    // branches below.
    QTest::newRow("named pipe") << HostileFiles::Kind::Fifo << false << false;
    QTest::newRow("link to the zero device") << HostileFiles::Kind::DevZero << false << false;
    QTest::newRow("folder") << HostileFiles::Kind::Folder << false << false;
    QTest::newRow("link to a folder") << HostileFiles::Kind::FolderLink << false << false;
    QTest::newRow("dangling link") << HostileFiles::Kind::DanglingLink << false << false;
    QTest::newRow("link loop") << HostileFiles::Kind::LinkLoop << false << false;
    QTest::newRow("link to an unreadable file") << HostileFiles::Kind::Fifo << false << true;
    QTest::newRow("regular file") << HostileFiles::Kind::Fifo << true << false;
}

// The quit neither opens nor copies what could not be read: the item itself becomes the ".bad" one,
// and the settings go to a fresh regular file that the next start reads.
void TestPreferences::unreadableItemIsMovedAside()
{
    QFETCH(HostileFiles::Kind, kind);
    QFETCH(bool, regular);
    QFETCH(bool, deniedLink);
    bindFresh();
    const QString path = configPath(fileName);
    const QString kept = path + QStringLiteral(".bad");
    const QByteArray junk = "grid_font = helvetica\n";
    const QString real = path + QStringLiteral(".real");
    if (regular) {
        QVERIFY(TestFiles::writeFile(path, junk));
        // A mode other than the default is set, so the check on the moved item shows that its mode
        // was kept.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    } else if (deniedLink) {
        // Permissions do not stop root: the read fails by injection, as mode 000 makes it fail.
        QVERIFY(TestFiles::writeFile(real, PlistFiles::written("\t<key>a</key>\n\t<integer>1</integer>\n")));
        QVERIFY(::chmod(QFile::encodeName(real).constData(), 0) == 0);
        QVERIFY(QFile::link(real, path));
        // The hook returns EACCES only for reads of this path and 0 for every other path.
        BoundedFile::setFailure([path](const QString &read) { return read == path ? EACCES : 0; });
    } else {
        QVERIFY(HostileFiles::make(kind, path, BoundedFile::preferencesLimit));
    }
    struct stat before;
    // lstat, not stat, so for a link this records the link itself, which is what must be moved.
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &before), 0);
    // The target is empty for items that are not links; the same value must be found on the moved
    // item.
    const QString linkTarget = QFileInfo(path).symLinkTarget();

    const PrefStatus start = XMLPreferences::InitPrefFile(fileName);
    // The hook is cleared right after the bind, so the write and the later rebind read normally.
    BoundedFile::setFailure(nullptr);
    QCOMPARE(start.error, PrefError::ParseFailed);
    QCOMPARE(XMLPreferences::SetPrefInteger(QStringLiteral("a"), 3), ok);
    QCOMPARE(XMLPreferences::WritePrefFile(), ok);

    struct stat aside;
    QCOMPARE(::lstat(QFile::encodeName(kept).constData(), &aside), 0);
    // The same inode and mode under ".bad" show that the item was renamed, not copied or
    // recreated.
    QCOMPARE(aside.st_ino, before.st_ino);
    QCOMPARE(aside.st_mode, before.st_mode);
    QCOMPARE(QFileInfo(kept).symLinkTarget(), linkTarget);
    if (regular)
        QCOMPARE(TestFiles::readFile(kept), junk);
    struct stat target;
    if (deniedLink) // the file behind the link is left as it was
        QVERIFY(::stat(QFile::encodeName(real).constData(), &target) == 0 && (target.st_mode & 07777) == 0);
    struct stat fresh;
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &fresh), 0);
    // The path now holds a regular file, whatever stood there before.
    QVERIFY(S_ISREG(fresh.st_mode));
    QCOMPARE(XMLPreferences::InitPrefFile(fileName), ok);
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("a"), 0).value, 3);
}

void TestPreferences::keptFilesAreNeverReplaced_data()
{
    QTest::addColumn<QString>("earlier"); // what already stands under the ".bad" name
    QTest::newRow("a file kept before") << "file";
    QTest::newRow("a link kept before") << "link";
    QTest::newRow("a folder of that name") << "folder";
}

// Each start that meets a file it cannot read keeps that file at quit under the first ".bad" name
// that is free, never in place of what an earlier one left there.
void TestPreferences::keptFilesAreNeverReplaced()
{
    QFETCH(QString, earlier);
    bindFresh();
    const QString path = configPath(fileName);
    const QString kept = path + QStringLiteral(".bad");
    // Puts a file, link or folder under the ".bad" name before the store runs.
    QVERIFY(HostileFiles::makeEarlierKept(earlier, kept));
    struct stat before;
    QCOMPARE(::lstat(QFile::encodeName(kept).constData(), &before), 0);

    // Two starts each meet unreadable text, and each quit has to move it aside without touching
    // what is already kept.
    for (const QByteArray &junk : {QByteArray("second\n"), QByteArray("third\n")}) {
        QVERIFY(TestFiles::writeFile(path, junk));
        QCOMPARE(XMLPreferences::InitPrefFile(fileName).error, PrefError::ParseFailed);
        QCOMPARE(XMLPreferences::SetPrefInteger(QStringLiteral("a"), 3), ok);
        QCOMPARE(XMLPreferences::WritePrefFile(), ok);
    }

    struct stat after;
    QCOMPARE(::lstat(QFile::encodeName(kept).constData(), &after), 0);
    // The item made first is still the one under ".bad".
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    if (earlier == QLatin1String("file"))
        QCOMPARE(TestFiles::readFile(kept), std::optional<QByteArray>("first"));
    // Kept names go on with a suffix: ".bad" is taken, so the second start's text goes to
    // ".bad-2", and the third start's to ".bad-3" because ".bad-2" is taken by then.
    QCOMPARE(TestFiles::readFile(kept + QStringLiteral("-2")), std::optional<QByteArray>("second\n"));
    QCOMPARE(TestFiles::readFile(kept + QStringLiteral("-3")), std::optional<QByteArray>("third\n"));
    QCOMPARE(XMLPreferences::InitPrefFile(fileName), ok);
    QCOMPARE(XMLPreferences::GetPrefInteger(QStringLiteral("a"), 0).value, 3);
}

void TestPreferences::windowBounds()
{
    bindFresh();
    // The bounds are given as left, top, width and height, so top 120 comes from the second field.
    QCOMPARE(XMLPreferences::SetPrefWindow(QStringLiteral("words_window"), {100, 120, 300, 200}), ok);

    const PlistDictRef entry = XMLPreferences::prefs->value(QStringLiteral("words_window")).toDict();
    QVERIFY(entry);
    // The inner keys are the window name plus "_WindowTop", "_WindowLeft", "_WindowWidth" and
    // "_WindowHeight", stored in that order.
    QCOMPARE(entry->keys(),
             (QStringList{QStringLiteral("words_window_WindowTop"), QStringLiteral("words_window_WindowLeft"),
                          QStringLiteral("words_window_WindowWidth"),
                          QStringLiteral("words_window_WindowHeight")}));
    QCOMPARE(entry->value(QStringLiteral("words_window_WindowTop")), PlistValue(120));
    QCOMPARE(entry->value(QStringLiteral("words_window_WindowLeft")), PlistValue(100));
    QCOMPARE(entry->value(QStringLiteral("words_window_WindowWidth")), PlistValue(300));
    QCOMPARE(entry->value(QStringLiteral("words_window_WindowHeight")), PlistValue(200));
    QCOMPARE(XMLPreferences::WritePrefFile(), ok);
    // The inner dictionary is written one tab deeper than the top-level keys.
    QCOMPARE(TestFiles::readFile(configPath(fileName)),
             PlistFiles::written("\t<key>words_window</key>\n\t<dict>\n"
                                 "\t\t<key>words_window_WindowTop</key>\n\t\t<integer>120</integer>\n"
                                 "\t\t<key>words_window_WindowLeft</key>\n\t\t<integer>100</integer>\n"
                                 "\t\t<key>words_window_WindowWidth</key>\n\t\t<integer>300</integer>\n"
                                 "\t\t<key>words_window_WindowHeight</key>\n\t\t<integer>200</integer>\n"
                                 "\t</dict>\n"));

    QCOMPARE(XMLPreferences::InitPrefFile(fileName), ok);
    const auto reopened = XMLPreferences::GetPrefWindow(QStringLiteral("words_window"));
    QCOMPARE(reopened.status, ok);
    QCOMPARE(reopened.value, WindowBounds({100, 120, 300, 200}));
}

void TestPreferences::windowBoundsReplacedWhole()
{
    bindFresh();
    // Inserts a partial entry with a stray key directly into prefs, going round the setters.
    XMLPreferences::prefs->insert(QStringLiteral("w"), PlistValue([] {
                                      const PlistDictRef d = PlistDict::create();
                                      d->insert(QStringLiteral("w_WindowTop"), PlistValue(1));
                                      d->insert(QStringLiteral("stray"), PlistValue(true));
                                      return d;
                                  }()));
    // "after" is added once "w" is already there, so the key order shows whether the window set
    // moves "w".
    QCOMPARE(XMLPreferences::SetPrefInteger(QStringLiteral("after"), 1), ok);
    QCOMPARE(XMLPreferences::SetPrefWindow(QStringLiteral("w"), {20, 30, 200, 100}), ok);

    const PlistDictRef entry = XMLPreferences::prefs->value(QStringLiteral("w")).toDict();
    QVERIFY(entry);
    // Four bounds and nothing else: the stray key is gone and the old top of 1 becomes 30.
    QCOMPARE(entry->count(), 4);
    QVERIFY(!entry->contains(QStringLiteral("stray")));
    QCOMPARE(entry->value(QStringLiteral("w_WindowTop")), PlistValue(30));
    // Unlike a plain setter, SetPrefWindow puts the key last: "w" was first and is now after
    // "after".
    QCOMPARE(XMLPreferences::prefs->keys(), (QStringList{QStringLiteral("after"), QStringLiteral("w")}));
}

void TestPreferences::windowBoundsKeptAsGiven_data()
{
    QTest::addColumn<WindowBounds>("bounds");
    // Placing bounds on a screen is the window's business: the store keeps what it is given.
    QTest::newRow("far right and below") << WindowBounds{50000, 40000, 300, 200};
    QTest::newRow("left of and above the origin") << WindowBounds{-5000, -3000, 300, 200};
    // Zero width and height are kept too.
    QTest::newRow("empty") << WindowBounds{0, 0, 0, 0};
}

void TestPreferences::windowBoundsKeptAsGiven()
{
    QFETCH(WindowBounds, bounds);
    bindFresh();
    QCOMPARE(XMLPreferences::SetPrefWindow(QStringLiteral("w"), bounds), ok);
    QCOMPARE(XMLPreferences::WritePrefFile(), ok);
    QCOMPARE(XMLPreferences::InitPrefFile(fileName), ok);
    const auto reopened = XMLPreferences::GetPrefWindow(QStringLiteral("w"));
    QCOMPARE(reopened.status, ok);
    QCOMPARE(reopened.value, bounds);
}

void TestPreferences::windowBoundsNotRead_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<PrefError>("error");

    // Only an integer or text under the key is reported as a mismatch. Arrays, data and
    // dictionaries with missing or mistyped bounds give no error but no bounds either.
    QTest::newRow("integer under the key") << QByteArray("<integer>5</integer>") << PrefError::TypeMismatch;
    QTest::newRow("text under the key") << QByteArray("<string>5</string>") << PrefError::TypeMismatch;
    QTest::newRow("array under the key")
        << QByteArray("<array><integer>1</integer></array>") << PrefError::None;
    QTest::newRow("data under the key") << QByteArray("<data>AAAA</data>") << PrefError::None;
    QTest::newRow("a bound missing") << QByteArray("<dict><key>w_WindowTop</key><integer>1</integer>"
                                                   "<key>w_WindowLeft</key><integer>1</integer>"
                                                   "<key>w_WindowWidth</key><integer>100</integer></dict>")
                                     << PrefError::None;
    QTest::newRow("a bound of another kind")
        << QByteArray("<dict><key>w_WindowTop</key><true/>"
                      "<key>w_WindowLeft</key><integer>1</integer>"
                      "<key>w_WindowWidth</key><integer>100</integer>"
                      "<key>w_WindowHeight</key><integer>100</integer></dict>")
        << PrefError::None;
}

void TestPreferences::windowBoundsNotRead()
{
    QFETCH(QByteArray, entry);
    QFETCH(PrefError, error);

    bindFresh();
    // A minimal property list built around the row's entry under key "w".
    QVERIFY(TestFiles::writeFile(configPath(fileName),
                                 "<plist version=\"1.0\"><dict><key>w</key>" + entry + "</dict></plist>"));
    QCOMPARE(XMLPreferences::InitPrefFile(fileName), ok);
    const auto stored = XMLPreferences::GetPrefWindow(QStringLiteral("w"));
    // The status carries key "w" only for the mismatch rows.
    QCOMPARE(stored.status, error == PrefError::None ? ok : failed(error, QStringLiteral("w")));
    QCOMPARE(stored.value, std::nullopt);
    // An absent key gives ok and no bounds; GetPrefWindow has no default.
    const auto absent = XMLPreferences::GetPrefWindow(QStringLiteral("absent"));
    QCOMPARE(absent.status, ok);
    QCOMPARE(absent.value, std::nullopt);
}

void TestPreferences::windowFailures()
{
    bindFresh();
    QCOMPARE(XMLPreferences::SetPrefString(QStringLiteral("w"), QStringLiteral("text")), ok);
    QCOMPARE(XMLPreferences::SetPrefBoolean(QStringLiteral("b"), true), ok);
    // NotAWindow carries the stored kind's code instead of the key, and the code differs for the
    // text and the Boolean entries.
    QCOMPARE(XMLPreferences::SetPrefWindow(QStringLiteral("w"), {1, 2, 3, 4}),
             failed(PrefError::NotAWindow, QString(), 8));
    QCOMPARE(XMLPreferences::SetPrefWindow(QStringLiteral("b"), {1, 2, 3, 4}),
             failed(PrefError::NotAWindow, QString(), 11));
    // Both refused calls leave the stored values untouched.
    QCOMPARE(XMLPreferences::prefs->value(QStringLiteral("w")), PlistValue("text"));
    QCOMPARE(XMLPreferences::prefs->value(QStringLiteral("b")), PlistValue(true));
}

void TestPreferences::statusMessages_data()
{
    QTest::addColumn<PrefError>("error");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("kindCode");
    QTest::addColumn<QString>("message");

    // Success and NoConfigFolder give empty text.
    QTest::newRow("success") << PrefError::None << QString() << 0 << QString();
    QTest::newRow("no configuration folder") << PrefError::NoConfigFolder << QString() << 0 << QString();
    QTest::newRow("no file location")
        << PrefError::NoFileLocation << QString() << 0
        << QStringLiteral("Error Creating Preferences File!!!\n\nThe FolderItem was NIL! <InitPrefFile>");
    QTest::newRow("unreadable file") << PrefError::ParseFailed << QString() << 0
                                     << QStringLiteral("Error Parsing the Preference File!!\n\n"
                                                       "The FolderItem used may not be the correct type of "
                                                       "file!");
    QTest::newRow("not bound") << PrefError::NotInitialized << QString() << 0
                               << QStringLiteral("Error Creating Preferences File!!!\n\n"
                                                 "You must call InitPrefFile() to initialize the preferences "
                                                 "first!");
    QTest::newRow("not written") << PrefError::WriteFailed << QString() << 0
                                 << QStringLiteral("Error Creating Preferences File!!!\n\n"
                                                   "You must call InitPrefFile to initialize the preferences "
                                                   "first!");
    // The message adds the key on its own "Key: " line for TypeMismatch, and the kind code on a
    // "VarType: " line for NotAWindow.
    QTest::newRow("another kind") << PrefError::TypeMismatch << QStringLiteral("pref_CW_size") << 0
                                  << QStringLiteral("Preferences Error!\n\n"
                                                    "This Key does not match the assigned Type!\n"
                                                    "Key: pref_CW_size");
    QTest::newRow("not a window") << PrefError::NotAWindow << QString() << 8
                                  << QStringLiteral("Error!\n\nThis Key is not a Window!\nVarType: 8");
}

void TestPreferences::statusMessages()
{
    QFETCH(PrefError, error);
    QFETCH(QString, key);
    QFETCH(int, kindCode);
    QFETCH(QString, message);
    // failed leaves the detail empty, so no detail is added to any message here.
    QCOMPARE(XMLPreferences::StatusMessage(failed(error, key, kindCode)), message);
}

// Runs the slots with a QCoreApplication; the .moc include that follows is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
